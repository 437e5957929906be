#include "soak/SoakRelaunch.h"

#include <memory>

#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/NativeStartUp.h"
#include "battle/GameGlobals.h"
#include "battle/UiOfGame.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Random.h"
#include "engine/host/HeadlessHost.h"
#include "engine/pictures/Font.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/HouseScene.h"

using namespace engine;

namespace soak {

namespace {

// A new process starts with every static of the save game zero or empty, and loads it on the title page.
void forgetSaveGame() {
  for (const SaveKey& key : saveKeys()) {
    switch (key.kind) {
      case SaveKey::Kind::Int: *key.intField = 0; break;
      case SaveKey::Kind::Bool: *key.boolField = false; break;
      case SaveKey::Kind::String: key.stringField->clear(); break;
    }
  }
  DataSave::isHasOpenBag = DataSave::is_hero_changeSkin = DataSave::is_hero_changeWeapon = false;
  DataSave::isNeedChangeHeroPosition = false;
  DataSave::changeHeroInit_x = DataSave::changeHeroInit_y = DataSave::changeOffset_x = DataSave::changeOffset_y = 0;
  DataSave::lastSceneIndex = DataSave::lastHeroInit_x = DataSave::lastHeroInit_y = 0;
  DataSave::lastOffset_x = DataSave::lastOffset_y = 0;
  DataSave::forgetLoaded();
}

// The globals through which the stage, the safe house and the bag reach their parts, which a screen torn down has
// left pointing at nothing.
void forgetGlobals() {
  scene = nullptr;
  newhero = nullptr;
  gameUi = nullptr;
  rocker_move = nullptr;
  listenerDuodian = nullptr;
  btn_reload = btn_kick = btn_big_kick = btn_change_weapon = nullptr;
  btn_addLife = btn_addEnergy = nullptr;
  label_game_medicines_number = label_game_energy_drink_number = nullptr;
  rateGamePageUi = nullptr;
  guild_hand_sprite = nullptr;
  houseScene = nullptr;
  houseHero = nullptr;
  gameInHouseUi = nullptr;
  btn_house_to_right = btn_house_to_left = btn_house_walk_or_run = btn_house_change_weapon = nullptr;
  btn_model_change = btn_house_weapon_shop = nullptr;
  btn_bag = nullptr;
  openHeroBag = nullptr;
}

}  // namespace

void shutDownGame() {
  Director::getInstance()->reset();
  // The stage's objects go with the lists; anything still alive after this is a leak.
  releaseBattleObjectLists();
  AutoreleasePool::instance().drain();
  FontCache::getInstance()->clear();
  KeyValueStore::destroyInstance();
  DataManager::reset();
  TextureCache::getInstance()->removeAllTextures();
  SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  SkeletonData::purgeCache();
}

bool relaunchGame(HeadlessHost& host, const std::string& writable) {
  FileUtils* files = FileUtils::getInstance();
  const std::string resources = files->getResourceRoot();
  shutDownGame();
  forgetSaveGame();
  forgetGlobals();
  Audio::getInstance()->setBackend(std::make_unique<SilentAudioBackend>());
  files->reset();
  files->setWritablePath(writable);
  files->setResourceRoot(resources);
  files->addSearchPath("res");
  Random::seed(1);
  Random::clearScript();
  nativeStartUp(nullptr);
  return host.launch();
}

}  // namespace soak
