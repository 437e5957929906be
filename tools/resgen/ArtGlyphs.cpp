// Pictograms for buttons: each fits a square of the given size around its centre, in one ink with a dark edge
// so that it reads on any plate.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

// Fills the current path in the ink with a thin dark edge.
void inked(Canvas& c, Ink ink, double s) {
  // The fill has to leave the path in place, because the stroke after it outlines the same shape.
  // Each shape is inked before the next path is begun.
  c.fillKeep(ink);
  // The edge is 3% of the glyph size but at least 1 wide: a size of 100 gives 3, while 20 would
  // give 0.6 and gets 1.
  c.stroke(withAlpha(kInk, 0.55), std::max(1.0, s * 0.03));
}

// Every x offset is multiplied by dir, so one outline serves both directions. Since dir also
// scales the length, it has to be exactly 1 or -1.
void arrow(Canvas& c, double cx, double cy, double s, double dir, Ink ink) {
  // dir 1 points right, -1 left.
  double hw = s * 0.42, shaft = s * 0.13, head = s * 0.28;
  // With s = 100, cx = 0 and dir = 1, the tip is at 42, the back at -42 and the neck at 8.4; dir =
  // -1 flips all three signs.
  double tip = cx + dir * hw, back = cx - dir * hw, neck = tip - dir * head * 1.2;
  c.poly({{back, cy - shaft},
          {neck, cy - shaft},
          {neck, cy - head},
          {tip, cy},
          {neck, cy + head},
          {neck, cy + shaft},
          {back, cy + shaft}});
  inked(c, ink, s);
}

void person(Canvas& c, double cx, double cy, double s, Ink ink) {
  c.circle(cx, cy - s * 0.22, s * 0.14);
  inked(c, ink, s);
  c.blob({{cx - s * 0.26, cy + s * 0.30},
          {cx - s * 0.22, cy + s * 0.02},
          {cx, cy - s * 0.05},
          {cx + s * 0.22, cy + s * 0.02},
          {cx + s * 0.26, cy + s * 0.30}});
  inked(c, ink, s);
}

void runner(Canvas& c, double cx, double cy, double s, Ink ink) {
  // Limb width without the edge; the edge pass in limb adds 2 to it, so 1 shows on either side at
  // any size.
  double lw = s * 0.11;
  Ink edge = withAlpha(kInk, 0.5);
  // Takes three joints as fractions of s from the centre, with y growing downwards, and strokes
  // them as one bent line. The dark pass goes first so that the ink pass covers its middle and
  // leaves only a rim.
  auto limb = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
    for (int pass = 0; pass < 2; ++pass) {
      cairo_t* cr = c.cr();
      cairo_new_path(cr);
      cairo_move_to(cr, cx + x0 * s, cy + y0 * s);
      cairo_line_to(cr, cx + x1 * s, cy + y1 * s);
      cairo_line_to(cr, cx + x2 * s, cy + y2 * s);
      c.stroke(pass == 0 ? edge : ink, pass == 0 ? lw + 2 : lw);
    }
  };
  limb(0.02, -0.10, -0.16, 0.02, -0.30, -0.06);  // back arm
  limb(-0.02, 0.12, -0.12, 0.26, -0.30, 0.30);   // back leg
  limb(-0.02, 0.12, 0.14, 0.22, 0.12, 0.42);     // front leg
  limb(0.02, -0.10, 0.18, -0.02, 0.30, -0.14);   // front arm
  // The body comes after the limbs because it runs over the shoulder at (0.02, -0.10) and the hip
  // at (-0.02, 0.12), hiding the ends where they meet.
  limb(0.06, -0.16, 0.0, 0.0, -0.02, 0.14);      // body
  c.circle(cx + s * 0.12, cy - s * 0.30, s * 0.10);
  inked(c, ink, s);
  // Speed lines behind the back of a figure running right, at 0.12 s above the centre, level with
  // it and 0.12 s below.
  for (int i = 0; i < 3; ++i)
    c.line(cx - s * 0.46, cy - s * (0.12 - 0.12 * i), cx - s * 0.34, cy - s * (0.12 - 0.12 * i), withAlpha(ink, 0.7),
           s * 0.05);
}

void foot(Canvas& c, double cx, double cy, double s, Ink ink) {
  // A boot kicking to the right, leg from the top left.
  c.taper(cx - s * 0.28, cy - s * 0.36, s * 0.12, cx - s * 0.02, cy + s * 0.04, s * 0.12);
  inked(c, ink, s);
  // The boot is drawn over the lower end of the leg, so the leg's edge does not cut across the
  // ankle.
  c.blob({{cx - s * 0.14, cy - s * 0.06},
          {cx + s * 0.12, cy - s * 0.02},
          {cx + s * 0.36, cy + s * 0.06},
          {cx + s * 0.38, cy + s * 0.20},
          {cx - s * 0.12, cy + s * 0.22}});
  inked(c, ink, s);
  // The sole runs between the same two points as the bottom of the boot outline above, so the two
  // have to be moved together.
  c.line(cx - s * 0.12, cy + s * 0.22, cx + s * 0.38, cy + s * 0.20, withAlpha(kInk, 0.6), s * 0.05);
}

// Takes a radius, where the other glyphs take a full size. The edge factor is doubled to match:
// 0.06 r equals 0.03 s when s is 2 r.
void burst(Canvas& c, double cx, double cy, double r, Ink ink) {
  c.star(cx, cy, r, r * 0.5, 8, 0);
  c.fillKeep(ink);
  c.stroke(withAlpha(kInk, 0.5), std::max(1.0, r * 0.06));
}

void reload(Canvas& c, double cx, double cy, double s, Ink ink) {
  // A circular arrow round a cartridge.
  cairo_t* cr = c.cr();
  // Angles grow clockwise on screen because y points down. The arc runs from -45 degrees at the
  // upper right round to 261 degrees, just left of the top, leaving a gap of 54 degrees for the
  // arrow head.
  double r = s * 0.34, a0 = -M_PI * 0.25, a1 = M_PI * 1.45;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    c.stroke(pass == 0 ? withAlpha(kInk, 0.55) : ink, pass == 0 ? s * 0.14 : s * 0.09);
  }
  // The head at the arc's end, pointing along it.
  double hx = cx + std::cos(a1) * r, hy = cy + std::sin(a1) * r, tx = -std::sin(a1), ty = std::cos(a1);
  // (nx, ny) points outwards from the centre and (tx, ty) along the growing angle. The head's base
  // reaches 0.16 s to either side of the arc, well past the ink's half width of 0.045 s, and its
  // tip lies 0.224 s ahead.
  double nx = std::cos(a1), ny = std::sin(a1), hs = s * 0.16;
  c.poly({{hx + nx * hs, hy + ny * hs}, {hx - nx * hs, hy - ny * hs}, {hx + tx * hs * 1.4, hy + ty * hs * 1.4}});
  inked(c, ink, s);
  c.roundRect(cx - s * 0.07, cy - s * 0.04, s * 0.14, s * 0.2, s * 0.02);
  inked(c, ink, s);
  // The bullet widens to a radius of 0.07 s where it meets the case, which is half the case's
  // width of 0.14 s.
  c.taper(cx, cy - s * 0.16, s * 0.02, cx, cy - s * 0.04, s * 0.07);
  inked(c, ink, s);
}

void switchArrows(Canvas& c, double cx, double cy, double s, Ink ink) {
  // Each arrow is 0.52 s long and shifted 0.06 s towards its own tip, so the pair reaches 0.32 s
  // to both sides and stays centred.
  arrow(c, cx + s * 0.06, cy - s * 0.17, s * 0.62, 1, ink);
  arrow(c, cx - s * 0.06, cy + s * 0.17, s * 0.62, -1, ink);
}

void fist(Canvas& c, double cx, double cy, double s, Ink ink) {
  c.roundRect(cx - s * 0.26, cy - s * 0.20, s * 0.50, s * 0.42, s * 0.12);
  inked(c, ink, s);
  // Four fingers of 0.125 s exactly span the palm's 0.50 s. They are inked one at a time so that
  // the dark edges between them remain visible.
  for (int i = 0; i < 4; ++i) {
    c.roundRect(cx - s * 0.26 + i * s * 0.125, cy - s * 0.30, s * 0.125, s * 0.22, s * 0.06);
    inked(c, ink, s);
  }
  c.roundRect(cx - s * 0.36, cy - s * 0.06, s * 0.22, s * 0.14, s * 0.06);  // thumb
  inked(c, ink, s);
  c.rect(cx - s * 0.16, cy + s * 0.22, s * 0.32, s * 0.16);  // wrist
  inked(c, ink, s);
}

void bag(Canvas& c, double cx, double cy, double s, Ink ink) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  // From pi to 2 pi is the upper half of the circle, as y grows downwards. Its ends rest on the
  // top of the body, which is drawn later and covers them.
  cairo_arc(cr, cx, cy - s * 0.26, s * 0.12, M_PI, 2 * M_PI);
  c.stroke(ink, s * 0.07);
  c.roundRect(cx - s * 0.30, cy - s * 0.26, s * 0.60, s * 0.62, s * 0.14);
  inked(c, ink, s);
  c.roundRect(cx - s * 0.20, cy + s * 0.06, s * 0.40, s * 0.22, s * 0.06);
  c.stroke(withAlpha(kInk, 0.55), s * 0.04);
  c.line(cx - s * 0.30, cy - s * 0.06, cx + s * 0.30, cy - s * 0.06, withAlpha(kInk, 0.45), s * 0.04);
}

void house(Canvas& c, double cx, double cy, double s, Ink ink) {
  c.poly({{cx - s * 0.42, cy - s * 0.02}, {cx, cy - s * 0.40}, {cx + s * 0.42, cy - s * 0.02}});
  inked(c, ink, s);
  // The walls start 0.02 s above the foot of the roof, so no gap shows between the two shapes.
  c.rect(cx - s * 0.30, cy - s * 0.04, s * 0.60, s * 0.40);
  inked(c, ink, s);
  // The door ends at 0.36 s below the centre, the same level as the bottom of the walls.
  c.rect(cx - s * 0.08, cy + s * 0.12, s * 0.16, s * 0.24);
  c.fill(withAlpha(kInk, 0.6));
}

void cross(Canvas& c, double cx, double cy, double s, Ink ink) {
  // Both bars get their dark pass before either gets its ink; finishing one bar at a time would
  // draw the second bar's edge across the first.
  for (int pass = 0; pass < 2; ++pass) {
    double w = pass == 0 ? s * 0.22 : s * 0.15;
    Ink k = pass == 0 ? withAlpha(kInk, 0.5) : ink;
    c.line(cx - s * 0.26, cy - s * 0.26, cx + s * 0.26, cy + s * 0.26, k, w);
    c.line(cx - s * 0.26, cy + s * 0.26, cx + s * 0.26, cy - s * 0.26, k, w);
  }
}

void plus(Canvas& c, double cx, double cy, double s, Ink ink) {
  double a = s * 0.34, t = s * 0.12;
  // One outline of twelve corners rather than two crossed bars, so no edge runs through the
  // middle.
  c.poly({{cx - t, cy - a},
          {cx + t, cy - a},
          {cx + t, cy - t},
          {cx + a, cy - t},
          {cx + a, cy + t},
          {cx + t, cy + t},
          {cx + t, cy + a},
          {cx - t, cy + a},
          {cx - t, cy + t},
          {cx - a, cy + t},
          {cx - a, cy - t},
          {cx - t, cy - t}});
  inked(c, ink, s);
}

void tick(Canvas& c, double cx, double cy, double s, Ink ink) {
  // The whole tick is a single path in each pass, so the corner is joined; the wider dark pass
  // leaves a rim of 0.035 s on either side.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.30, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.24);
    c.stroke(pass == 0 ? withAlpha(kInk, 0.5) : ink, pass == 0 ? s * 0.22 : s * 0.15);
  }
}

void magnifier(Canvas& c, double cx, double cy, double s, Ink ink) {
  // The handle goes first: its inner end lies about 0.255 s from the lens centre, just inside the
  // radius of 0.26 s, where the rim then covers it.
  c.line(cx + s * 0.10, cy + s * 0.10, cx + s * 0.36, cy + s * 0.36, ink, s * 0.16);
  c.circle(cx - s * 0.08, cy - s * 0.08, s * 0.26);
  c.fillKeep(rgb(255, 255, 255, 140));
  c.stroke(ink, s * 0.10);
  c.circle(cx - s * 0.14, cy - s * 0.14, s * 0.08);
  c.fill(rgb(255, 255, 255, 200));
}

void cart(Canvas& c, double cx, double cy, double s, Ink ink) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.44, cy - s * 0.30);
  cairo_line_to(cr, cx - s * 0.30, cy - s * 0.30);
  cairo_line_to(cr, cx - s * 0.18, cy + s * 0.14);
  cairo_line_to(cr, cx + s * 0.30, cy + s * 0.14);
  c.stroke(ink, s * 0.07);
  // The basket's left side follows the slanting post drawn above, so changing the slope of one
  // means changing the other.
  c.poly({{cx - s * 0.27, cy - s * 0.20},
          {cx + s * 0.40, cy - s * 0.20},
          {cx + s * 0.32, cy + s * 0.06},
          {cx - s * 0.20, cy + s * 0.06}});
  inked(c, ink, s);
  for (double x : {-0.12, 0.24}) {
    c.circle(cx + s * x, cy + s * 0.26, s * 0.07);
    inked(c, ink, s);
  }
}

void doorOut(Canvas& c, double cx, double cy, double s, Ink ink) {
  c.rect(cx - s * 0.30, cy - s * 0.40, s * 0.44, s * 0.80);
  c.stroke(ink, s * 0.07);
  // The door swung open towards us.
  c.poly({{cx - s * 0.30, cy - s * 0.40},
          {cx - s * 0.02, cy - s * 0.32},
          {cx - s * 0.02, cy + s * 0.46},
          {cx - s * 0.30, cy + s * 0.40}});
  inked(c, ink, s);
  // Drawn last so that it lies over the frame: it starts inside the opening and its tip passes the
  // right post, which is at 0.14 s.
  arrow(c, cx + s * 0.16, cy, s * 0.52, 1, ink);
}

void knob(Canvas& c, double cx, double cy, double s, Ink ink) {
  c.circle(cx, cy, s * 0.46);
  c.fillRadial(cx - s * 0.14, cy - s * 0.16, s * 0.6, shade(ink, 1.4), shade(ink, 0.6), true);
  c.stroke(withAlpha(kInk, 0.7), s * 0.05);
  c.circle(cx, cy, s * 0.28);
  c.stroke(withAlpha(kWhite, 0.35), s * 0.04);
}

void joystickBase(Canvas& c, double cx, double cy, double s, Ink ink) {
  c.circle(cx, cy, s * 0.46);
  c.fillRadial(cx, cy, s * 0.46, withAlpha(ink, 0.15), withAlpha(ink, 0.45), true);
  c.stroke(withAlpha(kWhite, 0.7), s * 0.04);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2, x = cx + std::cos(a) * s * 0.34, y = cy + std::sin(a) * s * 0.34;
    // (ux, uy) points outwards and (-uy, ux) across it. Each triangle's tip is at 0.34 + 0.08 =
    // 0.42 s, just inside the rim at 0.46 s.
    double ux = std::cos(a), uy = std::sin(a);
    c.poly({{x + ux * s * 0.08, y + uy * s * 0.08},
            {x - uy * s * 0.07, y + ux * s * 0.07},
            {x + uy * s * 0.07, y - ux * s * 0.07}});
    c.fill(withAlpha(kWhite, 0.8));
  }
}

// Uses its own wood and gold and takes no ink, so the ink given to drawGlyph has no effect on it.
void chest(Canvas& c, double cx, double cy, double s) {
  Ink wood = rgb(150, 92, 44), gold = rgb(230, 190, 70);
  c.roundRect(cx - s * 0.44, cy - s * 0.04, s * 0.88, s * 0.42, s * 0.04);
  paint(c, wood, cy, cy + s * 0.4, 1.5);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.44, cy - s * 0.04);
  // The control points are 0.40 s up, but the curve only gets three quarters of the way to them
  // from its ends, so the lid peaks at 0.31 s.
  cairo_curve_to(cr, cx - s * 0.40, cy - s * 0.40, cx + s * 0.40, cy - s * 0.40, cx + s * 0.44, cy - s * 0.04);
  cairo_close_path(cr);
  paint(c, shade(wood, 1.1), cy - s * 0.35, cy, 1.5);
  for (double x : {-0.30, 0.30}) {
    // The bands run down to 0.38 s, level with the bottom of the box, and are painted after box
    // and lid so that they cross the seam.
    c.rect(cx + s * x - s * 0.04, cy - s * 0.32, s * 0.08, s * 0.70);
    c.fill(gold);
  }
  // The lock spans the seam at -0.04 s, from -0.10 s to 0.08 s, so it has to follow both halves.
  c.roundRect(cx - s * 0.08, cy - s * 0.10, s * 0.16, s * 0.18, s * 0.03);
  paint(c, gold, cy - s * 0.1, cy + s * 0.08, 1);
  // A glint of what is inside.
  c.ellipse(cx, cy - s * 0.06, s * 0.30, s * 0.04);
  c.fill(rgb(255, 230, 120, 160));
}

}  // namespace

// The glyph is centred on (cx, cy) and s is the full side of its square. Several values share a
// drawing, so a change to arrow or cross shows in more than one button.
void drawGlyph(Canvas& c, Glyph g, double cx, double cy, double s, Ink ink) {
  switch (g) {
    case Glyph::ArrowRight: arrow(c, cx, cy, s, 1, ink); break;
    case Glyph::ArrowLeft: arrow(c, cx, cy, s, -1, ink); break;
    case Glyph::DoorOut: doorOut(c, cx, cy, s, ink); break;
    case Glyph::Run: runner(c, cx, cy, s, ink); break;
    case Glyph::Reload: reload(c, cx, cy, s, ink); break;
    case Glyph::Kick: foot(c, cx, cy, s, ink); break;
    case Glyph::BigKick:
      // The burst keeps its own yellow and lies under the boot. Its centre offset and radius add
      // up to 0.50 s, exactly the right side of the square.
      burst(c, cx + s * 0.26, cy + s * 0.10, s * 0.24, rgb(255, 220, 80));
      foot(c, cx - s * 0.04, cy, s * 0.9, ink);
      break;
    case Glyph::Switch: switchArrows(c, cx, cy, s, ink); break;
    case Glyph::Fist: fist(c, cx, cy, s, ink); break;
    case Glyph::Knob: knob(c, cx, cy, s, ink); break;
    case Glyph::JoystickBase: joystickBase(c, cx, cy, s, ink); break;
    case Glyph::Plus: plus(c, cx, cy, s, ink); break;
    case Glyph::Bag: bag(c, cx, cy, s, ink); break;
    case Glyph::House: house(c, cx, cy, s, ink); break;
    case Glyph::Close: cross(c, cx, cy, s, ink); break;
    case Glyph::Search: magnifier(c, cx, cy, s, ink); break;
    case Glyph::Shop: cart(c, cx, cy, s, ink); break;
    case Glyph::Chest: chest(c, cx, cy, s); break;
    case Glyph::Model:
      // The figure is shrunk and moved left to leave the upper right corner for the small circular
      // arrow, which is drawn over it.
      person(c, cx - s * 0.08, cy + s * 0.02, s * 0.8, ink);
      reload(c, cx + s * 0.26, cy - s * 0.22, s * 0.36, ink);
      break;
    case Glyph::Ok: tick(c, cx, cy, s, ink); break;
    case Glyph::No: cross(c, cx, cy, s, ink); break;
    case Glyph::Next: arrow(c, cx, cy, s, 1, ink); break;
  }
}

}  // namespace resgen
