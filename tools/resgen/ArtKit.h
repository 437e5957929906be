#pragma once

// Small drawing habits shared by the families: one light from the top left, a darker outline of the same hue.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Manifest.h"

namespace resgen::kit {

// Fills the current path with the colour shaded from lighter at y0 to darker at y1, then outlines it.
inline void paint(Canvas& c, Ink fill, double y0, double y1, double line = 1.5) {
  c.fillLinear(0, y0, shade(fill, 1.12), 0, y1, shade(fill, 0.82), true);
  if (line > 0)
    c.stroke(shade(fill, 0.5), line);
  else
    cairo_new_path(c.cr());
}

// The same, shaded from left (lighter) to right.
inline void paintAcross(Canvas& c, Ink fill, double x0, double x1, double line = 1.5) {
  c.fillLinear(x0, 0, shade(fill, 1.12), x1, 0, shade(fill, 0.8), true);
  if (line > 0)
    c.stroke(shade(fill, 0.5), line);
  else
    cairo_new_path(c.cr());
}

// A stable pseudo-random value in [0, 1) from a seed and a salt: the same picture always gets the same details.
inline double noise(uint32_t seed, uint32_t salt) {
  uint32_t h = seed ^ (salt * 2654435761u);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  h *= 3266489917u;
  h ^= h >> 16;
  return (h & 0xffffff) / double(0x1000000);
}

inline double noise(const std::string& name, uint32_t salt) { return noise(fnv1a(name), salt); }

constexpr Ink kInk = rgb(28, 28, 32);
constexpr Ink kWhite = rgb(255, 255, 255);

}  // namespace resgen::kit
