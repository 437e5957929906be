// Zombies in their skins' colours: each of the sixteen skins is a person who turned, with their own skin tone,
// shirt and trousers (skin 16 is the strong one: bigger, bare-chested, darker). Every part of one skin shares the
// same palette, so a fallen arm still belongs to its body. The dog is a mangy, wounded hound.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

constexpr Ink kEdge = rgb(24, 22, 20);
constexpr Ink kBlood = rgb(130, 14, 14);
constexpr Ink kEyeGlow = rgb(250, 230, 90);

// The flesh, shirt and trousers inks are base colours; the drawing code lightens or darkens them
// per part.
struct Skin {
  Ink flesh, shirt, trousers;
  // Besides picking the clothes in torso, the value 4 also removes the hair in head and the
  // sleeves in drawZombie, so a new bare-chested skin needs only this number. The shirt ink is
  // read only when wear is not 4.
  int wear;  // 0 shirt, 1 shirt and tie, 2 vest over a shirt, 3 striped, 4 bare chest
};

// The row index is the skin number, so rows must keep their order. Row 0 is what skinOf returns
// for a number outside 1 to 16.
constexpr Skin kSkins[17] = {
    {rgb(140, 170, 120), rgb(120, 120, 130), rgb(70, 70, 80), 0},  // (unused)
    {rgb(140, 170, 120), rgb(190, 60, 50), rgb(60, 70, 110), 0},   // 1
    {rgb(150, 160, 140), rgb(70, 110, 160), rgb(50, 50, 60), 1},   // 2
    {rgb(170, 180, 150), rgb(220, 220, 210), rgb(40, 40, 46), 1},  // 3
    {rgb(120, 150, 110), rgb(90, 130, 70), rgb(100, 80, 60), 0},   // 4
    {rgb(160, 150, 130), rgb(200, 170, 60), rgb(60, 60, 70), 3},   // 5
    {rgb(130, 160, 150), rgb(60, 60, 70), rgb(70, 90, 130), 2},    // 6
    {rgb(150, 170, 110), rgb(170, 90, 140), rgb(50, 50, 60), 3},   // 7
    {rgb(110, 130, 100), rgb(230, 120, 40), rgb(50, 60, 90), 2},   // 8
    {rgb(160, 170, 160), rgb(40, 80, 140), rgb(40, 60, 100), 0},   // 9
    {rgb(140, 150, 100), rgb(130, 40, 40), rgb(90, 70, 50), 3},    // 10
    {rgb(120, 140, 130), rgb(210, 210, 200), rgb(60, 90, 60), 2},  // 11
    {rgb(150, 140, 120), rgb(70, 150, 140), rgb(60, 50, 50), 0},   // 12
    {rgb(130, 150, 100), rgb(100, 60, 110), rgb(40, 40, 40), 1},   // 13
    {rgb(170, 170, 150), rgb(160, 160, 60), rgb(80, 60, 40), 3},   // 14
    {rgb(140, 160, 140), rgb(40, 40, 46), rgb(40, 40, 46), 2},     // 15
    {rgb(120, 90, 80), rgb(0, 0, 0, 0), rgb(50, 44, 40), 4},       // 16: the strong zombie
};

// Keeps the index inside the table: 0, -3 and 17 all give row 0. The reference points into
// constant static data, so callers may hold on to it.
const Skin& skinOf(int n) { return kSkins[n >= 1 && n <= 16 ? n : 0]; }

// Finishes the path the caller has just built: a top-lit gradient, then the outline. The fill
// keeps the path so that the stroke can use it, and the stroke clears it. y0 and y1 only place the
// gradient, they do not crop the shape; beyond them the end colours carry on.
void part(Canvas& c, Ink fill, double y0, double y1, double line = 1.2) {
  c.fillLinear(0, y0, shade(fill, 1.15), 0, y1, shade(fill, 0.8), true);
  c.stroke(kEdge, line);
}

// The salts passed to noise in this file are all different: 1 and 2 in head, 3 to 7 in torso, 9 to
// 11 in limb. Reusing one with the same seed would tie two choices together.
void stain(Canvas& c, const std::string& seed, int salt, double x, double y, double r) {
  double a = noise(seed, salt) * 6.28;
  // Four points about a quarter turn apart, at unequal distances, make the splash irregular. With
  // a = 0 and r = 10 the first lies 10 to the right of the centre and the second about 6 below it.
  c.blob({{x + r * std::cos(a), y + r * std::sin(a)},
          {x + r * 0.5 * std::cos(a + 1.6), y + r * 0.6 * std::sin(a + 1.6)},
          {x + r * 0.9 * std::cos(a + 3.0), y + r * 0.8 * std::sin(a + 3.0)},
          {x + r * 0.4 * std::cos(a + 4.6), y + r * 0.5 * std::sin(a + 4.6)}});
  c.fill(withAlpha(kBlood, 0.85));
}

// Painted back to front: neck, skull, hair, wound, eye, mouth, ear. Positions are fractions of W
// and H and scale with the canvas, while most line widths here are fixed numbers and do not.
void head(Canvas& c, double W, double H, const Skin& s, const std::string& seed) {
  // Facing right, like the skeleton before the game turns it: a skull, a slack open jaw, sunken glowing eyes.
  c.roundRect(W * 0.36, H * 0.74, W * 0.30, H * 0.26, 3);  // neck
  // The neck's flesh is darkened before part adds its own gradient, which sets it behind the skull
  // painted over its upper end.
  part(c, shade(s.flesh, 0.85), H * 0.74, H);
  c.blob({{W * 0.10, H * 0.40},
          {W * 0.22, H * 0.10},
          {W * 0.52, H * 0.04},
          {W * 0.82, H * 0.14},
          {W * 0.94, H * 0.40},
          {W * 0.92, H * 0.58},
          {W * 0.82, H * 0.64},
          {W * 0.86, H * 0.86},
          {W * 0.58, H * 0.90},
          {W * 0.30, H * 0.78},
          {W * 0.12, H * 0.60}});
  // Lit from the right, the side the face looks to, and darker at the back of the head. The path
  // is kept for the outline.
  c.fillLinear(W, 0, shade(s.flesh, 1.1), 0, 0, shade(s.flesh, 0.75), true);
  c.stroke(kEdge, 1.4);
  // Patchy hair and a wound.
  if (s.wear != 4) {
    c.blob({{W * 0.14, H * 0.34},
            {W * 0.24, H * 0.10},
            {W * 0.50, H * 0.05},
            {W * 0.60, H * 0.14},
            {W * 0.40, H * 0.20},
            {W * 0.28, H * 0.40}});
    c.fill(rgb(50, 44, 36, 220));
  }
  stain(c, seed, 1, W * (0.3 + 0.2 * noise(seed, 2)), H * 0.3, W * 0.08);
  // Sunken eye with a yellow glint, a dark brow.
  c.ellipse(W * 0.72, H * 0.36, W * 0.10, H * 0.08);
  c.fill(rgb(40, 30, 26));
  // The glint sits 0.02 W right of the socket's centre, so the eye looks ahead.
  c.circle(W * 0.74, H * 0.36, W * 0.045);
  c.fill(kEyeGlow);
  c.line(W * 0.60, H * 0.25, W * 0.86, H * 0.29, kEdge, 2);
  // Open mouth with teeth.
  c.poly({{W * 0.66, H * 0.62}, {W * 0.90, H * 0.60}, {W * 0.84, H * 0.80}, {W * 0.64, H * 0.76}});
  c.fill(rgb(50, 10, 12));
  // Teeth start at 0.70, 0.76 and 0.82 W and are 0.04 W wide, so the last ends at 0.86 W, short of
  // the mouth's right corner at 0.90 W.
  for (int i = 0; i < 3; ++i) {
    double x = W * (0.70 + 0.06 * i);
    c.poly({{x, H * 0.61}, {x + W * 0.04, H * 0.61}, {x + W * 0.02, H * 0.67}});
    c.fill(rgb(230, 220, 180));
  }
  c.line(W * 0.78, H * 0.80, W * 0.76, H * 0.92, withAlpha(kBlood, 0.9), 2);  // drool
  c.ellipse(W * 0.40, H * 0.50, W * 0.06, H * 0.08);                          // ear
  part(c, shade(s.flesh, 0.85), H * 0.42, H * 0.58, 1);
}

// Lays down the body in one ink, adds what wear asks for, then the blood, and last the waistband,
// which has to cover the lower ends of the vest panels.
void torso(Canvas& c, double W, double H, const Skin& s, const std::string& seed) {
  bool brute = s.wear == 4;
  // The bare-chested skin's shirt ink is fully transparent, so using it here would leave the body
  // unpainted inside its outline.
  Ink cloth = brute ? s.flesh : s.shirt;
  c.blob({{W * 0.10, H * 0.08},
          {W * 0.50, H * 0.02},
          {W * 0.90, H * 0.08},
          {W * 0.96, H * 0.40},
          {W * 0.88, H * 0.78},
          {W * 0.86, H * 0.98},
          {W * 0.14, H * 0.98},
          {W * 0.12, H * 0.78},
          {W * 0.04, H * 0.40}});
  c.fillLinear(W, 0, shade(cloth, 1.1), 0, 0, shade(cloth, 0.72), true);
  c.stroke(kEdge, 1.5);
  if (brute) {
    // Muscles, a scar and ribs showing through a wound.
    c.line(W * 0.50, H * 0.16, W * 0.50, H * 0.60, shade(s.flesh, 0.7), 2);
    c.line(W * 0.20, H * 0.34, W * 0.80, H * 0.34, shade(s.flesh, 0.7), 2);
    for (int i = 0; i < 3; ++i)
      c.line(W * 0.30, H * (0.48 + 0.1 * i), W * 0.70, H * (0.48 + 0.1 * i), shade(s.flesh, 0.78), 1.5);
  } else {
    // Wear 0 matches no branch and stays a plain shirt, but still gets the tear below.
    if (s.wear == 1) {  // collar and tie
      c.poly({{W * 0.44, H * 0.06},
              {W * 0.56, H * 0.06},
              {W * 0.58, H * 0.56},
              {W * 0.50, H * 0.64},
              {W * 0.42, H * 0.56}});
      part(c, rgb(140, 30, 40), H * 0.06, H * 0.64, 1);
    } else if (s.wear == 2) {  // an open vest
      // The second panel mirrors this one about the centre line (0.08 and 0.92, 0.38 and 0.62), so
      // change both together. The strip left between them shows the shirt.
      c.poly({{W * 0.08, H * 0.14}, {W * 0.38, H * 0.06}, {W * 0.40, H * 0.92}, {W * 0.12, H * 0.94}});
      // The vest has no ink of its own: it borrows the trousers' colour, lightened. Both panels
      // use the full height for their gradient, so they match at the same level.
      part(c, shade(s.trousers, 1.2), 0, H, 1);
      c.poly({{W * 0.92, H * 0.14}, {W * 0.62, H * 0.06}, {W * 0.60, H * 0.92}, {W * 0.88, H * 0.94}});
      part(c, shade(s.trousers, 1.2), 0, H, 1);
    } else if (s.wear == 3) {  // stripes
      // Stripes begin at 0.16, 0.36, 0.56 and 0.76 H; the last ends at 0.82 H, above the waistband
      // at 0.88 H.
      for (int i = 0; i < 4; ++i) {
        c.rect(W * 0.1, H * (0.16 + 0.2 * i), W * 0.8, H * 0.06);
        c.fill(withAlpha(shade(cloth, 0.6), 0.8));
      }
    }
    // A tear showing the grey skin beneath.
    double tx = W * (0.25 + 0.4 * noise(seed, 3)), ty = H * (0.35 + 0.3 * noise(seed, 4));
    c.blob({{tx, ty - H * 0.08}, {tx + W * 0.14, ty}, {tx + W * 0.04, ty + H * 0.1}, {tx - W * 0.1, ty + H * 0.04}});
    // A plain fill would clear the path and leave the next stroke nothing to outline.
    c.fillKeep(s.flesh);
    c.stroke(kEdge, 1);
  }
  stain(c, seed, 5, W * (0.3 + 0.4 * noise(seed, 6)), H * (0.5 + 0.3 * noise(seed, 7)), W * 0.14);
  // Waistband of the trousers.
  c.rect(W * 0.13, H * 0.88, W * 0.74, H * 0.1);
  part(c, s.trousers, H * 0.88, H * 0.98, 1);
}

// Draws the whole limb in flesh first, then the same shape again in cloth through a clip with a
// ragged lower edge. A sleeve of 0 leaves the limb bare.
void limb(Canvas& c, double W, double H, Ink cloth, Ink flesh, double sleeve, const std::string& seed) {
  // Cloth from the top down to `sleeve` (share of the length), torn; flesh below.
  double r = W * 0.44;
  // The extra 1 at both ends leaves room for the outline. With W = 20 and H = 60 the radii are 8.8
  // and 7.48, and the shape runs from y = 1 to y = 59.
  c.taper(W / 2, r + 1, r, W / 2, H - r * 0.85 - 1, r * 0.85);
  c.fillLinear(0, 0, shade(flesh, 1.1), W, 0, shade(flesh, 0.78), true);
  c.stroke(kEdge, 1.2);
  if (sleeve > 0) {
    double y = H * sleeve;
    // For H = 60 and a sleeve of 0.3 the hem zigzags through 18, 14.4, 20.4, 15 and 18. Even at
    // 1.0 the notches bite into the end, so a little flesh can show.
    c.poly(
        {{0, 0}, {W, 0}, {W, y}, {W * 0.7, y - H * 0.06}, {W * 0.45, y + H * 0.04}, {W * 0.2, y - H * 0.05}, {0, y}});
    c.clip();
    // These numbers must equal those of the flesh shape above, or the cloth would not sit on the
    // limb. The clip also cuts this outline, so the torn hem gets no dark line.
    c.taper(W / 2, r + 1, r, W / 2, H - r * 0.85 - 1, r * 0.85);
    c.fillLinear(0, 0, shade(cloth, 1.1), W, 0, shade(cloth, 0.75), true);
    c.stroke(kEdge, 1.2);
    // The clip has to end before the stain, which may fall on the flesh below the hem.
    c.unclip();
  }
  // The seed carries a suffix for the limb, so the upper arm, forearm, thigh and shin draw their
  // own values for this choice.
  if (noise(seed, 9) < 0.5) stain(c, seed, 10, W * 0.5, H * (0.3 + 0.5 * noise(seed, 11)), W * 0.25);
}

void hand(Canvas& c, double W, double H, const Skin& s) {
  // Fingers curled into claws, hanging down from the wrist.
  c.roundRect(W * 0.14, H * 0.02, W * 0.72, H * 0.56, W * 0.2);
  part(c, s.flesh, 0, H * 0.6);
  // The fingers start at 0.5 H, above the palm's lower edge at 0.58 H, so they overlap it and no
  // gap opens at the knuckles.
  for (int i = 0; i < 3; ++i) {
    double x = W * (0.24 + 0.26 * i);
    c.capsule(x, H * 0.5, x + W * 0.04, H * 0.88, W * 0.1);
    part(c, s.flesh, H * 0.5, H, 1);
  }
  c.capsule(W * 0.86, H * 0.2, W * 0.96, H * 0.5, W * 0.1);
  part(c, s.flesh, H * 0.2, H * 0.5, 1);
}

// Takes no skin: shoe, sole and toe have fixed inks and look the same for each zombie.
void zombieFoot(Canvas& c, double W, double H) {
  // A worn-out shoe, toe to the right.
  c.blob({{W * 0.04, H * 0.2},
          {W * 0.5, H * 0.1},
          {W * 0.86, H * 0.3},
          {W * 0.98, H * 0.7},
          {W * 0.9, H * 0.95},
          {W * 0.04, H * 0.95}});
  part(c, rgb(80, 66, 52), 0, H, 1);
  c.rect(W * 0.04, H * 0.76, W * 0.9, H * 0.2);
  c.fill(rgb(40, 34, 30));
  c.circle(W * 0.8, H * 0.5, H * 0.18);  // a toe through a hole
  c.fill(rgb(140, 160, 120));
}

// ---- The dog, facing right ----

constexpr Ink kFur = rgb(96, 80, 68);
constexpr Ink kRaw = rgb(170, 70, 70);

// The dog parts take neither a skin nor a seed, so the subject's number changes nothing in them
// but the canvas size does.
void dogBody(Canvas& c, double W, double H) {
  c.blob({{W * 0.04, H * 0.36},
          {W * 0.20, H * 0.14},
          {W * 0.60, H * 0.18},
          {W * 0.90, H * 0.08},
          {W * 0.98, H * 0.40},
          {W * 0.86, H * 0.80},
          {W * 0.56, H * 0.70},
          {W * 0.24, H * 0.84},
          {W * 0.06, H * 0.70}});
  part(c, kFur, 0, H, 1.5);
  // Ribs through a raw wound, patches of lost fur.
  c.ellipse(W * 0.52, H * 0.46, W * 0.14, H * 0.18);
  c.fill(kRaw);
  // Ribs stand 0.06 W apart and slant 0.02 W to the right on their way down.
  for (int i = 0; i < 4; ++i)
    c.line(W * (0.42 + 0.06 * i), H * 0.32, W * (0.44 + 0.06 * i), H * 0.60, rgb(230, 220, 200), 1.6);
  c.ellipse(W * 0.24, H * 0.40, W * 0.06, H * 0.1);
  c.fill(rgb(130, 110, 96));
  // Bristles along the back lean to the left, away from the head.
  for (int i = 0; i < 6; ++i) c.line(W * (0.16 + 0.12 * i), H * 0.16, W * (0.14 + 0.12 * i), H * 0.06, kEdge, 1.2);
}

void dogHead(Canvas& c, double W, double H) {
  c.blob({{W * 0.04, H * 0.30},
          {W * 0.30, H * 0.06},
          {W * 0.60, H * 0.20},
          {W * 0.98, H * 0.36},
          {W * 0.96, H * 0.66},
          {W * 0.50, H * 0.80},
          {W * 0.10, H * 0.84}});
  part(c, kFur, 0, H, 1.4);
  c.poly({{W * 0.16, H * 0.20}, {W * 0.24, H * 0.0}, {W * 0.36, H * 0.16}});  // ear
  part(c, shade(kFur, 0.8), 0, H * 0.2, 1);
  c.circle(W * 0.52, H * 0.36, H * 0.08);
  c.fill(kEyeGlow);
  c.circle(W * 0.96, H * 0.42, H * 0.08);
  c.fill(kEdge);
  // These upper teeth point down; those in dogJaw point up to meet them, as the jaw is a separate
  // picture.
  for (int i = 0; i < 4; ++i) {
    double x = W * (0.56 + 0.1 * i);
    c.poly({{x, H * 0.66}, {x + W * 0.05, H * 0.66}, {x + W * 0.025, H * 0.86}});
    c.fill(rgb(240, 230, 200));
  }
}

void dogJaw(Canvas& c, double W, double H) {
  c.blob({{W * 0.02, H * 0.2}, {W * 0.96, H * 0.1}, {W * 0.90, H * 0.8}, {W * 0.10, H * 0.9}});
  part(c, shade(kFur, 0.9), 0, H, 1);
  for (int i = 0; i < 4; ++i) {
    double x = W * (0.4 + 0.14 * i);
    c.poly({{x, H * 0.3}, {x + W * 0.07, H * 0.3}, {x + W * 0.035, H * 0.0}});
    c.fill(rgb(240, 230, 200));
  }
  c.line(W * 0.3, H * 0.5, W * 0.9, H * 0.44, kRaw, 1.5);
}

// The upper and lower leg share one tapering shape; lower only adds the darker paw, painted over
// the narrow end.
void dogLeg(Canvas& c, double W, double H, bool lower) {
  c.taper(W / 2, W * 0.46 + 1, W * 0.46, W / 2, H - W * 0.34 - 1, W * 0.34);
  part(c, kFur, 0, H, 1.2);
  if (lower) {
    c.ellipse(W * 0.6, H - W * 0.3, W * 0.5, W * 0.3);
    part(c, shade(kFur, 0.7), H - W * 0.6, H, 1);
  }
}

// The tail lies sideways, so its radii come from H instead of W. The thick end is on the right,
// where the body is.
void dogTail(Canvas& c, double W, double H) {
  c.taper(W * 0.96, H / 2, H * 0.45, W * 0.06, H * 0.3, H * 0.2);
  part(c, kFur, 0, H, 1);
}

}  // namespace

// Entry point: the subject gives the canvas size and the skin number, and art picks one part to
// paint.
void drawZombie(Canvas& c, Art art, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  const Skin& skin = skinOf(s.number);
  // The number is part of the seed, so an out-of-range number borrows the colours of row 0 but
  // keeps a seed of its own.
  std::string seed = "zombie" + std::to_string(s.number);
  Ink cloth = skin.wear == 4 ? skin.flesh : skin.shirt;
  switch (art) {
    case Art::ZombieHead: head(c, W, H, skin, seed); break;
    case Art::ZombieTorso: torso(c, W, H, skin, seed); break;
    // The sleeve reaches 0.86 of the upper arm and 0.3 of the forearm. Bare-chested skins pass 0,
    // which skips the cloth step in limb.
    case Art::ZombieUpperArm: limb(c, W, H, cloth, skin.flesh, skin.wear == 4 ? 0 : 0.86, seed + "ua"); break;
    case Art::ZombieForearm: limb(c, W, H, cloth, skin.flesh, skin.wear == 4 ? 0 : 0.3, seed + "fa"); break;
    case Art::ZombieThigh: limb(c, W, H, skin.trousers, skin.flesh, 1.0, seed + "th"); break;
    case Art::ZombieShin: limb(c, W, H, skin.trousers, skin.flesh, 0.72, seed + "sh"); break;
    case Art::ZombieHand: hand(c, W, H, skinOf(3)); break;
    case Art::ZombieFoot: zombieFoot(c, W, H); break;
    case Art::DogHead: dogHead(c, W, H); break;
    case Art::DogJaw: dogJaw(c, W, H); break;
    case Art::DogBody: dogBody(c, W, H); break;
    case Art::DogTail: dogTail(c, W, H); break;
    case Art::DogUpperLeg: dogLeg(c, W, H, false); break;
    case Art::DogLowerLeg: dogLeg(c, W, H, true); break;
    // A value that is not a zombie or dog part leaves the canvas untouched.
    default: break;
  }
}

}  // namespace resgen
