// Buttons, caption plates, windows, tiles, bars and tags. Wherever the game writes gold or white text on one of
// these, the picture is dark there, so that the text stands out at a contrast of at least 4.5 : 1; where it
// writes dark text (the editor's rows, the shop's item name), it is light.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

constexpr Ink kPanel = rgb(34, 38, 46);
constexpr Ink kPanelEdge = rgb(92, 102, 118);
constexpr Ink kGold = rgb(238, 217, 100);

struct ButtonLook {
  Glyph glyph;
  Ink plate;
  Ink ink;
  bool round;
  const char* word;  // written under the pictogram, or null
};

ButtonLook lookOf(Glyph g) {
  switch (g) {
    case Glyph::ArrowRight:
    case Glyph::ArrowLeft: return {g, rgb(40, 96, 170), kWhite, true, nullptr};
    case Glyph::DoorOut:
    case Glyph::Run: return {g, rgb(40, 140, 70), kWhite, true, nullptr};
    case Glyph::Reload: return {g, rgb(200, 140, 30), kWhite, true, nullptr};
    case Glyph::Kick: return {g, rgb(210, 100, 30), kWhite, true, nullptr};
    case Glyph::BigKick: return {g, rgb(190, 50, 40), kWhite, true, nullptr};
    case Glyph::Switch: return {g, rgb(110, 70, 160), kWhite, false, nullptr};
    case Glyph::Fist: return {g, rgb(50, 54, 64), rgb(200, 200, 206), true, nullptr};
    case Glyph::Knob: return {g, rgb(200, 60, 50), rgb(200, 60, 50), true, nullptr};
    case Glyph::JoystickBase: return {g, rgb(30, 34, 44), rgb(30, 34, 44), true, nullptr};
    case Glyph::Plus: return {g, rgb(50, 160, 70), kWhite, true, nullptr};
    case Glyph::Bag: return {g, rgb(130, 86, 44), kWhite, false, nullptr};
    case Glyph::House: return {g, rgb(30, 120, 130), kWhite, false, nullptr};
    case Glyph::Close: return {g, rgb(200, 40, 40), kWhite, true, nullptr};
    case Glyph::Search: return {g, rgb(255, 196, 30), rgb(40, 30, 20), true, nullptr};
    case Glyph::Shop: return {g, rgb(220, 160, 30), kWhite, false, "SHOP"};
    case Glyph::Chest: return {g, rgb(0, 0, 0, 0), kWhite, false, nullptr};
    case Glyph::Model: return {g, rgb(30, 120, 130), kWhite, false, nullptr};
    case Glyph::Ok: return {g, rgb(40, 140, 70), kWhite, false, "OK"};
    case Glyph::No: return {g, rgb(180, 50, 45), kWhite, false, "NO"};
    case Glyph::Next: return {g, rgb(20, 40, 80), kWhite, false, nullptr};
  }
  return {g, rgb(80, 80, 90), kWhite, false, nullptr};
}

void button(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  ButtonLook look = lookOf(Glyph(s.param));
  double m = std::max(1.0, std::min(W, H) * 0.04);
  if (look.glyph == Glyph::Chest) {
    drawGlyph(c, look.glyph, W / 2, H / 2, std::min(W, H) * 1.0, look.ink);
    return;
  }
  if (look.glyph == Glyph::Knob || look.glyph == Glyph::JoystickBase) {
    drawGlyph(c, look.glyph, W / 2, H / 2, std::min(W, H), look.ink);
    return;
  }
  bool round = look.round && std::abs(W - H) < std::min(W, H) * 0.3;
  buttonPlate(c, m, m, W - 2 * m, H - 2 * m, look.plate, round);
  double s0 = std::min(W, H) * 0.72;
  if (look.glyph == Glyph::Next) {
    // The game writes its caption in the middle; a small chevron keeps to the right end, clear of it.
    drawGlyph(c, look.glyph, W - H * 0.3, H / 2, H * 0.34, withAlpha(look.ink, 0.85));
    return;
  }
  if (look.word) {
    double gy = H * 0.40, gs = std::min(W * 0.6, H * 0.56);
    if (look.glyph == Glyph::Ok || look.glyph == Glyph::No) {
      drawGlyph(c, look.glyph, W * 0.26, H / 2, H * 0.62, look.ink);
      int px = c.fitText(look.word, int(H * 0.5), W * 0.5);
      c.text(look.word, W * 0.62, H / 2, px, look.ink);
      return;
    }
    drawGlyph(c, look.glyph, W / 2, gy, gs, look.ink);
    int px = c.fitText(look.word, int(H * 0.2), W * 0.8);
    c.roundRect(W * 0.2, H * 0.70, W * 0.6, H * 0.2, H * 0.06);
    c.fill(rgb(30, 26, 20, 200));
    c.text(look.word, W / 2, H * 0.80, px, kWhite);
    return;
  }
  drawGlyph(c, look.glyph, W / 2, H / 2, s0, look.ink);
}

// A door's button: the game stretches it over the whole door picture indoors, so it is a glowing frame with the
// pictogram in the middle rather than a round plate that would turn into an egg.
void doorTip(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  Glyph g = Glyph(s.param);
  Ink rim = g == Glyph::DoorOut ? rgb(60, 200, 110) : rgb(70, 150, 240);
  double r = std::min(W, H) * 0.16, t = std::max(3.0, std::min(W, H) * 0.06);
  c.roundRect(t / 2, t / 2, W - t, H - t, r);
  c.fillKeep(withAlpha(rim, 0.22));
  c.strokeKeep(rgb(255, 255, 255, 200), t + 2);
  c.stroke(rim, t);
  double gs = std::min(W, H) * 0.62;
  c.circle(W / 2, H / 2, gs * 0.62);
  c.fill(withAlpha(shade(rim, 0.6), 0.85));
  drawGlyph(c, g, W / 2, H / 2, gs * 0.9, kWhite);
}

// ---- Plates that carry the game's captions ----

void plate(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  switch (PlateKind(s.param)) {
    case PlateKind::Mode:
      c.roundRect(2, 2, W - 4, H - 4, H * 0.18);
      c.fillLinear(0, 0, rgb(52, 46, 56), 0, H, rgb(22, 20, 26), true);
      c.stroke(rgb(170, 140, 70), 3);
      c.roundRect(8, 8, W - 16, H - 16, H * 0.14);
      c.stroke(rgb(255, 255, 255, 30), 1.5);
      break;
    case PlateKind::Wide:
      c.roundRect(2, 2, W - 4, H - 4, H * 0.25);
      c.fillLinear(0, 0, rgb(44, 84, 56), 0, H, rgb(22, 48, 30), true);
      c.stroke(rgb(120, 170, 110), 2);
      c.roundRect(5, 4, W - 10, H * 0.3, H * 0.15);
      c.fill(rgb(255, 255, 255, 22));
      break;
    case PlateKind::Row: {
      // Light, for the black title; dark arrows at both ends, where the game puts its arrow buttons.
      c.roundRect(1, 1, W - 2, H - 2, H * 0.3);
      c.fillLinear(0, 0, rgb(246, 246, 240), 0, H, rgb(222, 222, 214), true);
      c.stroke(rgb(120, 120, 116), 1.5);
      double a = std::min(H * 0.28, 12.0);
      c.poly({{20 + a * 0.6, H / 2 - a}, {20 + a * 0.6, H / 2 + a}, {20 - a * 0.8, H / 2}});
      c.fill(rgb(60, 60, 66));
      c.poly({{W - 20 - a * 0.6, H / 2 - a}, {W - 20 - a * 0.6, H / 2 + a}, {W - 20 + a * 0.8, H / 2}});
      c.fill(rgb(60, 60, 66));
      break;
    }
    case PlateKind::Box:
    case PlateKind::BoxChosen:
    case PlateKind::BoxOff: {
      PlateKind k = PlateKind(s.param);
      Ink fill = k == PlateKind::BoxChosen ? rgb(40, 70, 44) : k == PlateKind::BoxOff ? rgb(52, 52, 56) : kPanel;
      Ink edge = k == PlateKind::BoxChosen ? kGold : k == PlateKind::BoxOff ? rgb(96, 96, 100) : kPanelEdge;
      c.roundRect(2, 2, W - 4, H - 4, 10);
      c.fillLinear(0, 0, shade(fill, 1.1), 0, H, shade(fill, 0.8), true);
      c.stroke(edge, k == PlateKind::BoxChosen ? 4 : 2);
      // A marker at the left end: a pin for a place, ticked when chosen.
      double r = H * 0.22, x = H * 0.45;
      c.circle(x, H / 2, r);
      c.fill(k == PlateKind::BoxChosen ? rgb(60, 160, 70)
             : k == PlateKind::BoxOff  ? rgb(80, 80, 84)
                                       : rgb(70, 110, 160));
      if (k == PlateKind::BoxChosen) drawGlyph(c, Glyph::Ok, x, H / 2, r * 1.6, kWhite);
      break;
    }
    case PlateKind::Supply: buttonPlate(c, 2, 2, W - 4, H - 4, rgb(50, 54, 64), false); break;
    case PlateKind::Header:
      c.roundRect(1, 1, W - 2, H - 2, std::min(H * 0.3, 16.0));
      c.fillLinear(0, 0, rgb(20, 24, 30, 200), 0, H, rgb(20, 24, 30, 150), true);
      c.stroke(rgb(120, 130, 150, 160), 1.5);
      break;
  }
}

// ---- Windows ----

struct PanelLook {
  PanelKind kind;
  Ink fill;
  const char* title;  // written across the top, or null
  Ink titleInk;
};

constexpr PanelLook kPanels[] = {
    {PanelKind::Mission, rgb(30, 40, 52), nullptr, kWhite},
    {PanelKind::Detail, rgb(32, 36, 44), nullptr, kWhite},
    {PanelKind::Chooser, rgb(30, 34, 42), nullptr, kWhite},
    {PanelKind::Slot, rgb(28, 32, 40), nullptr, kWhite},
    {PanelKind::AmmoPopup, rgb(36, 34, 30), nullptr, kWhite},
    {PanelKind::ShopDetail, rgb(30, 32, 38), nullptr, kWhite},
    {PanelKind::WatchTip, rgb(30, 36, 52), "FREE CASH", kGold},
    {PanelKind::CashShop, rgb(30, 40, 34), "CASH SHOP", kGold},
    {PanelKind::CashCard, rgb(24, 30, 26), nullptr, kWhite},
    {PanelKind::GameOver, rgb(44, 18, 20), "GAME OVER", rgb(255, 140, 130)},
    {PanelKind::NextArea, rgb(20, 36, 54), "NEXT AREA", rgb(150, 210, 255)},
    {PanelKind::Rating, rgb(30, 34, 52), "Enjoying the game? Rate it!", kWhite},
    {PanelKind::Thanks, rgb(30, 90, 50), "Thank you!", kWhite},
    {PanelKind::RewardTip, rgb(30, 36, 52), "Watch a video for a reward", kWhite},
    {PanelKind::Bag, rgb(40, 36, 32), nullptr, kWhite},
    {PanelKind::Shop, rgb(42, 38, 34), nullptr, kWhite},
};

const PanelLook& panelLook(int kind) {
  for (const auto& p : kPanels)
    if (int(p.kind) == kind) return p;
  return kPanels[0];
}

void frame(Canvas& c, double W, double H, Ink fill, bool square) {
  double r = std::min(24.0, std::min(W, H) * 0.08);
  if (square) {  // a JPEG has no transparent corners: fill them with the rim
    c.rect(0, 0, W, H);
    c.fill(rgb(14, 14, 18));
  }
  c.roundRect(2, 2, W - 4, H - 4, r);
  c.fillLinear(0, 0, shade(fill, 1.15), 0, H, shade(fill, 0.8), true);
  c.stroke(rgb(14, 14, 18), 3);
  c.roundRect(8, 8, W - 16, H - 16, r * 0.7);
  c.stroke(withAlpha(kPanelEdge, 0.8), 2);
  // Rivets in the corners.
  for (double x : {16.0, W - 16}) {
    for (double y : {16.0, H - 16}) {
      c.circle(x, y, 3.5);
      c.fill(rgb(130, 136, 150));
    }
  }
}

void spotlight(Canvas& c, double cx, double cy, double rx, double ry, Ink glow) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  c.circle(0, 0, 1);
  c.fillRadial(0, 0, 1, glow, withAlpha(glow, 0));
  cairo_restore(cr);
}

void bagScreen(Canvas& c, double W, double H) {
  // Canvas of a backpack's inside: a top bar for the ammunition, tabs on the left, the grid, the hero's corner.
  c.rect(0, 0, W, H);
  c.fillLinear(0, 0, rgb(52, 46, 40), 0, H, rgb(30, 26, 24));
  for (int i = 0; i < int(W); i += 6) c.line(i, 0, i, H, rgb(255, 255, 255, 6), 1);
  c.rect(0, 0, W, H * 0.15);
  c.fill(rgb(20, 18, 16, 200));
  c.line(0, H * 0.15, W, H * 0.15, rgb(150, 120, 70), 3);
  // Stitching along the edges.
  c.roundRect(10, 10, W - 20, H - 20, 18);
  cairo_set_dash(c.cr(), (const double[]){8, 6}, 2, 0);
  c.stroke(rgb(170, 140, 90, 150), 2);
  cairo_set_dash(c.cr(), nullptr, 0, 0);
  // The hero stands on a lit spot at the right.
  spotlight(c, W - 200, H * 0.80, 120, 24, rgb(120, 110, 90, 160));
}

void shopScreen(Canvas& c, double W, double H) {
  // A gun-shop wall: pegboard with a counter along the bottom.
  c.rect(0, 0, W, H);
  c.fillLinear(0, 0, rgb(50, 44, 38), 0, H, rgb(32, 28, 26));
  for (int y = 24; y < H * 0.85; y += 24)
    for (int x = 12 + (y / 24 % 2) * 12; x < W; x += 24) {
      c.circle(x, y, 2.2);
      c.fill(rgb(18, 16, 14));
    }
  c.rect(0, H * 0.86, W, H * 0.14);
  c.fillLinear(0, H * 0.86, rgb(96, 64, 38), 0, H, rgb(60, 40, 26));
  c.line(0, H * 0.86, W, H * 0.86, rgb(150, 110, 70), 3);
}

void panel(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  const PanelLook& look = panelLook(s.param);
  if (look.kind == PanelKind::Bag) return bagScreen(c, W, H);
  if (look.kind == PanelKind::Shop) return shopScreen(c, W, H);
  bool jpeg = s.e.name.size() > 4 && s.e.name.compare(s.e.name.size() - 4, 4, ".jpg") == 0;
  frame(c, W, H, look.fill, jpeg);
  switch (look.kind) {
    case PanelKind::Detail:
    case PanelKind::CashCard:
      // A light behind the item picture, which the game lays at the centre (a dark gun must still show).
      spotlight(c, W / 2, look.kind == PanelKind::CashCard ? H * 0.45 : H / 2, W * 0.36, H * 0.32,
                rgb(150, 160, 176, 140));
      break;
    case PanelKind::ShopDetail:
      // The gun picture sits at 0.8 of the height from the bottom, the gold price below it, the dark name on a
      // light band across the middle.
      spotlight(c, W / 2, H * 0.2, W * 0.34, H * 0.09, rgb(150, 160, 176, 110));
      c.rect(12, H * 0.5 - 38, W - 24, 76);
      c.fillLinear(0, H * 0.5 - 38, rgb(236, 238, 242), 0, H * 0.5 + 38, rgb(216, 220, 228));
      c.line(12, H * 0.5 - 38, W - 12, H * 0.5 - 38, kPanelEdge, 2);
      c.line(12, H * 0.5 + 38, W - 12, H * 0.5 + 38, kPanelEdge, 2);
      break;
    case PanelKind::AmmoPopup: {
      // The game writes "Buy" at (100, 25) from the bottom left on an invisible button: a plate to press.
      c.roundRect(40, H - 25 - 18, 120, 36, 10);
      c.fillLinear(0, H - 43, rgb(60, 110, 60), 0, H - 7, rgb(30, 70, 34), true);
      c.stroke(rgb(130, 190, 120), 2);
      break;
    }
    case PanelKind::Rating:
    case PanelKind::RewardTip: {
      if (look.kind == PanelKind::RewardTip) {
        // A play button for the video.
        c.circle(W / 2, H * 0.48, H * 0.16);
        c.fill(rgb(200, 50, 50));
        c.poly({{W / 2 - H * 0.05, H * 0.40}, {W / 2 - H * 0.05, H * 0.56}, {W / 2 + H * 0.08, H * 0.48}});
        c.fill(kWhite);
      }
      break;
    }
    default: break;
  }
  if (look.title) {
    double ty = look.kind == PanelKind::Thanks ? H / 2 : std::min(48.0, H * 0.14);
    int px = c.fitText(look.title, look.kind == PanelKind::Thanks ? int(H * 0.4) : std::min(40, int(H * 0.1)), W - 80);
    c.text(look.title, W / 2 + 2, ty + 2, px, rgb(0, 0, 0, 160));
    c.text(look.title, W / 2, ty, px, look.titleInk);
  }
}

// ---- Tiles, bars, tags, tabs ----

void tile(Canvas& c, double W, double H, bool shopTile) {
  double r = std::min(W, H) * 0.1;
  c.roundRect(2, 2, W - 4, H - 4, r);
  c.fillLinear(0, 0, rgb(60, 66, 78), 0, H, rgb(40, 44, 54), true);
  c.stroke(rgb(16, 18, 22), 3);
  c.roundRect(6, 6, W - 12, H - 12, r * 0.7);
  c.stroke(rgb(110, 120, 136, 170), 1.5);
  if (shopTile) {
    // A caption band across the top, where the game writes the item's name in gold.
    c.rect(6, 6, W - 12, H * 0.3);
    c.fill(rgb(22, 24, 30));
    spotlight(c, W / 2, H * 0.6, W * 0.42, H * 0.28, rgb(86, 96, 112, 120));
  } else {
    spotlight(c, W / 2, H / 2, W * 0.4, H * 0.4, rgb(90, 100, 116, 110));
  }
}

// A bar's shading runs from top to bottom with a flat middle, so that a bar cut anywhere along its length shows
// one colour along its middle row.
void barShade(Canvas& c, double y0, double y1, Ink top, Ink middle, Ink bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 0.35, middle.r, middle.g, middle.b, middle.a);
  cairo_pattern_add_color_stop_rgba(p, 0.65, middle.r, middle.g, middle.b, middle.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(c.cr(), p);
  cairo_fill_preserve(c.cr());
  cairo_pattern_destroy(p);
}

void bar(Canvas& c, double W, double H, bool trough, int colour) {
  double r = H / 2;
  if (trough) {
    c.roundRect(0.5, 0.5, W - 1, H - 1, r);
    barShade(c, 0, H, rgb(10, 10, 14), rgb(30, 30, 36), rgb(56, 56, 64));
    c.stroke(rgb(0, 0, 0), 1);
    return;
  }
  constexpr Ink kFills[] = {rgb(220, 50, 40), rgb(60, 190, 70), rgb(240, 190, 40), rgb(60, 140, 230)};
  Ink f = kFills[std::clamp(colour, 0, 3)];
  // Inset from the trough's top and bottom only: a full bar reaches both ends of its picture.
  double inset = std::max(1.0, H * 0.12);
  c.roundRect(0.5, inset, W - 1, H - 2 * inset, r - inset);
  barShade(c, inset, H - inset, shade(f, 1.35), f, shade(f, 0.7));
  cairo_new_path(c.cr());
  c.roundRect(inset + 2, inset + 1, W - 2 * inset - 4, (H - 2 * inset) * 0.25, r * 0.4);
  c.fill(rgb(255, 255, 255, 60));
}

void tag(Canvas& c, double W, double H, const char* word) {
  c.roundRect(1, 1, W - 2, H - 2, H * 0.3);
  c.fillLinear(0, 0, rgb(40, 130, 60), 0, H, rgb(20, 80, 36), true);
  c.stroke(rgb(10, 40, 18), 2);
  int px = c.fitText(word, int(H * 0.6), W * 0.86);
  c.text(word, W / 2, H / 2, px, kWhite);
}

struct TabLook {
  const char* name;  // the file's base name
  const char* word;
  int icon;  // what it shows: IconKind or, from 100, a gun model or 200 a melee weapon
};

constexpr TabLook kTabs[] = {
    {"bag_filter_all", "ALL", -1},
    {"bag_filter_icon_1", "HATS", 300},
    {"bag_filter_icon_2", "CLOTHES", 301},
    {"bag_filter_icon_3", "WEAPONS", 100 + 4},
    {"bag_filter_icon_4", "ITEMS", int(IconKind::AmmoBox)},
    {"bag_filter_icon_5", "SUPPLIES", int(IconKind::Medkit)},
    {"btn_stick", "MELEE", 201},
    {"btn_pistol", "PISTOLS", 100 + 4},
    {"btn_shotgun", "SHOTGUNS", 100 + 10},
    {"btn_mp5", "SMGS", 100 + 7},
    {"btn_rifle", "RIFLES", 100 + 14},
    {"btn_helm", "HELMETS", 302},
};

void filterTab(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  const TabLook* look = &kTabs[0];
  for (const auto& t : kTabs)
    if (s.base == t.name) look = &t;
  c.roundRect(2, 2, W - 4, H - 4, std::min(W, H) * 0.16);
  c.fillLinear(0, 0, rgb(70, 78, 92), 0, H, rgb(40, 44, 54), true);
  c.stroke(rgb(150, 160, 176), 2);
  double ix = W * 0.12, iy = H * 0.10, iw = W * 0.76, ih = H * 0.56;
  if (look->icon < 0) {
    for (int i = 0; i < 4; ++i) {
      c.roundRect(W / 2 - ih * 0.45 + (i % 2) * ih * 0.5, iy + (i / 2) * ih * 0.5, ih * 0.4, ih * 0.4, 3);
      c.fill(rgb(220, 224, 232));
    }
  } else if (look->icon >= 300) {
    if (look->icon == 301) {
      Entry shirt;
      shirt.name = "hero_clother_2_color_5.png";
      shirt.width = int(ih * 0.9);
      shirt.height = int(ih);
      cairo_save(c.cr());
      cairo_translate(c.cr(), W / 2 - ih * 0.45, iy);
      drawWear(c, Art::ShirtItem, Subject{shirt, "hero_clother_2_color_5", 5, false, 0});
      cairo_restore(c.cr());
    } else {
      drawHeadgear(c, look->icon == 302, look->icon == 302 ? 1 : 1, ix + iw * 0.2, iy, iw * 0.6, ih);
    }
  } else if (look->icon >= 200) {
    drawMeleeModel(c, look->icon - 200, ix, iy + ih * 0.2, iw, ih * 0.6);
  } else if (look->icon >= 100) {
    drawGunModel(c, look->icon - 100, ix, iy + ih * 0.1, iw, ih * 0.8);
  } else {
    drawIconAt(c, IconKind(look->icon), W / 2 - ih / 2, iy, ih, ih, 7);
  }
  int px = c.fitText(look->word, int(H * 0.2), W * 0.9);
  c.text(look->word, W / 2, H * 0.82, px, kWhite);
}

void choiceBox(Canvas& c, double W, double H) {
  c.roundRect(3, 3, W - 6, H - 6, W * 0.12);
  c.fillLinear(0, 0, rgb(255, 255, 255), 0, H, rgb(228, 228, 228), true);
  c.stroke(rgb(90, 90, 96), 3);
}

}  // namespace

void buttonPlate(Canvas& c, double x, double y, double w, double h, Ink base, bool round) {
  if (round) {
    double r = std::min(w, h) / 2, cx = x + w / 2, cy = y + h / 2;
    c.circle(cx, cy + r * 0.04, r);
    c.fill(rgb(0, 0, 0, 90));  // a drop shadow under the rim
    c.circle(cx, cy, r * 0.96);
    c.fillLinear(0, cy - r, shade(base, 1.25), 0, cy + r, shade(base, 0.7), true);
    c.stroke(shade(base, 0.4), std::max(1.5, r * 0.06));
    c.ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.34);
    c.fill(rgb(255, 255, 255, 50));
    return;
  }
  double r = std::min(w, h) * 0.2;
  c.roundRect(x, y + 2, w, h - 2, r);
  c.fill(rgb(0, 0, 0, 90));
  // Kept dark enough at the top that a caption written across it still reads.
  c.roundRect(x, y, w, h - 2, r);
  c.fillLinear(0, y, shade(base, 1.12), 0, y + h, shade(base, 0.7), true);
  c.stroke(shade(base, 0.4), std::max(1.5, std::min(w, h) * 0.04));
  c.roundRect(x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.3, r * 0.6);
  c.fill(rgb(255, 255, 255, 30));
}

void drawControl(Canvas& c, Art art, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  switch (art) {
    case Art::Button: button(c, s); break;
    case Art::DoorTip: doorTip(c, s); break;
    case Art::Plate: plate(c, s); break;
    case Art::Panel: panel(c, s); break;
    case Art::Tile: tile(c, W, H, false); break;
    case Art::ShopTile: tile(c, W, H, true); break;
    case Art::BarTrough: bar(c, W, H, true, 0); break;
    case Art::BarFill: bar(c, W, H, false, s.param); break;
    case Art::Tag: tag(c, W, H, s.param == 0 ? "EQUIPPED" : "OWNED"); break;
    case Art::FilterTab: filterTab(c, s); break;
    case Art::ChoiceBox: choiceBox(c, W, H); break;
    default: break;
  }
}

}  // namespace resgen
