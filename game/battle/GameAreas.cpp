// The stage builders: scenery, hero and stage width of each area.

#include <algorithm>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"

using namespace engine;

namespace {

constexpr int kStreetBackdrop = 1;

// The two backdrops of a street, left edge first; the stage is as wide as both.
void addStreetBackdrops(const char* first, const char* second, const Size& visible) {
  float x = 0;
  for (const char* picture : {first, second}) {
    BgObject* piece = BgObject::create();
    piece->initBgObjectFirst(x, visible.height / 2, picture);
    piece->sprite->setAnchorPoint(Vec2(0, 0.5f));
    piece->sceneryKind = kStreetBackdrop;
    scene->addChild(piece, 0);
    bgList->addObject(piece);
    x += piece->sprite->getContentSize().width;
  }
  // A window wider than the street scrolls nowhere rather than past its left end.
  max_scene_off_set_x = std::max(0, static_cast<int>(x - visible.width));
}

void addHero(int x, int y, const Size& visible) {
  newhero = HeroObject::create();
  newhero->InitNewHero(x, y, DataSave::hero_firstWeapon_type);
  scene->addChild(newhero, static_cast<int>(640 - newhero->upper_skeleton->getPositionY()));
  newhero->RoleSetRota(static_cast<int>(visible.width), static_cast<int>(visible.height / 2));
  newhero->isReadyToFire = true;
  heroList->addObject(newhero);
}

}  // namespace

void GameScene::initEndLess_StageScene() {
  addStreetBackdrops("map3_1.jpg", "map3_2.jpg", visibleSize);
  addHero(0, 260, visibleSize);
}

// Scene numbers and their area builders; the story's areas join this table with their builders.
void GameScene::initStageScene() {
  switch (DataSave::nowPlaySceneNumber) {
    case 601: initEndLess_StageScene(); break;
    default: break;
  }
  if (DataSave::isNeedChangeHeroPosition && newhero) {
    newhero->hero_init_x = DataSave::changeHeroInit_x;
    newhero->hero_init_y = DataSave::changeHeroInit_y;
    scene_off_set_x = DataSave::changeOffset_x;
    scene_off_set_y = DataSave::changeOffset_y;
  }
  DataSave::isNeedChangeHeroPosition = false;
}
