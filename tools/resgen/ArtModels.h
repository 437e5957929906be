#pragma once

// Models that several families draw: the guns (numbered as the shop numbers its pictures, 1 to 15, then the two
// that only the hero holds).

namespace resgen {

enum class GunModel {
  None,
  Revolver,
  Glock,
  Magnum,
  Deagle,
  Mac10,
  DoubleBarrel,
  Mp5,
  Ithaca,
  Vector,
  Mossberg,
  Hk416,
  Scar,
  Aa12,
  Ak47,
  M249,
  Ak47u,
  Flamer,
};

}  // namespace resgen
