#pragma once

#include <functional>
#include <map>
#include <string>

#include "soak/SoakOwned.h"
#include "soak/SoakScreen.h"

namespace soak {

// A ledger of everything the player owns: money, every bag row, every reserve counter and the reserve in hand, the
// clip in hand, life and armour, in memory, in the committed save and in the item database. Each operation of the
// soak is bracketed by begin() and end() with the game lock held, and every change it made must be explained by
// what the operation did as seen from outside the game: bullets that appeared, red hit flashes, kills rewarded,
// loot collected, the screen the player touched (a purchase there, a use, a slot change), a screen built (which
// reloads the save game), a callback's amount, a relaunch. Whatever is left unexplained is a fault.
//
// The rules, by what changed ("bag": a touch on the bag, or beside a cash shop it opened, outside its frame):
//   money         + 1 a zombie newly rewarded (frame) | + a money pick-up | - one shop price for its new row (weapon
//                 shop) | - 200 for an ammunition pack (bag) | + the callback's amount (Java side)
//   ammo_K        + a pack's rounds (bag, with its price) | + an ammoK pick-up | - what a reload put into the clip
//                 (out of the arena)
//   reserve       the counter of the weapon in hand or of the save game's slot | what a reload left | 999 when an
//   in hand       arena reload starts
//   clip          - 1 with new bullets | a reload step on any frame, frozen or not: a magazine holds the capacity or
//                 the whole smaller reserve (read from its counter first out of the arena), the old rounds lost;
//                 the mossberg + 1; less a shot in the same frame | the equipped row's number for a new hero, a
//                 weapon change or a re-arm
//   bag rows      new: a pick-up's row, a shop item's row with its price, the starter kit once | gone: a supply used
//                 by the stage's button (a finger lifted, whatever opened since) or by USE (bag), a helmet used
//                 (bag) | number: the clip of the weapon in hand into its equipped row | position: a slot change
//                 (bag)
//   life, armour  - 10 a hit flash, from the armour while it has a point | + a supply's life (bag), up to 200 (the
//                 stage's medkit, lifted before the bag's taps) | a helmet's number as armour | 200 for a downed
//                 hero's RESTART or home, a new arena | the stored value when a screen or the weapon shop is built
//   medkits,      a story stage counts its bag's rows, with every use and pick-up; once the weapon shop has
//   drinks        reloaded the stored counts over a running stage, its buttons may use a supply that has no row
// Always: a screen load sets each field to its stored value; money and the five counters are committed to the
// store by the operation that changed them; background trips change nothing; a relaunch brings back exactly what
// was stored; no stage or safe house starts with a downed hero, and no hero goes down without a hit.
class OwnedLedger {
 public:
  enum class Op { Frame, Touch, Background, Foreground, Relaunch };

  explicit OwnedLedger(std::function<std::string()> recentTouches) : touches_(std::move(recentTouches)) {}

  void start();
  // Around one operation of the frame thread, with the game lock held throughout.
  void begin(Op op);
  // An error text naming the frame, the screen, what changed and the last touches; empty when all was explained.
  std::string end(long frame, uint64_t seed);
  // A money callback on the Java side's thread, with the game lock held around `entry`.
  std::string callback(const char* name, int amount, const std::function<void()>& entry);
  // Before a relaunch: what the stored save on the device holds now is what the new process must find.
  void expectRelaunchFrom(const std::string& storePath);

  // What the soak saw happen, by name, for its report.
  const std::map<std::string, long>& events() const { return events_; }

 private:
  std::string judge(const Owned& before, const Owned& after) const;
  void count(const Owned& before, const Owned& after);
  // The weapon shop built over a running story stage reloads the save game, the stage's counts of medkits and
  // drinks with it, which then follow the stored save until the next stage is built.
  bool countsReloaded(const Owned& before, const Owned& after) const;
  std::string report(long frame, uint64_t seed, const std::string& what) const;

  std::function<std::string()> touches_;
  Owned last_;
  Owned before_;
  Op op_ = Op::Frame;
  Screen screenBefore_ = Screen::Other;
  bool houseBefore_ = false;
  Watch watch_;
  Fields relaunchFrom_{};
  int hitsOnHero_ = 0;
  std::string between_;
  std::map<std::string, long> events_;
  mutable bool liftedOverPanel_ = false;
  bool countsReloaded_ = false;
  bool boughtInHouse_ = false;
  bool swappedInHouse_ = false;
  bool shopAfterSwap_ = false;
};

}  // namespace soak
