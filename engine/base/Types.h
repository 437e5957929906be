/*
 * Provides plain value types for 2D points, sizes, rectangles, colours and affine maps, with the
 * arithmetic on them. They share no state. A rectangle is a minimum corner plus a size, and its
 * tests expect that size not to be negative. The affine map moves points and rectangles and can be
 * combined and inverted.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  // All four edges count as inside: Rect(0, 0, 10, 10) contains (10, 10), and a rectangle of size
  // zero still contains its origin.
  bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& r) const {
    // Rectangles that merely touch also intersect: for x ranges 0 to 10 and 10 to 20, the test 10
    // < 10 is false.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;

  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // (this * o): apply o first, then this.
  AffineTransform operator*(const AffineTransform& o) const {
    // The values follow the field order a, b, c, d, tx, ty. The translation of o passes through
    // this map's linear part: a scale by 2 times a move by (3, 0) gives tx = 6.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the all-zero result sends every finite point
    // to (0, 0).
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    // For scale 2 and tx = 6, det is 4 and inv 0.25, which gives a = 0.5 and tx = -12 * 0.25 = -3;
    // applied to x = 6 that returns 0.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }

  // Rotation or a negative scale can make any corner the extreme one, so all four are mapped and
  // the upright box around them is returned.
  Rect applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

}  // namespace engine
