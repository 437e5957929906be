// What the hero wears and carries: twelve hats and seven helmets (the zombies' hats are the same twelve, so a
// dropped hat looks like the one the zombie wore), clothes as bag items in their dye colours, the backpack and
// the flame thrower's tank.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

// Draws hats, helmets, folded-out clothes, the backpack and the fuel tank. drawWear paints a whole
// picture for a subject, and drawHeadgear puts a hat or helmet into any box, so worn and carried
// headgear come from the same two functions. Those place everything by fractions of their box,
// with the front to the right and a shared height for the brim, while clothes are chosen by the
// subject's name and dye number. Shapes are layered from back to front, and part gives many of
// them a shaded fill with this near-black outline.
constexpr Ink kEdge = rgb(20, 20, 22);

// Expects a path to be set already. The fill keeps it so that the stroke can follow the same
// outline, and y0 and y1 are the canvas heights where the light and the dark tone lie.
void part(Canvas& c, Ink fill, double y0, double y1, double line) {
  c.fillLinear(0, y0, shade(fill, 1.1), 0, y1, shade(fill, 0.86), true);
  c.stroke(kEdge, line);
}

// The dye of "hero_clother_2_color_N": the clothes code is 3 + N (the bag's rule), and codes 4 to 11 carry the
// tints of the game's clothes table (code 5 is the plain set).
bool dyeOf(int n, Ink* out) {
  constexpr Ink kDyes[] = {rgb(135, 101, 20), rgb(0, 0, 0, 0),  rgb(12, 11, 9), rgb(103, 27, 97),
                           rgb(37, 37, 139),  rgb(156, 10, 51), rgb(0, 0, 0),   rgb(15, 58, 11)};
  // An alpha of 0 marks the plain set, not the colour black: N = 7 is a real black dye, while N =
  // 2, which is code 5, gives false. On false *out is left as it was, so callers must test the
  // result before they read it.
  if (n < 1 || n > 8 || kDyes[n - 1].a == 0) return false;
  *out = kDyes[n - 1];
  return true;
}

// Stretches the hat to the box in both directions, without keeping a ratio as the guns do, so the
// caller's box decides its proportions. Round details take their radius from the height. The
// numbers 1 to 12 are in use; 11 has no case and is the beret, which any unknown number draws too.
void hat(Canvas& c, int n, double x, double y, double w, double h) {
  auto X = [&](double u) { return x + u * w; };
  auto Y = [&](double v) { return y + v * h; };
  // Brims and lower edges are placed from this one height, so the different hats sit on a head at
  // about the same level. The outline has a lower limit of 1 unit, which holds for boxes less than
  // about 29 high.
  double brim = 0.62, line = std::max(1.0, h * 0.035);
  cairo_t* cr = c.cr();
  switch (n) {
    case 1:    // baseball cap, visor forward
    case 8: {  // trucker cap
      Ink cap = n == 1 ? rgb(200, 40, 40) : rgb(40, 110, 60);
      // The visor goes first so that the dome covers its inner end.
      c.poly(
          {{X(0.60), Y(brim - 0.06)}, {X(0.98), Y(brim + 0.02)}, {X(0.96), Y(brim + 0.10)}, {X(0.58), Y(brim + 0.06)}});
      part(c, shade(cap, 0.8), Y(brim), Y(brim + 0.1), line);
      cairo_new_path(cr);
      cairo_move_to(cr, X(0.14), Y(brim + 0.04));
      cairo_curve_to(cr, X(0.14), Y(0.06), X(0.70), Y(0.06), X(0.70), Y(brim + 0.04));
      cairo_close_path(cr);
      part(c, cap, Y(0.1), Y(brim), line);
      if (n == 8) {
        // The light front panel lies on the dome of the trucker cap only. Its alpha of 200 lets
        // some of the cap's green through.
        c.rect(X(0.14), Y(0.30), w * 0.3, h * 0.3);
        c.fill(rgb(240, 240, 240, 200));
      }
      c.circle(X(0.42), Y(0.14), h * 0.04);
      c.fill(shade(cap, 0.7));
      break;
    }
    case 2:  // knitted beanie with a bobble
      c.circle(X(0.44), Y(0.08), h * 0.08);
      part(c, rgb(240, 240, 240), Y(0), Y(0.16), line);
      cairo_new_path(cr);
      cairo_move_to(cr, X(0.14), Y(brim + 0.08));
      cairo_curve_to(cr, X(0.10), Y(0.08), X(0.78), Y(0.08), X(0.76), Y(brim + 0.08));
      cairo_close_path(cr);
      part(c, rgb(40, 70, 140), Y(0.1), Y(brim), line);
      c.rect(X(0.13), Y(brim - 0.12), w * 0.64, h * 0.2);
      part(c, rgb(30, 56, 120), Y(brim - 0.12), Y(brim + 0.08), line);
      break;
    case 3:     // cowboy hat
    case 12: {  // straw hat
      Ink felt = n == 3 ? rgb(130, 84, 46) : rgb(220, 196, 120);
      cairo_new_path(cr);
      cairo_move_to(cr, X(0.0), Y(brim - 0.12));
      // Two curves between the same end points make the brim: the lower one sags further than the
      // upper one on the way back, so it is thick in the middle and runs out to a point at both
      // sides.
      cairo_curve_to(cr, X(0.2), Y(brim + 0.12), X(0.8), Y(brim + 0.12), X(1.0), Y(brim - 0.12));
      cairo_curve_to(cr, X(0.8), Y(brim + 0.02), X(0.2), Y(brim + 0.02), X(0.0), Y(brim - 0.12));
      part(c, felt, Y(brim - 0.1), Y(brim + 0.1), line);
      // The crown's middle point lies at 0.24, lower than its neighbours at 0.16 and 0.14, which
      // gives the crease along the top.
      c.blob({{X(0.24), Y(brim - 0.02)},
              {X(0.26), Y(0.16)},
              {X(0.48), Y(0.24)},
              {X(0.72), Y(0.14)},
              {X(0.74), Y(brim - 0.02)}});
      part(c, felt, Y(0.14), Y(brim), line);
      c.rect(X(0.25), Y(brim - 0.14), w * 0.49, h * 0.08);
      c.fill(n == 3 ? rgb(60, 40, 24) : rgb(200, 60, 50));
      break;
    }
    case 4:  // top hat
      c.rect(X(0.28), Y(0.0), w * 0.44, h * (brim - 0.02));
      part(c, rgb(36, 36, 40), Y(0), Y(brim), line);
      c.rect(X(0.28), Y(brim - 0.18), w * 0.44, h * 0.1);
      c.fill(rgb(170, 30, 40));
      // The brim comes last and covers the lower end of the tube, which stops at 0.60 while the
      // brim starts at 0.56.
      c.roundRect(X(0.12), Y(brim - 0.06), w * 0.76, h * 0.1, h * 0.05);
      part(c, rgb(36, 36, 40), Y(brim - 0.06), Y(brim + 0.04), line);
      break;
    case 5:     // bowler
    case 10: {  // fedora
      Ink felt = n == 5 ? rgb(60, 60, 64) : rgb(130, 126, 118);
      c.roundRect(X(0.10), Y(brim - 0.05), w * 0.80, h * 0.09, h * 0.05);
      part(c, felt, Y(brim - 0.05), Y(brim + 0.04), line);
      // Only the crown's outline differs between these two: a smooth curve for the bowler, a
      // creased polygon for the fedora. Each branch leaves its path open for the shared close,
      // fill and band below, so nothing may be drawn in between.
      if (n == 5) {
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.24), Y(brim - 0.02));
        cairo_curve_to(cr, X(0.2), Y(0.02), X(0.8), Y(0.02), X(0.76), Y(brim - 0.02));
      } else {
        c.poly({{X(0.24), Y(brim - 0.02)},
                {X(0.28), Y(0.14)},
                {X(0.48), Y(0.22)},
                {X(0.70), Y(0.12)},
                {X(0.76), Y(brim - 0.02)}});
      }
      cairo_close_path(cr);
      part(c, felt, Y(0.1), Y(brim), line);
      c.rect(X(0.25), Y(brim - 0.16), w * 0.5, h * 0.09);
      c.fill(rgb(30, 30, 30));
      break;
    }
    case 6:  // hard hat
      c.roundRect(X(0.04), Y(brim - 0.06), w * 0.92, h * 0.1, h * 0.05);
      part(c, rgb(240, 190, 30), Y(brim - 0.06), Y(brim + 0.04), line);
      cairo_new_path(cr);
      cairo_move_to(cr, X(0.16), Y(brim - 0.02));
      cairo_curve_to(cr, X(0.14), Y(0.06), X(0.86), Y(0.06), X(0.84), Y(brim - 0.02));
      cairo_close_path(cr);
      part(c, rgb(250, 200, 40), Y(0.08), Y(brim), line);
      // The ridge is a thick line over the finished dome, in a darker yellow.
      c.line(X(0.5), Y(0.1), X(0.5), Y(brim - 0.04), rgb(200, 150, 20), h * 0.06);
      break;
    case 7:  // police cap
      c.poly({{X(0.56), Y(brim - 0.02)}, {X(0.96), Y(brim + 0.06)}, {X(0.56), Y(brim + 0.08)}});
      part(c, rgb(20, 20, 24), Y(brim), Y(brim + 0.08), line);
      c.rect(X(0.2), Y(0.30), w * 0.5, h * (brim - 0.28));
      part(c, rgb(30, 40, 90), Y(0.3), Y(brim), line);
      c.roundRect(X(0.1), Y(0.16), w * 0.7, h * 0.16, h * 0.08);
      part(c, rgb(30, 40, 90), Y(0.16), Y(0.32), line);
      c.circle(X(0.58), Y(0.42), h * 0.07);
      c.fill(rgb(230, 190, 60));
      break;
    case 9:  // bandana, knotted at the back
      cairo_new_path(cr);
      cairo_move_to(cr, X(0.18), Y(brim + 0.04));
      cairo_curve_to(cr, X(0.16), Y(0.16), X(0.80), Y(0.16), X(0.80), Y(brim + 0.04));
      cairo_close_path(cr);
      part(c, rgb(190, 30, 40), Y(0.2), Y(brim), line);
      // The knot's tails hang off the left side, because headgear faces right.
      c.poly(
          {{X(0.18), Y(brim - 0.04)}, {X(0.02), Y(brim + 0.18)}, {X(0.12), Y(brim + 0.22)}, {X(0.22), Y(brim + 0.02)}});
      part(c, rgb(170, 26, 36), Y(brim), Y(brim + 0.2), line);
      for (int i = 0; i < 5; ++i) {
        // i % 2 puts the dots in turn at 0.40 and 0.50 of the height, which makes a zigzag.
        c.circle(X(0.26 + 0.11 * i), Y(0.40 + (i % 2) * 0.1), h * 0.025);
        c.fill(rgb(250, 250, 250));
      }
      break;
    default:  // beret, tilted
      c.blob({{X(0.14), Y(brim)}, {X(0.10), Y(0.36)}, {X(0.46), Y(0.20)}, {X(0.90), Y(0.34)}, {X(0.82), Y(brim)}});
      part(c, rgb(120, 30, 50), Y(0.2), Y(brim), line);
      c.rect(X(0.44), Y(0.12), w * 0.04, h * 0.1);
      c.fill(rgb(100, 20, 40));
      break;
  }
}

// Draws the common shell first, then what sets each number apart, then the highlight. The fittings
// have to follow the shell, or it would cover them.
void helmet(Canvas& c, int n, double x, double y, double w, double h) {
  auto X = [&](double u) { return x + u * w; };
  auto Y = [&](double v) { return y + v * h; };
  double brim = 0.66, line = std::max(1.0, h * 0.035);
  cairo_t* cr = c.cr();
  constexpr Ink kShells[] = {rgb(96, 110, 64),   rgb(30, 40, 80), rgb(190, 40, 40),  rgb(200, 50, 30),
                             rgb(236, 236, 236), rgb(36, 36, 40), rgb(150, 156, 166)};
  // The clamp only keeps the colour lookup inside its seven entries. The switch below still sees n
  // itself, so a number above 7 has the last colour and the steel helmet's rim.
  Ink shell = kShells[std::clamp(n, 1, 7) - 1];
  // The shell: a dome over the head, lower at the back (left).
  cairo_new_path(cr);
  cairo_move_to(cr, X(0.08), Y(brim + 0.16));
  // One curve makes the whole dome, from the back at 0.82 of the height to the front at 0.66. The
  // straight line back to the start is its slanted lower edge.
  cairo_curve_to(cr, X(0.02), Y(0.0), X(0.86), Y(-0.04), X(0.90), Y(brim));
  cairo_line_to(cr, X(0.08), Y(brim + 0.16));
  cairo_close_path(cr);
  part(c, shell, Y(0), Y(brim), line);
  switch (n) {
    case 1:  // army helmet: a strap and a cover's band
      c.rect(X(0.14), Y(0.34), w * 0.72, h * 0.08);
      c.fill(shade(shell, 0.7));
      c.line(X(0.66), Y(brim), X(0.6), Y(0.98), rgb(60, 50, 30), h * 0.05);
      break;
    case 2:  // riot helmet: a clear visor raised over the front
    case 6:  // tactical helmet with goggles
      if (n == 2) {
        c.poly({{X(0.46), Y(0.16)}, {X(0.96), Y(0.30)}, {X(0.98), Y(0.98)}, {X(0.62), Y(0.96)}});
        // The visor's fill has an alpha of 110, so the shell and whatever lies behind the front
        // stay visible through it.
        c.fillKeep(rgb(170, 210, 240, 110));
        c.stroke(rgb(200, 220, 240), line);
      } else {
        c.roundRect(X(0.48), Y(0.36), w * 0.36, h * 0.16, h * 0.06);
        part(c, rgb(40, 80, 60), Y(0.36), Y(0.52), line);
        c.rect(X(0.12), Y(0.4), w * 0.36, h * 0.08);
        c.fill(rgb(20, 20, 20));
      }
      break;
    case 3:  // full-face motorbike helmet: a dark visor over the front
      cairo_new_path(cr);
      // The chin piece starts from the shell's own lower corners and has its colour, so the two
      // read as one closed helmet. The dark visor then goes over the shell's front.
      cairo_move_to(cr, X(0.08), Y(brim + 0.16));
      cairo_line_to(cr, X(0.9), Y(brim));
      cairo_line_to(cr, X(0.94), Y(1.0));
      cairo_line_to(cr, X(0.18), Y(1.0));
      cairo_close_path(cr);
      part(c, shell, Y(brim), Y(1), line);
      c.roundRect(X(0.56), Y(0.36), w * 0.38, h * 0.3, h * 0.1);
      c.fillLinear(0, Y(0.36), rgb(60, 80, 110), 0, Y(0.66), rgb(20, 24, 40), true);
      c.stroke(kEdge, line);
      break;
    case 4:  // firefighter's helmet: a long back brim and a shield at the front
      c.poly({{X(0.0), Y(brim + 0.1)}, {X(0.2), Y(brim)}, {X(0.94), Y(brim)}, {X(0.98), Y(brim + 0.08)}});
      part(c, shade(shell, 0.9), Y(brim), Y(brim + 0.1), line);
      c.roundRect(X(0.62), Y(0.16), w * 0.16, h * 0.3, h * 0.05);
      part(c, rgb(240, 200, 60), Y(0.16), Y(0.46), line);
      break;
    case 5:  // football helmet with its face bars
      // The bars lie at 0.50, 0.64 and 0.78 of the height, and the upright at 0.96 of the width
      // ties them together near their front ends.
      for (int i = 0; i < 3; ++i)
        c.line(X(0.7), Y(0.5 + 0.14 * i), X(0.98), Y(0.5 + 0.14 * i), rgb(90, 90, 96), h * 0.05);
      c.line(X(0.96), Y(0.44), X(0.96), Y(0.94), rgb(90, 90, 96), h * 0.05);
      c.rect(X(0.3), Y(0.04), w * 0.08, h * 0.6);
      c.fill(rgb(30, 80, 160));
      break;
    default:  // steel helmet with a rim
      c.roundRect(X(0.02), Y(brim - 0.04), w * 0.94, h * 0.1, h * 0.05);
      part(c, shade(shell, 0.85), Y(brim - 0.04), Y(brim + 0.06), line);
      for (int i = 0; i < 5; ++i) {  // rivets along the rim
        // The rivets are centred on the rim, which runs from 0.62 to 0.72 of the height with its
        // middle at 0.67. They stand at 0.14 to 0.82 of the width.
        c.circle(X(0.14 + 0.17 * i), Y(brim + 0.01), h * 0.025);
        c.fill(rgb(90, 94, 100));
      }
      break;
  }
  // A highlight on the dome.
  c.ellipse(X(0.36), Y(0.2), w * 0.14, h * 0.06);
  c.fill(rgb(255, 255, 255, 70));
}

// Draws one garment laid flat, built from sleeves, body and the details of its set. The set comes
// from the name, the dye from the subject's number and the cut from its female flag.
void shirtItem(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  auto X = [&](double u) { return u * W; };
  auto Y = [&](double v) { return v * H; };
  size_t at = s.base.find("clother_");
  // Reads the set from the text after "clother_", which is 8 characters long, so the base name has
  // to contain it. A following "female_" is skipped, and atoi stops at the first character that
  // isn't a digit: "hero_clother_2_color_5" leaves "2_color_5" and gives 2.
  std::string rest = s.base.substr(at + 8);
  if (rest.rfind("female_", 0) == 0) rest = rest.substr(7);
  int set = std::atoi(rest.c_str());
  Ink cloth = rgb(232, 232, 232);
  Ink dye;
  // Without "_color_" in the name, or with the plain dye, the cloth stays light grey. dye has no
  // value until dyeOf returns true, so it must only be used behind this test. The bit of white
  // keeps a black dye from merging with the outline and the seams.
  if (s.base.find("_color_") != std::string::npos && dyeOf(s.number, &dye)) cloth = mix(dye, rgb(255, 255, 255), 0.12);
  // The female cut moves both waist points inwards by 0.08: they go from 0.26 and 0.74 to 0.34 and
  // 0.66 of the width, while shoulders and hem stay.
  double waist = s.female ? 0.08 : 0.0;
  // Laid flat: sleeves out, body below.
  bool longSleeves = set != 1;
  // Set 1 ends its sleeves at 0.36 of the height, and the other sets that have sleeves at 0.62.
  double sleeveEnd = longSleeves ? 0.62 : 0.36;
  if (set != 3) {  // a vest has no sleeves
    // Both sleeves are drawn before the body, which covers their inner edges at the shoulders. The
    // second one mirrors the first, with each x turned into 1 - x.
    c.poly({{X(0.30), Y(0.10)},
            {X(0.04), Y(0.24)},
            {X(0.02), Y(sleeveEnd)},
            {X(0.18), Y(sleeveEnd + 0.02)},
            {X(0.26), Y(0.36)}});
    part(c, cloth, Y(0.1), Y(0.6), 1.5);
    c.poly({{X(0.70), Y(0.10)},
            {X(0.96), Y(0.24)},
            {X(0.98), Y(sleeveEnd)},
            {X(0.82), Y(sleeveEnd + 0.02)},
            {X(0.74), Y(0.36)}});
    part(c, cloth, Y(0.1), Y(0.6), 1.5);
  }
  c.blob({{X(0.28), Y(0.08)},
          {X(0.50), Y(0.12)},
          {X(0.72), Y(0.08)},
          {X(0.76), Y(0.40)},
          {X(0.74 - waist), Y(0.62)},
          {X(0.78), Y(0.94)},
          {X(0.22), Y(0.94)},
          {X(0.26 + waist), Y(0.62)},
          {X(0.24), Y(0.40)}});
  part(c, cloth, Y(0.08), Y(0.94), 1.5);
  // Seams are taken from the cloth's colour, so they follow the dye.
  Ink seam = shade(cloth, 0.65);
  if (set == 1) {
    c.ellipse(X(0.5), Y(0.12), W * 0.1, H * 0.05);
    c.fill(seam);
  } else if (set == 2) {
    c.line(X(0.5), Y(0.12), X(0.5), Y(0.92), seam, 2);
    c.roundRect(X(0.30), Y(0.60), W * 0.16, H * 0.12, 3);
    c.stroke(seam, 1.5);
    c.roundRect(X(0.54), Y(0.60), W * 0.16, H * 0.12, 3);
    c.stroke(seam, 1.5);
    // The hood is painted after the zip and covers its upper end.
    c.blob({{X(0.34), Y(0.06)}, {X(0.5), Y(0.0)}, {X(0.66), Y(0.06)}, {X(0.5), Y(0.16)}});  // hood
    part(c, shade(cloth, 0.9), 0, Y(0.16), 1.2);
  } else {
    // Any set other than 1 and 2 arrives here and gets the vest's pockets and shoulder straps, but
    // only set 3 also goes without sleeves.
    for (double x : {0.30, 0.54}) {
      c.roundRect(X(x), Y(0.44), W * 0.16, H * 0.18, 3);
      part(c, shade(cloth, 0.85), Y(0.44), Y(0.62), 1.2);
    }
    c.line(X(0.36), Y(0.08), X(0.36), Y(0.36), seam, 3);
    c.line(X(0.64), Y(0.08), X(0.64), Y(0.36), seam, 3);
  }
}

void backpack(Canvas& c, double W, double H) {
  Ink canvas = rgb(96, 112, 66);
  c.roundRect(W * 0.12, H * 0.10, W * 0.76, H * 0.84, W * 0.2);
  part(c, canvas, H * 0.1, H * 0.94, 2);
  // The flap has the body's position, width and corner radius, so its upper outline falls exactly
  // on the bag's. The buckle, from 0.30 to 0.46 of the height, crosses the flap's lower edge at
  // 0.40.
  c.roundRect(W * 0.12, H * 0.10, W * 0.76, H * 0.3, W * 0.2);
  part(c, shade(canvas, 0.85), H * 0.1, H * 0.4, 2);
  c.roundRect(W * 0.24, H * 0.56, W * 0.52, H * 0.28, W * 0.08);
  part(c, shade(canvas, 0.9), H * 0.56, H * 0.84, 1.5);
  c.rect(W * 0.46, H * 0.3, W * 0.08, H * 0.16);
  c.fill(rgb(50, 40, 30));
  c.line(W * 0.88, H * 0.2, W * 0.96, H * 0.8, rgb(50, 40, 30), W * 0.08);  // strap
}

void fuelTank(Canvas& c, double W, double H) {
  Ink red = rgb(200, 40, 30);
  c.roundRect(W * 0.16, H * 0.14, W * 0.68, H * 0.82, W * 0.3);
  // The shading runs from left to right here, which makes the tank look round. That is why it
  // doesn't go through part, whose shading runs from top to bottom.
  c.fillLinear(W * 0.16, 0, shade(red, 1.3), W * 0.84, 0, shade(red, 0.6), true);
  c.stroke(kEdge, 2);
  // The cap reaches down to 0.16 of the height, over the tank's top at 0.14, so it has to be drawn
  // after the tank.
  c.rect(W * 0.4, H * 0.04, W * 0.2, H * 0.12);
  part(c, rgb(150, 154, 160), H * 0.04, H * 0.16, 1.5);
  c.rect(W * 0.16, H * 0.5, W * 0.68, H * 0.08);
  c.fill(rgb(240, 200, 40));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, W * 0.6, H * 0.08);
  // The hose leaves the cap, swings out to the right and comes down to 0.9 of the height. It is
  // stroked last and so runs in front of the tank and its band.
  cairo_curve_to(cr, W * 0.98, H * 0.1, W * 0.98, H * 0.5, W * 0.86, H * 0.9);
  c.stroke(rgb(30, 30, 30), W * 0.08);
}

}  // namespace

// Draws headgear into a box on a larger picture. The number isn't clamped here: one without a case
// gets the beret or the steel helmet's fittings.
void drawHeadgear(Canvas& c, bool isHelmet, int number, double x, double y, double w, double h) {
  if (isHelmet)
    helmet(c, number, x, y, w, h);
  else
    hat(c, number, x, y, w, h);
}

// Paints one picture for a subject. Hats and helmets clamp the number to their range, so 0 draws
// the first one, and are inset by 1 unit to keep the outline inside the picture. The bag and the
// tank have margins of their own, and other art kinds leave the canvas as it is.
void drawWear(Canvas& c, Art art, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  switch (art) {
    case Art::Hat: hat(c, std::clamp(s.number, 1, 12), 1, 1, W - 2, H - 2); break;
    case Art::Helmet: helmet(c, std::clamp(s.number, 1, 7), 1, 1, W - 2, H - 2); break;
    case Art::ShirtItem: shirtItem(c, s); break;
    case Art::Backpack: backpack(c, W, H); break;
    case Art::FuelTank: fuelTank(c, W, H); break;
    default: break;
  }
}

}  // namespace resgen
