// Guns and melee weapons as their silhouettes, muzzle or head to the right. A gun in the hand hangs from its
// grip, which the skeleton puts 24 units behind the picture's centre, so each model places its grip there; the
// shop and bag pictures draw the same models fitted into their boxes.

#include <cmath>
#include <cstring>

#include "Art.h"
#include "ArtKit.h"
#include "ArtModels.h"

namespace resgen {

namespace {

using namespace kit;

// Draws guns, melee weapons, magazines and the handguard as layered shapes. A gun's number is
// looked up in one table of proportions and colours, and gun turns that row into shapes, so most
// models need no code of their own. The melee weapons are cases of a switch instead. Both fit a
// fixed length-to-height ratio into the box they are given and place their parts by fractions of
// it, which lets the same code serve a picture in the hand and a small tile. drawWeapon handles
// whole pictures, while drawGunModel and drawMeleeModel draw into any box on a canvas.
constexpr Ink kMetal = rgb(74, 76, 82);
constexpr Ink kPolymer = rgb(44, 44, 48);
constexpr Ink kWood = rgb(140, 86, 46);
constexpr Ink kSteel = rgb(170, 174, 182);
constexpr Ink kEdge = rgb(14, 14, 16);

// Besides the stock's shape, this sets where the receiver begins. WoodStock also turns the
// handguard wooden, and the pistol grip too for models other than Ak47.
enum Stock { NoStock, RifleStock, WireStock, WoodStock };
// GripMag and NoMag both draw nothing: the first stands for a magazine inside the grip. TubeMag
// does more than add a tube, as it also switches the gun to the shotgun proportions.
enum Mag { NoMag, BoxMag, CurvedMag, DrumMag, BeltBox, TubeMag, GripMag };

// One row of the table, with what gun needs to draw a model. Lengths are fractions, so a row holds
// for a box of any size.
struct GunSpec {
  GunModel model;
  double aspect;  // length over height, as the picture in the hand
  double grip;    // the pistol grip's place along the length
  Stock stock;
  Mag mag;
  bool pistol;  // a slide over a frame instead of receiver and barrel
  // Read only inside the pistol branch, so it has no effect unless pistol is set as well.
  bool revolver;
  // furniture colours the pistol's grip, a RifleStock, the pump's forend, most handguards and the
  // Flamer's tank. A WoodStock ignores it and takes kWood.
  Ink body, furniture;
};

// Rows are found by their model, so their order matters only for the fallback in specOf, which
// takes the row at index 3. The grip follows from the picture's length: at 130 units, 24 behind
// the centre is 65 - 24 = 41, and 41 / 130 is about 0.31. A row with another length needs another
// fraction.
constexpr GunSpec kGuns[] = {
    {GunModel::Revolver, 76.0 / 30, 0.18, NoStock, NoMag, true, true, kSteel, kWood},
    {GunModel::Glock, 70.0 / 30, 0.16, NoStock, GripMag, true, false, kPolymer, kPolymer},
    {GunModel::Magnum, 76.0 / 30, 0.18, NoStock, NoMag, true, true, rgb(120, 124, 132), kPolymer},
    {GunModel::Deagle, 70.0 / 30, 0.16, NoStock, GripMag, true, false, rgb(150, 152, 158), kPolymer},
    {GunModel::Mac10, 80.0 / 34, 0.22, WireStock, GripMag, false, false, kPolymer, kPolymer},
    {GunModel::DoubleBarrel, 130.0 / 28, 0.30, WoodStock, NoMag, false, false, kMetal, kWood},
    {GunModel::Mp5, 110.0 / 34, 0.28, RifleStock, CurvedMag, false, false, kMetal, kPolymer},
    {GunModel::Ithaca, 130.0 / 28, 0.31, WoodStock, TubeMag, false, false, kMetal, kWood},
    {GunModel::Vector, 104.0 / 36, 0.27, WireStock, BoxMag, false, false, rgb(56, 58, 64), kPolymer},
    {GunModel::Mossberg, 130.0 / 28, 0.31, RifleStock, TubeMag, false, false, kPolymer, kPolymer},
    {GunModel::Hk416, 130.0 / 34, 0.31, RifleStock, BoxMag, false, false, rgb(110, 100, 78), kPolymer},
    {GunModel::Scar, 130.0 / 34, 0.31, RifleStock, BoxMag, false, false, rgb(170, 150, 110), kPolymer},
    {GunModel::Aa12, 124.0 / 38, 0.31, RifleStock, DrumMag, false, false, kPolymer, kPolymer},
    {GunModel::Ak47, 130.0 / 34, 0.31, WoodStock, CurvedMag, false, false, kMetal, kWood},
    {GunModel::M249, 140.0 / 40, 0.33, RifleStock, BeltBox, false, false, kMetal, kPolymer},
    {GunModel::Ak47u, 110.0 / 34, 0.28, WireStock, CurvedMag, false, false, kMetal, kWood},
    {GunModel::Flamer, 130.0 / 40, 0.31, NoStock, NoMag, false, false, rgb(90, 92, 88), rgb(200, 40, 30)},
};

// A linear search that can't fail: a number without a row gives the row at index 3. The reference
// points into the constant table, so it stays valid.
const GunSpec& specOf(int model) {
  for (const auto& g : kGuns)
    if (int(g.model) == model) return g;
  return kGuns[3];
}

// A part: fill, dark edge, a light line along its top so that it reads on dark tiles too.
void part(Canvas& c, Ink fill, double y0, double y1, double line) {
  c.fillLinear(0, y0, shade(fill, 1.12), 0, y1, shade(fill, 0.9), true);
  c.stroke(kEdge, line);
}

void gun(Canvas& c, const GunSpec& g, double bx, double by, double bw, double bh) {
  // Fit the model's own proportions into the box.
  double gw = bw, gh = bw / g.aspect;
  // If the full width would make the gun too tall, the height sets the size instead. A ratio of
  // 130 / 34 in a box of 100 by 20 would need 26.2 of height, so it becomes 76.5 by 20 and is
  // centred with 11.8 free on each side.
  if (gh > bh) gh = bh, gw = bh * g.aspect;
  double ox = bx + (bw - gw) / 2, oy = by + (bh - gh) / 2;
  // X and Y turn fractions of the gun into canvas units. Widths, heights and radii have no offset,
  // so they are multiplied by gw or gh directly.
  auto X = [&](double u) { return ox + u * gw; };
  auto Y = [&](double v) { return oy + v * gh; };
  // The outline grows with the gun but never gets thinner than 1 unit: a height of 34 gives 1.53,
  // while 20 would give 0.9 and is raised to 1.
  double line = std::max(1.0, gh * 0.045);
  double gx = g.grip;

  if (g.pistol) {
    double slideTop = 0.08, slideBottom = 0.42, end = g.revolver ? 0.98 : 0.96;
    // Grip, slanted back, with its magazine base.
    c.poly({{X(gx - 0.10), Y(0.40)}, {X(gx + 0.10), Y(0.40)}, {X(gx + 0.02), Y(0.98)}, {X(gx - 0.18), Y(0.96)}});
    part(c, g.furniture, Y(0.4), Y(1), line);
    // Trigger guard.
    c.ellipse(X(gx + 0.20), Y(0.50), gw * 0.09, gh * 0.14);
    c.stroke(shade(g.body, 0.7), line * 1.4);
    if (g.revolver) {
      // The barrel's width is worked out from its end, so it runs from gx + 0.08 to 0.98 whatever
      // the grip's place. The frame and then the cylinder are painted over its back part.
      c.rect(X(gx + 0.08), Y(0.20), gw * (end - gx - 0.08), gh * 0.16);  // barrel
      part(c, g.body, Y(0.2), Y(0.36), line);
      c.roundRect(X(gx - 0.12), Y(0.12), gw * 0.34, gh * 0.34, gh * 0.08);  // frame
      part(c, g.body, Y(0.12), Y(0.46), line);
      c.roundRect(X(gx + 0.02), Y(0.16), gw * 0.2, gh * 0.3, gh * 0.1);  // cylinder
      part(c, shade(g.body, 0.85), Y(0.16), Y(0.46), line);
      c.rect(X(end - 0.06), Y(0.12), gw * 0.04, gh * 0.08);  // front sight
      c.fill(shade(g.body, 0.6));
    } else {
      // The frame runs from 0.36 to 0.50 of the height and the slide, painted next, down to 0.42,
      // so a strip of 0.08 shows below it. With the grip at 0.16 the frame covers 0.04 to 0.90 of
      // the length and the slide 0.02 to 0.96.
      c.rect(X(gx - 0.12), Y(slideBottom - 0.06), gw * (end - gx + 0.06), gh * 0.14);  // frame
      part(c, shade(g.body, 0.75), Y(0.36), Y(0.5), line);
      c.roundRect(X(gx - 0.14), Y(slideTop), gw * (end - gx + 0.14), gh * (slideBottom - slideTop), gh * 0.05);
      part(c, g.body, Y(slideTop), Y(slideBottom), line);
      for (int i = 0; i < 4; ++i)
        c.line(X(gx - 0.08 + i * 0.03), Y(slideTop + 0.06), X(gx - 0.08 + i * 0.03), Y(slideBottom - 0.06),
               shade(g.body, 0.6), std::max(1.0, line * 0.6));
      c.rect(X(end - 0.03), Y(slideTop + 0.1), gw * 0.03, gh * 0.12);  // muzzle
      c.fill(kEdge);
    }
    return;
  }

  // This model shares none of the receiver, barrel and magazine steps below, so it is drawn whole
  // here and returns. The nozzle goes first because the body covers its back end, from 0.45 to
  // 0.51.
  if (g.model == GunModel::Flamer) {
    // Nozzle, body, fuel tank underneath, a pilot flame at the tip.
    c.rect(X(0.45), Y(0.28), gw * 0.50, gh * 0.16);
    part(c, kSteel, Y(0.28), Y(0.44), line);
    c.roundRect(X(0.05), Y(0.18), gw * 0.46, gh * 0.34, gh * 0.1);
    part(c, g.body, Y(0.18), Y(0.52), line);
    c.poly({{X(gx - 0.04), Y(0.5)}, {X(gx + 0.05), Y(0.5)}, {X(gx), Y(0.96)}, {X(gx - 0.09), Y(0.94)}});
    part(c, kPolymer, Y(0.5), Y(1), line);
    c.roundRect(X(gx + 0.1), Y(0.5), gw * 0.42, gh * 0.36, gh * 0.16);
    part(c, g.furniture, Y(0.5), Y(0.86), line);
    c.circle(X(0.97), Y(0.36), gh * 0.1);
    c.fill(rgb(255, 170, 40, 230));
    return;
  }

  // The double-barrelled model has no magazine in the table, so the tube alone wouldn't mark it as
  // a shotgun and it is named here.
  bool shotgun = g.mag == TubeMag || g.model == GunModel::DoubleBarrel;
  double top = shotgun ? 0.16 : 0.14, bottom = shotgun ? 0.5 : 0.52;
  // stockEnd is where the stock meets the receiver. Stock and barrel reach 0.02 past the
  // receiver's two ends, and the receiver is painted over both later, so no gap shows at the
  // joints.
  double stockEnd = g.stock == NoStock ? gx - 0.12 : g.stock == WireStock ? 0.12 : 0.24;
  if (g.model == GunModel::Mac10) stockEnd = 0.08;
  double recvEnd = shotgun ? 0.52 : g.model == GunModel::Mac10 ? 0.86 : g.model == GunModel::Vector ? 0.80 : 0.62;
  double muzzle = 0.99;

  // Stock.
  if (g.stock == RifleStock || g.stock == WoodStock) {
    c.poly(
        {{X(0.01), Y(top + 0.04)}, {X(stockEnd + 0.02), Y(top)}, {X(stockEnd + 0.02), Y(bottom)}, {X(0.01), Y(0.86)}});
    part(c, g.stock == WoodStock ? kWood : g.furniture, Y(top), Y(0.9), line);
  } else if (g.stock == WireStock) {
    c.poly({{X(0.0), Y(top + 0.06)},
            {X(stockEnd + 0.02), Y(top + 0.06)},
            {X(stockEnd + 0.02), Y(top + 0.18)},
            {X(0.04), Y(top + 0.18)},
            {X(0.04), Y(0.7)},
            {X(0.0), Y(0.7)}});
    part(c, kPolymer, Y(top), Y(0.7), line * 0.8);
  }
  // Barrel (two for the double), then the receiver over its back end.
  double barrelTop = top + 0.06, barrelH = shotgun ? 0.14 : 0.1;
  // The width is measured back from the muzzle. With recvEnd at 0.62 the barrel runs from 0.60 to
  // 0.99.
  c.rect(X(recvEnd - 0.02), Y(barrelTop), gw * (muzzle - recvEnd + 0.02), gh * barrelH);
  part(c, shade(g.body, 0.9), Y(barrelTop), Y(barrelTop + barrelH), line);
  if (g.model == GunModel::DoubleBarrel) {
    // The second barrel lies directly under the first: they take 0.22 to 0.36 and 0.36 to 0.50 of
    // the height, which ends level with the receiver's bottom.
    c.rect(X(recvEnd - 0.02), Y(barrelTop + barrelH), gw * (muzzle - recvEnd + 0.02), gh * barrelH);
    part(c, shade(g.body, 0.8), Y(barrelTop + barrelH), Y(barrelTop + 2 * barrelH), line);
  }
  // Magazine or tube under the barrel.
  double magX = gx + 0.13;
  // The box, curved and belt magazines start 0.02 above the receiver's bottom edge. They have to
  // be drawn before the receiver, which hides their upper ends.
  switch (g.mag) {
    case BoxMag:
      c.poly({{X(magX), Y(bottom - 0.02)},
              {X(magX + 0.09), Y(bottom - 0.02)},
              {X(magX + 0.11), Y(0.96)},
              {X(magX + 0.02), Y(0.98)}});
      part(c, kPolymer, Y(bottom), Y(1), line);
      break;
    case CurvedMag: {
      cairo_t* cr = c.cr();
      cairo_new_path(cr);
      cairo_move_to(cr, X(magX), Y(bottom - 0.02));
      cairo_line_to(cr, X(magX + 0.09), Y(bottom - 0.02));
      // The front edge bends forward to 0.22 past magX, and the second curve brings the back edge
      // home from 0.13. The path is built on the canvas's own cairo context, so part can finish it
      // like any other.
      cairo_curve_to(cr, X(magX + 0.11), Y(0.7), X(magX + 0.18), Y(0.85), X(magX + 0.22), Y(0.96));
      cairo_line_to(cr, X(magX + 0.13), Y(1.0));
      cairo_curve_to(cr, X(magX + 0.08), Y(0.88), X(magX + 0.02), Y(0.72), X(magX), Y(bottom - 0.02));
      cairo_close_path(cr);
      part(c, g.model == GunModel::Mp5 ? kPolymer : shade(kWood, 0.7), Y(bottom), Y(1), line);
      break;
    }
    case DrumMag:
      c.circle(X(magX + 0.08), Y(0.72), gh * 0.26);
      part(c, kPolymer, Y(0.46), Y(0.98), line);
      break;
    case BeltBox:
      c.roundRect(X(magX - 0.02), Y(bottom - 0.02), gw * 0.16, gh * 0.44, gh * 0.04);
      part(c, rgb(80, 90, 60), Y(bottom), Y(0.96), line);
      break;
    case TubeMag:
      // The tube starts where the barrel's height ends and reaches 0.86 of the length. The forend
      // is painted after it, from 0.58 to 0.78, and so wraps around it.
      c.rect(X(recvEnd), Y(barrelTop + barrelH), gw * (0.86 - recvEnd), gh * 0.1);
      part(c, shade(g.body, 0.85), Y(barrelTop + barrelH), Y(barrelTop + barrelH + 0.1), line);
      // The pump's forend.
      c.roundRect(X(0.58), Y(barrelTop + barrelH - 0.02), gw * 0.2, gh * 0.2, gh * 0.05);
      part(c, g.furniture, Y(barrelTop + barrelH), Y(barrelTop + barrelH + 0.2), line);
      break;
    case GripMag:
    case NoMag: break;
  }
  // Receiver.
  double recvStart = g.stock == NoStock ? gx - 0.12 : stockEnd;
  c.roundRect(X(recvStart), Y(top), gw * (recvEnd - recvStart), gh * (bottom - top), gh * 0.05);
  part(c, g.body, Y(top), Y(bottom), line);
  // Handguard over the front of the rifles.
  if (!shotgun && g.model != GunModel::Mac10 && g.model != GunModel::Vector) {
    double hgEnd = g.model == GunModel::Ak47u ? 0.8 : 0.84;
    c.roundRect(X(recvEnd - 0.01), Y(top + 0.03), gw * (hgEnd - recvEnd), gh * 0.26, gh * 0.05);
    // Ak47u has a wire stock, so the stock doesn't mark it as a gun with wooden parts and it is
    // named here.
    part(c, g.stock == WoodStock || g.model == GunModel::Ak47u ? kWood : g.furniture, Y(top), Y(top + 0.3), line);
  }
  if (g.model == GunModel::Vector) {  // the Vector's slanted front
    c.poly({{X(recvEnd - 0.02), Y(top)}, {X(recvEnd + 0.06), Y(bottom)}, {X(recvEnd - 0.02), Y(bottom)}});
    part(c, g.body, Y(top), Y(bottom), line);
  }
  // Pistol grip and trigger guard.
  c.poly({{X(gx - 0.04), Y(bottom - 0.02)},
          {X(gx + 0.05), Y(bottom - 0.02)},
          {X(gx + 0.01), Y(0.97)},
          {X(gx - 0.08), Y(0.94)}});
  // The grip is painted after the receiver and overlaps it by 0.02. It is wooden on the guns with
  // a WoodStock, but Ak47 keeps a dark grip beside its wooden stock.
  part(c, g.stock == WoodStock && g.model != GunModel::Ak47 ? kWood : kPolymer, Y(bottom), Y(1), line);
  c.ellipse(X(gx + 0.075), Y(bottom + 0.08), gw * 0.035, gh * 0.1);
  c.stroke(kEdge, line);
  // Sights, rail or carrying handle.
  if (g.model == GunModel::M249) {
    // The handle is only stroked, so it stays open in the middle.
    c.roundRect(X(recvStart + 0.1), Y(top - 0.12), gw * 0.16, gh * 0.1, gh * 0.03);
    c.stroke(kEdge, line * 1.4);
    c.line(X(0.8), Y(barrelTop + barrelH), X(0.92), Y(0.8), kEdge, line * 1.2);  // bipod, folded down
  } else {
    c.rect(X(recvStart + 0.04), Y(top - 0.06), gw * 0.05, gh * 0.07);
    c.fill(kEdge);
    c.rect(X(muzzle - 0.05), Y(top - 0.04), gw * 0.025, gh * 0.06);
    c.fill(kEdge);
  }
  c.rect(X(muzzle - 0.015), Y(barrelTop - 0.01), gw * 0.015, gh * (barrelH + 0.02));
  c.fill(kEdge);
}

// Fits the box as gun does, with a ratio of 5 unless the caller gives a stouter one. The numbers 1
// to 7 have cases, and 8 or any other number draws the sledgehammer.
void melee(Canvas& c, int n, double bx, double by, double bw, double bh, double aspect = 5.0) {
  double gw = bw, gh = bw / aspect;
  if (gh > bh) gh = bh, gw = bh * aspect;
  double ox = bx + (bw - gw) / 2, oy = by + (bh - gh) / 2;
  auto X = [&](double u) { return ox + u * gw; };
  auto Y = [&](double v) { return oy + v * gh; };
  double line = std::max(1.0, gh * 0.06), cy = Y(0.5);
  switch (n) {
    case 1:    // baseball bat
    case 6: {  // the same with nails through its end
      if (n == 6)
        for (int i = 0; i < 5; ++i) {
          double x = X(0.62 + 0.075 * i);
          c.line(x, Y(0.02), x + gh * 0.1, Y(0.98), rgb(200, 204, 210), std::max(1.0, gh * 0.08));
        }
      c.taper(X(0.04), cy, gh * 0.14, X(0.94), cy, gh * 0.36);
      part(c, n == 6 ? rgb(120, 80, 46) : rgb(200, 150, 90), Y(0.1), Y(0.9), line);
      c.circle(X(0.03), cy, gh * 0.2);
      part(c, rgb(120, 80, 46), Y(0.3), Y(0.7), line);
      c.rect(X(0.06), cy - gh * 0.15, gw * 0.22, gh * 0.3);
      c.fill(rgb(30, 30, 34, 200));  // grip tape
      break;
    }
    case 2:  // riot baton with its side handle
      c.capsule(X(0.04), cy, X(0.96), cy, gh * 0.16);
      part(c, kPolymer, Y(0.3), Y(0.7), line);
      c.capsule(X(0.3), cy, X(0.3), Y(0.98), gh * 0.1);
      part(c, kPolymer, Y(0.5), Y(1), line);
      break;
    case 3:  // kitchen knife
      c.roundRect(X(0.14), Y(0.32), gw * 0.26, gh * 0.36, gh * 0.12);
      part(c, rgb(40, 30, 26), Y(0.32), Y(0.68), line);
      c.poly({{X(0.40), Y(0.26)}, {X(0.74), Y(0.30)}, {X(0.86), Y(0.52)}, {X(0.40), Y(0.70)}});
      part(c, kSteel, Y(0.26), Y(0.7), line);
      break;
    case 4:  // flat bat
      c.rect(X(0.04), cy - gh * 0.1, gw * 0.3, gh * 0.2);
      part(c, rgb(60, 60, 64), Y(0.4), Y(0.6), line);
      c.roundRect(X(0.32), Y(0.12), gw * 0.64, gh * 0.76, gh * 0.2);
      part(c, rgb(220, 190, 130), Y(0.12), Y(0.88), line);
      break;
    case 5:  // machete
      c.roundRect(X(0.04), Y(0.32), gw * 0.26, gh * 0.36, gh * 0.12);
      part(c, rgb(50, 36, 28), Y(0.32), Y(0.68), line);
      c.poly({{X(0.30), Y(0.22)}, {X(0.86), Y(0.16)}, {X(0.98), Y(0.40)}, {X(0.92), Y(0.70)}, {X(0.30), Y(0.78)}});
      part(c, rgb(186, 190, 196), Y(0.16), Y(0.78), line);
      break;
    case 7: {  // crowbar with its hooked end
      c.capsule(X(0.04), cy, X(0.90), cy, gh * 0.15);
      part(c, rgb(200, 40, 40), Y(0.35), Y(0.65), line);
      cairo_t* cr = c.cr();
      cairo_new_path(cr);
      // With y pointing down, the arc starts straight below its centre, at 0.3 + 0.2 = 0.5 of the
      // height, where the shaft ends, and then turns by way of the left and the top to the right.
      cairo_arc(cr, X(0.9), Y(0.3), gh * 0.2, M_PI / 2, 2 * M_PI);
      c.stroke(kEdge, gh * 0.3);
      // The arc is set and stroked twice. The wide dark stroke lies under a narrower red one,
      // which leaves 0.05 of the height as an edge on either side.
      cairo_new_path(cr);
      cairo_arc(cr, X(0.9), Y(0.3), gh * 0.2, M_PI / 2, 2 * M_PI);
      c.stroke(rgb(200, 40, 40), gh * 0.2);
      break;
    }
    default:  // sledgehammer
      c.capsule(X(0.04), cy, X(0.84), cy, gh * 0.12);
      part(c, rgb(180, 130, 70), Y(0.38), Y(0.62), line);
      c.roundRect(X(0.78), Y(0.0), gw * 0.2, gh * 1.0, gh * 0.1);
      part(c, kMetal, Y(0), Y(1), line);
      break;
  }
}

// The shape comes from the base name, not from a number. A name with "ak47" in it, so "ak47u" too,
// gives the curved brown body. For the others, "wide" only means rounder corners.
void magazine(Canvas& c, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  bool curved = s.base.find("ak47") != std::string::npos;
  bool wide = s.base.find("m249") != std::string::npos || s.base.find("aa12") != std::string::npos;
  // A round showing at the top, the body below.
  c.roundRect(W * 0.25, 0.5, W * 0.5, H * 0.16, W * 0.2);
  c.fill(rgb(214, 168, 62));
  if (curved) {
    c.blob({{W * 0.1, H * 0.1}, {W * 0.86, H * 0.1}, {W * 0.98, H * 0.95}, {W * 0.4, H * 0.98}});
  } else {
    c.roundRect(W * 0.08, H * 0.1, W * 0.84, H * 0.88, wide ? W * 0.2 : W * 0.1);
  }
  part(c, curved ? rgb(110, 70, 40) : kPolymer, 0, H, 1);
  c.rect(W * 0.06, H * 0.86, W * 0.88, H * 0.12);
  c.fill(kEdge);
}

}  // namespace

// The box may have any proportions, as gun centres the model in it. An unknown number still draws
// something, because specOf has a fallback.
void drawGunModel(Canvas& c, int model, double x, double y, double w, double h) { gun(c, specOf(model), x, y, w, h); }

// A box much less long than a melee weapon (a shop's square tile) holds it across its diagonal, head up, and
// stouter, so that a small picture still shows its shape.
void meleeFitted(Canvas& c, int n, double x, double y, double w, double h) {
  // A box at least 2.5 times as long as it is high takes the weapon lying flat: 100 by 40 just
  // passes, 100 by 41 is turned.
  if (w >= 2.5 * h) return melee(c, n, x, y, w, h);
  constexpr double kStout = 2.6;
  // For a tile of 60 by 60 the angle is 45 degrees, the length 84.9 * 0.8 = 67.9 and the thickness
  // 67.9 / 2.6 = 26.1.
  double a = std::atan2(h, w), length = std::hypot(w, h) * 0.8;
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  // With y pointing down, a negative angle lifts the right end, so the head points to the upper
  // right. The drawing is centred on the origin, which was moved to the box's middle, and the save
  // and restore around it keep the turn from reaching later shapes.
  cairo_rotate(cr, -a);
  melee(c, n, -length / 2, -length / kStout / 2, length, length / kStout, kStout);
  cairo_restore(cr);
}

void drawMeleeModel(Canvas& c, int number, double x, double y, double w, double h) {
  meleeFitted(c, number, x, y, w, h);
}

// Draws one picture for a subject. Guns and melee weapons are inset by 1 unit so that the outline
// isn't cut at the border, and other art kinds draw nothing.
void drawWeapon(Canvas& c, Art art, const Subject& s) {
  double W = s.e.width, H = s.e.height;
  switch (art) {
    case Art::Gun: {
      // A param other than zero names the model; zero means that the subject's own number does.
      int model = s.param ? s.param : s.number;
      gun(c, specOf(model), 1, 1, W - 2, H - 2);
      break;
    }
    case Art::Melee: meleeFitted(c, std::clamp(s.number, 1, 8), 1, 1, W - 2, H - 2); break;
    case Art::Magazine: magazine(c, s); break;
    case Art::Handguard:
      c.roundRect(1, 1, W - 2, H - 2, H * 0.3);
      part(c, kPolymer, 0, H, 1);
      // Five grooves at sixths of the width, none of them on the ends.
      for (int i = 1; i < 6; ++i) c.line(W * i / 6.0, H * 0.2, W * i / 6.0, H * 0.8, rgb(90, 90, 96), 1);
      break;
    default: break;
  }
}

}  // namespace resgen
