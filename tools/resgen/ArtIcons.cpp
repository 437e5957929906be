// Icons: money, the HUD's bars, ammunition, supplies and loot, the shop's figures, stars and the lock, each drawn
// as the thing it stands for.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

// Paints icons onto a Canvas, chosen by the kind and number carried in a Subject. drawIcon takes
// the Subject: names under supply/ go to hudSupply, the rest to drawIconAt, whose switch hands a
// box to the matching helper. The helpers place their shapes as fractions of that box, so one
// drawing serves many sizes. They share nothing but constants, the canvas and its current path: a
// shape sets the path, a fill or stroke uses it, and later shapes cover earlier ones, so the order
// of calls is the stacking order.
constexpr Ink kBrass = rgb(214, 168, 62);
constexpr Ink kGoldCoin = rgb(240, 196, 60);

void coin(Canvas& c, double cx, double cy, double r) {
  c.circle(cx, cy, r);
  // The bright centre sits 0.3 of the radius up and to the left, to agree with the kit's single
  // light. The closing true keeps the circle as the current path, so the stroke below can outline
  // it.
  c.fillRadial(cx - r * 0.3, cy - r * 0.3, r * 1.3, shade(kGoldCoin, 1.3), shade(kGoldCoin, 0.7), true);
  c.stroke(rgb(130, 90, 20), std::max(1.0, r * 0.1));
  c.circle(cx, cy, r * 0.72);
  c.stroke(rgb(170, 120, 30), std::max(1.0, r * 0.06));
  // The sign follows the radius but stops shrinking at 7: a 32 by 32 cash icon has r = 14.72 and
  // gets int(16.19) = 16, while r = 5 would give 5 and is raised to 7.
  int px = std::max(7, int(r * 1.1));
  c.text("$", cx, cy, px, rgb(120, 80, 10));
}

void heart(Canvas& c, double x, double y, double w, double h) {
  double cx = x + w / 2;
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx, y + h * 0.92);
  cairo_curve_to(cr, x - w * 0.05, y + h * 0.55, x + w * 0.05, y + h * 0.05, cx, y + h * 0.28);
  cairo_curve_to(cr, x + w * 0.95, y + h * 0.05, x + w * 1.05, y + h * 0.55, cx, y + h * 0.92);
  cairo_close_path(cr);
  paint(c, rgb(220, 40, 50), y, y + h, std::max(1.0, w * 0.05));
}

// The two sides mirror each other through paired fractions, 0.88 with 0.12 and 0.7 with 0.3.
// Change one and its partner must follow, or the shield leans.
void shield(Canvas& c, double x, double y, double w, double h) {
  double cx = x + w / 2;
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx, y + h * 0.06);
  cairo_line_to(cr, x + w * 0.88, y + h * 0.2);
  cairo_curve_to(cr, x + w * 0.88, y + h * 0.6, x + w * 0.7, y + h * 0.82, cx, y + h * 0.96);
  cairo_curve_to(cr, x + w * 0.3, y + h * 0.82, x + w * 0.12, y + h * 0.6, x + w * 0.12, y + h * 0.2);
  cairo_close_path(cr);
  paint(c, rgb(70, 130, 200), y, y + h, std::max(1.0, w * 0.05));
  c.line(cx, y + h * 0.2, cx, y + h * 0.8, rgb(255, 255, 255, 120), std::max(1.0, w * 0.08));
}

// can and hudSupply also use this as a badge, so the outline scales with the box too. It stops
// thinning at 1: a badge with w = 12 would get 0.6 and is given 1.
void bolt(Canvas& c, double x, double y, double w, double h) {
  c.poly({{x + w * 0.58, y + h * 0.04},
          {x + w * 0.20, y + h * 0.56},
          {x + w * 0.48, y + h * 0.56},
          {x + w * 0.36, y + h * 0.96},
          {x + w * 0.82, y + h * 0.40},
          {x + w * 0.54, y + h * 0.40}});
  paint(c, rgb(250, 200, 40), y, y + h, std::max(1.0, w * 0.05));
}

// One cartridge standing up: brass case and a head, scaled into the box.
void round(Canvas& c, double x, double y, double w, double h, Ink head, Ink body, double neck) {
  // neck is the share of the height left above the case. With h = 100, w = 20 and neck = 0.45 the
  // case runs from 45 to 100.
  c.roundRect(x, y + h * neck, w, h * (1 - neck), w * 0.15);
  paintAcross(c, body, x, x + w, 1);
  // The head is painted after the case and reaches w * 0.3 below its top edge, to 51 in the same
  // example, so no gap shows where they meet.
  c.taper(x + w / 2, y + w * 0.5, w * 0.2, x + w / 2, y + h * neck + w * 0.3, w * 0.5);
  paintAcross(c, head, x, x + w, 1);
  c.rect(x, y + h * 0.9, w, h * 0.1);
  c.fill(shade(body, 0.7));
}

void ammo(Canvas& c, double x, double y, double w, double h, int kind) {
  // 1 pistol, 2 rifle, 3 shotgun shells, 4 heavy rounds: three of them side by side.
  for (int i = 0; i < 3; ++i) {
    double bw = w * (kind == 3 ? 0.24 : kind == 2 ? 0.16 : 0.2), gap = w * 0.06;
    // Centres the row of three, which is 3 * bw + 2 * gap wide. For w = 100 and kind 2, bw is 16
    // and gap 6, so the rounds start at 20, 42 and 64 and the last ends at 80.
    double bx = x + w / 2 - 1.5 * bw - gap + i * (bw + gap);
    // Kinds differ in height but stand on one line, 0.06 of the box above its bottom. With h = 100
    // a pistol round is 58 tall and starts at 36, so it ends at 94 like the others.
    double bh = h * (kind == 1 ? 0.58 : kind == 3 ? 0.7 : 0.86), by = y + h - bh - h * 0.06;
    if (kind == 3) {
      c.roundRect(bx, by, bw, bh * 0.78, bw * 0.2);
      paintAcross(c, rgb(200, 40, 40), bx, bx + bw, 1);
      // The brass starts at 0.74 of the shell while the red tube ends at 0.78. The overlap hides
      // the tube's lower edge.
      c.rect(bx, by + bh * 0.74, bw, bh * 0.26);
      paintAcross(c, kBrass, bx, bx + bw, 1);
    } else {
      Ink head = kind == 4 ? rgb(60, 60, 60) : rgb(196, 120, 70);
      round(c, bx, by, bw, bh, head, kBrass, kind == 1 ? 0.4 : 0.45);
    }
  }
}

void jerrycan(Canvas& c, double x, double y, double w, double h) {
  c.roundRect(x + w * 0.16, y + h * 0.2, w * 0.68, h * 0.74, w * 0.08);
  paint(c, rgb(200, 40, 30), y, y + h, 1.5);
  c.rect(x + w * 0.56, y + h * 0.08, w * 0.14, h * 0.14);
  c.fill(rgb(60, 60, 60));
  // The pressed cross is see-through and must come before the flame, which then covers its middle.
  c.line(x + w * 0.26, y + h * 0.3, x + w * 0.74, y + h * 0.84, rgb(255, 255, 255, 90), w * 0.05);
  c.line(x + w * 0.74, y + h * 0.3, x + w * 0.26, y + h * 0.84, rgb(255, 255, 255, 90), w * 0.05);
  // A flame on its side.
  c.blob({{x + w * 0.34, y + h * 0.86},
          {x + w * 0.30, y + h * 0.56},
          {x + w * 0.44, y + h * 0.66},
          {x + w * 0.50, y + h * 0.44},
          {x + w * 0.62, y + h * 0.70},
          {x + w * 0.66, y + h * 0.86}});
  c.fill(rgb(255, 190, 40));
}

void medkit(Canvas& c, double x, double y, double w, double h) {
  c.roundRect(x + w * 0.08, y + h * 0.24, w * 0.84, h * 0.66, w * 0.1);
  paint(c, rgb(236, 236, 232), y, y + h, 1.5);
  c.roundRect(x + w * 0.36, y + h * 0.12, w * 0.28, h * 0.16, w * 0.05);
  c.stroke(rgb(120, 120, 120), w * 0.05);
  // The cross is centred on the case, which spans 0.24 to 0.90 of the height: 0.24 + 0.66 / 2 =
  // 0.57. Both arms are measured from the width, so the cross stays even in a box that isn't
  // square.
  double cx = x + w / 2, cy = y + h * 0.57, a = w * 0.2, t = w * 0.07;
  c.rect(cx - t, cy - a, 2 * t, 2 * a);
  c.fill(rgb(210, 30, 30));
  c.rect(cx - a, cy - t, 2 * a, 2 * t);
  c.fill(rgb(210, 30, 30));
}

void bandage(Canvas& c, double x, double y, double w, double h) {
  // A roll with a loose end.
  c.roundRect(x + w * 0.10, y + h * 0.50, w * 0.80, h * 0.16, h * 0.06);
  paint(c, rgb(236, 226, 206), y + h * 0.5, y + h * 0.66, 1);
  // The roll goes over the strip, so the strip seems to come out from behind it.
  c.circle(x + w * 0.40, y + h * 0.44, w * 0.28);
  paint(c, rgb(246, 240, 226), y + h * 0.16, y + h * 0.72, 1.5);
  c.circle(x + w * 0.40, y + h * 0.44, w * 0.10);
  c.fill(rgb(190, 180, 160));
  c.rect(x + w * 0.66, y + h * 0.54, w * 0.1, h * 0.08);
  c.fill(rgb(210, 40, 40));
}

void can(Canvas& c, double x, double y, double w, double h, Ink label, bool drink) {
  // Both forms end at 0.92 of the height; a drink is narrower and starts higher. With h = 100 a
  // drink runs from 12 to 92 and a food can from 28 to 92.
  double cw = w * (drink ? 0.44 : 0.6), cx = x + w / 2 - cw / 2, top = y + h * (drink ? 0.12 : 0.28);
  c.roundRect(cx, top, cw, y + h * 0.92 - top, cw * 0.12);
  paintAcross(c, rgb(200, 204, 210), cx, cx + cw, 1.5);
  // The label covers the middle 60 percent of the body: 28 to 76 for that drink, 40.8 to 79.2 for
  // that food can. The zero line width below leaves it without an outline and clears the path.
  c.rect(cx, top + (y + h * 0.92 - top) * 0.2, cw, (y + h * 0.92 - top) * 0.6);
  paintAcross(c, label, cx, cx + cw, 0);
  if (drink) {
    bolt(c, cx + cw * 0.2, top + h * 0.22, cw * 0.6, h * 0.38);
  } else {
    c.ellipse(x + w / 2, top + h * 0.32, cw * 0.26, h * 0.1);
    c.fill(rgb(250, 236, 200));
  }
}

void snack(Canvas& c, double x, double y, double w, double h) {
  // A chocolate bar, its wrapper torn open at one end.
  cairo_t* cr = c.cr();
  // The bar is drawn around the origin and then moved and tilted, right end up. The matching
  // restore at the end is essential: without it whatever is drawn next on this canvas would be
  // shifted and tilted too.
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, -0.5);
  double bw = w * 0.82, bh = h * 0.36;
  c.roundRect(-bw / 2, -bh / 2, bw * 0.6, bh, bh * 0.1);
  paint(c, rgb(200, 40, 60), -bh / 2, bh / 2, 1.5);
  // The chocolate begins at the middle of the bar, while the wrapper reaches a tenth further.
  // Painted second and 1 unit slimmer at top and bottom, it covers the wrapper's end.
  c.roundRect(-bw / 2 + bw * 0.5, -bh / 2 + 1, bw * 0.5, bh - 2, bh * 0.1);
  paint(c, rgb(110, 62, 36), -bh / 2, bh / 2, 1.5);
  // Two grooves split the bare half into pieces: with bw = 100 it runs from 0 to 50 and the
  // grooves fall at 16 and 32.
  for (int i = 1; i < 3; ++i)
    c.line(bw * (0.0 + 0.16 * i), -bh / 2 + 2, bw * (0.0 + 0.16 * i), bh / 2 - 2, rgb(70, 36, 20), 1.2);
  c.line(-bw / 2 + 4, 0, bw * 0.05, 0, rgb(255, 230, 120), std::max(1.0, bh * 0.15));
  cairo_restore(cr);
}

void bottle(Canvas& c, double x, double y, double w, double h) {
  double bw = w * 0.36, bx = x + w / 2 - bw / 2;
  c.roundRect(bx, y + h * 0.3, bw, h * 0.64, bw * 0.3);
  c.fillLinear(bx, 0, rgb(170, 220, 250, 230), bx + bw, 0, rgb(70, 140, 210, 230), true);
  c.stroke(rgb(30, 80, 140), 1.5);
  // The neck runs on slightly below the top of the body, and the cap below the top of the neck, so
  // the parts join without gaps.
  c.rect(bx + bw * 0.3, y + h * 0.14, bw * 0.4, h * 0.18);
  c.fill(rgb(80, 150, 220));
  c.rect(bx + bw * 0.26, y + h * 0.06, bw * 0.48, h * 0.1);
  c.fill(rgb(30, 90, 170));
  c.rect(bx, y + h * 0.5, bw, h * 0.2);
  c.fill(rgb(240, 250, 255, 200));
}

void ammoBox(Canvas& c, double x, double y, double w, double h, bool second) {
  Ink box = second ? rgb(110, 90, 60) : rgb(86, 104, 60);
  c.rect(x + w * 0.08, y + h * 0.34, w * 0.84, h * 0.58);
  paint(c, box, y + h * 0.34, y + h * 0.92, 1.5);
  c.rect(x + w * 0.06, y + h * 0.28, w * 0.88, h * 0.12);
  paint(c, shade(box, 0.8), y + h * 0.28, y + h * 0.4, 1.2);
  // The rounds come after the lid and reach down to 0.36 of the height, past the lid's top edge at
  // 0.28, so their bases show in front of it.
  for (int i = 0; i < 4; ++i)
    round(c, x + w * (0.16 + 0.18 * i), y + h * 0.06, w * 0.12, h * 0.3, rgb(196, 120, 70), kBrass, 0.45);
  c.rect(x + w * 0.3, y + h * 0.52, w * 0.4, h * 0.18);
  c.fill(rgb(240, 220, 120));
}

void crosshair(Canvas& c, double x, double y, double w, double h) {
  // The radius leaves room for the ticks, which reach 1.3 * r. In a box of 100, r is 36 and the
  // tips are 46.8 from the centre, short of the edge at 50.
  double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) * 0.36;
  c.circle(cx, cy, r);
  c.stroke(rgb(230, 60, 50), std::max(1.5, r * 0.16));
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    c.line(cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, cx + std::cos(a) * r * 1.3,
           cy + std::sin(a) * r * 1.3, rgb(230, 60, 50), std::max(1.5, r * 0.16));
  }
  c.circle(cx, cy, r * 0.14);
  c.fill(rgb(230, 60, 50));
}

void clover(Canvas& c, double x, double y, double w, double h) {
  double cx = x + w / 2, cy = y + h * 0.45, r = std::min(w, h) * 0.17;
  c.line(cx, cy, cx + w * 0.1, y + h * 0.94, rgb(40, 120, 40), std::max(1.5, w * 0.06));
  for (int i = 0; i < 4; ++i) {
    // Starting at 45 degrees sets the leaves on the diagonals. Neighbouring centres are about 1.41
    // * r apart and each leaf has radius 1.05 * r, so they overlap and leave no hole.
    double a = M_PI / 4 + i * M_PI / 2;
    c.circle(cx + std::cos(a) * r, cy + std::sin(a) * r, r * 1.05);
    // All four leaves use the same shading span, so the clover darkens from top to bottom as one
    // shape.
    paint(c, rgb(60, 170, 60), cy - r * 2, cy + r * 2, 1);
  }
}

void burstIcon(Canvas& c, double x, double y, double w, double h) {
  double cx = x + w / 2, cy = y + h / 2;
  // The large orange burst must be first, since the small yellow one lies inside it. The second
  // pass has line width 0, so paint leaves out its outline.
  for (int pass = 0; pass < 2; ++pass) {
    double r = std::min(w, h) * (pass == 0 ? 0.46 : 0.28);
    c.star(cx, cy, r, r * 0.55, 10, 0);
    paint(c, pass == 0 ? rgb(230, 80, 30) : rgb(255, 210, 60), cy - r, cy + r, pass == 0 ? 1.5 : 0);
  }
}

void star(Canvas& c, double x, double y, double w, double h, bool on) {
  // An upright five-pointed star reaches r above its centre but only about 0.81 * r below, so the
  // centre sits a little low. In a box of 100 it spans roughly 7 to 90. Both states share this
  // outline and line up when swapped.
  double cx = x + w / 2, cy = y + h * 0.53, r = std::min(w, h) * 0.46;
  c.star(cx, cy, r, r * 0.45, 5, -M_PI / 2);
  if (on) {
    c.fillRadial(cx - r * 0.2, cy - r * 0.3, r * 1.2, rgb(255, 240, 140), rgb(230, 160, 20), true);
    c.stroke(rgb(150, 90, 10), std::max(1.5, r * 0.08));
  } else {
    c.fillKeep(rgb(70, 74, 84));
    c.stroke(rgb(170, 176, 190), std::max(1.5, r * 0.08));
  }
}

void padlock(Canvas& c, double x, double y, double w, double h) {
  double cx = x + w / 2;
  cairo_t* cr = c.cr();
  // Clears any old path first: cairo_arc would otherwise draw a line from the last point to the
  // start of the arc. With y growing downward, the angles from pi to 2 pi give the upper half of
  // the circle.
  cairo_new_path(cr);
  cairo_arc(cr, cx, y + h * 0.42, w * 0.22, M_PI, 2 * M_PI);
  c.stroke(rgb(150, 156, 166), w * 0.1);
  c.line(cx - w * 0.22, y + h * 0.42, cx - w * 0.22, y + h * 0.5, rgb(150, 156, 166), w * 0.1);
  c.line(cx + w * 0.22, y + h * 0.42, cx + w * 0.22, y + h * 0.5, rgb(150, 156, 166), w * 0.1);
  // The body starts at 0.46 of the height and the shackle's legs go down to 0.5, so painting it
  // last hides their ends.
  c.roundRect(x + w * 0.18, y + h * 0.46, w * 0.64, h * 0.46, w * 0.08);
  paint(c, rgb(220, 170, 50), y + h * 0.46, y + h * 0.92, 1.5);
  c.circle(cx, y + h * 0.64, w * 0.07);
  c.fill(rgb(60, 40, 10));
  c.rect(cx - w * 0.03, y + h * 0.64, w * 0.06, h * 0.14);
  c.fill(rgb(60, 40, 10));
}

// The size comes from the digits in the picture's name. Zero, which a name without digits gives,
// falls in with the coins, and anything above 2 draws the heap.
void cashPile(Canvas& c, double x, double y, double w, double h, int size) {
  // 1 a stack of coins, 2 a money bag, 3 a heap of gold with notes.
  if (size <= 1) {
    // Stacks from the bottom up, centres going from 0.82 to 0.42 of the height, so each coin
    // covers part of the one below. The shading span moves with the coin.
    for (int i = 0; i < 5; ++i) {
      c.ellipse(x + w / 2, y + h * (0.82 - i * 0.1), w * 0.3, h * 0.08);
      paint(c, kGoldCoin, y + h * (0.74 - i * 0.1), y + h * (0.9 - i * 0.1), 1.5);
    }
    coin(c, x + w * 0.72, y + h * 0.7, w * 0.16);
    return;
  }
  if (size == 2) {
    c.blob({{x + w * 0.5, y + h * 0.3},
            {x + w * 0.86, y + h * 0.62},
            {x + w * 0.78, y + h * 0.92},
            {x + w * 0.22, y + h * 0.92},
            {x + w * 0.14, y + h * 0.62}});
    paint(c, rgb(170, 130, 70), y + h * 0.3, y + h * 0.92, 2);
    c.blob({{x + w * 0.38, y + h * 0.10},
            {x + w * 0.62, y + h * 0.10},
            {x + w * 0.56, y + h * 0.30},
            {x + w * 0.44, y + h * 0.30}});
    paint(c, rgb(150, 110, 60), y, y + h * 0.3, 1.5);
    int px = std::max(8, int(h * 0.3));
    c.text("$", x + w / 2, y + h * 0.64, px, rgb(90, 60, 20));
    coin(c, x + w * 0.8, y + h * 0.84, w * 0.12);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    c.rect(x + w * (0.14 + 0.12 * i), y + h * (0.36 + 0.05 * i), w * 0.56, h * 0.22);
    paint(c, rgb(90, 170, 90), y + h * 0.36, y + h * 0.6, 1.5);
  }
  // Centres are one radius apart, so the six coins overlap. Odd ones sit 0.06 higher, which breaks
  // up the row.
  for (int i = 0; i < 6; ++i) coin(c, x + w * (0.2 + 0.12 * i), y + h * (0.78 - (i % 2) * 0.06), w * 0.12);
}

void pointingHand(Canvas& c, double x, double y, double w, double h) {
  // A white glove pointing down at what to tap: the index finger out, the others curled, a red cuff.
  double s = std::min(w, h), cx = x + w / 2, cy = y + h / 2;
  Ink glove = rgb(252, 252, 252), line = rgb(40, 40, 44);
  // Finishes whatever path was set just before the call. The shading is tied to the hand and not
  // to the piece, so the separate parts look like one glove.
  auto glovePart = [&]() {
    c.fillLinear(cx - s * 0.3, 0, glove, cx + s * 0.3, 0, rgb(210, 212, 218), true);
    c.stroke(line, std::max(1.5, s * 0.035));
  };
  c.roundRect(cx - s * 0.16, cy - s * 0.46, s * 0.34, s * 0.12, s * 0.03);  // cuff
  c.fillKeep(rgb(210, 50, 50));
  c.stroke(line, std::max(1.5, s * 0.035));
  c.roundRect(cx - s * 0.2, cy - s * 0.36, s * 0.42, s * 0.34, s * 0.12);  // back of the hand
  glovePart();
  for (int i = 0; i < 3; ++i) {  // curled fingers
    c.circle(cx - s * 0.06 + i * s * 0.11, cy - s * 0.02, s * 0.075);
    glovePart();
  }
  // The finger follows the back of the hand and the curled fingers, so that it covers their
  // outlines where they meet.
  c.capsule(cx - s * 0.14, cy - s * 0.08, cx - s * 0.14, cy + s * 0.42, s * 0.075);  // pointing finger
  glovePart();
  c.capsule(cx + s * 0.22, cy - s * 0.30, cx + s * 0.30, cy - s * 0.10, s * 0.065);  // thumb
  glovePart();
}

void grab(Canvas& c, double x, double y, double w, double h) {
  double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) * 0.46;
  c.circle(cx, cy, r);
  c.fill(rgb(40, 130, 60, 220));
  c.stroke(rgb(255, 255, 255, 220), std::max(1.5, r * 0.08));
  drawGlyph(c, Glyph::Fist, cx, cy, r * 1.3, rgb(250, 250, 250));
}

}  // namespace

// Draws one kind into any box on the canvas. variant matters only to Ammo, AmmoBox and CashPile.
// There is no default case, so a value without a case draws nothing.
void drawIconAt(Canvas& c, IconKind k, double x, double y, double w, double h, int variant) {
  switch (k) {
    case IconKind::Cash: coin(c, x + w / 2, y + h / 2, std::min(w, h) * 0.46); break;
    case IconKind::Life: heart(c, x, y, w, h); break;
    case IconKind::Armour: shield(c, x, y, w, h); break;
    case IconKind::Power: bolt(c, x, y, w, h); break;
    // The clamp keeps the kind within what ammo knows: 0 becomes 1 and 7 becomes 4.
    case IconKind::Ammo: ammo(c, x, y, w, h, std::clamp(variant, 1, 4)); break;
    case IconKind::FlameFuel: jerrycan(c, x, y, w, h); break;
    case IconKind::Bandage: bandage(c, x, y, w, h); break;
    case IconKind::Medkit: medkit(c, x, y, w, h); break;
    case IconKind::Food: can(c, x, y, w, h, rgb(200, 80, 40), false); break;
    case IconKind::Snack: snack(c, x, y, w, h); break;
    case IconKind::Water: bottle(c, x, y, w, h); break;
    case IconKind::EnergyDrink: can(c, x, y, w, h, rgb(40, 160, 70), true); break;
    // Only number 9 gets the brown box; other numbers get the green one.
    case IconKind::AmmoBox: ammoBox(c, x, y, w, h, variant == 9); break;
    case IconKind::Critical: crosshair(c, x, y, w, h); break;
    case IconKind::Lucky: clover(c, x, y, w, h); break;
    case IconKind::Damage: burstIcon(c, x, y, w, h); break;
    case IconKind::StarOn: star(c, x, y, w, h, true); break;
    case IconKind::StarOff: star(c, x, y, w, h, false); break;
    case IconKind::Lock: padlock(c, x, y, w, h); break;
    case IconKind::CashPile: cashPile(c, x, y, w, h, variant); break;
    case IconKind::Tick: drawGlyph(c, Glyph::Ok, x + w / 2, y + h / 2, std::min(w, h), rgb(60, 190, 70)); break;
    case IconKind::GuideHand: pointingHand(c, x, y, w, h); break;
    case IconKind::Grab: grab(c, x, y, w, h); break;
  }
}

// The battle scene's supply buttons write their white count across the middle of these two: dark-toned icons in
// the right half, so the count still reads where it lies over them.
void hudSupply(Canvas& c, IconKind k, double W, double H) {
  // The drawing area runs from 0.5 to 0.96 of the width and from 0.18 to 0.80 of the height.
  double x = W * 0.5, y = H * 0.18, w = W * 0.46, h = H * 0.62;
  if (k == IconKind::Medkit) {
    c.roundRect(x, y + h * 0.16, w, h * 0.84, w * 0.14);
    paint(c, rgb(150, 28, 28), y, y + h, 1.5);
    c.roundRect(x + w * 0.32, y, w * 0.36, h * 0.2, w * 0.06);
    c.stroke(rgb(60, 10, 10), std::max(1.5, w * 0.08));
    double cx = x + w * 0.5, cy = y + h * 0.58, a = w * 0.26, t = w * 0.08;
    c.rect(cx - t, cy - a, 2 * t, 2 * a);
    c.fill(rgb(250, 236, 236));
    c.rect(cx - a, cy - t, 2 * a, 2 * t);
    c.fill(rgb(250, 236, 236));
    return;
  }
  // Reached by every kind but Medkit, so a new supply kind would show this drink until it has a
  // branch of its own.
  c.roundRect(x + w * 0.18, y, w * 0.64, h, w * 0.14);
  c.fillLinear(x, 0, rgb(40, 110, 56), x + w, 0, rgb(18, 60, 28), true);
  c.stroke(rgb(10, 30, 14), 1.5);
  c.rect(x + w * 0.18, y, w * 0.64, h * 0.1);
  c.fill(rgb(120, 126, 132));
  bolt(c, x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.45);
}

void drawIcon(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  // rfind with position 0 can match only at the start, so this is a prefix test. A plain
  // supply_2.png from the bag fails it and gets the ordinary medkit.
  if (s.e.name.rfind("supply/", 0) == 0) return hudSupply(c, IconKind(s.param), W, H);
  // param is the number the rule table stored for an IconKind, cast back here without a check.
  drawIconAt(c, IconKind(s.param), 0, 0, W, H, s.number);
}

}  // namespace resgen
