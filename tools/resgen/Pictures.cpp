/*
 * Renders manifest entries into surfaces and saves them as image files. classify finds a rule by
 * the entry's name, draw sends the rule's Art to the function that handles its group, and a name
 * with no rule gets a labelled or plain plate. drawPicture does this once for a single image;
 * drawSheet repeats it for each frame in a grid and writes the property list with the frame
 * positions as it goes. Each returns a surface that savePicture can write and that the caller
 * still has to free.
 */
#include "Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Canvas.h"

namespace resgen {

namespace {

Ink inkOf(Rgba c) { return rgb(c.r, c.g, c.b, c.a); }

std::string baseName(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The colour a picture no rule knows gets from its name: a fill that tells neighbours apart, or a light grey for
// pictures the game tints.
Rgba colorForName(const std::string& name, bool tint) {
  uint32_t h = fnv1a(name);
  if (tint) {
    // Light grey with the faintest cast, so that neighbouring tinted pieces still differ.
    int v = 200 + int(h % 26);
    // v is 200 to 225 and each cast is -4 to 4, so the channels stay within 196 to 229 and fit a
    // byte.
    int dr = int((h >> 8) % 9) - 4, dg = int((h >> 12) % 9) - 4, db = int((h >> 16) % 9) - 4;
    return Rgba{uint8_t(v + dr), uint8_t(v + dg), uint8_t(v + db), 255};
  }
  // Different bits of the hash drive hue (0 to 359), saturation (0.45 to 0.70) and value (0.70 to
  // 0.90), so the three vary largely apart and the colour is neither grey nor very dark.
  double hue = double(h % 360);
  double sat = 0.45 + double((h >> 9) % 26) / 100.0;
  double val = 0.70 + double((h >> 17) % 21) / 100.0;
  // HSV to RGB: cc is the chroma, x the middle channel, and m is added to all three. Hue 90,
  // saturation 0.5 and value 0.8 give cc 0.4, x 0.2 and m 0.4; sector 1 then makes 0.6, 0.8, 0.4,
  // which is 153, 204, 102.
  double cc = val * sat, x = cc * (1 - std::fabs(std::fmod(hue / 60.0, 2) - 1)), m = val - cc;
  double r = 0, g = 0, b = 0;
  int sector = int(hue / 60);
  switch (sector) {
    case 0: r = cc, g = x; break;
    case 1: r = x, g = cc; break;
    case 2: g = cc, b = x; break;
    case 3: g = x, b = cc; break;
    case 4: r = x, b = cc; break;
    default: r = cc, b = x; break;
  }
  auto to8 = [m](double u) { return uint8_t(std::lround(std::clamp(u + m, 0.0, 1.0) * 255)); };
  return Rgba{to8(r), to8(g), to8(b), 255};
}

// A picture that no rule knows: a plate in the colour of its name with the name on it, so that a new manifest
// line still shows where it is. A fixed colour is a plain wash (the translucent overlays of the map's blocks).
void plain(Canvas& c, const Entry& e) {
  // Layout uses only the rows above the floor, since drawPicture erases the rest afterwards.
  int h = e.height - e.floor;
  if (e.color) {
    c.rect(0, 0, e.width, h);
    c.fill(inkOf(*e.color));
    return;
  }
  Ink fill = inkOf(colorForName(e.name, e.tint));
  double t = std::clamp(std::min(e.width, h) / 16.0, 1.0, 4.0);
  // A stroke is centred on its path, so the plate is inset by half the border width to keep the
  // border inside the picture. At 64 by 64, t is 4 and the path runs from 2 to 62.
  c.rect(t / 2, t / 2, e.width - t, h - t);
  c.outlined(fill, shade(fill, 0.55), t);
  std::string name = baseName(e.name);
  int px = c.fitText(name, std::clamp(h / 3, 8, 28), e.width - 8);
  // Weighted brightness of the fill, 0 to 1, picks dark letters on a light plate and light ones on
  // a dark plate.
  double lum = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b;
  c.text(name, e.width / 2.0, h / 2.0, px, lum > 0.55 ? rgb(25, 25, 25) : rgb(245, 245, 245));
}

// The file's name, small in the bottom left corner, for whoever reads a screenshot.
void cornerName(Canvas& c, const Entry& e) {
  std::string name = baseName(e.name);
  int px = 11;
  double y = e.height - e.floor - 12;
  // The width is an estimate of 6.5 pixels a character plus 5 at each side. The box starts at 4,
  // so its middle, where the text is centred, is 9 + 3.25 per character. It ends 4 pixels above
  // the floor line.
  c.roundRect(4, y - 8, name.size() * 6.5 + 10, 16, 4);
  c.fill(rgb(20, 20, 24, 170));
  c.text(name, 9 + name.size() * 3.25, y, px, rgb(235, 235, 235));
}

bool labelled(Art art) { return art == Art::Street || art == Art::RoomWall || art == Art::Lobby; }

// frame and frames go only to drawEffect; the other branches get the same arguments for every
// frame of a sheet. The switch has no default, so an Art without a case here draws nothing.
void draw(Canvas& c, Art art, const Subject& s, int frame, int frames) {
  using enum Art;
  switch (art) {
    case HeadSide:
    case FaceSide:
    case HairSide:
    case FringeSide:
    case HeadFront:
    case FaceFront:
    case HairFront:
    case FringeFront:
    case Torso:
    case UpperSleeve:
    case LowerSleeve:
    case Thigh:
    case Shin:
    case Shoe: drawBody(c, art, s); break;
    case Hat:
    case Helmet:
    case ShirtItem:
    case Backpack:
    case FuelTank: drawWear(c, art, s); break;
    case ZombieHead:
    case ZombieTorso:
    case ZombieUpperArm:
    case ZombieForearm:
    case ZombieThigh:
    case ZombieShin:
    case ZombieHand:
    case ZombieFoot:
    case DogHead:
    case DogJaw:
    case DogBody:
    case DogTail:
    case DogUpperLeg:
    case DogLowerLeg: drawZombie(c, art, s); break;
    case Gun:
    case Melee:
    case Magazine:
    case Handguard: drawWeapon(c, art, s); break;
    case Street:
    case RoomWall:
    case Lobby:
    case Floor:
    case TitleBackdrop:
    case EditorBackdrop:
    case MapBackdrop:
    case CityBlock:
    case Portrait: drawBackdrop(c, art, s); break;
    case Car:
    case Bed:
    case Furniture:
    case Crate:
    case Rug:
    case Shelf:
    case Lamp:
    case Window:
    case Door:
    case SideDoor:
    case CeilingHole: drawScenery(c, art, s); break;
    case Button:
    case DoorTip:
    case Plate:
    case Panel:
    case Tile:
    case ShopTile:
    case BarTrough:
    case BarFill:
    case Tag:
    case FilterTab:
    case ChoiceBox: drawControl(c, art, s); break;
    case Icon: drawIcon(c, s); break;
    case Shadow:
    case Flash:
    case Dust:
    case Bullet:
    case Trail:
    case Shell:
    case Glow:
    case Smoke:
    case Flame:
    case Blood: drawEffect(c, art, s, frame, frames); break;
    case Flat: plain(c, s.e); break;
  }
}

}  // namespace

SDL_Surface* drawPicture(const Entry& e, FontCache& fonts) {
  Canvas c(e.width, e.height, &fonts);
  // A clear entry skips all drawing and keeps the blank canvas, whatever rule its name would
  // match.
  if (!e.clear) {
    const Rule* rule = classify(e.name);
    if (rule) {
      Subject s = subjectOf(e, *rule);
      draw(c, rule->art, s, 0, 1);
      if (labelled(rule->art)) cornerName(c, e);
    } else {
      plain(c, e);
    }
    // A floor line leaves the bottom rows empty: the floor is drawn beneath.
    if (e.floor > 0) c.erase(0, e.height - e.floor, e.width, e.floor);
  }
  return c.toSurface();
}

SDL_Surface* drawSheet(const Entry& e, FontCache& fonts, std::string* plist) {
  // A nearly square grid, with the rows rounded up: 5 frames give 3 columns and 2 rows. The count
  // must be at least 1, which parseManifest ensures.
  int cols = int(std::ceil(std::sqrt(double(e.count))));
  int rows = (e.count + cols - 1) / cols;
  const int gap = 2;  // transparent space between frames, so that filtering never bleeds one into the next
  int aw = cols * (e.width + gap), ah = rows * (e.height + gap);
  Canvas c(aw, ah, &fonts);
  const Rule* rule = classify(e.name);
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out +=
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  out += "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  std::vector<std::string> names = e.frameNames();
  std::string size = "{" + std::to_string(e.width) + "," + std::to_string(e.height) + "}";
  for (int i = 0; i < e.count; ++i) {
    // Half the gap lies on each side of a frame. With 32 by 32 frames in 3 columns, frame 4 is in
    // column 1, row 1 and starts at (35, 35).
    int x = (i % cols) * (e.width + gap) + gap / 2, y = (i / cols) * (e.height + gap) + gap / 2;
    cairo_t* cr = c.cr();
    // Each frame draws in its own coordinates from (0, 0), clipped to its cell. The restore after
    // it undoes both the shift and the clip; without it the shifts would add up and the clips
    // would shrink to nothing.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, e.width, e.height);
    cairo_clip(cr);
    if (rule) {
      draw(c, rule->art, subjectOf(e, *rule), i, e.count);
    } else {
      plain(c, e);
    }
    cairo_restore(cr);
    std::string rect = "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(e.width) + "," +
                       std::to_string(e.height) + "}}";
    out += "    <key>" + names[i] + "</key>\n    <dict>\n";
    out += "      <key>frame</key>\n      <string>" + rect + "</string>\n";
    // Frames are stored whole and upright, so the offset is zero and the source rectangle covers
    // the full frame.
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
  return c.toSurface();
}

std::string savePicture(SDL_Surface* s, const std::string& path) {
  // The test is case sensitive, and any ending other than .jpg is written as PNG.
  bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  int rc = jpg ? IMG_SaveJPG(s, path.c_str(), 85) : IMG_SavePNG(s, path.c_str());
  if (rc != 0) return "cannot write " + path + ": " + IMG_GetError();
  return "";
}

}  // namespace resgen
