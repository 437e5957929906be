#include "soak/SoakLedger.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <variant>
#include <vector>

#include "actors/HeroWeaponTable.h"
#include "app/DataSave.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "shop/BagTables.h"
#include "shop/ShopCatalogue.h"

namespace soak {

namespace {

constexpr int kFull = 200;
constexpr int kHit = 10;
constexpr int kArenaReserve = 999;
constexpr int kMedkitLife = 200;
constexpr int kMossberg = 61;

// The kit a new installation gets once, its flag saved with it.
const BagRow kStarterKit[] = {
    {"weapon_mac10", "weapon_mac10.png", 3, 2, 30},
    {"weapon_flame", "weapon_flame.png", 3, 1, 100},
    {"weapon_stick_1", "weapon_stick_1.png", 3, 2, 1},
};

// A pick-up by name: a counter raised by the item's number, or one more of a stage supply beside its row.
struct PickUp {
  const char* name;
  int field;
  bool byNumber;
  bool row;
};
constexpr PickUp kPickUps[] = {
    {"ammo1", kAmmo1, true, false},     {"ammo2", kAmmo2, true, false}, {"ammo3", kAmmo3, true, false},
    {"ammo4", kAmmo4, true, false},     {"money", kMoney, true, false}, {"supply_2", kMedkits, false, true},
    {"supply_6", kDrinks, false, true},
};

const PickUp* pickUpOf(const std::string& name) {
  for (const PickUp& rule : kPickUps) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

// The save-game counter of a weapon's reserve kind, or -1 for none.
int counterOf(int weapon) {
  const hero_weapons::WeaponSpec* held = hero_weapons::findWeapon(weapon);
  return held && held->reserveKind >= 1 && held->reserveKind <= 5 ? kAmmo1 + held->reserveKind - 1 : -1;
}

const char* pictureOf(int weapon) {
  const hero_weapons::WeaponSpec* held = hero_weapons::findWeapon(weapon);
  return held ? held->bagPicture : nullptr;
}

// Whether the bag's own controls may have taken a touch on that screen: the bag itself, or a cash shop it opened,
// whose frame leaves the bag's controls beside it free.
bool bagTook(Screen screen, const Owned& before) {
  return before.bagOpen && (screen == Screen::Bag || screen == Screen::CashShop);
}

std::string change(const char* what, long from, long to) {
  return std::string(what) + " " + std::to_string(from) + " -> " + std::to_string(to);
}

// A supply row gone in a touch: used by the bag's USE, or by a stage's supply button whose finger lifted.
struct SupplyUse {
  bool byStage;
  bool medkit;
  bool byBag;
  int bagLife;
};

// What one operation's changes must add up to; each rule takes its share and what is left is unexplained.
struct Account {
  Account(const Owned& before, const Owned& after, const Watch& seen, OwnedLedger::Op operation, Screen on, bool load)
      : b(before), a(after), watch(seen), op(operation), screen(on), loaded(load), armour(before.memory[kArmour]) {}

  const Owned& b;
  const Owned& a;
  const Watch& watch;
  OwnedLedger::Op op;
  Screen screen;
  bool loaded;
  std::vector<std::string> faults;

  Fields gain{};  // what pick-ups, packs and purchases added to each field, on top of `b`
  int shot = 0;
  bool shotElsewhere = false;
  bool liftedOverPanel = false;
  bool reloaded = false;
  std::vector<SupplyUse> supplies;
  // The story stage's counts came back from the stored save since it was built (the weapon shop reloads it), and
  // may count supplies the bag no longer holds.
  bool countsReloaded = false;
  int armour = 0;
  std::set<int> lifeOptions;
  std::set<int> armourOptions;

  bool touch() const { return op == OwnedLedger::Op::Touch; }
  // A touch the bag's own controls may have taken: on the bag, or beside a cash shop it opened, outside its frame.
  bool bagTouch() const { return touch() && bagTook(screen, b); }
  bool frame() const { return op == OwnedLedger::Op::Frame; }
  bool newHero() const { return a.hero && a.hero != b.hero; }
  bool sameHero() const { return a.hero && a.hero == b.hero; }
  // A field that a load may have set to its stored value.
  bool fromStore(int field) const {
    return loaded && (a.memory[field] == b.stored[field] || a.memory[field] == a.stored[field]);
  }

  void rows() {
    std::vector<BagRow> added;
    for (const auto& [id, row] : a.rows) {
      auto it = b.rows.find(id);
      if (it == b.rows.end()) {
        added.push_back(row);
      } else if (it->second != row) {
        changed(it->second, row);
      }
    }
    for (const BagRow& picked : watch.pickUps()) pickUp(picked, added);
    if (!b.firstPlayDone && a.firstPlayDone) {
      for (const BagRow& row : kStarterKit) take(added, row);
    }
    if (touch() && screen == Screen::WeaponShop) {
      for (auto it = added.begin(); it != added.end();) {
        const shop_catalogue::Item* item = shopItemOf(*it);
        if (!item) {
          ++it;
          continue;
        }
        gain[kMoney] -= shop_catalogue::itemPrice(item->tag);
        it = added.erase(it);
      }
    }
    for (const BagRow& row : added) faults.push_back("a bag row appeared: " + describe(row));
    for (const auto& [id, row] : b.rows) {
      if (!a.rows.count(id)) removed(row);
    }
    rowlessSupplies();
  }

  // A stage button whose count is above the bag's rows uses a supply that has no row: the count goes down, nothing
  // is deleted, and the medkit heals.
  void rowlessSupplies() {
    if (!touch() || !b.stage || !countsReloaded) return;
    for (const auto& [count, pic] : {std::pair{kMedkits, "supply_2.png"}, std::pair{kDrinks, "supply_6.png"}}) {
      if (a.memory[count] != b.memory[count] + gain[count] - 1 || b.memory[count] <= rowsShowing(b, pic)) continue;
      gain[count] -= 1;
      supplies.push_back({true, count == kMedkits, false, 0});
    }
  }

  static int rowsShowing(const Owned& o, const std::string& pic) {
    return static_cast<int>(
        std::count_if(o.rows.begin(), o.rows.end(), [&](const auto& row) { return row.second.pic == pic; }));
  }

  static const shop_catalogue::Item* shopItemOf(const BagRow& row) {
    for (const shop_catalogue::Item& item : shop_catalogue::kItems) {
      if (!item.bagName || row.name != item.bagName || row.pic != std::string(item.bagName) + ".png") continue;
      const int category = item.tab == shop_catalogue::Tab::Helmets ? 1 : 3;
      if (row.category == category && row.position == 100 && row.number == item.bagNumber) return &item;
    }
    return nullptr;
  }

  static bool take(std::vector<BagRow>& added, const BagRow& row) {
    auto it = std::find(added.begin(), added.end(), row);
    if (it == added.end()) return false;
    added.erase(it);
    return true;
  }

  void pickUp(const BagRow& item, std::vector<BagRow>& added) {
    const PickUp* rule = pickUpOf(item.name);
    if (rule) gain[rule->field] += rule->byNumber ? item.number : 1;
    if ((!rule || rule->row) && !take(added, item)) {
      faults.push_back("a pick-up of " + describe(item) + " left no bag row");
    }
  }

  void changed(const BagRow& was, const BagRow& now) {
    if (was.name != now.name || was.pic != now.pic || was.category != now.category) {
      faults.push_back("a bag row changed from " + describe(was) + " to " + describe(now));
      return;
    }
    if (was.position != now.position && !bagTouch()) {
      faults.push_back("a bag row moved outside a slot change: " + describe(was) + " to position " +
                       std::to_string(now.position));
    }
    if (was.number == now.number) return;
    // The clip of the weapon in hand goes into its equipped row (the bag opens, a door, a weapon swap), perhaps
    // after a shot in the same touch.
    const int fired = watch.bullets() > 0 ? 1 : 0;
    auto clipOf = [&](const Owned& o) {
      const char* picture = o.hero ? pictureOf(o.heroWeapon) : nullptr;
      return picture && now.pic == picture && (now.number == o.clip || now.number == o.clip - fired);
    };
    const bool equipped = was.position == 2 || now.position == 2;
    // Two swaps in one multi-finger touch: the weapon came out of its row, fired once and went back.
    if (equipped && touch() && fired && now.number == was.number - fired && b.heroWeapon == a.heroWeapon) {
      shotElsewhere = true;
      return;
    }
    if (!equipped || !(touch() || frame()) || !(clipOf(b) || clipOf(a))) {
      faults.push_back("a bag row's number changed: " + describe(was) + " to " + std::to_string(now.number) +
                       (b.hero ? ", the clip in hand being " + std::to_string(b.clip) : std::string()));
    }
  }

  void removed(const BagRow& row) {
    // The stage's supply buttons: a finger that went down on one uses it when it lifts, whatever opened since.
    const bool byStage = touch() && b.stage && (row.pic == "supply_2.png" || row.pic == "supply_6.png");
    const bag_tables::Supply* supply = bagTouch() && row.category == 5 ? bag_tables::supplyOfPicture(row.pic) : nullptr;
    if (byStage || supply) {
      if (byStage && !supply && screen != Screen::Battle) liftedOverPanel = true;
      supplies.push_back({byStage, row.pic == "supply_2.png", supply != nullptr, supply ? supply->life : 0});
      // Either way the stage's count goes down with its row, never below 0.
      const int count = row.pic == "supply_2.png" ? kMedkits : row.pic == "supply_6.png" ? kDrinks : -1;
      if (count >= 0 && b.memory[count] + gain[count] > 0) gain[count] -= 1;
      return;
    }
    if (bagTouch() && row.category == 1 && bag_tables::valueOfPicture(bag_tables::kHelmets, row.pic)) {
      if (row.number >= 1) armour = row.number;
      return;
    }
    faults.push_back("a bag row vanished: " + describe(row));
  }

  // Rounds: packs, pick-ups and reloads against the counters, the reserve in hand and the clip.
  void rounds() {
    const int inHandBefore = b.memory[kInHand];
    const int inHandAfter = a.memory[kInHand];
    for (int k = 0; k < 4; ++k) {
      const int field = kAmmo1 + k;
      const int rest = a.memory[field] - b.memory[field] - gain[field];
      const bag_tables::AmmoPack& pack = bag_tables::kAmmoPacks[k];
      if (bagTouch() && rest == pack.added) {
        gain[field] += pack.added;
        gain[kMoney] -= bag_tables::kAmmoPackPrice;
      }
    }
    shot = watch.bullets() > 0 ? 1 : 0;
    reloaded = reload();
    for (int field = kAmmo1; field <= kAmmo5; ++field) {
      if (a.memory[field] == b.memory[field] + gain[field] || fromStore(field)) continue;
      faults.push_back(change(fieldKey(field), b.memory[field], a.memory[field]) +
                       (gain[field] ? " (explained: " + std::to_string(gain[field]) + ")" : std::string()));
    }

    if (inHandAfter != inHandBefore && !reloaded && !fromStore(kInHand)) {
      bool synced = a.endless && inHandAfter == kArenaReserve;
      for (int weapon : {b.heroWeapon, a.heroWeapon, b.firstWeapon, b.secondWeapon, a.firstWeapon, a.secondWeapon}) {
        const int field = counterOf(weapon);
        if (field >= 0 && (inHandAfter == a.memory[field] || inHandAfter == b.memory[field])) synced = true;
      }
      if (!synced) {
        faults.push_back(change("the reserve in hand", inHandBefore, inHandAfter) + " (weapon in hand " +
                         std::to_string(b.heroWeapon) + " -> " + std::to_string(a.heroWeapon) + ", slot " +
                         std::to_string(b.slotWeapon) + " -> " + std::to_string(a.slotWeapon) + ")");
      }
    }

    if (!a.hero) return;
    const bool armed = newHero() || b.heroWeapon != a.heroWeapon || (b.rearmPending && !a.rearmPending);
    // Armed from the bag rows, and perhaps a shot at once in the same touch.
    if (armed && (a.clip == a.rowClip(a.heroWeapon) || a.clip == a.rowClip(a.heroWeapon) - shot)) return;
    if (!sameHero()) {
      faults.push_back("a new hero's clip holds " + std::to_string(a.clip) + ", its equipped row " +
                       std::to_string(a.rowClip(a.heroWeapon)));
      return;
    }
    if (reloaded || a.clip == b.clip - shot || (shotElsewhere && a.clip == b.clip)) return;
    if (shot && a.clip == b.clip) {
      faults.push_back("a shot (" + std::to_string(watch.bullets()) + " bullets) left the clip at " +
                       std::to_string(a.clip));
    } else {
      faults.push_back(change("the clip in hand", b.clip, a.clip) + " with " + std::to_string(watch.bullets()) +
                       " new bullets (weapon " + std::to_string(b.heroWeapon) + " -> " + std::to_string(a.heroWeapon) +
                       ", its equipped row " + std::to_string(a.rowClip(a.heroWeapon)) + ")");
    }
  }

  // A reload step that ended in this frame, frozen or not, as the hero's reload does it: a magazine takes the
  // capacity or the whole smaller reserve into the clip, and the rounds left in the old one are lost; the mossberg
  // takes one shell. Out of the arena the reserve is read from its kind's counter first, and the counter and the
  // reserve in hand keep what is left; in the arena the reserve in hand is spent and no counter changes. A shot may
  // follow in the same frame.
  bool reload() {
    if (!frame() || !sameHero() || b.heroWeapon != a.heroWeapon) return false;
    const hero_weapons::WeaponSpec* held = hero_weapons::findWeapon(a.heroWeapon);
    const int field = counterOf(a.heroWeapon);
    if (!held || field < 0) return false;
    const bool shell = a.heroWeapon == kMossberg;
    auto taken = [&](int reserve) { return reserve < 1 ? 0 : shell ? 1 : std::min(held->clip, reserve); };
    auto fills = [&](int rounds) { return rounds >= 1 && a.clip + shot == (shell ? b.clip + 1 : rounds); };
    const int inHand = a.memory[kInHand];
    if (a.endless) {
      // While frozen the stage keeps the reserve in hand at the counter, before the hero's animation or after it;
      // a full clip then shows nothing of a reload.
      const bool clipChanged = a.clip + shot != b.clip;
      for (int reserve : {b.memory[kInHand], b.frozen ? b.memory[field] : b.memory[kInHand]}) {
        const int rounds = taken(reserve);
        if (!fills(rounds)) continue;
        if (inHand == reserve - rounds || (a.frozen && clipChanged && inHand == a.memory[field])) return true;
      }
      return false;
    }
    // A pick-up in the same frame may come before the reload or after it.
    for (int reserve : {b.memory[field], b.memory[field] + gain[field]}) {
      const int rounds = taken(reserve);
      const int left = b.memory[field] + gain[field] - rounds;
      if (!fills(rounds) || a.memory[field] != left || (inHand != left && inHand != reserve - rounds)) continue;
      gain[field] -= rounds;
      return true;
    }
    return false;
  }

  // The lives the supplies used in a touch may leave, each used by the bag or by the stage's button: the player
  // lifts its fingers before it taps, so the stage's come first. The stage's medkit heals up to 200, its drink gives
  // power; the bag's supplies add their life without a cap.
  std::set<int> suppliedLives() const {
    std::set<int> out;
    const size_t n = std::min<size_t>(supplies.size(), 8);
    for (unsigned stage = 0; stage < (1u << n); ++stage) {
      int life = b.memory[kLife];
      bool possible = true;
      for (size_t i = 0; i < n; ++i) {
        const bool byStage = (stage >> i) & 1u;
        possible = possible && (byStage ? supplies[i].byStage : supplies[i].byBag);
        if (byStage && supplies[i].medkit) life = std::min(life + kMedkitLife, kFull);
      }
      for (size_t i = 0; i < n; ++i) {
        if (!((stage >> i) & 1u)) life += supplies[i].bagLife;
      }
      if (possible) out.insert(life);
    }
    return out;
  }

  // Life and armour: hits, supplies, helmets, refills.
  void health() {
    int lost = 0;
    for (int i = 0; i < watch.hits(); ++i) {
      if (armour >= 1) {
        armour -= kHit;
      } else {
        lost += kHit;
      }
    }
    for (int life : suppliedLives()) lifeOptions.insert(life - lost);
    armourOptions.insert(armour);
    // RESTART, or the home button, for a hero who is down; a new arena starts full.
    if (touch() && b.heroDown) lifeOptions.insert(kFull);
    const bool newArena = newHero() && a.stage && a.endless;
    if (newArena) lifeOptions.insert(kFull);
    // A stage or safe house built over a stored downed hero may stand it up again, as RESTART does.
    if (newHero() && (b.stored[kLife] < 1 || b.memory[kLife] < 1)) lifeOptions.insert(kFull);
    if (!lifeOptions.count(a.memory[kLife]) && !fromStore(kLife)) {
      faults.push_back(change("life", b.memory[kLife], a.memory[kLife]) + " with " + std::to_string(watch.hits()) +
                       " hits");
    }
    if (!armourOptions.count(a.memory[kArmour]) && !fromStore(kArmour)) {
      faults.push_back(change("armour", b.memory[kArmour], a.memory[kArmour]) + " with " +
                       std::to_string(watch.hits()) + " hits");
    }
    for (int field : {kArmourBase, kHelmet}) {
      if (a.memory[field] == b.memory[field] || fromStore(field) || (newArena && a.memory[field] == kFull)) continue;
      faults.push_back(change(fieldKey(field), b.memory[field], a.memory[field]));
    }
    if (newHero() && a.memory[kLife] < 1) {
      faults.push_back(std::string("the ") + (a.stage ? "stage" : "safe house") + " starts with a downed hero (life " +
                       std::to_string(a.memory[kLife]) + ")");
    }
  }

  void money() {
    int expected = b.memory[kMoney] + gain[kMoney];
    if (frame()) expected += watch.rewards();
    if (a.memory[kMoney] != expected && !fromStore(kMoney)) {
      faults.push_back(change("money", b.memory[kMoney], a.memory[kMoney]) +
                       " (explained: " + std::to_string(expected - b.memory[kMoney]) + ", " +
                       std::to_string(watch.rewards()) + " kills rewarded)");
    }
  }
};

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "; ") + part;
  return out;
}

}  // namespace

void OwnedLedger::start() { last_ = readOwned(true); }

void OwnedLedger::begin(Op op) {
  op_ = op;
  before_ = readOwned(false);
  before_.rows = last_.rows;
  // Nothing but a callback (which the ledger sees too) runs between two operations.
  if (before_.memory != last_.memory && between_.empty()) {
    for (int field = 0; field < kFieldCount; ++field) {
      if (before_.memory[field] != last_.memory[field]) {
        between_ = change(fieldKey(field), last_.memory[field], before_.memory[field]) + " between two operations";
      }
    }
  }
  screenBefore_ = currentScreen();
  watch_.begin(op == Op::Touch);
}

std::string OwnedLedger::end(long frame, uint64_t seed) {
  watch_.end(op_ == Op::Touch);
  Owned after = readOwned(true);
  std::string what = between_;
  between_.clear();
  if (what.empty()) what = judge(before_, after);
  count(before_, after);
  last_ = std::move(after);
  return what.empty() ? std::string() : report(frame, seed, what);
}

std::string OwnedLedger::judge(const Owned& b, const Owned& a) const {
  std::vector<std::string> faults;
  auto fieldsKept = [&](const Fields& from, const char* why) {
    for (int field = 0; field < kFieldCount; ++field) {
      if (a.memory[field] != from[field]) faults.push_back(change(fieldKey(field), from[field], a.memory[field]) + why);
    }
  };
  if (op_ == Op::Relaunch) {
    fieldsKept(relaunchFrom_, ", not what was stored when the process ended");
    if (a.rows != b.rows) faults.push_back("the bag after the relaunch differs from the bag before it");
  } else if (op_ == Op::Background || op_ == Op::Foreground) {
    fieldsKept(b.memory, " in the background");
    if (a.rows != b.rows) faults.push_back("the bag changed in the background");
    if (a.hero == b.hero && a.clip != b.clip) faults.push_back(change("the clip in hand", b.clip, a.clip));
  } else {
    const bool loaded = watch_.loaded();
    Account account(b, a, watch_, op_, screenBefore_, loaded);
    account.countsReloaded = countsReloaded(b, a);
    account.rows();
    account.rounds();
    account.health();
    account.money();
    faults = std::move(account.faults);
    liftedOverPanel_ = account.liftedOverPanel;
    if (op_ == Op::Touch && watch_.hits() > 0) faults.push_back("a touch hit the hero");
    if (a.heroDown && !b.heroDown && a.hero == b.hero && hitsOnHero_ + watch_.hits() == 0) {
      faults.push_back("the hero went down without a hit since its screen was built");
    }
  }
  // Every change of money or of a reserve counter is committed at once.
  for (int field = kMoney; field <= kAmmo5; ++field) {
    if (a.stored[field] != a.memory[field]) {
      faults.push_back(std::string(fieldKey(field)) + " " + std::to_string(a.memory[field]) +
                       " is not in the committed save, which holds " + std::to_string(a.stored[field]));
    }
  }
  // A story stage counts its medkits and drinks from the bag, and keeps the counts with every use and pick-up.
  if (a.stage && !a.endless && !engine::Director::getInstance()->isSwitchingScene() && a.hero &&
      !countsReloaded(b, a)) {
    int medkits = 0, drinks = 0;
    for (const auto& [id, row] : a.rows) {
      medkits += row.pic == "supply_2.png";
      drinks += row.pic == "supply_6.png";
    }
    if (a.memory[kMedkits] != medkits || a.memory[kDrinks] != drinks) {
      faults.push_back("the stage counts " + std::to_string(a.memory[kMedkits]) + " medkits and " +
                       std::to_string(a.memory[kDrinks]) + " drinks, the bag holds " + std::to_string(medkits) +
                       " and " + std::to_string(drinks));
    }
  }
  return joined(faults);
}

bool OwnedLedger::countsReloaded(const Owned& b, const Owned& a) const {
  return a.stage && a.hero == b.hero && (countsReloaded_ || (op_ == Op::Touch && watch_.loaded()));
}

void OwnedLedger::count(const Owned& b, const Owned& a) {
  if (liftedOverPanel_) ++events_["stage supplies used by a finger lifted over a panel"];
  liftedOverPanel_ = false;
  if (a.hero != b.hero) hitsOnHero_ = 0;
  // The weapon shop built over a running stage reloads the save game, counts included, until the next set-up.
  countsReloaded_ = countsReloaded(b, a);
  hitsOnHero_ += watch_.hits();
  events_["kills rewarded"] += watch_.rewards();
  events_["hits on the hero"] += watch_.hits();
  events_["shots"] += watch_.bullets() > 0;
  events_["pick-ups"] += static_cast<long>(watch_.pickUps().size());
  if (op_ == Op::Touch && watch_.loaded()) ++events_["save game loads"];
  if (op_ == Op::Relaunch) ++events_["relaunches"];
  bool packBought = false;
  for (int k = 0; k < 4; ++k) {
    if (op_ == Op::Touch && bagTook(screenBefore_, b) && a.memory[kAmmo1 + k] > b.memory[kAmmo1 + k]) {
      packBought = true;
    }
  }
  if (a.clip > b.clip && a.hero == b.hero && a.heroWeapon == b.heroWeapon) ++events_["reloads"];
  if (packBought) ++events_["ammunition packs bought"];
  const bool bagOpened = op_ == Op::Touch && screenBefore_ != Screen::Bag && currentScreen() == Screen::Bag;
  // The safe house's ways to lose rounds: a pack bought in its bag and the bag opened again; a weapon swap, the
  // weapon shop, then the bag.
  if (a.house && b.house) {
    if (packBought) {
      ++events_["packs bought in the safe house"];
      boughtInHouse_ = true;
    } else if (bagOpened && boughtInHouse_) {
      ++events_["safe-house bag opened again after a pack"];
      boughtInHouse_ = false;
    }
    if (a.slotWeapon != b.slotWeapon && screenBefore_ == Screen::House) swappedInHouse_ = true;
    if (swappedInHouse_ && op_ == Op::Touch && watch_.loaded()) shopAfterSwap_ = true;
    if (shopAfterSwap_ && bagOpened) {
      ++events_["safe-house swap, weapon shop, then bag"];
      swappedInHouse_ = shopAfterSwap_ = false;
    }
  } else if (!a.house) {
    boughtInHouse_ = swappedInHouse_ = shopAfterSwap_ = false;
  }
}

std::string OwnedLedger::callback(const char* name, int amount, const std::function<void()>& entry) {
  Owned b = readOwned(false);
  entry();
  Owned a = readOwned(false);
  std::vector<std::string> faults;
  const long long expected = std::min<long long>(INT_MAX, static_cast<long long>(b.memory[kMoney]) + amount);
  for (int field = 0; field < kFieldCount; ++field) {
    const long long want = field == kMoney ? expected : b.memory[field];
    if (a.memory[field] != want) faults.push_back(change(fieldKey(field), b.memory[field], a.memory[field]));
    if (field <= kAmmo5 && a.stored[field] != a.memory[field]) {
      faults.push_back(std::string(fieldKey(field)) + " not committed after the callback");
    }
  }
  // The frame thread's next operation starts from here.
  last_.memory = a.memory;
  last_.stored = a.stored;
  if (faults.empty()) return {};
  return std::string("the callback ") + name + " (+" + std::to_string(amount) + "): " + joined(faults);
}

void OwnedLedger::expectRelaunchFrom(const std::string& storePath) {
  engine::KeyValueStore::getInstance()->waitForFlush();
  engine::KeyValueStore onDisk(storePath);
  Owned stored = readOwned(false);
  for (int field = 0; field < kFieldCount; ++field) {
    const auto& values = onDisk.values();
    auto it = values.find(fieldKey(field));
    const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    relaunchFrom_[field] = value ? *value : stored.stored[field];
  }
}

std::string OwnedLedger::report(long frame, uint64_t seed, const std::string& what) const {
  const char* kinds[] = {"a frame", "a touch", "going to the background", "coming back", "a relaunch"};
  char head[160];
  std::snprintf(head, sizeof head, "unexplained change in frame %ld (--seed %llu), %s on the %s: ", frame,
                static_cast<unsigned long long>(seed), kinds[static_cast<int>(op_)], screenName(screenBefore_));
  return head + what + "; last touches: " + (touches_ ? touches_() : std::string("none"));
}

}  // namespace soak
