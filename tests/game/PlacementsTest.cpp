// The scripted cast of the story's areas, placed on the running arena's battle scene with the scene number of each
// area: what every table row makes, the flags that leave blocks out, kills that set them, and the ceiling traps.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/BgObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/DataSave.h"
#include "battle/Placements.h"
#include "engine/base/Random.h"
#include "engine/pictures/Texture.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Arena.h"

using namespace engine;
using placements::Placement;

namespace {

// The scene numbers that must have table rows. The last placement case tries 6, 9, 10, 12 and 601
// and expects nothing from them.
constexpr int kStoryAreas[] = {1, 2, 3, 4, 5, 7, 8, 11};

// What one call of the placement made: the objects appended to the lists since the snapshot.
struct Made {
  // Plain pointers that hold no reference of their own, so they are good only while the objects
  // live elsewhere. The order is that of the lists, which the cases compare with the order of the
  // table rows.
  std::vector<ZombieObject*> zombies;
  std::vector<ZombieDogObject*> dogs;
  std::vector<BgObject*> pieces;
};

// Works on statics and globals (the three object lists, DataSave and the scroll offset), so
// whatever a case changes there stays changed until something puts it back. The helpers read those
// lists directly.
class PlacementsTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    enterArena();
    ASSERT_NE(battle(), nullptr);
    // No random spawn joins the lists while a case steps frames.
    addZombieCount = -1000000;
  }

  // place() overwrites the static scene number, so it goes back to 601 before the base class tears
  // the arena down.
  void TearDown() override {
    DataSave::nowPlaySceneNumber = 601;
    ArenaTest::TearDown();
  }

  // Counts the three lists, runs the placement and returns the objects from the old counts
  // onwards. This relies on new objects being appended at the end. Objects of earlier calls stay
  // out of the result, so a case may place several areas in a row: with 8 zombies already listed,
  // the next result begins at index 8.
  static Made place(int sceneNumber) {
    // ininZombieStage() takes no argument, so the area is handed over through this static and must
    // be set before the call.
    DataSave::nowPlaySceneNumber = sceneNumber;
    const size_t zombiesBefore = zombieList->count();
    const size_t dogsBefore = zombieDogList->count();
    const size_t piecesBefore = bgList->count();
    battle()->ininZombieStage();
    Made made;
    for (size_t i = zombiesBefore; i < zombieList->count(); ++i)
      made.zombies.push_back(static_cast<ZombieObject*>(zombieList->data()[i]));
    for (size_t i = dogsBefore; i < zombieDogList->count(); ++i)
      made.dogs.push_back(static_cast<ZombieDogObject*>(zombieDogList->data()[i]));
    for (size_t i = piecesBefore; i < bgList->count(); ++i)
      made.pieces.push_back(static_cast<BgObject*>(bgList->data()[i]));
    return made;
  }

  // Keeps the list order and any repeats, so a trap's three zombies show up as -1, -1, -1.
  static std::vector<int> idsOf(const Made& made) {
    std::vector<int> ids;
    for (ZombieObject* zombie : made.zombies) ids.push_back(zombie->placementId);
    return ids;
  }

  // Compares texture pointers, not pixels: the skin must use the very texture the cache holds
  // under that name. The check for a null texture keeps a skin without one from matching a picture
  // that was never cached.
  static bool displays(const Bone* bone, const std::string& picture) {
    auto* sprite = dynamic_cast<const Sprite*>(bone->getDisplayedSkin());
    return sprite && sprite->getTexture() &&
           sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(picture);
  }

  // Checks one zombie against its row, where 0 means "not given" for y, second skin, life and move
  // speed. Each of these has its own fallback, spelled out below.
  static void expectPlacedZombie(const ZombieObject* zombie, const Placement& row) {
    EXPECT_EQ(zombie->worldX, row.x);
    if (row.y != 0) {
      EXPECT_EQ(zombie->worldY, row.y);
    } else {
      // A row without a height gets one of the 20 values from 210 to 229.
      EXPECT_GE(zombie->worldY, 210);
      EXPECT_LE(zombie->worldY, 229);
    }
    EXPECT_FLOAT_EQ(zombie->skeleton->getPositionY(), static_cast<float>(zombie->worldY));
    EXPECT_EQ(zombie->skin, row.skin);
    // A second skin changes only the body picture. The zombie's own skin number stays that of the
    // row, as the line above checks.
    const int dressed = row.secondSkin != 0 ? row.secondSkin : row.skin;
    EXPECT_TRUE(displays(zombie->partBones[kPartBody], "newSkin/zombie_newBody_" + std::to_string(dressed) + ".png"));
    EXPECT_EQ(zombie->hatNumber, row.hatNumber);
    if (row.hatNumber != 0) {
      EXPECT_TRUE(
          displays(zombie->partBones[kPartHelm], "newSkin/zombie_hat_" + std::to_string(row.hatNumber) + ".png"));
    }
    // A row with life 10 gives 10. A row with life 0 gives 200 for skin 16 and 20 for every other
    // skin.
    EXPECT_EQ(zombie->life, row.life != 0 ? row.life : (row.skin == 16 ? 200 : 20));
    EXPECT_EQ(zombie->placementId, row.placementId);
    const std::map<placements::FirstState, int> stateCodes = {
        {placements::Lie, 11}, {placements::Prone, 4}, {placements::Walk, 22}, {placements::Run, 23}};
    // at() throws for a state that is not in the table, so a row with a new state fails here
    // instead of passing unchecked.
    EXPECT_EQ(zombie->zombieState, stateCodes.at(row.state));
    // Right and RightRotation both turn the skeleton to 0 degrees, but only Right also sets
    // isFacingRight. Any other facing gives 180 degrees and false.
    const bool rotatedRight = row.facing == placements::Right || row.facing == placements::RightRotation;
    EXPECT_FLOAT_EQ(zombie->skeleton->getRotationY(), rotatedRight ? 0.f : 180.f);
    EXPECT_EQ(zombie->isFacingRight, row.facing == placements::Right);
    EXPECT_EQ(zombie->moveSpeed, row.moveSpeed != 0 ? row.moveSpeed : -1);
    EXPECT_EQ(zombie->isRunner, row.isRunner);
    EXPECT_FALSE(zombie->isWaitingAbove);
    // The lower a zombie stands, the higher its order, so it is drawn over those behind it: y 210
    // gives 430, y 229 gives 411.
    EXPECT_EQ(zombie->getLocalZOrder(), 640 - zombie->worldY);
    EXPECT_EQ(zombie->getParent(), scene);
  }

  // Checks the hidden ceiling piece and the three zombies waiting above it. A failed ASSERT in
  // here leaves only this helper, and the calling case goes on with its next row.
  static void expectTrap(const BgObject* piece, const std::vector<ZombieObject*>& fallers) {
    EXPECT_EQ(piece->sceneryKind, 101);
    EXPECT_EQ(piece->trapZombieCount, 3);
    EXPECT_FLOAT_EQ(piece->worldX, 1100);
    EXPECT_FLOAT_EQ(piece->worldY, 550);
    EXPECT_FALSE(piece->sprite->isVisible());
    EXPECT_EQ(piece->sprite->getTexture(), TextureCache::getInstance()->getTextureForKey("house/wall_break.png"));
    EXPECT_EQ(piece->getParent(), battle());
    EXPECT_EQ(piece->getLocalZOrder(), 1);
    ASSERT_EQ(fallers.size(), 3u);
    for (const ZombieObject* zombie : fallers) {
      // The hole is at 1100, and the places run from 50 left of it to 49 right of it, which is 100
      // values.
      EXPECT_GE(zombie->worldX, 1050);
      EXPECT_LE(zombie->worldX, 1149);
      EXPECT_GE(zombie->worldY, 800);
      EXPECT_LE(zombie->worldY, 999);
      EXPECT_GE(zombie->skin, 1);
      EXPECT_LE(zombie->skin, 16);
      EXPECT_EQ(zombie->placementId, -1);
      EXPECT_EQ(zombie->life, 30);
      EXPECT_EQ(zombie->moveSpeed, 10);
      EXPECT_TRUE(zombie->isRunner);
      EXPECT_TRUE(zombie->isWaitingAbove);
      EXPECT_FALSE(zombie->isReleased);
      EXPECT_EQ(zombie->zombieState, 23);
      EXPECT_FLOAT_EQ(zombie->skeleton->getRotationY(), 0);
      // While they wait, the order does not follow their height: 640 - 800 would be -160. 420 is
      // the order of a zombie standing at 220.
      EXPECT_EQ(zombie->getLocalZOrder(), 420);
      EXPECT_EQ(zombie->getParent(), scene);
    }
  }
};

// Walks the rows and the made objects side by side, with one cursor for each list, so both the
// content and the order must agree. It needs every block flag to be clear, since a left-out block
// would shift all later comparisons.
TEST_F(PlacementsTest, EveryRowOfANewGameMakesItsZombieDogOrTrap) {
  for (int area : kStoryAreas) {
    SCOPED_TRACE("area " + std::to_string(area));
    const std::span<const Placement> rows = placements::placementsOf(area);
    ASSERT_FALSE(rows.empty());
    const Made made = place(area);
    size_t zombie = 0;
    size_t dog = 0;
    size_t piece = 0;
    for (const Placement& row : rows) {
      SCOPED_TRACE("id " + std::to_string(row.placementId));
      if (row.cast == placements::Cast::CeilingTrap) {
        ASSERT_LT(piece, made.pieces.size());
        // Checked before the iterators below are built, because stepping past the end of the
        // vector is undefined.
        ASSERT_LE(zombie + 3, made.zombies.size());
        expectTrap(made.pieces[piece++], {made.zombies.begin() + zombie, made.zombies.begin() + zombie + 3});
        zombie += 3;
        continue;
      }
      // A row may bring a dog as well as a zombie. There is no continue here, so the zombie of the
      // same row is still checked after its dog.
      if (row.dogX != placements::kNoDog) {
        ASSERT_LT(dog, made.dogs.size());
        const ZombieDogObject* d = made.dogs[dog++];
        EXPECT_EQ(d->worldX, row.dogX);
        EXPECT_EQ(d->worldY, 150);
        EXPECT_EQ(d->getParent(), battle());
        // The same rule as for zombies: 640 - 150.
        EXPECT_EQ(d->getLocalZOrder(), 490);
        // Compared with a freshly made dog, so the placement must leave the default life alone,
        // whatever its number is.
        EXPECT_EQ(d->life, ZombieDogObject::create()->life);
      }
      ASSERT_LT(zombie, made.zombies.size());
      expectPlacedZombie(made.zombies[zombie++], row);
    }
    // Each cursor must have reached the end of its list. Otherwise the placement made more than
    // the rows ask for.
    EXPECT_EQ(zombie, made.zombies.size());
    EXPECT_EQ(dog, made.dogs.size());
    EXPECT_EQ(piece, made.pieces.size());
  }
}

// Counts and rows a reader can check without the tables.
TEST_F(PlacementsTest, TheCastOfEachAreaAsThePlayerMeetsIt) {
  const Made first = place(1);
  ASSERT_EQ(first.zombies.size(), 8u);
  EXPECT_TRUE(first.dogs.empty());
  // These rows give their own life, half of the 20 that a row without one would get.
  for (const ZombieObject* zombie : first.zombies) EXPECT_EQ(zombie->life, 10);
  std::map<int, int> hatAt;
  for (const ZombieObject* zombie : first.zombies) hatAt[zombie->worldX] = zombie->hatNumber;
  // A zombie missing from this spot would read as 0, the map's default, and fail just like a wrong
  // hat.
  EXPECT_EQ(hatAt[1900], 2);
  EXPECT_EQ(hatAt[3900], 3);

  const Made rooms = place(4);
  ASSERT_EQ(rooms.dogs.size(), 3u);
  for (const ZombieDogObject* dog : rooms.dogs) {
    EXPECT_FLOAT_EQ(dog->skeleton->getPositionX(), 1200);
    EXPECT_FLOAT_EQ(dog->skeleton->getPositionY(), 150);
  }

  const Made lobby = place(8);
  ASSERT_EQ(lobby.zombies.size(), 4u);
  EXPECT_EQ(lobby.zombies.back()->placementId, 32);
  // Order 480 puts this zombie at height 160, below the 210 to 229 of rows without a height.
  EXPECT_EQ(lobby.zombies.back()->getLocalZOrder(), 480);

  const Made third = place(11);
  ASSERT_EQ(third.zombies.size(), 8u);
  EXPECT_EQ(third.dogs.size(), 5u);
  for (const ZombieObject* zombie : third.zombies) EXPECT_EQ(zombie->life, zombie->placementId == 303 ? 200 : 20);
}

// Sets one flag at a time, places the area and clears the flag again, so that each case starts
// with all other blocks present.
TEST_F(PlacementsTest, ABlockWhoseFlagIsSetIsLeftOutWhileTheOthersCome) {
  struct Case {
    int area;
    bool* flag;
    std::vector<int> ids;
    size_t traps;
  };
  // The ids are listed in placement order. A trap adds three ids of -1 and one scenery piece.
  const Case cases[] = {
      {1, &DataSave::is_stage_1_scene_1_zombie_4_hasAdd, {1, 2, 3, 5, 6, 7, 8}, 0},
      {3, &DataSave::is_stage_1_scene_3_zombie_3_hasAdd, {10, 11}, 0},
      // The trap alone: its block's flag falls with the lying zombie's.
      {2, &DataSave::is_stage_1_scene_2_zombie_2_hasAdd, {-1, -1, -1}, 1},
      {7, &DataSave::is_stage_2_scene_2_zombie_1_hasAdd, {31}, 0},
      {5, &DataSave::is_stage_2_scene_1_zombie_1_hasAdd, {22, 23, 24, 25, 26, 27, 28}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    *c.flag = true;
    const Made made = place(c.area);
    EXPECT_EQ(idsOf(made), c.ids);
    EXPECT_EQ(made.pieces.size(), c.traps);
    *c.flag = false;
  }
  // The dog of a block goes with its zombie.
  DataSave::is_stage_2_scene_1_zombie_1_hasAdd = true;
  // The flag that took a zombie out of area 5 above is set again, this time to look at the dogs:
  // four are left, and the first of them is the one at 3900.
  const Made street = place(5);
  ASSERT_EQ(street.dogs.size(), 4u);
  EXPECT_EQ(street.dogs[0]->worldX, 3900);
  DataSave::is_stage_2_scene_1_zombie_1_hasAdd = false;
}

// Follows a kill through the whole round: life 0, one frame for the game to notice, the flag in
// the store, the save read back, and the area placed again without the block.
TEST_F(PlacementsTest, KillingAPlacedZombieSavesItsFlagAndTheNextVisitLeavesItOut) {
  struct Case {
    int area;
    int id;
    std::vector<const char*> flags;
    std::vector<int> nextIds;
  };
  const Case cases[] = {
      {1, 4, {"is_stage_1_scene_1_zombie_4_hasAdd"}, {1, 2, 3, 5, 6, 7, 8}},
      // The lying zombie takes its room's trap with it.
      {2, 9, {"is_stage_1_scene_2_zombie_1_hasAdd", "is_stage_1_scene_2_zombie_2_hasAdd"}, {}},
      {3, 12, {"is_stage_1_scene_3_zombie_3_hasAdd"}, {10, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    const Made made = place(c.area);
    auto victim = std::find_if(made.zombies.begin(), made.zombies.end(),
                               [&](const ZombieObject* z) { return z->placementId == c.id; });
    ASSERT_NE(victim, made.zombies.end());
    (*victim)->life = 0;
    step();

    // Looks at the stored values and not at DataSave's fields, so a flag set only in memory would
    // fail.
    const auto saved = stored();
    for (const char* flag : c.flags) {
      ASSERT_TRUE(saved.count(flag)) << flag;
      EXPECT_EQ(saved.at(flag), KeyValueStore::Value(true)) << flag;
    }
    // The next visit starts from the save game.
    DataSave::getData();
    // The area is placed a second time in the same battle. place() returns only the new objects,
    // so those of the first visit do not disturb the comparison.
    const Made next = place(c.area);
    EXPECT_EQ(idsOf(next), c.nextIds);
    // Areas 1 and 3 have no trap, and the second flag of area 2 leaves its trap out.
    EXPECT_TRUE(next.pieces.empty());
  }
}

TEST_F(PlacementsTest, TrapZombiesDieWithoutSettingAFlag) {
  const Made made = place(2);
  ASSERT_EQ(made.zombies.size(), 4u);
  // The first three zombies are the trap's. The fourth, id 9, stays alive, so its flag must stay
  // clear too.
  for (int i = 0; i < 3; ++i) made.zombies[i]->life = 0;
  const int money = DataSave::money;
  step();
  // Each of the three kills pays 1.
  EXPECT_EQ(DataSave::money, money + 3);
  for (const auto& [key, value] : stored()) {
    if (key.find("_hasAdd") != std::string::npos) {
      EXPECT_EQ(value, KeyValueStore::Value(false)) << key;
    }
  }
  // With no flag set, the next visit brings back the whole trap and the lying zombie.
  EXPECT_EQ(idsOf(place(2)), (std::vector<int>{-1, -1, -1, 9}));
}

// Pins the order of the random draws by scripting them. Swapping two draws in the placement would
// give other places, skins and heights.
TEST_F(PlacementsTest, TrapZombiesDrawTheirPlaceThenSkinThenHeight) {
  // Leaves the lying zombie out, so that only the trap's three zombies are made.
  DataSave::is_stage_1_scene_2_zombie_2_hasAdd = true;
  constexpr int kHalf = 1 << 30;
  // The largest 31-bit value, which must land on the last number of a range and not one past it.
  constexpr int kTop = 0x7fffffff;
  // Per zombie: its x about the hole, then its skin, then its height.
  Random::script({kHalf, 0, kHalf / 2, kTop, kTop, 0, 0, kHalf, kTop});
  const Made made = place(2);
  Random::clearScript();
  ASSERT_EQ(made.zombies.size(), 3u);
  // Place, skin and height of each zombie. The first draws a half, a zero and a quarter: 1050 + 50
  // = 1100, skin 1, and 800 + 50 = 850. The third draws a zero, a half and the top: 1050, 1 + 8 =
  // 9, and 999.
  const int expected[3][3] = {{1100, 1, 850}, {1149, 16, 800}, {1050, 9, 999}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made.zombies[i]->worldX, expected[i][0]);
    EXPECT_EQ(made.zombies[i]->skin, expected[i][1]);
    EXPECT_EQ(made.zombies[i]->worldY, expected[i][2]);
  }
  DataSave::is_stage_1_scene_2_zombie_2_hasAdd = false;
}

TEST_F(PlacementsTest, AWaitingTrapZombieIsPutWhereTheScrollShowsIt) {
  // Set before placing, because the skeleton's position is checked with no frame stepped in
  // between. A zombie at world x 1100 must appear at 800.
  scene_off_set_x = -300;
  const Made made = place(7);
  ASSERT_EQ(made.zombies.size(), 4u);
  // Only the trap's three are checked. The fourth zombie belongs to another row.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(made.zombies[i]->skeleton->getPositionX(), static_cast<float>(made.zombies[i]->worldX - 300));
  }
}

TEST_F(PlacementsTest, RoomsWithoutACastAndTheArenaPlaceNothing) {
  for (int sceneNumber : {6, 9, 10, 12, 601}) {
    SCOPED_TRACE(sceneNumber);
    const Made made = place(sceneNumber);
    EXPECT_TRUE(made.zombies.empty());
    EXPECT_TRUE(made.dogs.empty());
    EXPECT_TRUE(made.pieces.empty());
  }
}

}  // namespace

namespace {

// The first street's guide hand, stepped by hand since nothing schedules it.
TEST_F(PlacementsTest, TheGuideHandPointsAtTheBagOnceTheSecondCarIsEmpty) {
  // Starts without a hand, so the check for one further down proves that the update made it.
  guild_hand_sprite = nullptr;
  DataSave::isScene_1_init_data = true;
  DataSave::guideState = 2;
  DataSave::hero_firstWeapon_type = 1;
  // One update makes the hand, moves the guide from state 2 to 3 and saves the new state at once.
  battle()->FirstSceneUpdate(0.025f);
  ASSERT_NE(guild_hand_sprite, nullptr);
  EXPECT_EQ(DataSave::guideState, 3);
  EXPECT_EQ(stored().at("guideState"), KeyValueStore::Value(3));
  EXPECT_EQ(guild_hand_sprite->getParent(), scene);
  EXPECT_EQ(guild_hand_sprite->getLocalZOrder(), 6001);
  EXPECT_FLOAT_EQ(guild_hand_sprite->getPositionX(), 0.5f * 960);
  EXPECT_FLOAT_EQ(guild_hand_sprite->getPositionY(), 0.1f * 640);
  // Ten frames are enough for the hand's own movement to have turned it.
  step(10);
  EXPECT_GT(guild_hand_sprite->getRotation(), 0);

  DataSave::isHasOpenBag = true;
  // An open bag only hides the hand. The same sprite comes back once the flag is cleared, so the
  // update has to be called after each change.
  battle()->FirstSceneUpdate(0.025f);
  EXPECT_FALSE(guild_hand_sprite->isVisible());
  DataSave::isHasOpenBag = false;
  battle()->FirstSceneUpdate(0.025f);
  EXPECT_TRUE(guild_hand_sprite->isVisible());
  // The sprite is a child of this case's scene, so the global must not keep pointing at it
  // afterwards.
  guild_hand_sprite = nullptr;
}

}  // namespace
