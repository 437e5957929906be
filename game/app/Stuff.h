#pragma once

#include <string>

// One item row: every item table has these columns in this order. Inserts leave `id` at -1 and let the database
// choose it.
struct Stuff {
  int id = -1;
  std::string name;
  std::string pic;
  int category = -1;
  int position = -1;
  int number = 0;
  int rarity = -1;

  bool operator==(const Stuff&) const = default;
};
