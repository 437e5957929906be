// Scenery pieces as their shapes: cars, beds, furniture, a crate, a rug, a shelf, lamps, windows, doors and the
// hole a zombie breaks through the ceiling. The game tints them by the hero's distance (and some walls and floors
// by colour), so they are drawn in light tones with darker lines.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

// Draws each piece of scenery as simple shapes scaled to the picture's width and height.
// drawScenery is the way in: it takes the size from the subject, picks one drawing function by the
// art kind and hands on the number or the side where a piece has variants. Those functions paint
// from back to front, so the order of their calls decides what covers what. A shape is first set
// as the canvas's path, and the fill or stroke after it works on that path, often through part,
// which adds this dark line as the outline.
constexpr Ink kLine = rgb(80, 80, 86);

// Finishes the path that the caller has just set. The fill runs from a lighter tone at y0 to a
// darker one at y1 and has to keep the path, because the stroke after it outlines the same shape.
// y0 and y1 are picture heights, not fractions: a box that starts at H * 0.06 and is H * 0.84 tall
// is passed H * 0.06 and H * 0.9.
void part(Canvas& c, Ink fill, double y0, double y1, double line = 2) {
  c.fillLinear(0, y0, shade(fill, 1.08), 0, y1, shade(fill, 0.86), true);
  c.stroke(kLine, line);
}

// Paints three discs about one centre, at 1, 0.55 and 0.15 of r. The largest has to come first, or
// it would hide the other two.
void wheel(Canvas& c, double cx, double cy, double r) {
  c.circle(cx, cy, r);
  c.fillKeep(rgb(60, 60, 64));
  c.stroke(rgb(30, 30, 34), 2);
  c.circle(cx, cy, r * 0.55);
  c.fillKeep(rgb(200, 204, 210));
  c.stroke(kLine, 1.5);
  c.circle(cx, cy, r * 0.15);
  c.fill(rgb(120, 120, 126));
}

void car(Canvas& c, double W, double H, bool van) {
  // A wrecked car seen from the side: body, cabin with windows, wheels; a van is taller and square.
  Ink paint = van ? rgb(214, 222, 230) : rgb(232, 214, 200);
  // The wheels end 4 units above the picture's lower edge, which leaves room for their outline.
  // With H = 100 the radius is 17, the centre lies at 96 - 17 = 79 and the tyre's lowest point is
  // at 96.
  double wheelR = H * 0.17, ground = H - 4;
  if (van) {
    c.roundRect(W * 0.04, H * 0.12, W * 0.92, H * 0.66, 14);
    part(c, paint, H * 0.12, H * 0.78);
    c.roundRect(W * 0.64, H * 0.20, W * 0.26, H * 0.24, 6);
    part(c, rgb(140, 170, 190), H * 0.2, H * 0.44);
    c.line(W * 0.6, H * 0.16, W * 0.6, H * 0.74, kLine, 2);
    c.rect(W * 0.08, H * 0.36, W * 0.48, H * 0.1);
    c.fill(rgb(190, 80, 70));
  } else {
    c.blob({{W * 0.02, H * 0.62},
            {W * 0.06, H * 0.42},
            {W * 0.28, H * 0.38},
            {W * 0.36, H * 0.14},
            {W * 0.70, H * 0.12},
            {W * 0.82, H * 0.38},
            {W * 0.97, H * 0.44},
            {W * 0.98, H * 0.70},
            {W * 0.5, H * 0.78}});
    part(c, paint, H * 0.12, H * 0.78);
    // The two panes stop at 0.53 and start again at 0.56 of the width, so a strip of the body's
    // paint stays between them as a pillar.
    c.poly({{W * 0.39, H * 0.20}, {W * 0.53, H * 0.19}, {W * 0.53, H * 0.38}, {W * 0.33, H * 0.38}});
    part(c, rgb(150, 176, 196), H * 0.2, H * 0.38, 1.5);
    c.poly({{W * 0.56, H * 0.19}, {W * 0.68, H * 0.19}, {W * 0.77, H * 0.38}, {W * 0.56, H * 0.38}});
    part(c, rgb(150, 176, 196), H * 0.2, H * 0.38, 1.5);
    // A crack across the windscreen, a dent.
    c.line(W * 0.6, H * 0.22, W * 0.7, H * 0.34, rgb(60, 60, 70), 1.5);
    c.line(W * 0.54, H * 0.42, W * 0.54, H * 0.7, kLine, 1.5);
    c.rect(W * 0.92, H * 0.48, W * 0.05, H * 0.08);
    c.fill(rgb(250, 230, 150));
  }
  // This strip goes over the body of either kind but under the wheels, so that the tyres cut
  // across it.
  c.rect(W * 0.02, H * 0.66, W * 0.96, H * 0.08);
  c.fill(rgb(120, 120, 126));
  wheel(c, W * 0.22, ground - wheelR, wheelR);
  wheel(c, W * 0.78, ground - wheelR, wheelR);
}

// Only the blanket's colour depends on n: 1 gives the bluish one, any other number the reddish
// one. The parts overlap on purpose, and each later one hides the edge of an earlier one.
void bed(Canvas& c, double W, double H, int n) {
  Ink frame = rgb(200, 170, 140), sheet = n == 1 ? rgb(220, 230, 240) : rgb(236, 220, 220);
  c.rect(W * 0.02, H * 0.08, W * 0.08, H * 0.9);  // headboard
  part(c, frame, H * 0.08, H);
  c.rect(W * 0.9, H * 0.4, W * 0.06, H * 0.58);  // footboard
  part(c, frame, H * 0.4, H);
  c.roundRect(W * 0.08, H * 0.40, W * 0.84, H * 0.28, 10);  // mattress
  part(c, rgb(240, 240, 240), H * 0.4, H * 0.68);
  c.roundRect(W * 0.34, H * 0.34, W * 0.58, H * 0.40, 12);  // blanket
  part(c, sheet, H * 0.34, H * 0.74);
  // The ellipse takes a centre and radii, so the pillow spans 0.38 - 0.12 = 0.26 to 0.50 of the
  // height, the range given to part. It ends at 0.3 of the width, just short of the blanket at
  // 0.34.
  c.ellipse(W * 0.2, H * 0.38, W * 0.1, H * 0.12);  // pillow
  part(c, rgb(250, 250, 250), H * 0.26, H * 0.5);
  // The side rail comes after the blanket, which hangs down to 0.74, and covers its lower edge
  // from 0.68 on.
  c.rect(W * 0.1, H * 0.68, W * 0.8, H * 0.1);
  part(c, shade(frame, 0.9), H * 0.68, H * 0.78);
  for (double x : {0.12, 0.86}) {
    c.rect(W * x, H * 0.78, W * 0.03, H * 0.2);
    c.fill(shade(frame, 0.7));
  }
}

// Numbers 2 and 3 each draw their piece and return. Any other number falls through to the
// workbench, so a new kind needs its own branch above that part.
void furniture(Canvas& c, double W, double H, int n) {
  if (n == 2) {  // a chest of drawers to search
    Ink wood = rgb(214, 186, 150);
    c.rect(W * 0.06, H * 0.06, W * 0.88, H * 0.84);
    part(c, wood, H * 0.06, H * 0.9);
    c.rect(W * 0.04, H * 0.02, W * 0.92, H * 0.08);
    part(c, shade(wood, 0.9), H * 0.02, H * 0.1);
    for (int r = 0; r < 3; ++r) {
      // The rows start at 0.14, 0.39 and 0.64 of the height. Each drawer is 0.21 tall, so 0.04
      // stays free between rows and the last one ends at 0.85, inside the body that ends at 0.9.
      double y = H * (0.14 + 0.25 * r);
      for (int k = 0; k < 2; ++k) {
        c.rect(W * (0.1 + 0.42 * k), y, W * 0.38, H * 0.21);
        part(c, shade(wood, 1.05), y, y + H * 0.21, 1.5);
        // The handle is centred on its drawer: the left drawer runs from 0.1 to 0.48 with its
        // middle at 0.29, and the handle from 0.25 to 0.33. The step of 0.42 moves both to the
        // right column.
        c.roundRect(W * (0.25 + 0.42 * k), y + H * 0.09, W * 0.08, H * 0.04, 2);
        c.fill(rgb(120, 100, 80));
      }
    }
    c.rect(W * 0.1, H * 0.9, W * 0.06, H * 0.1);
    c.fill(shade(wood, 0.7));
    c.rect(W * 0.84, H * 0.9, W * 0.06, H * 0.1);
    c.fill(shade(wood, 0.7));
    return;
  }
  if (n == 3) {  // a sofa
    Ink cloth = rgb(200, 210, 220);
    c.roundRect(W * 0.06, H * 0.14, W * 0.88, H * 0.52, 18);  // back
    part(c, cloth, H * 0.14, H * 0.66);
    c.roundRect(W * 0.02, H * 0.40, W * 0.14, H * 0.46, 12);  // arms
    part(c, shade(cloth, 0.95), H * 0.4, H * 0.86);
    c.roundRect(W * 0.84, H * 0.40, W * 0.14, H * 0.46, 12);
    part(c, shade(cloth, 0.95), H * 0.4, H * 0.86);
    // The seat comes last of the cushions because it reaches 0.02 of the width over each arm and
    // hides the joint with them and the back.
    c.roundRect(W * 0.14, H * 0.54, W * 0.72, H * 0.26, 10);  // seat
    part(c, shade(cloth, 1.04), H * 0.54, H * 0.8);
    c.line(W * 0.5, H * 0.56, W * 0.5, H * 0.78, kLine, 1.5);
    for (double x : {0.1, 0.86}) {
      c.rect(W * x, H * 0.86, W * 0.04, H * 0.12);
      c.fill(rgb(110, 90, 70));
    }
    return;
  }
  // A workbench with tools (the safe house's).
  Ink wood = rgb(206, 176, 138);
  c.rect(W * 0.04, H * 0.30, W * 0.92, H * 0.1);
  part(c, wood, H * 0.3, H * 0.4);
  for (double x : {0.08, 0.86}) {
    c.rect(W * x, H * 0.4, W * 0.06, H * 0.58);
    part(c, shade(wood, 0.9), H * 0.4, H);
  }
  c.rect(W * 0.08, H * 0.78, W * 0.84, H * 0.06);
  c.fill(shade(wood, 0.8));
  // The box's bottom, 0.14 + 0.16 = 0.30, is the bench top's upper edge. If the top is moved, this
  // box and the rifle have to move with it.
  c.roundRect(W * 0.14, H * 0.14, W * 0.24, H * 0.16, 4);  // a toolbox
  part(c, rgb(210, 90, 80), H * 0.14, H * 0.3, 1.5);
  c.rect(W * 0.50, H * 0.22, W * 0.30, H * 0.05);  // a rifle being cleaned
  c.fill(rgb(90, 90, 96));
  c.rect(W * 0.46, H * 0.2, W * 0.08, H * 0.1);
  c.fill(rgb(120, 90, 60));
}

void crate(Canvas& c, double W, double H) {
  Ink wood = rgb(220, 190, 140);
  c.rect(W * 0.04, H * 0.04, W * 0.92, H * 0.92);
  part(c, wood, H * 0.04, H * 0.96, 2.5);
  // The plank lines fall at 0.27, 0.50 and 0.73 of the height. With the body's edges at 0.04 and
  // 0.96 they make four planks of 0.23 each.
  for (int i = 1; i < 4; ++i)
    c.line(W * 0.04, H * (0.04 + 0.23 * i), W * 0.96, H * (0.04 + 0.23 * i), shade(wood, 0.7), 1.5);
  c.line(W * 0.08, H * 0.08, W * 0.92, H * 0.92, shade(wood, 0.6), 8);
  // The outline is set again because the lines and the brace have replaced the path since the body
  // was drawn. Stroked last, the heavy frame covers the ends of the planks and of the brace.
  c.rect(W * 0.04, H * 0.04, W * 0.92, H * 0.92);
  c.stroke(shade(wood, 0.55), 8);
  c.rect(W * 0.36, H * 0.36, W * 0.28, H * 0.2);
  c.fill(rgb(80, 80, 86));
  // The text is centred on the dark plate, which runs from 0.36 to 0.56 of the height with its
  // middle at 0.46. It is fitted to 0.26 of the width, a little less than the plate's 0.28.
  c.text("SUPPLY", W / 2, H * 0.46, c.fitText("SUPPLY", int(H * 0.14), W * 0.26), rgb(240, 240, 240));
}

void rug(Canvas& c, double W, double H) {
  // Lying on the floor in perspective: a wide, shallow shape with a border and fringes.
  c.poly({{W * 0.06, H * 0.1}, {W * 0.94, H * 0.1}, {W * 0.99, H * 0.9}, {W * 0.01, H * 0.9}});
  part(c, rgb(220, 200, 190), H * 0.1, H * 0.9);
  c.poly({{W * 0.1, H * 0.24}, {W * 0.9, H * 0.24}, {W * 0.94, H * 0.76}, {W * 0.06, H * 0.76}});
  c.stroke(rgb(170, 130, 120), 3);
  c.ellipse(W / 2, H / 2, W * 0.16, H * 0.18);
  c.stroke(rgb(170, 130, 120), 3);
  // The fringe has a fixed step of 12 units, so a wider rug gets more threads, not wider gaps. At
  // W = 120 they stand at 2.4, 14.4 and so on up to 110.4.
  for (double x = W * 0.02; x < W; x += 12) c.line(x, H * 0.9, x, H, rgb(200, 180, 170), 2);
}

void shelf(Canvas& c, double W, double H) {
  Ink wood = rgb(210, 180, 140);
  c.rect(W * 0.04, H * 0.02, W * 0.92, H * 0.96);
  part(c, wood, 0, H);
  c.rect(W * 0.1, H * 0.06, W * 0.8, H * 0.88);
  c.fill(rgb(160, 140, 110));
  // The seed comes from a fixed word, not from a clock, so that each run asks noise for the same
  // values and the shelf keeps its contents.
  uint32_t seed = fnv1a("shelf");
  for (int r = 0; r < 4; ++r) {
    // The boards lie at 0.28, 0.50, 0.72 and 0.94 of the height. Each is drawn from 5 units above
    // y to 3 below it, and the things stand on its upper edge at y - 5.
    double y = H * (0.06 + 0.22 * (r + 1));
    c.rect(W * 0.06, y - 5, W * 0.88, 8);
    c.fill(shade(wood, 0.9));
    // Tins, books and boxes on each board.
    double x = W * 0.12;
    for (int k = 0; x < W * 0.86; ++k) {
      // The index r * 10 + k gives each board its own stretch of noise as long as k stays below
      // 10. Heights use seed + 1 so that they don't follow the widths.
      double w = W * (0.08 + 0.08 * noise(seed, r * 10 + k)), h = H * (0.08 + 0.1 * noise(seed + 1, r * 10 + k));
      // The last thing is cut at 0.88 of the width. The loop only goes on while x is below 0.86,
      // so at least 0.02 of the width is left and the box can't turn out empty.
      c.rect(x, y - 5 - h, std::min(w, W * 0.88 - x), h);
      constexpr Ink kThings[] = {rgb(220, 120, 100), rgb(130, 170, 210), rgb(230, 220, 160), rgb(160, 200, 150)};
      part(c, kThings[k % 4], y - 5 - h, y - 5, 1);
      x += w + 3;
    }
  }
}

void lamp(Canvas& c, double W, double H) {
  // Hanging from the ceiling: a cord, a shade and the glow of its bulb.
  c.line(W / 2, 0, W / 2, H * 0.3, rgb(80, 80, 80), 2);
  // The glow is painted before the shade, which then covers its top: the glow starts at 0.72 of
  // the height and the shade ends at 0.74. Its colour fades to alpha 0, so no edge shows.
  c.ellipse(W / 2, H * 0.86, W * 0.34, H * 0.14);
  c.fillRadial(W / 2, H * 0.86, W * 0.34, rgb(255, 250, 220, 230), rgb(255, 240, 180, 0));
  c.poly({{W * 0.36, H * 0.28}, {W * 0.64, H * 0.28}, {W * 0.86, H * 0.74}, {W * 0.14, H * 0.74}});
  part(c, rgb(230, 226, 214), H * 0.28, H * 0.74);
  c.circle(W / 2, H * 0.78, H * 0.08);
  c.fill(rgb(255, 250, 230));
}

void windowPiece(Canvas& c, double W, double H, int n) {
  // A frame, the night outside (muted, so tints keep it in tone), curtains on the house's own windows.
  c.rect(W * 0.06, H * 0.06, W * 0.88, H * 0.84);
  c.fillLinear(0, H * 0.06, rgb(120, 130, 150), 0, H * 0.9, rgb(170, 176, 190), true);
  c.stroke(kLine, 3);
  c.circle(W * 0.7, H * 0.28, H * 0.08);
  c.fill(rgb(236, 236, 220));
  // The same rectangle is set again because the disc has replaced the path. The light frame and
  // the bars go over the sky and the disc.
  c.rect(W * 0.06, H * 0.06, W * 0.88, H * 0.84);
  c.stroke(rgb(230, 230, 230), 8);
  c.line(W / 2, H * 0.06, W / 2, H * 0.9, rgb(230, 230, 230), 6);
  c.line(W * 0.06, H * 0.48, W * 0.94, H * 0.48, rgb(230, 230, 230), 6);
  c.rect(W * 0.02, H * 0.88, W * 0.96, H * 0.1);  // sill
  part(c, rgb(220, 220, 220), H * 0.88, H * 0.98);
  // Number 3 is the window with the cracked pane and has no curtains. Other numbers get them, with
  // 6 in a redder cloth. They are painted after frame and sill so that they hang in front.
  if (n != 3) {
    Ink cloth = n == 6 ? rgb(220, 200, 200) : rgb(210, 220, 200);
    c.blob({{W * 0.02, H * 0.02}, {W * 0.26, H * 0.02}, {W * 0.18, H * 0.5}, {W * 0.24, H * 0.9}, {W * 0.02, H * 0.9}});
    part(c, cloth, 0, H);
    // Mirrors the left curtain, each x being 1 minus the other's: 0.26 becomes 0.74. Change the
    // two together.
    c.blob({{W * 0.98, H * 0.02}, {W * 0.74, H * 0.02}, {W * 0.82, H * 0.5}, {W * 0.76, H * 0.9}, {W * 0.98, H * 0.9}});
    part(c, cloth, 0, H);
  } else {
    c.line(W * 0.2, H * 0.2, W * 0.4, H * 0.4, rgb(60, 60, 70), 2);  // a broken pane
    c.line(W * 0.4, H * 0.4, W * 0.3, H * 0.46, rgb(60, 60, 70), 2);
  }
}

void door(Canvas& c, double W, double H, int n) {
  Ink wood = n == 1 ? rgb(200, 210, 200) : rgb(214, 190, 160);
  c.rect(W * 0.04, H * 0.02, W * 0.92, H * 0.96);  // frame
  part(c, rgb(236, 236, 236), 0, H);
  // The leaf lies inside the frame, which stays visible for 0.10 of the width on each side and
  // 0.06 of the height above. Both end at 0.98, so there is no frame along the floor.
  c.rect(W * 0.14, H * 0.08, W * 0.72, H * 0.9);
  part(c, wood, H * 0.08, H * 0.98);
  c.rect(W * 0.22, H * 0.14, W * 0.56, H * 0.32);
  c.stroke(shade(wood, 0.75), 3);
  c.rect(W * 0.22, H * 0.52, W * 0.56, H * 0.4);
  c.stroke(shade(wood, 0.75), 3);
  c.circle(W * 0.76, H * 0.52, W * 0.04);
  c.fill(rgb(200, 170, 80));
  if (n == 1) {  // the safe house's way out
    c.roundRect(W * 0.3, H * 0.2, W * 0.4, H * 0.1, 4);
    c.fill(rgb(60, 140, 80));
    c.text("EXIT", W / 2, H * 0.25, c.fitText("EXIT", int(H * 0.07), W * 0.36), rgb(255, 255, 255));
  }
}

void sideDoor(Canvas& c, double W, double H, bool left) {
  // A doorway at the room's end, seen at an angle: the far edge narrower than the near one.
  double nearX = left ? W * 0.9 : W * 0.1, farX = left ? W * 0.2 : W * 0.8;
  c.poly({{nearX, H * 0.02}, {farX, H * 0.12}, {farX, H * 0.92}, {nearX, H * 0.98}});
  part(c, rgb(236, 236, 236), 0, H);
  double inNear = left ? W * 0.8 : W * 0.2, inFar = left ? W * 0.28 : W * 0.72;
  c.poly({{inNear, H * 0.07}, {inFar, H * 0.16}, {inFar, H * 0.9}, {inNear, H * 0.96}});
  part(c, rgb(200, 176, 150), H * 0.1, H);
  // The knob sits off the leaf's middle towards the far edge: for the left door (0.8 + 0.28) / 2 -
  // 0.1 = 0.44 of the width, for the right one 0.56.
  c.circle((inNear + inFar) / 2 + (left ? -W * 0.1 : W * 0.1), H * 0.54, W * 0.05);
  c.fill(rgb(200, 170, 80));
}

void ceilingHole(Canvas& c, double W, double H) {
  // A jagged dark hole with broken boards and plaster around it.
  c.blob({{W * 0.04, H * 0.5},
          {W * 0.16, H * 0.12},
          {W * 0.40, H * 0.22},
          {W * 0.58, H * 0.04},
          {W * 0.84, H * 0.18},
          {W * 0.96, H * 0.56},
          {W * 0.76, H * 0.86},
          {W * 0.50, H * 0.72},
          {W * 0.24, H * 0.94}});
  c.fillKeep(rgb(150, 140, 130));
  c.stroke(rgb(90, 80, 70), 2);
  c.blob({{W * 0.14, H * 0.5},
          {W * 0.24, H * 0.26},
          {W * 0.42, H * 0.34},
          {W * 0.58, H * 0.18},
          {W * 0.78, H * 0.3},
          {W * 0.86, H * 0.56},
          {W * 0.70, H * 0.74},
          {W * 0.48, H * 0.62},
          {W * 0.28, H * 0.8}});
  // The dark middle gets no outline and lies inside the lighter rim drawn before it. The boards
  // come last so that they stand out against it.
  c.fillRadial(W / 2, H / 2, W * 0.4, rgb(10, 8, 8), rgb(40, 34, 30));
  for (int i = 0; i < 3; ++i) {
    double x = W * (0.3 + 0.2 * i);
    c.poly({{x, H * 0.3}, {x + W * 0.06, H * 0.34}, {x + W * 0.02, H * 0.8}, {x - W * 0.02, H * 0.76}});
    c.fillKeep(rgb(140, 100, 60));
    c.stroke(rgb(70, 50, 30), 1.5);
  }
}

}  // namespace

// Draws into the whole picture without an inset, as the shapes bring their own margins. An art
// kind that isn't listed draws nothing and reports nothing.
void drawScenery(Canvas& c, Art art, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  switch (art) {
    case Art::Car: car(c, W, H, s.number == 3); break;
    case Art::Bed: bed(c, W, H, s.number); break;
    case Art::Furniture: furniture(c, W, H, s.number); break;
    case Art::Crate: crate(c, W, H); break;
    case Art::Rug: rug(c, W, H); break;
    case Art::Shelf: shelf(c, W, H); break;
    case Art::Lamp: lamp(c, W, H); break;
    case Art::Window: windowPiece(c, W, H, s.number); break;
    case Art::Door: door(c, W, H, s.number); break;
    // This tests for a prefix: only a base name that starts with "left" gives the left door, and
    // any other name gives the right one.
    case Art::SideDoor: sideDoor(c, W, H, s.base.rfind("left", 0) == 0); break;
    case Art::CeilingHole: ceilingHole(c, W, H); break;
    default: break;
  }
}

}  // namespace resgen
