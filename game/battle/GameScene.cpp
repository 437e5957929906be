/*
 * Builds a playable stage from the saved scene number and answers its supply and home buttons.
 * createGameScene makes the global scene first and then the layer, whose init resets the battle
 * globals, runs loot, scenery and cast in that order, and lays controls and HUD around the hero.
 * If no hero exists after that, the stage is dropped and the title page is returned. The supply
 * counts live in DataSave, so the buttons, their labels and the save share one number. Updates and
 * touches are switched on last, when everything they work on is in place.
 */
#include "battle/GameScene.h"

#include <cstdio>
#include <functional>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "app/AdmobHelper.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "battle/GameGlobals.h"
#include "battle/HRocker.h"
#include "battle/UiOfGame.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

namespace {

constexpr int kControlZ = 2000;
constexpr int kSupplyZ = 1999;
constexpr int kSupplyChildZ = 121;
constexpr int kHudZ = 6000;
constexpr int kRockerZ = 2001;
constexpr int kHeaderZ = 1999;
constexpr int kSupplyCategory = 5;
// Supplies are recognised by the picture stored in their bag row, not by their name, so these
// strings must equal the ones in the loot tables. The button art is loaded from a path of its own
// with a folder in front.
constexpr const char* kMedkitPicture = "supply_2.png";
constexpr const char* kDrinkPicture = "supply_6.png";

// Scene numbers from 600 up are the endless arena; the story areas lie below.
bool isEndless() { return DataSave::nowPlaySceneNumber >= 600; }

// Every row counts once, whatever its number.
int countSupplies(const std::vector<Stuff>& rows, const char* picture) {
  int count = 0;
  for (const Stuff& row : rows) count += row.pic == picture ? 1 : 0;
  return count;
}

// The endless arena has no supply buttons, so its labels stay null and the call does nothing.
void showCount(Label* label, int count) {
  if (!label) return;
  char text[32];
  std::snprintf(text, sizeof text, "× %d", count);
  label->setString(text);
}

Sprite* addControl(const char* picture, float scale, Node* parent) {
  Sprite* control = Sprite::create(picture);
  control->setScale(scale);
  parent->addChild(control, kControlZ);
  return control;
}

}  // namespace

// A type that is not listed, 0 for an empty slot included, gets the first icon.
const char* ammoIconOf(int weaponType) {
  switch (weaponType) {
    case 16: return "icon_ammo_2.png";
    case 61:
    case 62: return "icon_ammo_3.png";
    case 17:
    case 18:
    case 31: return "icon_ammo_4.png";
    case 51: return "flame_icon.png";
    case 101: return "stick_7.png";
    default: return "icon_ammo_1.png";
  }
}

Scene* GameScene::createGameScene() {
  // Must be set before the layer is created: init and the builders it calls add their nodes to
  // this global.
  scene = Scene::create();
  if (!scene) return nullptr;
  GameScene* layer = GameScene::create();
  if (!layer) return nullptr;
  if (!layer->hasArea_) {
    // Without an area there is no hero to play; the stage built so far goes with its scene.
    logWarn("GameScene", "no area has scene number %d; back to the title page", DataSave::nowPlaySceneNumber);
    layer->unscheduleUpdate();
    // Code that tests the global, such as the rating panel's, then finds no stage instead of the
    // abandoned one.
    scene = nullptr;
    return createScreen(Screen::Title);
  }
  // The layer is only one child among many: controls, HUD and zombies are its siblings in the
  // scene, so their z values are compared with its 0.
  scene->addChild(layer, 0);
  return scene;
}

bool GameScene::init() {
  if (!Layer::init()) return false;
  if (isEndless()) {
    AdmobHelper::loadAdsEndlessMode();
  } else {
    AdmobHelper::loadAdsGame();
    AdmobHelper::loadAdsRoom();
    AdmobHelper::loadAdsBtn();
  }
  visibleSize = Director::getInstance()->getVisibleSize();
  // Comes before the resets below, which would otherwise be overwritten by the loaded values.
  DataSave::getData();
  // A bag left open over the previous stage would freeze this one for good.
  DataSave::isHasOpenBag = false;
  // A save made after a fall would down the hero on the first frame.
  DataSave::reviveFallenHero();
  isHeroGameFire = false;
  fire_target_x = fire_target_y = 0;

  // The arena starts with full values each time; a story area goes on with the saved ones. The
  // music is started only in area 1 with no previous area, and only if none is playing, so a
  // running track is not restarted.
  if (isEndless()) {
    DataSave::hero_life = DataSave::hero_armor_life = DataSave::hero_helm_life = DataSave::hero_power = 200;
  } else if (DataSave::nowPlaySceneNumber == 1 && DataSave::lastSceneIndex == 0 &&
             !Audio::getInstance()->isBackgroundMusicPlaying()) {
    Audio::getInstance()->playBackgroundMusic("sound/music_5.mp3", true);
  }

  endlessWaveNumber = 1;
  // waveQuota is asked only once a wave has been cleared, so the first wave's number is set here.
  // It equals the first entry of that function's table.
  needAddNowWaveZombieNumber = 3;
  roleMoveButtonIndex = roleFireButtonIndex = roleKickButtonIndex = -100;
  addZombieCount = 0;
  scene_off_set_x = scene_off_set_y = max_scene_off_set_x = 0;
  // These globals outlive a stage. Clearing them keeps this one from reaching nodes of the last,
  // and the hasArea_ test below depends on newhero starting as null.
  newhero = nullptr;
  gameUi = nullptr;
  rocker_move = nullptr;
  listenerDuodian = nullptr;
  btn_addLife = btn_addEnergy = nullptr;
  label_game_medicines_number = label_game_energy_drink_number = nullptr;
  rateGamePageUi = nullptr;
  guild_hand_sprite = nullptr;
  // Needed before the cast is placed, because each zombie, dog and trap piece is added to one of
  // these lists.
  createBattleObjectLists();

  initDataStage();
  initStageScene();
  ininZombieStage();
  hasArea_ = newhero != nullptr;
  // Returns true even without an area, so that createGameScene gets a layer whose hasArea_ it can
  // read and can go to the title page.
  if (!hasArea_) return true;

  // The counts are taken afresh from the bag and replace the saved ones, so the buttons agree with
  // the rows that useSupply will look for.
  const std::vector<Stuff> supplies = DataManager::getInstance()->getStuffsByCategoryInBag(kSupplyCategory);
  DataSave::medicines_number = countSupplies(supplies, kMedkitPicture);
  DataSave::energy_drink_number = countSupplies(supplies, kDrinkPicture);

  addControls();
  if (!isEndless()) addSupplyButtons();

  const float w = visibleSize.width;
  const float h = visibleSize.height;
  gameUi = UiOfGame::create();
  gameUi->initUiOfGameFirst(w / 2, h / 2, "emptySprite.png");
  scene->addChild(gameUi, kHudZ);
  using namespace std::placeholders;
  gameUi->homeButton->addTouchEventListener(std::bind(&GameScene::btnToMenuCallback, this, _1, _2, _3));

  newhero->HeroChangeWeapon(DataSave::weaponTypeInHand());
  // Reads the hero's weapon type, so it has to follow the weapon change, and it needs the HUD
  // created above.
  gameUi->ammoIcon->setTexture(ammoIconOf(newhero->weapon_type));

  rocker_move = HRocker::createHRocker("btn_fire.png", "Direction_bt2.png", Vec2(0.15f * w, 0.2f * h));
  scene->addChild(rocker_move, kRockerZ);
  rocker_move->startRocker(true);

  Sprite* header = Sprite::create("header_frontbk.png");
  const Size headerSize = header->getContentSize();
  header->setPosition(headerSize.width / 2 - 50, h - headerSize.height / 2);
  scene->addChild(header, kHeaderZ);

  // Touches and updates start only now, with hero, HUD, buttons and rocker in place. The early
  // return for a missing area skips both.
  addGameTouchListener();
  scheduleUpdate();
  return true;
}

void GameScene::addControls() {
  const float w = visibleSize.width;
  btn_reload = addControl("btn_reload.png", 0.5f, scene);
  btn_reload->setPosition(w - 180, 60);
  btn_kick = addControl("btn_kick.png", 0.8f, scene);
  // The width is the unscaled one, and both kick buttons are placed from it. At a width of 200 the
  // small one sits at w - 110 and the big one at w - 270, always 160 apart.
  const float kickWidth = btn_kick->getContentSize().width;
  btn_kick->setPosition(w - 0.6f * kickWidth + 10, 500);
  btn_big_kick = addControl("btn_big_kick.png", 0.8f, scene);
  btn_big_kick->setPosition(w - 0.6f * kickWidth - 150, 500);
  btn_change_weapon = addControl("btn_change_weapon.png", 0.8f, scene);
  btn_change_weapon->setPosition(w - 80, 0.5f * btn_change_weapon->getContentSize().height);
}

void GameScene::addSupplyButtons() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  using namespace std::placeholders;
  struct Supply {
    // References to the battle globals: the assignments at the end of the loop below fill
    // btn_addLife, btn_addEnergy and their labels through them.
    Button*& button;
    Label*& label;
    float x;
    const char* picture;
    int count;
    void (GameScene::*callback)(Ref*, TouchPhase, Node*);
  };
  const Supply supplies[] = {
      {btn_addLife, label_game_medicines_number, 0.35f * w, "supply/supply_2.png", DataSave::medicines_number,
       &GameScene::btnAddLifeCallback},
      {btn_addEnergy, label_game_energy_drink_number, 0.5f * w, "supply/supply_6.png", DataSave::energy_drink_number,
       &GameScene::btnAddEnergyCallback},
  };
  for (const Supply& supply : supplies) {
    Button* button = Button::create("btn_stick_attack.png");
    button->setScale(0.6f);
    button->setPosition(supply.x, h - 110);
    scene->addChild(button, kSupplyZ);
    const Size size = button->getContentSize();
    Sprite* picture = Sprite::create(supply.picture);
    picture->setPosition(size.width / 2, size.height / 2);
    button->addChild(picture, kSupplyChildZ);
    button->addTouchEventListener(std::bind(supply.callback, this, _1, _2, _3));
    Label* label = Label::createWithTTF("", "font/font.ttf", 56);
    label->setColor(Color3B::white());
    label->setPosition(60, 50);
    button->addChild(label, kSupplyChildZ);
    showCount(label, supply.count);
    supply.button = button;
    supply.label = label;
  }
}

void GameScene::showSupplyCounts() {
  showCount(label_game_medicines_number, DataSave::medicines_number);
  showCount(label_game_energy_drink_number, DataSave::energy_drink_number);
}

// Returns true only if an item was really used; the callers refill and save on that answer alone.
// The count is a reference to the DataSave field, so lowering it here changes the number that is
// saved, but the saving itself is left to the caller.
bool GameScene::useSupply(int& count, Label* label, const char* sound, const char* picture) {
  // A downed hero is past healing: the game over must come.
  if (count < 1 || (newhero && newhero->isDown)) return false;
  Audio::getInstance()->playEffect(sound, false, 1.0f, 0.0f, 1.0f);
  --count;
  showCount(label, count);
  // The last matching row is the one given up. One row goes for each use, in step with
  // countSupplies, which counts every row as one.
  Stuff last;
  for (const Stuff& row : DataManager::getInstance()->getStuffsByCategoryInBag(kSupplyCategory)) {
    if (row.pic == picture) last = row;
  }
  DataManager::getInstance()->deleteStuffInBag(last);
  return true;
}

void GameScene::btnAddLifeCallback(Ref*, TouchPhase type, Node*) {
  // A press reports several phases; acting on the end alone uses one item per tap.
  if (type != TouchPhase::Ended) return;
  if (!useSupply(DataSave::medicines_number, label_game_medicines_number, "sound/sound_use_medkit.mp3",
                 kMedkitPicture)) {
    return;
  }
  // A life of 30 becomes 230 and is cut to 200, so one medkit fills any life from 0 up. Saving
  // afterwards stores the new life and the lowered count together.
  DataSave::hero_life = std::min(DataSave::hero_life + 200, 200);
  DataSave::saveData();
}

void GameScene::btnAddEnergyCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  if (!useSupply(DataSave::energy_drink_number, label_game_energy_drink_number, "sound/sound_use_drink.mp3",
                 kDrinkPicture)) {
    return;
  }
  // Same rule as for life: a power of 120 becomes 320 and is cut to 200.
  DataSave::hero_power = std::min(DataSave::hero_power + 200, 200);
  DataSave::saveData();
}

void GameScene::btnToMenuCallback(Ref*, TouchPhase type, Node*) {
  // While the bag is open the home button is ignored, so the stage cannot be left from under it.
  if (type != TouchPhase::Ended || DataSave::isHasOpenBag) return;
  leaveForTitlePage();
}

void GameScene::leaveForTitlePage() {
  // The stage must not go on playing (and saving) behind the wipe.
  unscheduleUpdate();
  // A hero who went down would start every later stage dead.
  if (newhero && newhero->isDown) DataSave::hero_life = DataSave::hero_power = 200;
  // Follows the refill above, so a downed hero is stored with full values, and comes before the
  // switch to the title page.
  DataSave::saveData();
  switchToScreen(Screen::Title);
}

// The callbacks hold a bare pointer to this layer, so the listener must not outlive it; it is
// registered with the layer as its node.
void GameScene::addGameTouchListener() {
  listenerDuodian = TouchListener::create();
  listenerDuodian->setEnabled(true);
  using namespace std::placeholders;
  listenerDuodian->onTouchesBegan = std::bind(&GameScene::onTouchesBegan, this, _1, _2);
  listenerDuodian->onTouchesMoved = std::bind(&GameScene::onTouchesMoved, this, _1, _2);
  listenerDuodian->onTouchesEnded = std::bind(&GameScene::onTouchesEnded, this, _1, _2);
  listenerDuodian->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) {};
  Director::getInstance()->getEventDispatcher()->addListener(listenerDuodian, this);
}
