#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class HeroObject;
class StuffObject;

namespace soak {

// The save-game fields that hold what the player owns, by the key they are stored under.
enum Field : int {
  kMoney,
  kAmmo1,
  kAmmo2,
  kAmmo3,
  kAmmo4,
  kAmmo5,
  kInHand,  // the reserve of the weapon in hand, beside its kind's counter
  kLife,
  kArmour,
  kArmourBase,
  kHelmet,
  kMedkits,
  kDrinks,
  kFieldCount
};
const char* fieldKey(int field);
// What a load of the save game gives a field that the store does not hold yet.
int loadDefault(int field);
using Fields = std::array<int, kFieldCount>;

// One bag row, as the item database holds it.
struct BagRow {
  std::string name;
  std::string pic;
  int category = -1;
  int position = -1;
  int number = 0;
  bool operator==(const BagRow&) const = default;
};
std::string describe(const BagRow& row);

// Everything the player owns at one moment: the save game in memory and as committed to the store, every bag row
// by id, and the hero in hand (the stage's or the safe house's) with the rounds in its clip.
struct Owned {
  Fields memory{};
  Fields stored{};
  std::map<int, BagRow> rows;
  const HeroObject* hero = nullptr;
  int heroWeapon = 0;
  int clip = 0;
  bool heroDown = false;
  // The screen beneath any panel: a stage, or the safe house.
  bool stage = false;
  bool house = false;
  // The weapon types of the save game's slot in hand and of both slots.
  int slotWeapon = 0;
  int firstWeapon = 0;
  int secondWeapon = 0;
  bool endless = false;
  bool firstPlayDone = false;
  bool rearmPending = false;
  // The bag is open, on top or beneath a cash shop it opened; the stage's update is frozen.
  bool bagOpen = false;
  bool frozen = false;

  // The number the hero takes into its clip from the bag when it arms `weapon`: its equipped row's.
  int rowClip(int weapon) const;
};

// Reads the game as it stands; rows from the item database unless `withRows` is false (they are then left empty).
Owned readOwned(bool withRows);

// An item lying in a stage or at a search point, as it was before an operation.
struct Loot {
  engine::RefPtr<engine::Ref> hold;
  const StuffObject* item = nullptr;
  BagRow row;
};

// What an operation did, seen from outside the game: objects that appeared and flags that flipped. begin() holds on
// to everything it saw, so no object it counted can be freed and its address taken by a new one within the
// operation.
class Watch {
 public:
  // `scanTree` walks the running scene for shops (touches only: a frame never opens one).
  void begin(bool scanTree);
  void end(bool scanTree);

  // Bullets the hero put into the stage (a shotgun's shot is several).
  int bullets() const { return bullets_; }
  int hits() const { return hits_; }
  int rewards() const { return rewards_; }
  bool loaded() const { return loaded_; }
  const std::vector<BagRow>& pickUps() const { return pickUps_; }

 private:
  std::vector<engine::RefPtr<engine::Ref>> seenBullets_;
  std::vector<engine::RefPtr<engine::Ref>> flashes_;
  std::vector<engine::RefPtr<engine::Ref>> rewarded_;
  std::vector<engine::RefPtr<engine::Ref>> shops_;
  std::vector<Loot> loot_;
  bool switching_ = false;
  const void* running_ = nullptr;

  int bullets_ = 0;
  int hits_ = 0;
  int rewards_ = 0;
  bool loaded_ = false;
  std::vector<BagRow> pickUps_;
};

}  // namespace soak
