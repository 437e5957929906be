#include "engine/display/GlyphPages.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/display/Label.h"
#include "engine/pictures/Font.h"

namespace engine {
namespace {

// A line's layout is kept per text; a game that writes ever new figures does not grow it without end.
constexpr size_t kMaxLinesKept = 512;
// Transparent texels kept around a glyph's pixels in its page, and how far its quad reaches into them: linear
// filtering at the quad's edge reads half a texel beyond it, never a neighbour.
constexpr int kMargin = 2;
constexpr int kQuadMargin = 1;

uint32_t packed(const Color3B& c) { return 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
uint32_t packed(const Color4B& c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// UTF-8 to code points, with where each one ends; a malformed byte stands for U+FFFD, as SDL_ttf takes it.
void decode(const std::string& s, std::vector<uint32_t>& points, std::vector<size_t>& ends) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = n > 0 && i + static_cast<size_t>(n) <= s.size();
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1fu : n == 3 ? c & 0x0fu : c & 0x07u;
    for (int k = 1; ok && k < n; ++k) {
      const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (next & 0xc0) == 0x80;
      cp = cp << 6 | (next & 0x3fu);
    }
    i += ok ? static_cast<size_t>(n) : 1;
    points.push_back(ok ? cp : 0xfffd);
    ends.push_back(i);
  }
}

}  // namespace

GlyphPages::GlyphPages(SDL_Renderer* renderer) : renderer_(renderer) {}

GlyphPages::~GlyphPages() {
  for (SDL_Texture* page : pages_) SDL_DestroyTexture(page);
}

GlyphPages::Face* GlyphPages::faceFor(const std::string& file, int pointSize) {
  auto& face = faces_[{file, pointSize}];
  if (!face) {
    face = std::make_unique<Face>();
    face->file = file;
    face->pointSize = pointSize;
  }
  return face.get();
}

// SDL_ttf draws glyph k of a line at its pen position less its own start: the pen is found from the width SDL_ttf
// measures for the line up to and with that glyph and a space after it (so that the last glyph's ink cannot reach
// past the measured end), less the glyph's and the space's advances. The kerning with the next glyph is in the
// pen positions that follow, as SDL_ttf shapes the line.
const GlyphPages::Line& GlyphPages::lineOf(Face& face, TTF_Font* font, const std::string& text) {
  if (auto it = face.lines.find(text); it != face.lines.end()) return it->second;
  if (face.lines.size() >= kMaxLinesKept) face.lines.clear();
  Line& line = face.lines[text];
  std::vector<size_t> ends;
  decode(text, line.codepoints, ends);
  if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &line.width, &line.height);
  int unused = 0, space = 0;
  TTF_GlyphMetrics32(font, ' ', &unused, &unused, &unused, &unused, &space);
  for (size_t k = 0; k < line.codepoints.size(); ++k) {
    int minX = 0, advance = 0, width = 0, height = 0;
    TTF_GlyphMetrics32(font, line.codepoints[k], &minX, &unused, &unused, &unused, &advance);
    const std::string through = text.substr(0, ends[k]) + " ";
    TTF_SizeUTF8(font, through.c_str(), &width, &height);
    // A glyph rendered alone starts left of its pen by what it reaches left of it.
    line.x.push_back(width - advance - space - std::max(0, -minX));
  }
  return line;
}

SDL_Surface* GlyphPages::rasterise(const Face& face, uint32_t codepoint, Style style, int outline, const Color3B& fill,
                                   const Color4B& outlineColour) {
  FontCache* fonts = FontCache::getInstance();
  TTF_Font* plain = fonts->get(face.file, face.pointSize);
  if (!plain) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  if (style == Style::Fill) return TTF_RenderGlyph32_Blended(plain, codepoint, white);
  // The fill over its outline, as a whole line's text was composed: the outlined glyph is larger by the outline
  // width on every side.
  const bool silhouette = style == Style::Silhouette;
  const SDL_Color inner = silhouette ? white : SDL_Color{fill.r, fill.g, fill.b, 255};
  const SDL_Color outer =
      silhouette ? white : SDL_Color{outlineColour.r, outlineColour.g, outlineColour.b, outlineColour.a};
  SDL_Surface* top = TTF_RenderGlyph32_Blended(plain, codepoint, inner);
  TTF_Font* outlined = fonts->get(face.file, face.pointSize, outline);
  SDL_Surface* under = outlined ? TTF_RenderGlyph32_Blended(outlined, codepoint, outer) : nullptr;
  if (!top || !under) {
    if (under) SDL_FreeSurface(under);
    return top;
  }
  SDL_SetSurfaceBlendMode(top, SDL_BLENDMODE_BLEND);
  SDL_Rect at{outline, outline, top->w, top->h};
  SDL_BlitSurface(top, nullptr, under, &at);
  SDL_FreeSurface(top);
  return under;
}

const GlyphPages::Glyph& GlyphPages::glyphOf(Face& face, uint32_t codepoint, Style style, int outline,
                                             const Color3B& fill, const Color4B& outlineColour) {
  const GlyphKey key{codepoint, style, style == Style::Fill ? 0 : outline, style == Style::Outlined ? packed(fill) : 0u,
                     style == Style::Outlined ? packed(outlineColour) : 0u};
  if (auto it = face.glyphs.find(key); it != face.glyphs.end()) return it->second;
  Glyph& glyph = face.glyphs[key];
  SDL_Surface* surface = rasterise(face, codepoint, style, outline, fill, outlineColour);
  ++rendered_;
  if (!surface) return glyph;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb) pack(face, argb, glyph);
  if (argb && argb != surface) SDL_FreeSurface(argb);
  SDL_FreeSurface(surface);
  return glyph;
}

void GlyphPages::pack(Face& face, SDL_Surface* surface, Glyph& glyph) {
  // The pixels' box: a glyph's render has the line's height, most of it empty.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
    for (int x = 0; x < surface->w; ++x) {
      if (row[x] >> 24 == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return;
  const int w = right - left + 1 + 2 * kMargin, h = bottom - top + 1 + 2 * kMargin;
  if (face.page && face.shelfX + w > face.pageSize) {
    face.shelfY += face.shelfHeight;
    face.shelfX = face.shelfHeight = 0;
  }
  if (!face.page || face.shelfY + h > face.pageSize) {
    if (pageFailed_) return;
    int size = kPageSize;
    while (size < w || size < h) size *= 2;
    SDL_Texture* page = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!page) {
      // Said once: labels then show only the glyphs that are in pages already.
      logError("Renderer", "cannot make a glyph page, text is left out: %s", SDL_GetError());
      pageFailed_ = true;
      return;
    }
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
    pages_.push_back(page);
    ++pagesMade_;
    face.page = page;
    face.pageSize = size;
    face.shelfX = face.shelfY = face.shelfHeight = 0;
  }
  // The margin takes the colour of the render's own empty pixels (SDL_ttf fills them with the text colour): linear
  // filtering mixes it into the glyph's edge, and black there would darken it.
  const uint32_t corner = *static_cast<const uint32_t*>(surface->pixels);
  const uint32_t empty = corner >> 24 == 0 ? corner : 0x00ffffffu;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), empty);
  for (int y = top; y <= bottom; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                      static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + static_cast<size_t>(left) * 4;
    std::memcpy(&pixels[static_cast<size_t>(y - top + kMargin) * static_cast<size_t>(w) + kMargin], row,
                static_cast<size_t>(right - left + 1) * 4);
  }
  const SDL_Rect at{face.shelfX, face.shelfY, w, h};
  if (SDL_UpdateTexture(face.page, &at, pixels.data(), w * 4) != 0) {
    logError("Renderer", "cannot put a glyph into its page: %s", SDL_GetError());
    return;
  }
  const int edge = kMargin - kQuadMargin;
  const float size = static_cast<float>(face.pageSize);
  glyph.page = face.page;
  glyph.x = left - kQuadMargin;
  glyph.y = top - kQuadMargin;
  glyph.w = w - 2 * edge;
  glyph.h = h - 2 * edge;
  glyph.u0 = static_cast<float>(face.shelfX + edge) / size;
  glyph.v0 = static_cast<float>(face.shelfY + edge) / size;
  glyph.u1 = static_cast<float>(face.shelfX + edge + glyph.w) / size;
  glyph.v1 = static_cast<float>(face.shelfY + edge + glyph.h) / size;
  face.shelfX += w;
  face.shelfHeight = std::max(face.shelfHeight, h);
}

bool GlyphPages::layOut(const Label& label, int pointSize, int outline, Text& text) {
  text.shadow.clear();
  text.text.clear();
  TTF_Font* font = FontCache::getInstance()->get(label.getFontFile(), pointSize);
  if (!font) return false;
  if (outline > 0 && !FontCache::getInstance()->get(label.getFontFile(), pointSize, outline)) outline = 0;
  Face& face = *faceFor(label.getFontFile(), pointSize);
  const std::string& all = label.getString();
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = all.find('\n', start);
    lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The frame that the whole text would have been rendered in, stretched over the label's content size: a line's
  // measured size, or lines a line skip apart; with an outline, larger by it on every side.
  int frameW = 0, frameH = 0;
  for (const std::string& line : lines) frameW = std::max(frameW, lineOf(face, font, line).width);
  frameH =
      lines.size() == 1 ? lineOf(face, font, lines[0]).height : static_cast<int>(lines.size()) * TTF_FontLineSkip(font);
  frameW += 2 * outline;
  frameH += 2 * outline;
  if (frameW <= 0 || frameH <= 0) return true;
  const Size& size = label.getContentSize();
  const float sx = size.width / static_cast<float>(frameW), sy = size.height / static_cast<float>(frameH);
  const Color3B& fill = label.getColor();
  const Color4B& outlineColour = label.getOutlineColor();
  text.tinted = outline == 0;
  auto add = [&](std::vector<Renderer::Quad>& to, const Glyph& g, int x, int y) {
    if (!g.page) return;
    Renderer::Quad q;
    q.texture = g.page;
    q.x0 = static_cast<float>(x + g.x) * sx;
    q.x1 = static_cast<float>(x + g.x + g.w) * sx;
    q.y1 = size.height - static_cast<float>(y + g.y) * sy;
    q.y0 = size.height - static_cast<float>(y + g.y + g.h) * sy;
    const float uv[4][2] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
    std::copy(&uv[0][0], &uv[0][0] + 8, &q.uv[0][0]);
    to.push_back(q);
  };
  const int skip = TTF_FontLineSkip(font);
  for (size_t i = 0; i < lines.size(); ++i) {
    // lineOf may have forgotten lines laid out above; this line's copy stays while it is used.
    const Line line = lineOf(face, font, lines[i]);
    const int y = static_cast<int>(i) * skip;
    for (size_t k = 0; k < line.codepoints.size(); ++k) {
      const uint32_t cp = line.codepoints[k];
      // An outlined glyph's frame is the plain one's less the outline width: at the line's own place in the
      // outlined frame.
      if (outline > 0) {
        add(text.text, glyphOf(face, cp, Style::Outlined, outline, fill, outlineColour), line.x[k], y);
        if (label.hasShadow()) {
          add(text.shadow, glyphOf(face, cp, Style::Silhouette, outline, fill, outlineColour), line.x[k], y);
        }
      } else {
        const Glyph& g = glyphOf(face, cp, Style::Fill, 0, fill, outlineColour);
        add(text.text, g, line.x[k], y);
        if (label.hasShadow()) add(text.shadow, g, line.x[k], y);
      }
    }
  }
  return true;
}

}  // namespace engine
