// Every story area built from its scene number, as a door builds it, checked against the area tables before the
// stage has run a frame: the scenery in table order with its pictures, places, parents, depths, tints and scales,
// the doors and their buttons, the search points with this visit's loot, the hero and the stage width. Then the
// tutorial's hand on area 1, the return position, the numbers without an area, and every area drawn.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "actors/BgObject.h"
#include "actors/StuffObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "battle/AreaLayouts.h"
#include "engine/display/Renderer.h"
#include "engine/pictures/Texture.h"
#include "support/Arena.h"

using namespace engine;
namespace al = area_layouts;

namespace {

constexpr float kW = 960;
constexpr float kH = 640;
constexpr int kCeilingTrap = 101;

using Doors = std::vector<std::pair<int, int>>;  // (x, target), left to right
const std::map<int, Doors> kDoorGraph = {
    {1, {{4390, 2}, {4800, 5}}},
    {2, {{50, 3}, {650, 1}, {1550, 4}}},
    {3, {{1550, 2}}},
    {4, {{50, 2}}},
    {5, {{150, 1}, {580, 6}, {1880, 7}, {4120, 8}, {4880, 11}}},
    {6, {{650, 5}}},
    {7, {{650, 5}}},
    {8, {{750, 5}}},
    {11, {{150, 12}, {580, 6}, {1880, 7}, {4120, 8}, {4880, 11}}},
    {12, {{650, 5}}},
    {601, {}},
};
using Points = std::vector<std::pair<std::string, int>>;  // (picture, position), in build order
const std::map<int, Points> kSearchPoints = {
    {1, {{"car_1.png", 101}, {"car_3.png", 102}}},
    {2, {{"house/furniture_2.png", 201}}},
    {3, {{"house/bed_1.png", 301}}},
    {4, {{"house/furniture_2.png", 401}}},
    {5, {}},
    {6, {{"house/storage_box_1.png", 601}}},
    {7, {{"house/furniture_2.png", 701}}},
    {8, {}},
    {11, {}},
    {12, {}},
    {601, {}},
};

int kindOf(al::Recipe recipe) {
  switch (recipe) {
    case al::Recipe::Backdrop: return 1;
    case al::Recipe::StreetDoor:
    case al::Recipe::InteriorDoor: return 999;
    case al::Recipe::SearchPoint: return 666;
    default: return 0;
  }
}

bool shows(const Node* node, const char* picture) {
  auto* sprite = dynamic_cast<const Sprite*>(node);
  return sprite && sprite->getTexture() &&
         sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(picture);
}

BgObject* pieceAt(size_t i) { return static_cast<BgObject*>(bgList->objectAtIndex(i)); }

// The glows on a piece's picture: every child but its search button and the tutorial's hand.
std::vector<Node*> glowsOn(const BgObject* piece) {
  std::vector<Node*> glows;
  for (Node* child : piece->sprite->getChildren()) {
    if (child != piece->searchButton && !shows(child, al::kHandPicture)) glows.push_back(child);
  }
  return glows;
}

Stuff foundRow(int position, int number) {
  Stuff stuff;
  stuff.name = "ammo1";
  stuff.pic = "supply_7.png";
  stuff.category = 3;
  stuff.position = position;
  stuff.number = number;
  stuff.rarity = 1;
  return stuff;
}

class AreaLayoutsTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    DataManager::getInstance()->initStuffs();
    // Every area counts as seeded, so the rows at the search points are the test's own.
    for (bool* seeded : {&DataSave::isScene_1_init_data, &DataSave::isScene_2_init_data, &DataSave::isScene_3_init_data,
                         &DataSave::isScene_4_init_data, &DataSave::isScene_5_init_data, &DataSave::isScene_6_init_data,
                         &DataSave::isScene_7_init_data, &DataSave::isScene_8_init_data}) {
      *seeded = true;
    }
    DataSave::saveData();
  }

  // The battle scene of that number as a door makes it: the stage being played stops, the new one is built and
  // handed back before it has run a frame.
  Scene* build(int sceneNumber) {
    if (GameScene* playing = battle()) playing->unscheduleUpdate();
    DataSave::nowPlaySceneNumber = sceneNumber;
    DataSave::saveData();
    audio_->clear();
    return GameScene::createGameScene();
  }
  // Runs it, through the wipe.
  void show(Scene* built) {
    switchToScreen(built);
    finishWipe();
  }

  static GameScene* layerOf(const Scene* built) {
    for (Node* child : built->getChildren()) {
      if (auto* layer = dynamic_cast<GameScene*>(child)) return layer;
    }
    return nullptr;
  }

  int doorSounds() const {
    int count = 0;
    for (const AudioCall& call : audio_->callsNamed("playEffect")) {
      if (call.file != al::kDoorSound) continue;
      EXPECT_FALSE(call.loop);
      EXPECT_EQ(call.pitch, 1);
      EXPECT_EQ(call.pan, 0);
      EXPECT_EQ(call.gain, 1);
      ++count;
    }
    return count;
  }

  // Rows at every search point of every area: one at the first point of an area, two at the second.
  std::map<int, std::vector<Stuff>> seedEverySearchPoint() {
    std::map<int, std::vector<Stuff>> rows;
    for (const al::AreaLayout& area : al::kAreaLayouts) {
      int points = 0;
      for (const al::AreaPiece& row : area.pieces) {
        if (row.recipe != al::Recipe::SearchPoint) continue;
        ++points;
        for (int k = 0; k < points; ++k) {
          EXPECT_TRUE(DataManager::getInstance()->addStuffGameFound(foundRow(row.target, 10 * row.target + k)));
        }
        rows[row.target] = DataManager::getInstance()->getStuffsGameFoundByPosition(row.target);
      }
    }
    return rows;
  }
};

TEST_F(AreaLayoutsTest, EveryAreaHoldsWhatItsTableSaysBeforeItsFirstFrame) {
  const std::map<int, std::vector<Stuff>> found = seedEverySearchPoint();
  for (const al::AreaLayout& area : al::kAreaLayouts) {
    SCOPED_TRACE("scene " + std::to_string(area.scene));
    Scene* built = build(area.scene);
    ASSERT_EQ(built, scene);
    GameScene* layer = layerOf(built);
    ASSERT_NE(layer, nullptr);
    Node* parent = area.interior ? static_cast<Node*>(layer) : scene;

    // The pieces lead bgList in table order; after them only the scripted cast's ceiling traps may follow.
    std::vector<const al::AreaPiece*> rows;
    const al::AreaPiece* heroRow = nullptr;
    size_t piecesBeforeHero = 0;
    for (const al::AreaPiece& row : area.pieces) {
      if (row.recipe == al::Recipe::Hero) {
        heroRow = &row;
        piecesBeforeHero = rows.size();
      } else {
        rows.push_back(&row);
      }
    }
    ASSERT_NE(heroRow, nullptr);
    ASSERT_GE(bgList->count(), rows.size());
    for (size_t i = rows.size(); i < bgList->count(); ++i) EXPECT_EQ(pieceAt(i)->sceneryKind, kCeilingTrap);

    float backdropsWidth = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const al::AreaPiece& row = *rows[i];
      BgObject* piece = pieceAt(i);
      SCOPED_TRACE("piece " + std::to_string(i + 1) + " " + row.picture);
      ASSERT_TRUE(shows(piece->sprite, row.picture));
      EXPECT_EQ(piece->sceneryKind, kindOf(row.recipe));
      const Size size = piece->sprite->getContentSize();

      Vec2 place(row.x, row.y);
      Vec2 anchor(0.5f, 0.5f);
      Node* expectedParent = parent;
      if (row.recipe == al::Recipe::Backdrop) {
        place = Vec2(backdropsWidth, kH / 2);
        anchor = Vec2(0, 0.5f);
        backdropsWidth += size.width;
        expectedParent = scene;
      }
      if (row.recipe == al::Recipe::StreetDoor) expectedParent = scene;
      if (row.recipe == al::Recipe::InteriorDoor) expectedParent = layer;
      EXPECT_EQ(piece->getParent(), expectedParent);
      EXPECT_EQ(piece->getLocalZOrder(), row.depth);
      EXPECT_EQ(piece->sprite->getPosition(), place);
      EXPECT_EQ(piece->sprite->getAnchorPoint(), anchor);
      EXPECT_EQ(piece->worldX, place.x);
      // The floor's lower edge lies on y 0.
      EXPECT_EQ(piece->worldY, row.recipe == al::Recipe::Ground ? size.height / 2 : place.y);
      const Color3B tint = row.tint.set ? Color3B{row.tint.r, row.tint.g, row.tint.b} : Color3B::white();
      EXPECT_EQ(piece->sprite->getColor(), tint);
      EXPECT_FLOAT_EQ(piece->sprite->getScaleX(), row.scale);
      EXPECT_FLOAT_EQ(piece->sprite->getScaleY(), row.scale);

      const bool door = row.recipe == al::Recipe::StreetDoor || row.recipe == al::Recipe::InteriorDoor;
      if (door) {
        EXPECT_EQ(piece->doorTargetScene, row.target);
        ASSERT_NE(piece->tipSprite, nullptr);
        EXPECT_TRUE(shows(piece->tipSprite, row.button));
        EXPECT_EQ(piece->tipSprite->getParent(), piece->sprite);
        EXPECT_FALSE(piece->tipSprite->isVisible());
        EXPECT_EQ(piece->tipSprite->getPosition(), Vec2(size.width / 2, size.height / 2));
        // Indoors the button is stretched over the door picture.
        const Size own = piece->tipSprite->getTexture()->getContentSize();
        EXPECT_EQ(piece->tipSprite->getContentSize(), row.recipe == al::Recipe::InteriorDoor ? size : own);
      } else {
        EXPECT_EQ(piece->doorTargetScene, 0);
      }

      if (row.recipe == al::Recipe::SearchPoint) {
        ASSERT_NE(piece->searchButton, nullptr);
        EXPECT_FALSE(piece->searchButton->isVisible());
        EXPECT_EQ(piece->hostScene, scene);
        const std::vector<Stuff>& rowsThere = found.at(row.target);
        ASSERT_EQ(piece->searchItems->count(), rowsThere.size());
        for (size_t k = 0; k < rowsThere.size(); ++k) {
          auto* item = static_cast<StuffObject*>(piece->searchItems->objectAtIndex(k));
          EXPECT_EQ(item->id, rowsThere[k].id);
          EXPECT_EQ(item->name, rowsThere[k].name);
          EXPECT_EQ(item->pic, rowsThere[k].pic);
          EXPECT_EQ(item->position, row.target);
          EXPECT_EQ(item->category, rowsThere[k].category);
          EXPECT_EQ(item->number, rowsThere[k].number);
          EXPECT_FALSE(item->catchButton->isVisible());
          EXPECT_EQ(item->getParent(), nullptr);
        }
        const std::vector<Node*> glows = glowsOn(piece);
        ASSERT_EQ(glows.size(), rowsThere.size());
        EXPECT_EQ(piece->tipSprite, glows.back());
        for (Node* glow : glows) EXPECT_EQ(glow->getNumberOfRunningActions(), 1u);
      } else {
        EXPECT_EQ(piece->searchButton, nullptr);
        EXPECT_EQ(piece->searchItems->count(), 0u);
        if (!door) {
          EXPECT_EQ(piece->tipSprite, nullptr);
        }
      }
    }

    // The hero, made at its row's place in the order, in the stage scene at 640 - y.
    ASSERT_NE(newhero, nullptr);
    ASSERT_EQ(heroList->count(), 1u);
    EXPECT_EQ(heroList->objectAtIndex(0), newhero);
    EXPECT_EQ(newhero->getParent(), scene);
    EXPECT_EQ(newhero->getLocalZOrder(), heroRow->y == 210 ? 430 : 380);
    EXPECT_EQ(newhero->getLocalZOrder(), static_cast<int>(640 - heroRow->y));
    EXPECT_EQ(newhero->hero_init_x, heroRow->x);
    EXPECT_EQ(newhero->hero_init_y, heroRow->y);
    if (piecesBeforeHero > 0) {
      EXPECT_GT(newhero->getOrderOfArrival(), pieceAt(piecesBeforeHero - 1)->getOrderOfArrival());
    }
    if (piecesBeforeHero < rows.size()) {
      EXPECT_LT(newhero->getOrderOfArrival(), pieceAt(piecesBeforeHero)->getOrderOfArrival());
    }

    // Stage width and the start of the scroll.
    EXPECT_EQ(max_scene_off_set_x, area.interior ? 640 : static_cast<int>(backdropsWidth - kW));
    EXPECT_EQ(scene_off_set_x, area.presetsOffset ? area.presetOffsetX : 0);
    EXPECT_EQ(scene_off_set_y, 0);
    EXPECT_EQ(doorSounds(), area.interior ? 1 : 0);

    // The door graph and the search points, written out apart from the tables.
    std::vector<std::pair<int, int>> doors;
    std::vector<std::pair<std::string, int>> points;
    for (size_t i = 0; i < rows.size(); ++i) {
      BgObject* piece = pieceAt(i);
      if (piece->sceneryKind == 999) doors.emplace_back(static_cast<int>(piece->worldX), piece->doorTargetScene);
      if (piece->sceneryKind == 666) points.emplace_back(rows[i]->picture, rows[i]->target);
    }
    std::sort(doors.begin(), doors.end());
    EXPECT_EQ(doors, kDoorGraph.at(area.scene));
    EXPECT_EQ(points, kSearchPoints.at(area.scene));
    show(built);
  }
  EXPECT_EQ(al::areaLayoutOf(3)->presetOffsetX, -500);
  EXPECT_EQ(al::areaLayoutOf(4)->presetOffsetX, -50);
  EXPECT_EQ(al::areaLayoutOf(8)->pieces.back().y, 210);
}

TEST_F(AreaLayoutsTest, AreaOnesSecondCarCarriesAGlowPerItemAndTheRockingHandUntilGuideStepThree) {
  for (int k = 0; k < 2; ++k) ASSERT_TRUE(DataManager::getInstance()->addStuffGameFound(foundRow(102, 5 + k)));
  DataSave::guideState = 2;
  Scene* built = build(1);
  BgObject* firstCar = pieceAt(2);
  BgObject* secondCar = pieceAt(3);
  ASSERT_TRUE(shows(firstCar->sprite, "car_1.png"));
  ASSERT_TRUE(shows(secondCar->sprite, "car_3.png"));
  EXPECT_EQ(glowsOn(firstCar).size(), 0u);
  EXPECT_NE(firstCar->searchButton, nullptr);
  EXPECT_EQ(secondCar->searchItems->count(), 2u);
  EXPECT_EQ(glowsOn(secondCar).size(), 2u);
  ASSERT_NE(guild_hand_sprite, nullptr);
  EXPECT_TRUE(shows(guild_hand_sprite, "hand.png"));
  EXPECT_EQ(guild_hand_sprite->getParent(), secondCar->sprite);
  EXPECT_EQ(guild_hand_sprite->getLocalZOrder(), 666);
  const Size car = secondCar->sprite->getContentSize();
  EXPECT_EQ(guild_hand_sprite->getPosition(), Vec2(car.width / 2, car.height / 2));
  // It rocks to 10 degrees and back, again and again.
  show(built);
  Sprite* hand = guild_hand_sprite;
  for (int swing = 0; swing < 2; ++swing) {
    EXPECT_LT(stepUntil([&] { return hand->getRotation() >= 9.99f; }, 30), 30);
    EXPECT_LT(stepUntil([&] { return hand->getRotation() <= 0.01f; }, 30), 30);
  }

  // Past the tutorial's step 2 the car keeps its glows but no hand.
  DataSave::guideState = 3;
  show(build(1));
  EXPECT_EQ(guild_hand_sprite, nullptr);
  EXPECT_EQ(glowsOn(pieceAt(3)).size(), 2u);
  for (Node* child : pieceAt(3)->sprite->getChildren()) EXPECT_FALSE(shows(child, "hand.png"));

  // Both cars emptied in an earlier visit: search buttons, no glow, no hand, even at step 2.
  for (const Stuff& row : DataManager::getInstance()->getStuffsGameFoundByPosition(102)) {
    DataManager::getInstance()->deleteStuffGameFound(row);
  }
  DataSave::guideState = 2;
  show(build(1));
  EXPECT_EQ(guild_hand_sprite, nullptr);
  for (BgObject* point : {pieceAt(2), pieceAt(3)}) {
    EXPECT_EQ(point->sceneryKind, 666);
    EXPECT_NE(point->searchButton, nullptr);
    EXPECT_EQ(point->searchItems->count(), 0u);
    EXPECT_EQ(glowsOn(point).size(), 0u);
    EXPECT_EQ(point->tipSprite, nullptr);
  }
}

TEST_F(AreaLayoutsTest, APendingReturnPositionOverridesTheStartButNotTheHerosDepth) {
  // Room 3 from the hall, nothing pending: its own start and preset scroll.
  show(build(3));
  EXPECT_EQ(newhero->hero_init_x, 1000);
  EXPECT_EQ(scene_off_set_x, -500);

  // Back in the hall the door handler's return position wins, and is used up.
  DataSave::isNeedChangeHeroPosition = true;
  DataSave::changeHeroInit_x = 120;
  DataSave::changeHeroInit_y = 210;
  DataSave::changeOffset_x = -333;
  DataSave::changeOffset_y = 0;
  Scene* hall = build(2);
  EXPECT_EQ(newhero->hero_init_x, 120);
  EXPECT_EQ(newhero->hero_init_y, 210);
  EXPECT_EQ(scene_off_set_x, -333);
  EXPECT_EQ(newhero->getLocalZOrder(), 380);
  EXPECT_FALSE(DataSave::isNeedChangeHeroPosition);
  show(hall);

  // A pending position overrides a room's preset scroll too.
  DataSave::isNeedChangeHeroPosition = true;
  DataSave::changeHeroInit_x = 900;
  DataSave::changeHeroInit_y = 260;
  DataSave::changeOffset_x = -20;
  Scene* room = build(4);
  EXPECT_EQ(scene_off_set_x, -20);
  EXPECT_EQ(newhero->hero_init_x, 900);
  show(room);
}

TEST_F(AreaLayoutsTest, NumbersWithoutAnAreaBuildNothingAndGoBackToTheTitlePage) {
  for (int number : {9, 10, 13, 600, 602}) {
    SCOPED_TRACE(number);
    show(build(1));
    ASSERT_NE(battle(), nullptr);
    Scene* built = build(number);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(layerOf(built), nullptr);
    EXPECT_EQ(bgList->count(), 0u);
    EXPECT_EQ(heroList->count(), 0u);
    EXPECT_EQ(newhero, nullptr);
    EXPECT_EQ(max_scene_off_set_x, 0);
    EXPECT_EQ(doorSounds(), 0);
    show(built);
    EXPECT_TRUE(onTitlePage());
  }
}

// Each story area as a player first sees it, with the HUD, the controls and the joystick: the scenery covers the
// whole screen, so no pixel is left of the clear colour.
class AreaScreenshotTest : public AreaLayoutsTest {
 protected:
  void SetUp() override {
    AreaLayoutsTest::SetUp();
    renderer_ = host_.attachRenderer(960, 640);
    ASSERT_NE(renderer_, nullptr);
    renderer_->setClearColor(kBare);
  }

  // A colour no picture of the pack has: what the screen shows where nothing is drawn.
  static constexpr Color4B kBare{255, 0, 255, 255};

  Renderer* renderer_ = nullptr;
};

TEST_F(AreaScreenshotTest, EveryStoryAreaFillsTheScreen) {
  seedEverySearchPoint();
  for (const al::AreaLayout& area : al::kAreaLayouts) {
    if (area.scene >= 600) continue;
    SCOPED_TRACE("scene " + std::to_string(area.scene));
    Scene* built = build(area.scene);
    addZombieCount = -1000000;  // no random visitor in the picture
    show(built);
    step(5);
    const std::string path = testsupport::testOutputPath("area-" + std::to_string(area.scene) + ".png");
    ASSERT_TRUE(renderer_->savePng(path));
    std::cout << "screenshot: " << path << "\n";

    SDL_Surface* pixels = renderer_->readPixels();
    ASSERT_NE(pixels, nullptr);
    int bare = 0;
    for (int y = 0; y < pixels->h; y += 4) {
      for (int x = 0; x < pixels->w; x += 4) {
        const Color4B c = testsupport::pixelAt(pixels, x, y);
        bare += c.r == kBare.r && c.g == kBare.g && c.b == kBare.b ? 1 : 0;
      }
    }
    SDL_FreeSurface(pixels);
    EXPECT_EQ(bare, 0);
  }
}

}  // namespace
