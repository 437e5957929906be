#pragma once

#include <SDL.h>
#include <cairo.h>

#include <initializer_list>
#include <string>

namespace resgen {

class FontCache;

// A colour with straight alpha, each channel 0 to 1.
struct Ink {
  double r = 0, g = 0, b = 0, a = 1;
};

constexpr Ink rgb(int r, int g, int b, int a = 255) { return Ink{r / 255.0, g / 255.0, b / 255.0, a / 255.0}; }

// Lighter (f above 1) or darker (below 1); alpha kept.
Ink shade(Ink c, double f);
// From a to b by t (0 to 1), alpha included.
Ink mix(Ink a, Ink b, double t);
Ink withAlpha(Ink c, double a);

struct Pt {
  double x = 0, y = 0;
};

// One picture being drawn with cairo: y runs down from the top left corner, as in the file. Shapes are built as
// paths, then filled or stroked; text goes through the pack's own font.
class Canvas {
 public:
  Canvas(int w, int h, FontCache* fonts);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int w() const { return w_; }
  int h() const { return h_; }
  cairo_t* cr() { return cr_; }

  // Paths (each starts a new one).
  void rect(double x, double y, double w, double h);
  void roundRect(double x, double y, double w, double h, double r);
  void ellipse(double cx, double cy, double rx, double ry);
  void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
  // A limb: a segment with round ends, as wide as 2 r.
  void capsule(double x0, double y0, double x1, double y1, double r);
  // A segment that tapers from r0 at one end to r1 at the other, both ends round.
  void taper(double x0, double y0, double r0, double x1, double y1, double r1);
  void poly(std::initializer_list<Pt> points);
  // A star of that many points, the first at the angle (radians, 0 pointing right).
  void star(double cx, double cy, double outer, double inner, int points, double angle);
  // A closed curve through the points, smoothed (Catmull-Rom).
  void blob(std::initializer_list<Pt> points);

  // Painting the current path.
  void fill(Ink c);
  void fillKeep(Ink c);
  void stroke(Ink c, double width);
  void strokeKeep(Ink c, double width);
  void outlined(Ink fillInk, Ink line, double width) {
    fillKeep(fillInk);
    stroke(line, width);
  }
  // A linear gradient from (x0, y0) in a to (x1, y1) in b.
  void fillLinear(double x0, double y0, Ink a, double x1, double y1, Ink b, bool keep = false);
  // A radial gradient from the centre in a to radius r in b.
  void fillRadial(double cx, double cy, double r, Ink a, Ink b, bool keep = false);

  // Straight line and open curve strokes.
  void line(double x0, double y0, double x1, double y1, Ink c, double width);

  // Whatever is drawn next is clipped to the current path, until unclip.
  void clip();
  void unclip();
  // Clear an area back to transparent.
  void erase(double x, double y, double w, double h);

  // Text centred on (cx, cy), px pixels tall (the font's size); returns its width, or 0 when the font is missing.
  double text(const std::string& s, double cx, double cy, int px, Ink c);
  // The largest size up to px at which the text fits maxWidth.
  int fitText(const std::string& s, int px, double maxWidth);

  // The picture, with straight alpha as files store it. The caller frees it.
  SDL_Surface* toSurface();

 private:
  void fillPattern(cairo_pattern_t* p, Ink a, Ink b, bool keep);

  int w_, h_;
  FontCache* fonts_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  int clips_ = 0;
};

}  // namespace resgen
