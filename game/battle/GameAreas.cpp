// The stage builders: scenery, doors, search points, hero and stage width of each area, from its table.

#include <algorithm>
#include <iterator>
#include <vector>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "actors/StuffObject.h"
#include "app/AdmobHelper.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "battle/AreaLayouts.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Actions.h"

using namespace engine;
using namespace area_layouts;

namespace {

// These numbers tag sceneryKind. The door handler looks for doors by its own constant of 999, so
// the two must stay equal or a tap on a door finds nothing.
constexpr int kStreetBackdrop = 1;
constexpr int kSearchPoint = 666;
constexpr int kDoor = 999;

// A window wider than the stage scrolls nowhere rather than past its left end.
int stageBeyondWindow(float stageWidth, float visibleWidth) {
  // The cast drops the fraction: a stage of 1600 in a window of 1136 can scroll 464, while a
  // window of 1800 gives -200, which is raised to 0.
  return std::max(0, static_cast<int>(stageWidth - visibleWidth));
}

// Shared first step of every recipe but the hero's. Pieces enter bgList in table order, and the
// door search walks that list from the front, so where two doors overlap the earlier row wins.
BgObject* makePiece(const AreaPiece& row, float x, float y, Node* parent) {
  BgObject* piece = BgObject::create();
  piece->initBgObjectFirst(x, y, row.picture);
  if (row.scale != 1) piece->sprite->setScale(row.scale);
  if (row.tint.set) piece->sprite->setColor(Color3B{row.tint.r, row.tint.g, row.tint.b});
  parent->addChild(piece, row.depth);
  bgList->addObject(piece);
  return piece;
}

// The door's button, hidden at the middle of its picture until the hero comes near.
void addDoorButton(BgObject* door, const AreaPiece& row, bool stretched) {
  // The button becomes a child of the door's picture, so its place is half the picture's size and
  // not a stage position.
  const Size size = door->sprite->getContentSize();
  Sprite* button = Sprite::create(row.button);
  button->setPosition(size.width / 2, size.height / 2);
  if (stretched) button->setContentSize(size);
  door->sprite->addChild(button);
  button->setVisible(false);
  door->tipSprite = button;
  // The door search matches this kind, and the touch handler then reads the target to choose the
  // next scene.
  door->sceneryKind = kDoor;
  door->doorTargetScene = row.target;
}

// This visit's loot at the point: one item (taken through the search panel, so no catch button) and one glow
// each. The number of rows read.
size_t loadSearchItems(BgObject* point, int position) {
  // The position is the row's target, such as 201 for the hall's search point. With no rows the
  // point stays without items or glow, and the returned 0 also keeps the guide hand away.
  const std::vector<Stuff> rows = DataManager::getInstance()->getStuffsGameFoundByPosition(position);
  for (const Stuff& row : rows) {
    StuffObject* item = StuffObject::create();
    item->initStuffObject(row.id, row.name, row.pic, row.position, row.category, row.number);
    item->catchButton->setVisible(false);
    point->searchItems->addObject(item);
    point->addEffectAnimationTipObject(0, 0, kGlowPlist, kGlowTexture, kGlowPrefix, kGlowFrames, true, false, 1,
                                       kGlowDelay, true, 0, 0);
  }
  return rows.size();
}

// The tutorial points at the car to search, rocking.
void addGuideHand(BgObject* point) {
  const Size size = point->sprite->getContentSize();
  // The global is assigned without a retain here; the point's picture holds the hand as its child,
  // so the pointer is good only while that picture lives.
  guild_hand_sprite = Sprite::create(kHandPicture);
  guild_hand_sprite->setPosition(size.width / 2, size.height / 2);
  point->sprite->addChild(guild_hand_sprite, kHandDepth);
  // One rock takes a second: half a second to 10 degrees, half a second back to 0.
  guild_hand_sprite->runAction(
      RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 10), RotateTo::create(0.5f, 0))));
}

void addHero(int x, int y, const Size& visible) {
  newhero = HeroObject::create();
  newhero->InitNewHero(x, y, DataSave::hero_firstWeapon_type);
  // The depth falls as the hero stands higher: y 260 gives 640 - 260 = 380, between area 1's cars
  // at 3 and 1800, and y 210 gives 430. It is read from the skeleton, so InitNewHero has to run
  // first.
  scene->addChild(newhero, static_cast<int>(640 - newhero->upper_skeleton->getPositionY()));
  newhero->RoleSetRota(static_cast<int>(visible.width), static_cast<int>(visible.height / 2));
  newhero->isReadyToFire = true;
  heroList->addObject(newhero);
}

// Every area is built the same way from its table: streets into the stage scene, interiors into the battle layer.
void buildArea(const AreaLayout& area, GameScene* layer) {
  const Size visible = layer->visibleSize;
  Node* parent = area.interior ? static_cast<Node*>(layer) : static_cast<Node*>(scene);
  if (area.interior) {
    Audio::getInstance()->playEffect(kDoorSound, false, 1.0f, 0.0f, 1.0f);
    // Interiors have a fixed width, so their scroll range is known before any piece is made; a
    // street's has to wait for its backdrops.
    max_scene_off_set_x = stageBeyondWindow(kInteriorWidth, visible.width);
  }

  // A search point whose loot waits until the table is done. The row pointer stays good because
  // the layout tables are static constants.
  struct Pending {
    BgObject* point;
    const AreaPiece* row;
  };
  std::vector<Pending> later;
  float backdropsWidth = 0;
  int backdrops = 0;
  for (const AreaPiece& row : area.pieces) {
    switch (row.recipe) {
      case Recipe::Backdrop: {
        // The running width places the halves side by side: the first at x 0, the second at the
        // first one's width. This works only with the anchor on the left edge, set on the next
        // line.
        BgObject* piece = makePiece(row, backdropsWidth, visible.height / 2, scene);
        piece->sprite->setAnchorPoint(Vec2(0, 0.5f));
        piece->sceneryKind = kStreetBackdrop;
        backdropsWidth += piece->sprite->getContentSize().width;
        // The scroll range is set at the second backdrop, so a street table needs two; with only
        // one, the range of the area before would remain.
        if (++backdrops == 2) max_scene_off_set_x = stageBeyondWindow(backdropsWidth, visible.width);
        break;
      }
      case Recipe::Plain: makePiece(row, row.x, row.y, parent); break;
      case Recipe::Ground: {
        BgObject* piece = makePiece(row, row.x, row.y, parent);
        // Replaces the row's y of 320 with half the picture's height, which puts the floor's lower
        // edge on 0.
        piece->worldY = piece->sprite->getContentSize().height / 2;
        break;
      }
      case Recipe::StreetDoor: addDoorButton(makePiece(row, row.x, row.y, scene), row, false); break;
      case Recipe::InteriorDoor: addDoorButton(makePiece(row, row.x, row.y, layer), row, true); break;
      case Recipe::SearchPoint: {
        BgObject* point = makePiece(row, row.x, row.y, parent);
        point->sceneryKind = kSearchPoint;
        point->AddSearchButton(scene);
        if (row.itemsAfterTable) {
          later.push_back({point, &row});
        } else {
          loadSearchItems(point, row.target);
        }
        break;
      }
      case Recipe::Hero: addHero(static_cast<int>(row.x), static_cast<int>(row.y), visible); break;
    }
  }
  // Only postponed points are considered for the hand, so a row with guideHand needs
  // itemsAfterTable too. In area 1 that is position 102, and the hand appears only if loot was
  // read there and guideState is at most 2.
  for (const Pending& pending : later) {
    const size_t items = loadSearchItems(pending.point, pending.row->target);
    if (pending.row->guideHand && items > 0 && DataSave::guideState <= kHandLastGuideState) {
      addGuideHand(pending.point);
    }
  }
  // Room 3 opens at -500, so its hero at x 1000 appears at 500 on the screen. Rooms without a
  // preset leave the offset untouched.
  if (area.presetsOffset) scene_off_set_x = area.presetOffsetX;
}

// The scene number is a template argument so that the lookup runs while compiling: a number
// without a table yields the table's size as index and stops the build, instead of reading past
// the end.
template <int SceneNumber>
const AreaLayout& layoutOf() {
  constexpr size_t index = areaLayoutIndex(SceneNumber);
  static_assert(index < std::size(kAreaLayouts), "no table for this area");
  return kAreaLayouts[index];
}

}  // namespace

void GameScene::initBg_StageScene_1() { buildArea(layoutOf<1>(), this); }
void GameScene::initBg_StageScene_2() { buildArea(layoutOf<2>(), this); }
void GameScene::initBg_StageScene_3() { buildArea(layoutOf<3>(), this); }
void GameScene::initBg_StageScene_4() { buildArea(layoutOf<4>(), this); }
void GameScene::initBg_StageScene_5() { buildArea(layoutOf<5>(), this); }
void GameScene::initBg_StageScene_6() { buildArea(layoutOf<6>(), this); }
void GameScene::initBg_StageScene_7() { buildArea(layoutOf<7>(), this); }
void GameScene::initBg_StageScene_8() { buildArea(layoutOf<8>(), this); }
void GameScene::initBg_StageScene_11() { buildArea(layoutOf<11>(), this); }
void GameScene::initBg_StageScene_12() { buildArea(layoutOf<12>(), this); }
void GameScene::initEndLess_StageScene() { buildArea(layoutOf<601>(), this); }

// Areas that were never made; nothing calls them.
void GameScene::initBg_StageScene_9() {}
void GameScene::initBg_StageScene_10() {}
void GameScene::initBg_StageScene_13() {}
void GameScene::initBg_StageScene_14() {}
void GameScene::initBg_StageScene_15() {}
void GameScene::initBg_StageScene_16() {}
void GameScene::initBg_StageScene_17() {}
void GameScene::initBg_StageScene_18() {}
void GameScene::initBg_StageScene_19() {}
void GameScene::initBg_StageScene_20() {}

namespace {

// Pairs a scene number with the member function that builds it. A new area needs its layout, its
// member function and a row in the table below; without the row, initStageScene builds nothing for
// it.
struct AreaBuilder {
  int sceneNumber;
  void (GameScene::*build)();
};

// Scene numbers and their area builders; any other number builds nothing.
constexpr AreaBuilder kAreaBuilders[] = {
    {1, &GameScene::initBg_StageScene_1},      {2, &GameScene::initBg_StageScene_2},
    {3, &GameScene::initBg_StageScene_3},      {4, &GameScene::initBg_StageScene_4},
    {5, &GameScene::initBg_StageScene_5},      {6, &GameScene::initBg_StageScene_6},
    {7, &GameScene::initBg_StageScene_7},      {8, &GameScene::initBg_StageScene_8},
    {11, &GameScene::initBg_StageScene_11},    {12, &GameScene::initBg_StageScene_12},
    {601, &GameScene::initEndLess_StageScene},
};

// Returns a pointer into the constant table, or null for a number without a row, such as 9 or 10.
const AreaBuilder* areaBuilderOf(int sceneNumber) {
  for (const AreaBuilder& builder : kAreaBuilders) {
    if (builder.sceneNumber == sceneNumber) return &builder;
  }
  return nullptr;
}

}  // namespace

bool GameScene::hasAreaBuilder(int sceneNumber) { return areaBuilderOf(sceneNumber) != nullptr; }

// Builds the current scene, then applies a position remembered by the door handler. The builder
// must run first, since it makes the hero and may preset the scroll, both of which the saved
// values override.
void GameScene::initStageScene() {
  if (const AreaBuilder* builder = areaBuilderOf(DataSave::nowPlaySceneNumber)) (this->*builder->build)();
  if (DataSave::nowPlaySceneNumber == 11) AdmobHelper::loadAdsStage3();
  // Going from room 3 to the hall and back sets the flag, so the saved offset replaces the preset
  // -500. The hero is tested because a number without a builder makes none.
  if (DataSave::isNeedChangeHeroPosition && newhero) {
    newhero->hero_init_x = DataSave::changeHeroInit_x;
    newhero->hero_init_y = DataSave::changeHeroInit_y;
    scene_off_set_x = DataSave::changeOffset_x;
    scene_off_set_y = DataSave::changeOffset_y;
  }
  // Cleared even when nothing was applied, so that an old position can't move the hero in a later
  // area.
  DataSave::isNeedChangeHeroPosition = false;
}
