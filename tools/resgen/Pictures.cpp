#include "Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace resgen {

namespace {

std::mutex fontLock;

Rgba fromHsv(double h, double s, double v, uint8_t a) {
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  auto to8 = [m](double u) { return uint8_t(std::lround(std::clamp(u + m, 0.0, 1.0) * 255)); };
  return Rgba{to8(r), to8(g), to8(b), a};
}

Rgba scaled(Rgba c, double f) {
  auto s = [f](uint8_t u) { return uint8_t(std::clamp(std::lround(u * f), 0L, 255L)); };
  return Rgba{s(c.r), s(c.g), s(c.b), c.a};
}

void fill(SDL_Surface* s, const SDL_Rect& r, Rgba c) {
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

void box(SDL_Surface* s, const SDL_Rect& r, Rgba c) {
  fill(s, r, c);
  int t = std::clamp(std::min(r.w, r.h) / 16, 1, 4);
  Rgba dark = scaled(c, 0.55);
  dark.a = std::max<uint8_t>(c.a, 200);
  fill(s, SDL_Rect{r.x, r.y, r.w, t}, dark);
  fill(s, SDL_Rect{r.x, r.y + r.h - t, r.w, t}, dark);
  fill(s, SDL_Rect{r.x, r.y, t, r.h}, dark);
  fill(s, SDL_Rect{r.x + r.w - t, r.y, t, r.h}, dark);
}

std::string baseName(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Writes text centred in the rectangle, repeated over a large picture so that any part of it on screen tells
// which picture it is. Too-long names fall back to the file's own name and smaller sizes; whatever still does
// not fit is clipped.
void label(SDL_Surface* s, const SDL_Rect& r, const std::string& text, Rgba fillColor, FontCache& fonts) {
  int size;
  if (r.h >= 300 && r.w >= 600)
    size = 28;
  else if (r.h >= 60 && r.w >= 120)
    size = 14;
  else if (r.h >= 24 && r.w >= 24)
    size = 10;
  else if (r.h >= 14 && r.w >= 20)
    size = 8;
  else
    return;
  int room = r.w - 8;
  std::string shown = text;
  TTF_Font* font = fonts.get(size);
  if (!font) return;
  int tw = 0, th = 0;
  TTF_SizeUTF8(font, shown.c_str(), &tw, &th);
  if (tw > room) {
    shown = baseName(text);
    TTF_SizeUTF8(font, shown.c_str(), &tw, &th);
  }
  while (tw > room && size > 8) {
    size = std::max(8, size - 2);
    font = fonts.get(size);
    if (!font) return;
    TTF_SizeUTF8(font, shown.c_str(), &tw, &th);
  }
  double lum = 0.299 * fillColor.r + 0.587 * fillColor.g + 0.114 * fillColor.b;
  SDL_Color ink = lum > 140 ? SDL_Color{25, 25, 25, 255} : SDL_Color{245, 245, 245, 255};
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, shown.c_str(), ink);
  if (!t) return;
  int nx = std::max(1, r.w / 640), ny = std::max(1, r.h / 320);
  SDL_SetClipRect(s, &r);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      int cx = r.x + int(r.w * (i + 0.5) / nx), cy = r.y + int(r.h * (j + 0.5) / ny);
      SDL_Rect at{cx - t->w / 2, cy - t->h / 2, t->w, t->h};
      SDL_BlitSurface(t, nullptr, s, &at);
    }
  }
  SDL_SetClipRect(s, nullptr);
  SDL_FreeSurface(t);
}

SDL_Surface* newSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  return s;
}

}  // namespace

FontCache::~FontCache() {
  std::lock_guard<std::mutex> g(fontLock);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* FontCache::get(int size) {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  std::lock_guard<std::mutex> g(fontLock);
  TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
  if (f) fonts_[size] = f;
  return f;
}

Rgba colorForName(const std::string& name, bool tint) {
  uint32_t h = fnv1a(name);
  if (tint) {
    // Light grey with the faintest cast, so that neighbouring tinted pieces still differ.
    int v = 200 + int(h % 26);
    int dr = int((h >> 8) % 9) - 4, dg = int((h >> 12) % 9) - 4, db = int((h >> 16) % 9) - 4;
    return Rgba{uint8_t(v + dr), uint8_t(v + dg), uint8_t(v + db), 255};
  }
  double hue = double(h % 360);
  double sat = 0.45 + double((h >> 9) % 26) / 100.0;
  double val = 0.70 + double((h >> 17) % 21) / 100.0;
  return fromHsv(hue, sat, val, 255);
}

SDL_Surface* drawPicture(const Entry& e, FontCache& fonts) {
  SDL_Surface* s = newSurface(e.width, e.height);
  if (!s || e.clear) return s;
  Rgba c = e.color ? *e.color : colorForName(e.name, e.tint);
  // A floor line leaves the bottom rows empty; the picture proper is the part above it.
  SDL_Rect body{0, 0, e.width, e.height - e.floor};
  box(s, body, c);
  // A translucent picture lies over others (a flash, a wash, a glow); their names show through, it adds none.
  if (c.a == 255) label(s, body, e.name, c, fonts);
  return s;
}

SDL_Surface* drawSheet(const Entry& e, FontCache& fonts, std::string* plist) {
  int cols = int(std::ceil(std::sqrt(double(e.count))));
  int rows = (e.count + cols - 1) / cols;
  const int gap = 2;  // transparent space between frames, so that filtering never bleeds one into the next
  int aw = cols * (e.width + gap), ah = rows * (e.height + gap);
  SDL_Surface* s = newSurface(aw, ah);
  if (!s) return nullptr;
  Rgba base = e.color ? *e.color : colorForName(e.name, e.tint);
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out +=
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  out += "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  std::vector<std::string> names = e.frameNames();
  std::string size = "{" + std::to_string(e.width) + "," + std::to_string(e.height) + "}";
  for (int i = 0; i < e.count; ++i) {
    int x = (i % cols) * (e.width + gap) + gap / 2, y = (i / cols) * (e.height + gap) + gap / 2;
    // Each frame a shade lighter than the one before, so the animation shows.
    double f = e.count > 1 ? 0.75 + 0.5 * double(i) / double(e.count - 1) : 1.0;
    Rgba c = scaled(base, f);
    SDL_Rect r{x, y, e.width, e.height};
    box(s, r, c);
    if (c.a == 255) label(s, r, std::to_string(i + 1), c, fonts);
    std::string rect = "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(e.width) + "," +
                       std::to_string(e.height) + "}}";
    out += "    <key>" + names[i] + "</key>\n    <dict>\n";
    out += "      <key>frame</key>\n      <string>" + rect + "</string>\n";
    out += "      <key>offset</key>\n      <string>{0,0}</string>\n";
    out += "      <key>rotated</key>\n      <false/>\n";
    out += "      <key>sourceColorRect</key>\n      <string>{{0,0}," + size + "}</string>\n";
    out += "      <key>sourceSize</key>\n      <string>" + size + "</string>\n";
    out += "    </dict>\n";
  }
  out += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
  out += "    <key>format</key>\n    <integer>2</integer>\n";
  out += "    <key>size</key>\n    <string>{" + std::to_string(aw) + "," + std::to_string(ah) + "}</string>\n";
  out += "    <key>textureFileName</key>\n    <string>" + baseName(e.texture) + "</string>\n";
  out += "  </dict>\n</dict>\n</plist>\n";
  *plist = out;
  return s;
}

std::string savePicture(SDL_Surface* s, const std::string& path) {
  bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  int rc = jpg ? IMG_SaveJPG(s, path.c_str(), 85) : IMG_SavePNG(s, path.c_str());
  if (rc != 0) return "cannot write " + path + ": " + IMG_GetError();
  return "";
}

}  // namespace resgen
