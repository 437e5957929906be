// Effects as blots and flashes: the shadow under a figure, the red flash of a hit, dust, tracer and trail, spent
// shells, and the frames of the glow, muzzle smoke, flame and blood sheets. A translucent picture never gets more
// opaque than its manifest colour says.

#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace resgen {

namespace {

using namespace kit;

Ink manifestInk(const Entry& e, Ink fallback) {
  if (!e.color) return fallback;
  return rgb(e.color->r, e.color->g, e.color->b, e.color->a);
}

// An ellipse from full colour at its centre to nothing at its edge.
void softBlot(Canvas& c, double cx, double cy, double rx, double ry, Ink ink, double core = 0.0) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, ink.r, ink.g, ink.b, ink.a);
  cairo_pattern_add_color_stop_rgba(p, core, ink.r, ink.g, ink.b, ink.a);
  cairo_pattern_add_color_stop_rgba(p, 1, ink.r, ink.g, ink.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void flash(Canvas& c, double W, double H, Ink ink) {
  // Strongest at the edges of the screen, clearer in the middle where the hero is.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, W / 2, H / 2);
  cairo_scale(cr, W / 2, H / 2);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1.42);
  cairo_pattern_add_color_stop_rgba(p, 0, ink.r, ink.g, ink.b, ink.a * 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.7, ink.r, ink.g, ink.b, ink.a);
  cairo_pattern_add_color_stop_rgba(p, 1, ink.r, ink.g, ink.b, ink.a);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void puffs(Canvas& c, double W, double H, Ink ink, double grow, const std::string& seed) {
  for (int i = 0; i < 6; ++i) {
    double a = i * 1.05 + noise(seed, i) * 0.6, d = (0.12 + 0.16 * grow) * std::min(W, H);
    double x = W / 2 + std::cos(a) * d, y = H / 2 + std::sin(a) * d * 0.8;
    double r = (0.18 + 0.14 * grow + 0.06 * noise(seed, i + 10)) * std::min(W, H);
    softBlot(c, x, y, r, r, ink, 0.45);
  }
  softBlot(c, W / 2, H / 2, std::min(W, H) * (0.24 + 0.16 * grow), std::min(W, H) * (0.24 + 0.16 * grow), ink, 0.5);
}

void tracer(Canvas& c, double W, double H, Ink ink) {
  c.roundRect(0, 0, W, H, H / 2);
  c.fillLinear(0, 0, withAlpha(ink, 0), W * 0.7, 0, ink);
  c.roundRect(W * 0.62, 0, W * 0.38, H, H / 2);
  c.fillLinear(W * 0.62, 0, ink, W, 0, rgb(255, 255, 240, int(ink.a * 255)));
}

void trail(Canvas& c, double W, double H, Ink ink) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, ink.r, ink.g, ink.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.3, ink.r, ink.g, ink.b, ink.a * 0.8);
  cairo_pattern_add_color_stop_rgba(p, 0.85, ink.r, ink.g, ink.b, ink.a);
  cairo_pattern_add_color_stop_rgba(p, 1, ink.r, ink.g, ink.b, 0);
  c.rect(0, H * 0.15, W, H * 0.7);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void shell(Canvas& c, double W, double H, Ink ink, bool shotgun) {
  // A spent case standing up: its open mouth at the top, the rim at the bottom.
  c.roundRect(W * 0.12, H * 0.04, W * 0.76, H * 0.9, W * 0.2);
  c.fillLinear(0, 0, shade(ink, 1.3), W, 0, shade(ink, 0.7), true);
  c.stroke(shade(ink, 0.45), 1);
  Ink base = shotgun ? rgb(214, 168, 62) : shade(ink, 0.8);
  c.rect(W * 0.06, H * (shotgun ? 0.7 : 0.84), W * 0.88, H * (shotgun ? 0.28 : 0.14));
  c.fillLinear(0, 0, shade(base, 1.3), W, 0, shade(base, 0.7));
}

void glow(Canvas& c, double W, double H, Ink ink, int frame, int frames) {
  // A soft golden shimmer that swells and fades over the sheet, with two sparkles.
  double t = frames > 1 ? double(frame) / frames : 0;
  double pulse = 0.65 + 0.35 * std::sin(t * 2 * M_PI);
  softBlot(c, W / 2, H / 2, W * 0.48 * (0.85 + 0.15 * pulse), H * 0.46 * (0.85 + 0.15 * pulse), withAlpha(ink, pulse),
           0.2);
  for (int i = 0; i < 2; ++i) {
    double a = t * 2 * M_PI + i * M_PI, x = W / 2 + std::cos(a) * W * 0.3, y = H / 2 + std::sin(a) * H * 0.25;
    double r = H * 0.12 * pulse;
    c.line(x - r, y, x + r, y, rgb(255, 255, 230), 2);
    c.line(x, y - r, x, y + r, rgb(255, 255, 230), 2);
  }
}

void flame(Canvas& c, double W, double H, Ink ink, int frame) {
  // A tongue of fire that flickers from frame to frame: red edge, orange body, yellow core.
  double f = noise(uint32_t(9001), frame);
  double lean = (f - 0.5) * W * 0.3;
  Ink red = rgb(200, 50, 20);
  c.blob({{W * 0.5 + lean, H * 0.02},
          {W * 0.86, H * 0.5},
          {W * 0.74, H * 0.92},
          {W * 0.26, H * 0.92},
          {W * 0.14, H * 0.5}});
  c.fill(red);
  c.blob({{W * 0.5 + lean * 0.7, H * 0.2},
          {W * 0.74, H * 0.58},
          {W * 0.64, H * 0.86},
          {W * 0.36, H * 0.86},
          {W * 0.26, H * 0.58}});
  c.fill(ink);
  softBlot(c, W * 0.5, H * 0.66, W * 0.18, H * 0.18, rgb(255, 240, 160), 0.3);
}

// One drop of blood, a little tailed along its direction.
void drop(Canvas& c, double x, double y, double r, double a, Ink ink) {
  c.taper(x, y, r, x - std::cos(a) * r * 2.2, y - std::sin(a) * r * 2.2, r * 0.35);
  c.fill(ink);
}

void blood(Canvas& c, const Subject& s, Ink ink, int frame, int frames) {
  double W = s.e.width, H = s.e.height;
  double t = frames > 1 ? double(frame) / (frames - 1) : 1;
  Ink dark = shade(ink, 0.7);
  if (s.base == "groundblood") {
    // A pool spreading on the ground.
    c.blob({{W * (0.5 - 0.42 * (0.4 + 0.6 * t)), H * 0.55},
            {W * 0.3, H * (0.5 - 0.3 * t)},
            {W * 0.62, H * (0.5 - 0.34 * t)},
            {W * (0.5 + 0.44 * (0.4 + 0.6 * t)), H * 0.5},
            {W * 0.66, H * (0.55 + 0.34 * t)},
            {W * 0.34, H * (0.55 + 0.3 * t)}});
    c.fill(ink);
    c.ellipse(W * 0.44, H * 0.46, W * 0.12 * t + 2, H * 0.08 * t + 1);
    c.fill(rgb(255, 255, 255, 40));
    return;
  }
  if (s.base == "layoutblood") {
    // A splatter thrown along the floor from where it landed: a smear that stretches each frame, drops ahead.
    double half = W * (0.12 + 0.3 * t);
    c.blob({{W / 2 - half, H * 0.55},
            {W / 2 - half * 0.4, H * 0.32},
            {W / 2 + half * 0.5, H * 0.36},
            {W / 2 + half, H * 0.5},
            {W / 2 + half * 0.4, H * 0.7},
            {W / 2 - half * 0.5, H * 0.68}});
    c.fill(ink);
    for (int i = 0; i < 6; ++i) {
      double x = W / 2 + half + W * 0.2 * t * noise(s.base, i), y = H * (0.3 + 0.4 * noise(s.base, i + 20));
      drop(c, x, y, H * (0.05 + 0.05 * noise(s.base, i + 40)), 0, dark);
    }
    return;
  }
  // A burst where a bullet strikes: a core and drops flying out, wider each frame, the last ones fading.
  double fade = t > 0.6 ? 1 - (t - 0.6) / 0.5 : 1;
  Ink k = withAlpha(ink, fade);
  c.circle(W / 2, H / 2, std::min(W, H) * (0.16 - 0.06 * t));
  c.fill(k);
  for (int i = 0; i < 9; ++i) {
    double a = i * 2 * M_PI / 9 + noise(s.base, i) * 0.5;
    double d = std::min(W, H) * (0.12 + 0.34 * t) * (0.6 + 0.4 * noise(s.base, i + 9));
    drop(c, W / 2 + std::cos(a) * d, H / 2 + std::sin(a) * d, std::min(W, H) * 0.05 * (1.2 - 0.5 * t), a,
         withAlpha(dark, fade));
  }
}

}  // namespace

void drawEffect(Canvas& c, Art art, const Subject& s, int frame, int frames) {
  double W = s.e.width, H = s.e.height;
  // Layered effects are drawn opaque into a group that is then laid down at the manifest's alpha, so that
  // overlapping drops and puffs never add up to more.
  auto layered = [&](Ink ink, auto draw) {
    cairo_t* cr = c.cr();
    cairo_push_group(cr);
    draw(withAlpha(ink, 1));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, ink.a);
  };
  switch (art) {
    case Art::Shadow: softBlot(c, W / 2, H / 2, W / 2, H / 2, manifestInk(s.e, rgb(0, 0, 0, 90)), 0.35); break;
    case Art::Flash: flash(c, W, H, manifestInk(s.e, rgb(200, 20, 20, 110))); break;
    case Art::Dust:
      layered(manifestInk(s.e, rgb(120, 120, 120, 170)), [&](Ink k) { puffs(c, W, H, k, 0.6, s.base); });
      break;
    case Art::Bullet: tracer(c, W, H, manifestInk(s.e, rgb(255, 220, 90))); break;
    case Art::Trail: trail(c, W, H, manifestInk(s.e, rgb(255, 245, 210, 150))); break;
    case Art::Shell: shell(c, W, H, manifestInk(s.e, rgb(220, 170, 60)), s.number == 2); break;
    case Art::Glow:
      layered(manifestInk(s.e, rgb(255, 230, 120, 120)), [&](Ink k) { glow(c, W, H, k, frame, frames); });
      break;
    case Art::Smoke: {
      double t = frames > 1 ? double(frame) / (frames - 1) : 0;
      Ink ink = manifestInk(s.e, rgb(200, 200, 200, 170));
      layered(withAlpha(ink, ink.a * (1 - 0.6 * t)), [&](Ink k) { puffs(c, W, H, k, t, s.base); });
      break;
    }
    case Art::Flame: layered(manifestInk(s.e, rgb(255, 140, 30, 220)), [&](Ink k) { flame(c, W, H, k, frame); }); break;
    case Art::Blood:
      layered(manifestInk(s.e, rgb(170, 10, 10, 220)), [&](Ink k) { blood(c, s, k, frame, frames); });
      break;
    default: break;
  }
}

}  // namespace resgen
