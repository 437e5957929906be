// The hero's body: heads, faces and hair (in profile on the hero, from the front in the editor), the torso and
// sleeves of each clothes set, legs and shoes. Every picture the game tints is light grey with soft shading, so
// the skin, hair and cloth colours chosen in the editor and the bag show as themselves.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

constexpr Ink kTintLine = rgb(150, 150, 150);
constexpr Ink kEye = rgb(40, 34, 30);
constexpr Ink kLip = rgb(190, 90, 90);
constexpr Ink kDenim = rgb(66, 88, 128);
constexpr Ink kBoot = rgb(58, 46, 38);

// A tinted shape: the light grey with a shade towards one side and a grey outline.
void tinted(Canvas& c, double x0, double x1, double line = 1.2) {
  c.fillLinear(x0, 0, rgb(244, 244, 244), x1, 0, rgb(206, 206, 206), true);
  c.stroke(kTintLine, line);
}

// The hair styles, by their number: how far the cap rises, how low it reaches at the back and the sides, and
// what it adds (a ponytail, spikes, a bun). Styles 1 and 9 are both shaved but drawn a little apart.
struct Style {
  double volume;  // height above the skull, share of the picture
  double back;    // how far down the back (profile) or the sides (front) it reaches, 0 to 1
  double fringe;  // how low the front edge comes over the forehead, 0 to 1
  int extra;      // 0 none, 1 ponytail, 2 spikes, 3 bun, 4 swept crest
};

constexpr Style kStyles[13] = {
    {0.10, 0.30, 0.2, 0},                                                                        // (unused)
    {0.02, 0.10, 0.05, 0}, {0.12, 0.45, 0.35, 1}, {0.22, 0.40, 0.40, 2}, {0.14, 1.00, 0.45, 0},  // 1 to 4
    {0.10, 0.35, 0.40, 0}, {0.18, 0.40, 0.30, 4}, {0.16, 0.55, 0.30, 3}, {0.08, 0.30, 0.30, 0},  // 5 to 8
    {0.04, 0.14, 0.08, 0}, {0.12, 0.45, 0.55, 0}, {0.14, 0.75, 0.50, 0}, {0.06, 0.25, 0.20, 0},  // 9 to 12
};

const Style& styleOf(int n) { return kStyles[n >= 1 && n <= 12 ? n : 0]; }

// ---- Profile (the hero, facing right) ----

void headSide(Canvas& c, double W, double H) {
  // Neck, then skull and jaw, then the ear.
  c.roundRect(W * 0.34, H * 0.70, W * 0.30, H * 0.30, 4);
  tinted(c, W * 0.34, W * 0.64);
  c.blob({{W * 0.12, H * 0.42},
          {W * 0.22, H * 0.12},
          {W * 0.52, H * 0.04},
          {W * 0.82, H * 0.16},
          {W * 0.93, H * 0.42},
          {W * 0.96, H * 0.56},
          {W * 0.88, H * 0.66},
          {W * 0.84, H * 0.82},
          {W * 0.60, H * 0.90},
          {W * 0.30, H * 0.80},
          {W * 0.14, H * 0.62}});
  tinted(c, W * 0.95, W * 0.10);
  c.ellipse(W * 0.40, H * 0.50, W * 0.08, H * 0.10);
  c.fillLinear(0, H * 0.4, rgb(226, 226, 226), 0, H * 0.6, rgb(196, 196, 196), true);
  c.stroke(kTintLine, 1);
}

void faceSide(Canvas& c, double W, double H, bool female) {
  // Centred on the head: the eye, brow, nose and mouth sit towards the front (right).
  double ex = W * 0.70, ey = H * 0.40;
  c.ellipse(ex, ey, W * 0.07, H * 0.09);
  c.fill(rgb(250, 250, 250, 230));
  c.circle(ex + W * 0.02, ey, std::max(1.5, W * 0.04));
  c.fill(kEye);
  c.line(ex - W * 0.08, ey - H * 0.14, ex + W * 0.07, ey - H * (female ? 0.16 : 0.13), rgb(60, 50, 44),
         female ? 1.2 : 2.2);
  if (female) c.line(ex + W * 0.05, ey - H * 0.02, ex + W * 0.10, ey - H * 0.07, kEye, 1);
  // Nose: a small bump past the face line.
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, W * 0.86, H * 0.44);
  cairo_curve_to(cr, W * 0.96, H * 0.56, W * 0.92, H * 0.62, W * 0.84, H * 0.62);
  c.stroke(rgb(120, 100, 90, 200), 1.2);
  // Mouth.
  c.line(W * 0.70, H * 0.80, W * 0.84, H * 0.78, female ? kLip : rgb(110, 70, 60), female ? 2.2 : 1.6);
  // A cheek shadow keeps the face from reading flat.
  c.ellipse(W * 0.62, H * 0.64, W * 0.08, H * 0.07);
  c.fill(rgb(200, 120, 110, female ? 60 : 30));
}

void hairSide(Canvas& c, double W, double H, const Style& st, bool female) {
  // The picture sits over the head's top and back: its right part is the front hairline, its bottom left the nape.
  double top = H * (0.16 - st.volume);
  double back = H * (0.55 + 0.45 * st.back);
  double front = H * (0.35 + 0.35 * st.fringe);
  c.blob({{W * 0.10, back},
          {W * 0.04, H * 0.40},
          {W * 0.16, top + H * 0.10},
          {W * 0.46, top},
          {W * 0.78, top + H * 0.08},
          {W * 0.95, front - H * 0.12},
          {W * 0.90, front},
          {W * 0.70, H * 0.42},
          {W * 0.44, H * 0.48},
          {W * 0.32, back - H * 0.05}});
  tinted(c, W * 0.9, W * 0.1);
  if (st.extra == 1) {  // ponytail at the back
    c.blob(
        {{W * 0.14, H * 0.30}, {W * 0.02, H * 0.45}, {W * 0.03, H * 0.95}, {W * 0.12, H * 0.98}, {W * 0.16, H * 0.55}});
    tinted(c, 0, W * 0.16);
  } else if (st.extra == 2) {  // spikes
    for (int i = 0; i < 4; ++i) {
      double x = W * (0.28 + 0.16 * i);
      c.poly({{x - W * 0.08, top + H * 0.16},
              {x + W * 0.02, std::max(0.0, top - H * 0.10)},
              {x + W * 0.08, top + H * 0.16}});
      tinted(c, x - W * 0.08, x + W * 0.08);
    }
  } else if (st.extra == 3) {  // bun
    c.circle(W * 0.18, std::max(H * 0.16, top + H * 0.12), H * 0.16);
    tinted(c, W * 0.02, W * 0.34);
  } else if (st.extra == 4) {  // swept crest
    c.blob({{W * 0.30, top + H * 0.10},
            {W * 0.60, std::max(1.0, top - H * 0.06)},
            {W * 0.98, top + H * 0.10},
            {W * 0.80, top + H * 0.22}});
    tinted(c, W * 0.3, W * 0.98);
  }
  if (female && st.back < 0.5) {  // a longer lock at the back of the neck
    c.blob({{W * 0.12, H * 0.50}, {W * 0.08, H * 0.96}, {W * 0.26, H * 0.98}, {W * 0.30, H * 0.60}});
    tinted(c, W * 0.08, W * 0.3);
  }
  // Strands.
  for (int i = 0; i < 5; ++i) {
    double x = W * (0.22 + 0.14 * i);
    c.line(x, top + H * 0.14, x + W * 0.10, top + H * 0.34, rgb(0, 0, 0, 40), 1.2);
  }
}

void fringeSide(Canvas& c, double W, double H, const Style& st) {
  // Untinted: translucent dark strands over the tinted hair, so they show in every hair colour.
  if (st.fringe < 0.1) return;
  double low = H * (0.25 + 0.45 * st.fringe);
  for (int i = 0; i < 4; ++i) {
    double x = W * (0.58 + 0.09 * i);
    c.poly({{x - W * 0.06, 0}, {x + W * 0.06, 0}, {x + W * 0.03, low - i * H * 0.05}});
    c.fill(rgb(0, 0, 0, 55));
  }
  c.line(W * 0.55, H * 0.08, W * 0.86, H * 0.12, rgb(255, 255, 255, 60), 1.5);
}

// ---- Front (the editor's large portrait) ----

void headFront(Canvas& c, double W, double H) {
  // The skull's top lies inside the hair picture, which starts a little below the head picture's top.
  double cx = W / 2;
  c.roundRect(cx - W * 0.16, H * 0.78, W * 0.32, H * 0.22, 10);
  tinted(c, cx - W * 0.16, cx + W * 0.16);
  for (double side : {-1.0, 1.0}) {
    c.ellipse(cx + side * W * 0.41, H * 0.54, W * 0.07, H * 0.10);
    tinted(c, cx + side * W * 0.34, cx + side * W * 0.48);
  }
  c.blob({{cx, H * 0.13},
          {cx + W * 0.33, H * 0.20},
          {cx + W * 0.40, H * 0.46},
          {cx + W * 0.34, H * 0.72},
          {cx + W * 0.16, H * 0.88},
          {cx, H * 0.91},
          {cx - W * 0.16, H * 0.88},
          {cx - W * 0.34, H * 0.72},
          {cx - W * 0.40, H * 0.46},
          {cx - W * 0.33, H * 0.20}});
  c.fillRadial(cx - W * 0.10, H * 0.36, W * 0.55, rgb(248, 248, 248), rgb(204, 204, 204), true);
  c.stroke(kTintLine, 2);
}

void faceFront(Canvas& c, double W, double H, bool female) {
  double cx = W / 2;
  for (double side : {-1.0, 1.0}) {
    double ex = cx + side * W * 0.20, ey = H * 0.36;
    c.ellipse(ex, ey, W * 0.075, H * 0.075);
    c.fill(rgb(252, 252, 252, 240));
    c.circle(ex, ey, W * 0.04);
    c.fill(rgb(70, 96, 120));
    c.circle(ex, ey, W * 0.02);
    c.fill(kEye);
    c.circle(ex - W * 0.012, ey - H * 0.02, W * 0.008);
    c.fill(rgb(255, 255, 255));
    double by = ey - H * (female ? 0.15 : 0.13);
    c.line(ex - W * 0.08, by + side * 0 + H * 0.02, ex + W * 0.08, by, rgb(70, 58, 50), female ? 2.5 : 5);
    if (female) {
      for (int k = 0; k < 3; ++k)
        c.line(ex + side * W * (0.03 + 0.02 * k), ey - H * 0.06, ex + side * W * (0.05 + 0.03 * k), ey - H * 0.10, kEye,
               1.5);
    }
  }
  // Nose and its shadow.
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx + W * 0.01, H * 0.42);
  cairo_curve_to(cr, cx + W * 0.05, H * 0.56, cx + W * 0.06, H * 0.60, cx - W * 0.02, H * 0.62);
  c.stroke(rgb(130, 110, 100, 200), 2);
  // Mouth.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - W * 0.12, H * 0.77);
  cairo_curve_to(cr, cx - W * 0.04, H * 0.82, cx + W * 0.04, H * 0.82, cx + W * 0.12, H * 0.77);
  c.stroke(female ? kLip : rgb(120, 78, 66), female ? 4 : 3);
  for (double side : {-1.0, 1.0}) {
    c.ellipse(cx + side * W * 0.27, H * 0.62, W * 0.07, H * 0.06);
    c.fill(rgb(210, 110, 100, female ? 70 : 30));
  }
}

void hairFront(Canvas& c, double W, double H, const Style& st, bool female) {
  // The picture is centred on the head: its top edge lies just above the skull, so every style's cap starts at
  // the top and its volume shows as width; the face stays clear in the middle.
  double cx = W / 2;
  double top = 2;
  double line = H * (0.22 + 0.20 * st.fringe);
  double side = H * (0.35 + 0.65 * std::max(st.back, female ? 0.5 : 0.0));
  double outer = W * std::min(0.46, 0.37 + st.volume * 0.5), inner = W * 0.34;
  // The sides fall past the ears; the middle stops at the hairline above the eyes.
  c.blob({{cx - outer + W * 0.02, side},
          {cx - outer, H * 0.30},
          {cx - W * 0.30, top + H * 0.06},
          {cx, top},
          {cx + W * 0.30, top + H * 0.06},
          {cx + outer, H * 0.30},
          {cx + outer - W * 0.02, side},
          {cx + inner + W * 0.02, side},
          {cx + inner, H * 0.30},
          {cx + W * 0.10, line},
          {cx - W * 0.10, line},
          {cx - inner, H * 0.30},
          {cx - inner - W * 0.02, side}});
  c.fillRadial(cx - W * 0.10, top + H * 0.12, W * 0.6, rgb(246, 246, 246), rgb(196, 196, 196), true);
  c.stroke(kTintLine, 2);
  if (st.extra == 1) {  // ponytail seen behind a shoulder
    c.blob(
        {{cx + W * 0.36, H * 0.30}, {cx + W * 0.50, H * 0.55}, {cx + W * 0.46, H * 0.98}, {cx + W * 0.40, H * 0.70}});
    tinted(c, cx + W * 0.36, cx + W * 0.5, 2);
  } else if (st.extra == 2) {  // spiky: the hairline breaks into points over the forehead
    for (int i = -2; i <= 2; ++i) {
      double x = cx + i * W * 0.08;
      c.poly({{x - W * 0.045, line - H * 0.04}, {x + W * 0.045, line - H * 0.04}, {x, line + H * 0.09}});
      tinted(c, x - W * 0.045, x + W * 0.045, 1.5);
    }
  } else if (st.extra == 3) {  // a bun showing beside the head
    c.circle(cx + outer - W * 0.02, H * 0.14, H * 0.11);
    tinted(c, cx + outer - H * 0.1, cx + outer + H * 0.1, 2);
  } else if (st.extra == 4) {  // a lock swept across the forehead
    c.blob({{cx + W * 0.30, H * 0.10},
            {cx - W * 0.05, line - H * 0.02},
            {cx - W * 0.30, line + H * 0.06},
            {cx - W * 0.08, line + H * 0.02}});
    tinted(c, cx - W * 0.3, cx + W * 0.3, 2);
  }
  for (int i = -3; i <= 3; ++i) {
    double x = cx + i * W * 0.09;
    c.line(x, top + H * 0.08, x + i * W * 0.02, line - H * 0.02, rgb(0, 0, 0, 35), 2);
  }
}

void fringeFront(Canvas& c, double W, double H, const Style& st) {
  // Lies on the head from the hairline down: translucent strands along the top edge only.
  if (st.fringe < 0.1) return;
  double cx = W / 2, low = H * (0.10 + 0.22 * st.fringe);
  for (int i = -3; i <= 3; ++i) {
    double x = cx + i * W * 0.07;
    c.poly({{x - W * 0.05, 0}, {x + W * 0.05, 0}, {x + i * W * 0.01, low - std::abs(i) * H * 0.02}});
    c.fill(rgb(0, 0, 0, 50));
  }
}

// ---- Clothes as worn, and legs ----

void torso(Canvas& c, double W, double H, int set, bool female) {
  double waist = female ? 0.16 : 0.12;
  // Shoulders at the top (the arms hang from 15 px down), the hips at the bottom; the chest to the right.
  c.blob({{W * 0.14, H * 0.10},
          {W * 0.50, H * 0.04},
          {W * 0.86, H * 0.10},
          {W * 0.92, H * 0.30},
          {W * (0.88 - waist), H * 0.62},
          {W * 0.86, H * 0.96},
          {W * 0.50, H * 0.99},
          {W * 0.14, H * 0.96},
          {W * (0.12 + waist), H * 0.62},
          {W * 0.08, H * 0.30}});
  tinted(c, W * 0.95, W * 0.05, 1.5);
  Ink seam = rgb(150, 150, 150);
  if (female) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, W * 0.52, H * 0.36);
    cairo_curve_to(cr, W * 0.70, H * 0.40, W * 0.84, H * 0.36, W * 0.90, H * 0.28);
    c.stroke(seam, 1.2);
  }
  if (set == 1) {  // T-shirt: round collar, hem
    c.ellipse(W * 0.54, H * 0.06, W * 0.16, H * 0.05);
    c.fill(rgb(196, 196, 196));
    c.line(W * 0.16, H * 0.92, W * 0.84, H * 0.92, seam, 1.2);
  } else if (set == 2) {  // jacket: hood at the back, zip, pocket, waistband
    c.blob({{W * 0.10, H * 0.02}, {W * 0.38, H * 0.00}, {W * 0.36, H * 0.14}, {W * 0.12, H * 0.16}});
    tinted(c, W * 0.1, W * 0.38, 1.2);
    c.line(W * 0.66, H * 0.08, W * 0.64, H * 0.92, rgb(120, 120, 120), 2);
    c.roundRect(W * 0.64, H * 0.58, W * 0.22, H * 0.14, 2);
    c.stroke(seam, 1.2);
    c.rect(W * 0.14, H * 0.88, W * 0.72, H * 0.08);
    c.fill(rgb(200, 200, 200));
  } else {  // vest over a shirt: straps, pouches
    c.roundRect(W * 0.20, H * 0.22, W * 0.62, H * 0.66, 6);
    c.fillLinear(0, H * 0.2, rgb(214, 214, 214), 0, H * 0.9, rgb(186, 186, 186), true);
    c.stroke(rgb(140, 140, 140), 1.5);
    for (double x : {0.30, 0.60}) {
      c.roundRect(W * x, H * 0.62, W * 0.18, H * 0.16, 2);
      c.fill(rgb(176, 176, 176));
    }
    c.line(W * 0.36, H * 0.04, W * 0.36, H * 0.24, rgb(160, 160, 160), 3);
    c.line(W * 0.66, H * 0.04, W * 0.66, H * 0.24, rgb(160, 160, 160), 3);
  }
}

void sleeve(Canvas& c, double W, double H, bool lower, int set) {
  double r = W * 0.42;
  if (!lower) {
    c.capsule(W / 2, r + 1, W / 2, H - r - 1, r);
    tinted(c, 0, W);
    if (set == 1) c.line(W * 0.15, H * 0.70, W * 0.85, H * 0.72, kTintLine, 1.2);  // short sleeve's hem
    return;
  }
  // The forearm ends in a gloved fist, where the weapon bone sits.
  c.capsule(W / 2, r + 1, W / 2, H * 0.80, r * 0.92);
  tinted(c, 0, W);
  c.rect(W * 0.08, H * 0.70, W * 0.84, H * 0.08);
  c.fill(rgb(196, 196, 196));
  c.circle(W / 2, H - W * 0.42, W * 0.42);
  c.fillLinear(0, H * 0.8, rgb(220, 220, 220), 0, H, rgb(180, 180, 180), true);
  c.stroke(kTintLine, 1);
}

void leg(Canvas& c, double W, double H, bool lower) {
  double r0 = W * (lower ? 0.42 : 0.45), r1 = W * (lower ? 0.32 : 0.36);
  c.taper(W / 2, r0 + 1, r0, W / 2, H - r1 - 1, r1);
  paintAcross(c, kDenim, 0, W, 1.2);
  c.line(W * 0.62, 3, W * 0.58, H - 3, rgb(110, 130, 170, 160), 1);  // seam
  if (lower) {
    c.rect(W * 0.16, H * 0.86, W * 0.68, H * 0.06);
    c.fill(shade(kDenim, 0.8));
  } else {
    c.rect(W * 0.08, 1, W * 0.84, H * 0.08);  // belt
    c.fill(rgb(52, 40, 30));
  }
}

void shoe(Canvas& c, double W, double H) {
  // A boot seen from the side, toe to the right.
  c.blob({{W * 0.06, H * 0.20},
          {W * 0.46, H * 0.10},
          {W * 0.80, H * 0.28},
          {W * 0.97, H * 0.60},
          {W * 0.94, H * 0.86},
          {W * 0.06, H * 0.86}});
  paint(c, kBoot, 0, H, 1);
  c.rect(W * 0.04, H * 0.74, W * 0.92, H * 0.22);
  c.fill(rgb(30, 26, 24));
  c.line(W * 0.30, H * 0.30, W * 0.50, H * 0.50, rgb(150, 130, 110), 1);
}

}  // namespace

void drawBody(Canvas& c, Art art, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  // The clothes set is the number right after "clother_": 1, 2 or 3.
  int set = 2;
  size_t at = s.base.find("clother_");
  if (at != std::string::npos) {
    std::string rest = s.base.substr(at + 8);
    if (rest.rfind("female_", 0) == 0) rest = rest.substr(7);
    set = std::atoi(rest.c_str());
  } else if (s.base.find("_arm_") != std::string::npos) {
    set = s.number;
  }
  switch (art) {
    case Art::HeadSide: headSide(c, W, H); break;
    case Art::FaceSide: faceSide(c, W, H, s.female); break;
    case Art::HairSide: hairSide(c, W, H, styleOf(s.number), s.female); break;
    case Art::FringeSide: fringeSide(c, W, H, styleOf(s.number)); break;
    case Art::HeadFront: headFront(c, W, H); break;
    case Art::FaceFront: faceFront(c, W, H, s.female); break;
    case Art::HairFront: hairFront(c, W, H, styleOf(s.number), s.female); break;
    case Art::FringeFront: fringeFront(c, W, H, styleOf(s.number)); break;
    case Art::Torso: torso(c, W, H, set, s.female); break;
    case Art::UpperSleeve: sleeve(c, W, H, false, set); break;
    case Art::LowerSleeve: sleeve(c, W, H, true, set); break;
    case Art::Thigh: leg(c, W, H, false); break;
    case Art::Shin: leg(c, W, H, true); break;
    case Art::Shoe: shoe(c, W, H); break;
    default: break;
  }
}

}  // namespace resgen
