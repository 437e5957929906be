// Backdrops: the three streets (a dusk sky, buildings with their doors where the game puts its door buttons, a
// sidewalk and the road the hero walks on), the rooms' wall, floor and lobby, the title page, the editor's white
// studio (its grey captions need a near-white ground), the city map and its blocks, and the editor's mirror.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

constexpr Ink kLine = rgb(70, 70, 76);

// Rows of a street backdrop, from the top, in a 640-tall picture: the hero's feet are at about 530, the far car
// stands on the sidewalk's edge at about 425.
constexpr double kSidewalk = 400, kCurb = 432;

// Where the game places each street's doors, in stage units from the street's left end, and what they lead to.
struct StreetDoor {
  double x;
  bool house;  // a house door, or the road going on
};
struct StreetLayout {
  int street;  // the backdrop's number: map1, map2, map3
  StreetDoor doors[5];
};
constexpr StreetLayout kStreets[] = {
    {1, {{4390, true}, {4800, false}, {-1, false}, {-1, false}, {-1, false}}},
    {2, {{150, false}, {580, true}, {1880, true}, {4120, true}, {4880, false}}},
    {3, {{150, true}, {580, true}, {1880, true}, {4120, true}, {4880, false}}},
};

struct Palette {
  Ink sky0, sky1;  // top and horizon
  Ink walls[4];
  Ink road;
};

constexpr Palette kPalettes[] = {
    {rgb(70, 84, 112),
     rgb(214, 200, 186),
     {rgb(226, 210, 188), rgb(204, 214, 222), rgb(222, 196, 186), rgb(214, 218, 200)},
     rgb(150, 150, 156)},
    {rgb(62, 74, 104),
     rgb(206, 196, 200),
     {rgb(210, 206, 214), rgb(230, 216, 190), rgb(196, 208, 214), rgb(220, 200, 200)},
     rgb(140, 142, 150)},
    {rgb(78, 70, 80),
     rgb(214, 182, 160),
     {rgb(196, 190, 180), rgb(186, 176, 168), rgb(206, 196, 178), rgb(180, 184, 186)},
     rgb(132, 130, 132)},
};

void window(Canvas& c, double x, double y, double w, double h, bool lit, bool broken) {
  c.rect(x, y, w, h);
  c.fillLinear(0, y, lit ? rgb(250, 230, 160) : rgb(120, 136, 156), 0, y + h,
               lit ? rgb(230, 190, 110) : rgb(90, 104, 124), true);
  c.stroke(kLine, 1.5);
  c.line(x + w / 2, y, x + w / 2, y + h, kLine, 1.2);
  c.line(x, y + h / 2, x + w, y + h / 2, kLine, 1.2);
  if (broken) {
    c.poly({{x + w * 0.1, y + h * 0.2}, {x + w * 0.6, y + h * 0.1}, {x + w * 0.3, y + h * 0.7}});
    c.fill(rgb(30, 30, 36));
  }
}

void houseDoor(Canvas& c, double cx, double bottom, double h, Ink wall) {
  double w = h * 0.5;
  c.rect(cx - w / 2 - 8, bottom - h - 10, w + 16, h + 10);
  c.fill(shade(wall, 0.8));
  c.rect(cx - w / 2, bottom - h, w, h);
  c.fillLinear(0, bottom - h, rgb(150, 108, 76), 0, bottom, rgb(110, 76, 52), true);
  c.stroke(kLine, 2);
  c.rect(cx - w / 2 + 10, bottom - h + 12, w - 20, h * 0.36);
  c.stroke(rgb(90, 60, 40), 2);
  c.rect(cx - w / 2 + 10, bottom - h * 0.5, w - 20, h * 0.4);
  c.stroke(rgb(90, 60, 40), 2);
  c.circle(cx + w * 0.32, bottom - h * 0.48, 4);
  c.fill(rgb(230, 200, 90));
  // Steps and a lamp.
  c.rect(cx - w / 2 - 16, bottom - 8, w + 32, 8);
  c.fill(rgb(170, 170, 170));
  c.circle(cx + w / 2 + 18, bottom - h - 4, 7);
  c.fill(rgb(255, 230, 150));
}

void roadSign(Canvas& c, double cx, double bottom, bool right) {
  c.line(cx, bottom, cx, bottom - 150, rgb(90, 94, 100), 6);
  c.roundRect(cx - 56, bottom - 190, 112, 48, 6);
  c.fillKeep(rgb(40, 120, 70));
  c.stroke(rgb(240, 240, 240), 3);
  drawGlyph(c, right ? Glyph::ArrowRight : Glyph::ArrowLeft, cx, bottom - 166, 40, rgb(250, 250, 250));
}

void street(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  // "map2_1": the street is 2, the half is 1 (left) or 2 (right); the halves share the same world.
  int streetNo = std::clamp(s.base.size() > 3 ? s.base[3] - '0' : 1, 1, 3);
  int half = s.number == 2 ? 2 : 1;
  const Palette& p = kPalettes[streetNo - 1];
  double off = half == 2 ? W : 0;  // this picture's left edge in the street
  double k = H / 640.0;
  double sidewalk = kSidewalk * k, curb = kCurb * k;
  // Sky: dark at the top, where the HUD's white figures are, light at the horizon.
  c.rect(0, 0, W, sidewalk);
  c.fillLinear(0, 0, p.sky0, 0, sidewalk * 0.9, p.sky1);
  // Far skyline.
  uint32_t seed = fnv1a("street") + streetNo * 7919u;
  for (double x = -off; x < W; x += 90) {
    double wx = x + off, hgt = (80 + 90 * noise(seed + 3, uint32_t(wx / 90))) * k;
    c.rect(x, sidewalk - hgt - 120 * k, 92, hgt + 120 * k);
    c.fill(mix(p.sky1, p.sky0, 0.45));
  }
  // Buildings, laid along the whole street so the two halves meet.
  double bx = 0;
  for (int i = 0; bx < off + W; ++i) {
    double bw = (220 + 160 * noise(seed, i)) * k;
    // Nothing rises into the top band, where the HUD writes its white figures on the dark sky.
    double bh = (streetNo == 1 ? 140 + 80 * noise(seed + 1, i) : 150 + 120 * noise(seed + 1, i)) * k;
    Ink wall = p.walls[int(noise(seed + 2, i) * 4) % 4];
    double x = bx - off;
    if (x + bw > 0 && x < W) {
      double top = sidewalk - bh;
      c.rect(x, top, bw, bh);
      c.fillLinear(0, top, shade(wall, 1.05), 0, sidewalk, shade(wall, 0.86), true);
      c.stroke(kLine, 2);
      if (streetNo == 1) {  // houses: a pitched roof
        c.poly({{x - 10, top}, {x + bw / 2, top - bh * 0.3}, {x + bw + 10, top}});
        c.fillKeep(rgb(150, 96, 86));
        c.stroke(kLine, 2);
      } else {  // a cornice, and on the shops an awning
        c.rect(x - 4, top - 10, bw + 8, 12);
        c.fillKeep(shade(wall, 0.75));
        c.stroke(kLine, 1.5);
        if (streetNo == 2 && i % 2 == 0) {
          for (int j = 0; j < 6; ++j) {
            c.rect(x + 10 + j * (bw - 20) / 6, sidewalk - 120 * k, (bw - 20) / 6, 24 * k);
            c.fill(j % 2 ? rgb(240, 240, 240) : rgb(200, 80, 70));
          }
        }
      }
      // Windows in rows, some lit, some broken on the worst street.
      int cols = std::max(1, int(bw / (70 * k))), rows = std::max(1, int((bh - 130 * k) / (80 * k)));
      for (int r = 0; r < rows; ++r)
        for (int cc = 0; cc < cols; ++cc) {
          double wx = x + (cc + 0.5) * bw / cols - 18 * k, wy = top + 24 * k + r * 80 * k;
          double n = noise(seed + 4, i * 31 + r * 7 + cc);
          window(c, wx, wy, 36 * k, 46 * k, n < 0.3, streetNo == 3 && n > 0.75);
        }
    }
    bx += bw + (14 + 30 * noise(seed + 5, i)) * k;
  }
  // Doors where the game's doors are: a house door, or a sign where the road goes on.
  for (const auto& layout : kStreets) {
    if (layout.street != streetNo) continue;
    for (const auto& d : layout.doors) {
      if (d.x < 0) continue;
      double x = d.x - off;
      if (x < -120 || x > W + 120) continue;
      if (d.house)
        houseDoor(c, x, sidewalk, 150 * k, p.walls[0]);
      else
        roadSign(c, x, sidewalk, d.x > 1000);
    }
  }
  // Sidewalk, curb and the road the hero walks on.
  c.rect(0, sidewalk, W, curb - sidewalk);
  c.fillLinear(0, sidewalk, rgb(214, 212, 206), 0, curb, rgb(190, 188, 184));
  for (double x = -std::fmod(off, 120); x < W; x += 120) c.line(x, sidewalk, x - 16, curb, rgb(160, 158, 154), 1.5);
  c.rect(0, curb, W, 10 * k);
  c.fill(rgb(150, 150, 150));
  c.rect(0, curb + 10 * k, W, H - curb);
  c.fillLinear(0, curb, shade(p.road, 0.9), 0, H, shade(p.road, 1.08));
  for (double x = -std::fmod(off, 260); x < W; x += 260) {
    c.rect(x, H - 90 * k, 130, 10 * k);
    c.fill(rgb(236, 226, 170));
  }
  // Cracks and stains on the worn streets.
  for (int i = 0; i < int(W / 200); ++i) {
    double x = noise(seed + 6, i + half * 100) * W,
           y = curb + 30 * k + noise(seed + 7, i + half * 100) * (H - curb - 60 * k);
    c.line(x, y, x + 40, y + 8, rgb(110, 110, 116), 2);
  }
}

void roomWall(Canvas& c, double W, double H, double floorRow) {
  // Ceiling band with a cornice (the lamps hang from it), striped paper, a dado rail and a skirting board.
  double ceiling = H * 0.11;
  c.rect(0, 0, W, floorRow);
  c.fillLinear(0, 0, rgb(236, 236, 236), 0, floorRow, rgb(214, 214, 214));
  for (double x = 0; x < W; x += 48) {
    c.rect(x, ceiling, 24, floorRow - ceiling);
    c.fill(rgb(0, 0, 0, 10));
  }
  c.rect(0, 0, W, ceiling);
  c.fillLinear(0, 0, rgb(64, 64, 64), 0, ceiling, rgb(100, 100, 100));
  c.rect(0, ceiling, W, 12);
  c.fill(rgb(200, 200, 200));
  c.line(0, ceiling + 12, W, ceiling + 12, rgb(120, 120, 120), 2);
  double dado = floorRow - H * 0.18;
  c.rect(0, dado, W, floorRow - dado);
  c.fill(rgb(196, 196, 196));
  for (double x = 30; x < W; x += 160) {
    c.rect(x, dado + 16, 120, floorRow - dado - 44);
    c.stroke(rgb(160, 160, 160), 2);
  }
  c.rect(0, dado - 6, W, 10);
  c.fill(rgb(170, 170, 170));
  c.rect(0, floorRow - 22, W, 22);
  c.fillLinear(0, floorRow - 22, rgb(150, 150, 150), 0, floorRow, rgb(120, 120, 120));
}

void floorBoards(Canvas& c, double W, double H) {
  // Planks running across, lighter at the back (top) where the wall's shadow falls.
  c.rect(0, 0, W, H);
  c.fillLinear(0, 0, rgb(210, 210, 210), 0, H, rgb(240, 240, 240));
  int rows = 6;
  for (int r = 0; r < rows; ++r) {
    double y0 = H * r / rows, y1 = H * (r + 1) / rows;
    c.line(0, y1, W, y1, rgb(160, 160, 160), 1.5);
    double len = 220 + 40 * (r % 3);
    for (double x = std::fmod(r * 97.0, len); x < W; x += len) c.line(x, y0, x, y1, rgb(170, 170, 170), 1.5);
  }
  c.rect(0, 0, W, H * 0.1);
  c.fillLinear(0, 0, rgb(0, 0, 0, 60), 0, H * 0.1, rgb(0, 0, 0, 0));
}

void lobby(Canvas& c, double W, double H) {
  // A hall: columns, a reception desk and a chequered floor of its own (the lobby has no floor piece).
  double floorRow = H - H * 200 / 640;
  roomWall(c, W, H, floorRow);
  for (double x = 100; x < W; x += 350) {
    c.rect(x, H * 0.11 + 12, 50, floorRow - H * 0.11 - 12);
    c.fillLinear(x, 0, rgb(246, 246, 246), x + 50, 0, rgb(190, 190, 190), true);
    c.stroke(rgb(140, 140, 140), 2);
  }
  c.rect(1100, floorRow - 110, 320, 110);
  c.fillLinear(0, floorRow - 110, rgb(220, 220, 220), 0, floorRow, rgb(180, 180, 180), true);
  c.stroke(rgb(120, 120, 120), 2);
  c.rect(1090, floorRow - 122, 340, 14);
  c.fill(rgb(160, 160, 160));
  double tile = 50;
  for (double y = floorRow; y < H; y += tile)
    for (double x = 0; x < W; x += tile) {
      bool dark = (int(x / tile) + int((y - floorRow) / tile)) % 2;
      c.rect(x, y, tile, tile);
      c.fill(dark ? rgb(196, 196, 196) : rgb(240, 240, 240));
    }
  c.rect(0, floorRow, W, 18);
  c.fill(rgb(0, 0, 0, 40));
}

void titlePage(Canvas& c, double W, double H) {
  // Night over a ruined skyline, a moon, the road with shambling figures, and the game's name.
  c.rect(0, 0, W, H);
  c.fillLinear(0, 0, rgb(16, 18, 34), 0, H * 0.75, rgb(120, 50, 44));
  // The moon to the right of the name, inside a 960-wide view.
  double mx = W / 2 + 380, my = H * 0.16;
  c.circle(mx, my, 120);
  c.fillRadial(mx, my, 120, rgb(255, 240, 200, 70), rgb(255, 240, 200, 0));
  c.circle(mx, my, 46);
  c.fillRadial(mx - 10, my - 10, 56, rgb(255, 250, 220), rgb(230, 210, 160));
  uint32_t seed = fnv1a("firstbg");
  // A low skyline, so that the moon and the name stand on open sky.
  double horizon = H * 0.74;
  for (int i = 0; i * 70 < W; ++i) {
    double h = 70 + 130 * noise(seed, i), x = i * 70;
    c.rect(x, horizon - h, 72, h);
    c.fill(rgb(24, 20, 30));
    for (int r = 0; r < int(h / 40) - 1; ++r)
      if (noise(seed + 1, i * 13 + r) < 0.25) {
        c.rect(x + 20, horizon - h + 20 + r * 40, 14, 18);
        c.fill(rgb(230, 170, 80));
      }
  }
  // The road in front, lit by the moon, with the dead shambling along it.
  c.rect(0, horizon, W, H - horizon);
  c.fillLinear(0, horizon, rgb(96, 80, 78), 0, H, rgb(40, 34, 36));
  for (int i = 0; i < 7; ++i) {
    double x = W * (0.08 + 0.13 * i) + 20 * noise(seed + 2, i), base = horizon + 100 + 14 * noise(seed + 3, i);
    double lean = 8 + 10 * noise(seed + 4, i);
    Ink dark = rgb(12, 10, 14);
    c.capsule(x - 4, base - 34, x - 12, base, 6);  // legs, one dragging
    c.fill(dark);
    c.capsule(x + 4, base - 34, x + 12, base - 2, 6);
    c.fill(dark);
    c.capsule(x, base - 36, x + lean, base - 88, 12);  // body, bent forward
    c.fill(dark);
    c.circle(x + lean + 6, base - 100, 11);
    c.fill(dark);
    c.capsule(x + lean, base - 80, x + lean + 40, base - 76, 5);  // arms out
    c.fill(dark);
    c.capsule(x + lean - 2, base - 72, x + lean + 34, base - 64, 5);
    c.fill(dark);
  }
  const char* title = "QUELLMOOR";
  int px = c.fitText(title, 96, W * 0.55);
  c.text(title, W / 2 + 4, H * 0.2 + 4, px, rgb(0, 0, 0, 200));
  c.text(title, W / 2, H * 0.2, px, rgb(230, 220, 200));
  int sub = c.fitText("survive the night", 30, W * 0.4);
  c.text("survive the night", W / 2, H * 0.2 + px * 0.75, sub, rgb(220, 120, 100));
}

void editorStudio(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  // White where the editor writes its grey captions (a contrast of 4.5 : 1 needs near white), a title band at
  // the top, a floor line at the bottom and a wardrobe and a coat stand at the far sides.
  c.rect(0, 0, W, H);
  c.fill(rgb(255, 255, 255));
  double cx = W / 2;
  c.rect(0, 0, W, 64);
  c.fillLinear(0, 0, rgb(48, 54, 70), 0, 64, rgb(30, 34, 46));
  int px = c.fitText("CREATE YOUR SURVIVOR", 30, W * 0.5);
  c.text("CREATE YOUR SURVIVOR", cx, 32, px, rgb(255, 255, 255));
  c.rect(0, 64, W, 6);
  c.fill(rgb(200, 60, 50));
  c.rect(0, H - 60, W, 60);
  c.fillLinear(0, H - 60, rgb(226, 226, 230), 0, H, rgb(200, 200, 206));
  c.line(0, H - 60, W, H - 60, rgb(170, 170, 176), 2);
  // Wardrobe at the right edge of a 960-wide view, coat stand at the left.
  double right = cx + 480 - 130;
  c.rect(right + 10, 120, 150, H - 180);
  c.fillLinear(right, 0, rgb(226, 214, 200), right + 160, 0, rgb(196, 180, 164), true);
  c.stroke(rgb(150, 136, 120), 2);
  c.line(right + 85, 120, right + 85, H - 60, rgb(150, 136, 120), 2);
  double left = cx - 480 + 60;
  c.line(left, 130, left, H - 64, rgb(170, 150, 130), 6);
  c.line(left - 40, H - 64, left + 40, H - 64, rgb(170, 150, 130), 6);
  // A jacket on its hook, drawn as the bag draws a red one.
  Entry coat;
  coat.name = "hero_clother_2_color_6.png";
  coat.width = 100;
  coat.height = 140;
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, left - 50, 140);
  drawWear(c, Art::ShirtItem, Subject{coat, "hero_clother_2_color_6", 6, false, 0});
  cairo_restore(cr);
  c.circle(left, 138, 7);
  c.fill(rgb(150, 130, 110));
}

void mapLand(Canvas& c, double W, double H) {
  // A city seen from above: land, a river, parks and the roads between the blocks.
  c.rect(0, 0, W, H);
  c.fill(rgb(206, 200, 180));
  uint32_t seed = fnv1a("map_main");
  for (int i = 0; i < 40; ++i) {
    double x = noise(seed, i) * W, y = noise(seed + 1, i) * H, r = 20 + 40 * noise(seed + 2, i);
    c.circle(x, y, r);
    c.fill(rgb(150, 180, 120, 160));
  }
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 0, H * 0.2);
  cairo_curve_to(cr, W * 0.3, H * 0.1, W * 0.5, H * 0.5, W, H * 0.35);
  c.stroke(rgb(110, 160, 210), 46);
  for (double x = 0; x < W; x += 110) c.line(x, 0, x, H, rgb(236, 232, 220), 10);
  for (double y = 0; y < H; y += 110) c.line(0, y, W, y, rgb(236, 232, 220), 10);
}

void cityBlock(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  uint32_t seed = fnv1a(s.base);
  // Roads around, a sidewalk, then roofs seen from above.
  c.rect(0, 0, W, H);
  c.fill(rgb(86, 88, 96));
  c.roundRect(8, 8, W - 16, H - 16, 10);
  c.fill(rgb(176, 172, 160));
  c.rect(2, 2, W - 4, H - 4);
  c.stroke(rgb(40, 40, 46), 3);
  for (double x = 10; x < W; x += 24) c.line(x, 3, x + 12, 3, rgb(230, 220, 120), 2);
  constexpr Ink kRoofs[] = {rgb(150, 80, 70), rgb(90, 100, 120), rgb(120, 110, 90), rgb(80, 110, 90),
                            rgb(130, 120, 130)};
  int cols = std::max(2, int(W / 90)), rows = std::max(2, int(H / 90));
  double cw = (W - 30) / cols, rh = (H - 30) / rows;
  for (int r = 0; r < rows; ++r)
    for (int cc = 0; cc < cols; ++cc) {
      int n = r * cols + cc;
      double x = 15 + cc * cw + 4, y = 15 + r * rh + 4, w = cw - 8, h = rh - 8;
      if (noise(seed, n) < 0.15) {  // a little park
        c.roundRect(x, y, w, h, 6);
        c.fill(rgb(110, 150, 90));
        c.circle(x + w / 2, y + h / 2, std::min(w, h) * 0.3);
        c.fill(rgb(70, 120, 60));
        continue;
      }
      Ink roof = kRoofs[int(noise(seed + 1, n) * 5) % 5];
      c.rect(x, y, w, h);
      c.fillLinear(x, y, shade(roof, 1.15), x + w, y + h, shade(roof, 0.75), true);
      c.stroke(rgb(40, 40, 46), 1.5);
      c.line(x + 4, y + h / 2, x + w - 4, y + h / 2, withAlpha(shade(roof, 0.6), 0.8), 2);
      c.rect(x + w * 0.6, y + h * 0.15, w * 0.18, h * 0.18);  // a chimney or vent
      c.fill(rgb(60, 60, 64));
    }
}

void portrait(Canvas& c, double W, double H) {
  // A round mirror: a mid-toned glass so that every skin tint and hair colour stands out on it.
  double r = std::min(W, H) / 2 - 4;
  c.circle(W / 2, H / 2, r);
  c.fillRadial(W / 2, H / 2, r, rgb(200, 160, 80), rgb(130, 90, 40), true);
  c.stroke(rgb(80, 50, 20), 6);
  c.circle(W / 2, H / 2, r * 0.88);
  c.fillRadial(W * 0.42, H * 0.36, r, rgb(150, 170, 186), rgb(84, 100, 118), true);
  c.stroke(rgb(60, 40, 20), 4);
  c.poly({{W * 0.26, H * 0.30}, {W * 0.36, H * 0.20}, {W * 0.50, H * 0.64}, {W * 0.40, H * 0.74}});
  c.fill(rgb(255, 255, 255, 30));
}

}  // namespace

void drawBackdrop(Canvas& c, Art art, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  switch (art) {
    case Art::Street: street(c, s); break;
    case Art::RoomWall: roomWall(c, W, H, H - s.e.floor); break;
    case Art::Floor: floorBoards(c, W, H); break;
    case Art::Lobby: lobby(c, W, H); break;
    case Art::TitleBackdrop: titlePage(c, W, H); break;
    case Art::EditorBackdrop: editorStudio(c, s); break;
    case Art::MapBackdrop: mapLand(c, W, H); break;
    case Art::CityBlock: cityBlock(c, s); break;
    case Art::Portrait: portrait(c, W, H); break;
    default: break;
  }
}

}  // namespace resgen
