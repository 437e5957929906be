#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

// The cosine and sine of a turn in degrees.
struct Turn {
  float c, s;
};

// Bones turn every frame, so this is single precision and without branches that a new angle every frame would
// mispredict. The angle is split into whole quarter turns and a rest within an eighth of a turn either way, whose
// sine and cosine come from short polynomials (accurate to a unit or two in the last place there); the quarter turns
// swap them and flip their signs. A whole number of quarter turns leaves a rest of 0, whose sine is 0 and cosine 1
// exactly, so mirrored and quarter-turned nodes land on whole pixels. Only a spin longer than a turn either way is
// brought back into one first, with fmodf, so the rest keeps its digits.
inline Turn cosSin(float degrees) {
  constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
  const auto bitsOf = [](float f) { return std::bit_cast<uint32_t>(f); };
  if (!(std::fabs(degrees) <= 360.0f)) {
    degrees = std::fmod(degrees, 360.0f);
    if (std::isnan(degrees)) return {degrees, degrees};
  }
  const int quarters = static_cast<int>(degrees * (1.0f / 90.0f) + (degrees < 0 ? -0.5f : 0.5f));
  const float x = (degrees - 90.0f * static_cast<float>(quarters)) * kRadiansPerDegree;
  const float x2 = x * x;
  const float sine = x + x * x2 * (-1.6666654611e-1f + x2 * (8.3321608736e-3f + x2 * -1.9515295891e-4f));
  const float cosine =
      1.0f - 0.5f * x2 + x2 * x2 * (4.166664568298827e-2f + x2 * (-1.388731625493765e-3f + x2 * 2.443315711809948e-5f));
  // Odd quarters swap sine and cosine; the second and third flip the cosine's sign, the third and fourth the sine's.
  const uint32_t swap = 0u - static_cast<uint32_t>(quarters & 1);
  const uint32_t cosBits = (bitsOf(sine) & swap) | (bitsOf(cosine) & ~swap);
  const uint32_t sinBits = (bitsOf(cosine) & swap) | (bitsOf(sine) & ~swap);
  const auto q = static_cast<uint32_t>(quarters);
  return {std::bit_cast<float>(cosBits ^ (((q + 1) & 2u) << 30)), std::bit_cast<float>(sinBits ^ ((q & 2u) << 30))};
}

}  // namespace engine
