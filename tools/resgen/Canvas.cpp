/*
 * Wraps a Cairo image surface for drawing in two steps: a shape method replaces the current path,
 * then a fill or stroke paints it. Painting uses the path up unless the call keeps it, which is
 * how one shape gets both a fill and an outline. Clips nest on Cairo's save stack and have to be
 * undone in pairs. Text is rendered by SDL_ttf and painted through a mask, and the finished
 * picture is copied out as an SDL surface with straight alpha.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FontCache.h"

namespace resgen {

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

void source(cairo_t* cr, Ink c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void stop(cairo_pattern_t* p, double at, Ink c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); }

}  // namespace

// Up to 1 the factor multiplies the channels; above 1 its excess is the share of the way to white.
// A channel of 0.4 becomes 0.32 at 0.8 and 0.49 at 1.15, and from 2 on the result is white. Alpha
// stays as it was.
Ink shade(Ink c, double f) {
  if (f <= 1) return Ink{c.r * f, c.g * f, c.b * f, c.a};
  // Lighter moves towards white, so that a saturated colour keeps its hue.
  double t = clamp01(f - 1);
  return Ink{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// Blends alpha along with the colour. t is not clamped, so values outside 0 to 1 run past the two
// inks.
Ink mix(Ink a, Ink b, double t) {
  return Ink{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Replaces the alpha instead of multiplying it, so an already faint ink can become stronger.
Ink withAlpha(Ink c, double a) { return Ink{c.r, c.g, c.b, a}; }

// fonts may be null: fitText then returns the size it was given and text draws nothing. The canvas
// does not delete it, so it has to outlive any text call.
Canvas::Canvas(int w, int h, FontCache* fonts) : w_(w), h_(h), fonts_(fonts) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surface_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  // The context holds its own reference to the surface, so both must be released before the pixels
  // are freed.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::rect(double x, double y, double w, double h) {
  cairo_new_path(cr_);
  cairo_rectangle(cr_, x, y, w, h);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side: for a 20 by 10 box a radius of 8 becomes 5. A
  // negative one becomes 0.
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  cairo_new_path(cr_);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
  cairo_new_path(cr_);
  // A zero scale would put the Cairo context into a lasting error state, so a flat ellipse just
  // leaves the path empty.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  // The scale is dropped before anything is painted; otherwise a later stroke would be stretched
  // along with the circle.
  cairo_restore(cr_);
  cairo_close_path(cr_);
}

void Canvas::capsule(double x0, double y0, double x1, double y1, double r) { taper(x0, y0, r, x1, y1, r); }

void Canvas::taper(double x0, double y0, double r0, double x1, double y1, double r1) {
  cairo_new_path(cr_);
  double dx = x1 - x0, dy = y1 - y0, d = std::hypot(dx, dy);
  // With the centres together there is no direction and d would divide by zero, so the larger
  // circle stands in.
  if (d < 1e-6) {
    cairo_arc(cr_, x0, y0, std::max(r0, r1), 0, 2 * M_PI);
    return;
  }
  double a = std::atan2(dy, dx);
  // The tangent lines between the two end circles.
  double s = std::clamp((r1 - r0) / d, -1.0, 1.0), off = std::asin(s);
  // Cairo joins the two arcs with straight lines, which become the tangents. Equal radii give off
  // = 0 and two half circles. For r0 = 10, r1 = 5, d = 10, off is -30 degrees: the small end
  // sweeps 120 degrees and the large one 240. The clamp above keeps asin defined when one circle
  // lies inside the other.
  cairo_arc(cr_, x1, y1, r1, a - M_PI / 2 - off, a + M_PI / 2 + off);
  cairo_arc(cr_, x0, y0, r0, a + M_PI / 2 + off, a + 3 * M_PI / 2 - off);
  cairo_close_path(cr_);
}

void Canvas::poly(std::initializer_list<Pt> points) {
  cairo_new_path(cr_);
  bool first = true;
  for (const Pt& p : points) {
    if (first)
      cairo_move_to(cr_, p.x, p.y);
    else
      cairo_line_to(cr_, p.x, p.y);
    first = false;
  }
  cairo_close_path(cr_);
}

// Alternates tips and notches, the first tip lying in the direction of angle. Five points make ten
// corners, 36 degrees apart.
void Canvas::star(double cx, double cy, double outer, double inner, int points, double angle) {
  cairo_new_path(cr_);
  for (int i = 0; i < 2 * points; ++i) {
    double a = angle + i * M_PI / points, r = i % 2 ? inner : outer;
    double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
    if (i == 0)
      cairo_move_to(cr_, x, y);
    else
      cairo_line_to(cr_, x, y);
  }
  cairo_close_path(cr_);
}

// Draws a closed Catmull-Rom curve that passes through each given point. Fewer than three points
// leave an empty path.
void Canvas::blob(std::initializer_list<Pt> points) {
  std::vector<Pt> p(points);
  cairo_new_path(cr_);
  size_t n = p.size();
  if (n < 3) return;
  cairo_move_to(cr_, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Neighbours wrap round the ends: for n = 4 and i = 0 they are p[3], p[0], p[1], p[2]. Adding
    // n first keeps the unsigned index from going below zero.
    const Pt& a = p[(i + n - 1) % n];
    const Pt& b = p[i];
    const Pt& c = p[(i + 1) % n];
    const Pt& d = p[(i + 2) % n];
    cairo_curve_to(cr_, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6, c.y - (d.y - b.y) / 6, c.x,
                   c.y);
  }
  cairo_close_path(cr_);
}

void Canvas::fill(Ink c) {
  source(cr_, c);
  cairo_fill(cr_);
}

void Canvas::fillKeep(Ink c) {
  source(cr_, c);
  cairo_fill_preserve(cr_);
}

void Canvas::stroke(Ink c, double width) {
  source(cr_, c);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Canvas::strokeKeep(Ink c, double width) {
  source(cr_, c);
  cairo_set_line_width(cr_, width);
  cairo_stroke_preserve(cr_);
}

// Takes over p and destroys it; the context keeps its own reference while p is the source. Callers
// hand in a new pattern and must not use it afterwards.
void Canvas::fillPattern(cairo_pattern_t* p, Ink a, Ink b, bool keep) {
  stop(p, 0, a);
  stop(p, 1, b);
  cairo_set_source(cr_, p);
  if (keep)
    cairo_fill_preserve(cr_);
  else
    cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

void Canvas::fillLinear(double x0, double y0, Ink a, double x1, double y1, Ink b, bool keep) {
  fillPattern(cairo_pattern_create_linear(x0, y0, x1, y1), a, b, keep);
}

void Canvas::fillRadial(double cx, double cy, double r, Ink a, Ink b, bool keep) {
  // The floor on the radius keeps the two circles of the gradient from coinciding.
  fillPattern(cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 1e-3)), a, b, keep);
}

// Discards any path still waiting to be painted, so finish a shape before calling this.
void Canvas::line(double x0, double y0, double x1, double y1, Ink c, double width) {
  cairo_new_path(cr_);
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
  stroke(c, width);
}

// Uses up the current path as the clip. The save also covers ink and line width, which return to
// their old values at unclip.
void Canvas::clip() {
  cairo_save(cr_);
  cairo_clip(cr_);
  ++clips_;
}

void Canvas::unclip() {
  // A surplus call is ignored, because cairo_restore without a matching save would break the
  // context.
  if (clips_ == 0) return;
  cairo_restore(cr_);
  --clips_;
}

// Clears to full transparency. An active clip still limits the area, the restore brings back
// normal painting, and the current path is lost.
void Canvas::erase(double x, double y, double w, double h) {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

// Steps down one pixel at a time and returns the first size that fits. Size 6 is the floor and
// comes back unmeasured, so the text may still be too wide there.
int Canvas::fitText(const std::string& s, int px, double maxWidth) {
  if (!fonts_) return px;
  for (; px > 6; --px) {
    TTF_Font* font = fonts_->get(px);
    int tw = 0, th = 0;
    if (font && TTF_SizeUTF8(font, s.c_str(), &tw, &th) == 0 && tw <= maxWidth) return px;
  }
  return px;
}

double Canvas::text(const std::string& s, double cx, double cy, int px, Ink c) {
  TTF_Font* font = fonts_ ? fonts_->get(px) : nullptr;
  if (!font || s.empty()) return 0;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, s.c_str(), white);
  if (!raw) return 0;
  // Converting to a known layout guarantees that the coverage sits in the top byte of each pixel,
  // which the loop below reads.
  SDL_Surface* t = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!t) return 0;
  // The glyphs' coverage becomes a mask that the ink is painted through.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, t->w, t->h);
  cairo_surface_flush(mask);
  unsigned char* dst = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  SDL_LockSurface(t);
  for (int y = 0; y < t->h; ++y) {
    // Each side steps by its own row length, since SDL's pitch and Cairo's stride may include
    // different padding.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t->pixels) + y * t->pitch);
    for (int x = 0; x < t->w; ++x) dst[y * stride + x] = uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(t);
  cairo_surface_mark_dirty(mask);
  double width = t->w;
  // TTF's box holds the ascent and descent; centring on the box centres capitals a little high, so drop by the
  // descent's share.
  double x = std::round(cx - t->w / 2.0), y = std::round(cy - t->h / 2.0 + TTF_FontDescent(font) * -0.35);
  source(cr_, c);
  // TTF_FontDescent is negative, so a descent of -10 moves the text 3.5 down before rounding. The
  // ink's own alpha still applies on top of the mask.
  cairo_mask_surface(cr_, mask, x, y);
  cairo_surface_destroy(mask);
  SDL_FreeSurface(t);
  return width;
}

// The caller owns the returned surface and must free it; null means that it could not be created.
SDL_Surface* Canvas::toSurface() {
  cairo_surface_flush(surface_);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const unsigned char* src = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y) {
    const uint32_t* in = reinterpret_cast<const uint32_t*>(src + y * stride);
    uint8_t* out = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w_; ++x) {
      uint32_t p = in[x];
      uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // Cairo keeps premultiplied alpha; files keep it straight.
      if (a != 0 && a != 255) {
        // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 becomes 16384 / 128 = 128.
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
      }
      out[4 * x] = uint8_t(r);
      out[4 * x + 1] = uint8_t(g);
      out[4 * x + 2] = uint8_t(b);
      out[4 * x + 3] = uint8_t(a);
    }
  }
  return s;
}

}  // namespace resgen
