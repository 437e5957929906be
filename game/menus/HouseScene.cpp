/*
 * Builds a scrolling room and lets the hero walk in it, with its state in globals shared by init,
 * update and the touch handlers. A touch on an arrow or the run control acts on the hero at once,
 * and its id is remembered so that lifting the same finger ends what it began. update turns the
 * hero's speed into a scroll of the room or a step of the hero, then places the pieces from the
 * resulting offset. init must fill the globals before the first update or touch, and the
 * destructor clears them only while they still belong to its own room.
 */
#include "menus/HouseScene.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "actors/HeroWeaponTable.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "battle/GameScene.h"
#include "battle/UiOfGame.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TouchListener.h"
#include "shop/WeaponShop.h"

using namespace engine;

Scene* houseScene = nullptr;
Size houseUiVisibleSize;
// Added to each piece's worldX when it is placed: 0 shows the room's left end, and the value goes
// down to -max_house_off_set_x at the right end.
int house_off_set_x = 0;
int house_off_set_y = 0;
int max_house_off_set_x = 0;
// Retained by init and released by the destructor or by the next room's init, whichever comes
// first.
Array* bgInHouseList = nullptr;
HeroObject* houseHero = nullptr;
UiOfGame* gameInHouseUi = nullptr;
Sprite* btn_house_to_right = nullptr;
Sprite* btn_house_to_left = nullptr;
Sprite* btn_house_walk_or_run = nullptr;
Sprite* btn_house_change_weapon = nullptr;
Button* btn_model_change = nullptr;
Button* btn_house_weapon_shop = nullptr;
// The id of the touch that moves the hero. onTouchesEnded compares against it, so lifting a finger
// with another id doesn't stop the walk.
int roleHouseMoveButtonIndex = 0;
int roleHouseWalkOrRunButtonIndex = -1;

namespace {

constexpr float kRoomWidth = 1600;
constexpr int kTopZ = 666666669;
constexpr int kShopButtonZ = 666666668;
constexpr int kChangeModelZ = 666666666;
// The shop has to cover the controls, the HUD and its own button, so it takes the highest order in
// the room. The value still fits a 32-bit int, whose limit is 2147483647.
constexpr int kWeaponShopZ = 1410065407;
constexpr int kGuideHandZ = 666;
constexpr float kDoorReach = 100;
constexpr float kEdge = 100;
constexpr int kDoorKind = 1;
constexpr int kRight = 1;
constexpr int kLeft = 2;
// Written over a remembered touch id once its finger has lifted, so that the old id no longer
// matches.
constexpr int kGunReleased = -5;
constexpr int kRunReleased = -3;

struct RoomPiece {
  const char* picture;
  float x;
  float y;
  int z;
  enum Kind { Plain, Door, Floor } kind;
};

// The floor's y of 320 doesn't last: init replaces it with half the height of the floor's picture.
constexpr RoomPiece kRoom[] = {
    {"house/house_wall.png", 800, 320, 1, RoomPiece::Plain},
    {"house/light_1.png", 300, 600, 1, RoomPiece::Plain},
    {"house/light_1.png", 800, 600, 1, RoomPiece::Plain},
    {"house/light_1.png", 1300, 600, 1, RoomPiece::Plain},
    {"house/middle_door_1.png", 650, 310, 1, RoomPiece::Door},
    {"house/windows_1.png", 350, 350, 1, RoomPiece::Plain},
    {"house/windows_2.png", 1200, 350, 1, RoomPiece::Plain},
    {"house/furniture_1.png", 950, 230, 2, RoomPiece::Plain},
    {"house/item_shelt_1.png", 1280, 290, 1, RoomPiece::Plain},
    {"house/ground_1.png", 800, 320, 0, RoomPiece::Floor},
};

// The stage's icons, but the flame thrower shows the first kind's.
const char* houseAmmoIconOf(int weaponType) {
  constexpr int kFlameThrower = 51;
  return weaponType == kFlameThrower ? "icon_ammo_1.png" : ammoIconOf(weaponType);
}

// A bounding box is given in the parent's space, so the touch is converted to that space first. A
// null control, or one without a parent, counts as not touched.
bool inside(const Node* control, const Vec2& location) {
  return control && control->getParent() &&
         control->getBoundingBox().containsPoint(control->getParent()->convertToNodeSpace(location));
}

// Compares the positions as drawn, so the scroll is already in them. With the door at world x 650
// and an offset of -200, the door stands at 450 and answers a hero from 350 to 550, both ends
// included.
bool doorWithinReach(const BgObject* piece) {
  return piece->sceneryKind == kDoorKind &&
         std::fabs(piece->sprite->getPositionX() - houseHero->upper_skeleton->getPositionX()) <= kDoorReach;
}

void placeHeroX(float x) {
  houseHero->upper_skeleton->setPositionX(x);
  houseHero->legs_skeleton->setPositionX(x);
}

// Rotation 0 faces right, and a half turn about the vertical axis mirrors the hero. The upper body
// and the legs are separate skeletons and must turn together.
void faceHero(int direction) {
  const float rotation = direction == kRight ? 0.0f : 180.0f;
  houseHero->upper_skeleton->setRotationY(rotation);
  houseHero->legs_skeleton->setRotationY(rotation);
  houseHero->isFacingLeft = direction == kLeft;
}

// Called for each touch event on an arrow, so a change of move_mode takes effect with the next
// such event. Mode 1 walks and any other mode runs.
void walkOrRun(int direction, int touchId) {
  roleHouseMoveButtonIndex = touchId;
  if (houseHero->move_mode == 1) {
    houseHero->HeroWalk(direction, false);
  } else {
    houseHero->HeroRun(direction);
  }
}

}  // namespace

// Null comes back only when the scene itself can't be made; if just the layer fails, the caller
// gets an empty scene.
Scene* HouseScene::createHouseScene() {
  houseScene = Scene::create();
  if (!houseScene) return nullptr;
  if (HouseScene* layer = HouseScene::create()) houseScene->addChild(layer);
  return houseScene;
}

HouseScene::~HouseScene() {
  // The room's globals must not outlive it; a newer room has already put its own in place.
  if (houseHero && houseHero->getParent() == this) {
    houseHero = nullptr;
    gameInHouseUi = nullptr;
    btn_house_to_right = btn_house_to_left = btn_house_walk_or_run = btn_house_change_weapon = nullptr;
    btn_model_change = btn_house_weapon_shop = nullptr;
    if (bgInHouseList) bgInHouseList->release();
    bgInHouseList = nullptr;
  }
}

bool HouseScene::init() {
  using namespace std::placeholders;
  if (!Layer::init()) return false;
  if (bgInHouseList) bgInHouseList->release();
  bgInHouseList = Array::create();
  bgInHouseList->retain();
  houseUiVisibleSize = Director::getInstance()->getVisibleSize();
  const float W = houseUiVisibleSize.width;
  const float H = houseUiVisibleSize.height;
  // Has to come before the lines below that take the guide state and the weapon in hand from
  // DataSave.
  DataSave::getData();
  // No bag or shop is open over a room just built; a flag left set elsewhere would lock its door for good.
  DataSave::isHasOpenBag = false;
  // A fallen hero never stops walking: HeroWait does nothing while the life is below 1.
  DataSave::reviveFallenHero();

  roleHouseWalkOrRunButtonIndex = -1;
  roleHouseMoveButtonIndex = 0;
  house_off_set_x = house_off_set_y = 0;
  // A screen wider than the room has nothing to scroll.
  max_house_off_set_x = std::max(0, static_cast<int>(kRoomWidth - W));

  auto control = [&](const char* picture, float x, float y) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(x, y);
    addChild(sprite, kTopZ);
    return sprite;
  };
  // These four are plain sprites without handlers of their own. The room's touch listener tests
  // their boxes instead, which lets one finger slide from one control to another.
  btn_house_to_right = control("btn_to_right.png", 225, 0.15f * H);
  btn_house_to_left = control("btn_to_left.png", 75, 0.15f * H);
  btn_house_walk_or_run = control("btn_run.png", W - 390, 100);
  btn_house_change_weapon = control("btn_change_weapon.png", W - 260, 500);

  for (const RoomPiece& row : kRoom) {
    BgObject* piece = BgObject::create();
    piece->initBgObjectFirst(row.x, row.y, row.picture);
    addChild(piece, row.z);
    bgInHouseList->addObject(piece);
    if (row.kind == RoomPiece::Door) {
      // doorWithinReach and update recognise the door by this mark.
      piece->sceneryKind = kDoorKind;
      const Size door = piece->sprite->getContentSize();
      piece->tipSprite = Sprite::create("house/btn_out_door2.png");
      piece->tipSprite->setPosition(door.width / 2, door.height / 2);
      piece->tipSprite->setContentSize(door);
      piece->sprite->addChild(piece->tipSprite);
      piece->tipSprite->setVisible(false);
      // The hand shows the way out while guideState is 1; leaving through the door moves the state
      // on to 2.
      if (DataSave::guideState == 1) {
        Sprite* hand = Sprite::create("hand.png");
        hand->setPosition(door.width / 2, door.height / 2);
        piece->sprite->addChild(hand, kGuideHandZ);
      }
    } else if (row.kind == RoomPiece::Floor) {
      piece->sprite->setColor(Color3B{201, 115, 87});
      // update places each piece from worldY, so this value decides the floor's height: a picture
      // 200 high gets 100, which rests its lower edge on 0.
      piece->worldY = piece->sprite->getContentSize().height / 2;
    }
  }

  houseHero = HeroObject::create();
  houseHero->InitNewHero(100, 260, DataSave::weaponTypeInHand());
  // A lower standing place gives a higher order: at y 260 the result is 380, in front of the
  // furniture's 2. Working it out once is enough, because the room only ever places the hero by x.
  addChild(houseHero, static_cast<int>(640 - houseHero->upper_skeleton->getPositionY()));
  houseHero->upper_skeleton->setScale(0.96f);
  houseHero->legs_skeleton->setScale(0.96f);
  houseHero->RoleSetRota(static_cast<int>(W), static_cast<int>(H / 2));
  houseHero->isReadyToFire = false;

  gameInHouseUi = UiOfGame::create();
  gameInHouseUi->initUiOfGameFirst(W / 2, H / 2, "emptySprite.png");
  addChild(gameInHouseUi, kTopZ);

  btn_model_change = Button::create("btn_change_model.png");
  btn_model_change->setPosition(0.6f * W, H - 0.6f * btn_model_change->getContentSize().height);
  addChild(btn_model_change, kChangeModelZ);
  btn_model_change->addTouchEventListener(std::bind(&HouseScene::btnChangeModelCallback, this, _1, _2, _3));

  // Needs the hero's weapon kind and the HUD's icon, so both are set up before it.
  gameInHouseUi->ammoIcon->setTexture(houseAmmoIconOf(houseHero->weapon_type));

  btn_house_weapon_shop = Button::create("btn_shop.png");
  btn_house_weapon_shop->setPosition(W - btn_house_weapon_shop->getContentSize().width / 2, 0.5f * H);
  addChild(btn_house_weapon_shop, kShopButtonZ);
  // Tilts the button to 10 degrees and back, one swing a second without end.
  btn_house_weapon_shop->runAction(
      RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 10), RotateTo::create(0.5f, 0))));
  btn_house_weapon_shop->addTouchEventListener(std::bind(&HouseScene::btnHouseShopCallback, this, _1, _2, _3));

  addHouseTouchListener();
  scheduleUpdate();
  return true;
}

void HouseScene::update(float) {
  const float W = houseUiVisibleSize.width;
  if (DataSave::is_hero_changeSkin) {
    // Cleared before the change is carried out, so one request leads to one change and one save.
    DataSave::is_hero_changeSkin = false;
    houseHero->HeroChangeSkin();
    DataSave::saveData();
  }
  if (DataSave::is_hero_changeWeapon) {
    DataSave::is_hero_changeWeapon = false;
    houseHero->HeroChangeWeapon(DataSave::weaponTypeInHand());
    DataSave::saveData();
  }
  // The room never fires or reloads: the reserve in hand is its kind's counter, whatever the bag has sold or the
  // weapon shop's reload of the save game has put back.
  if (const int* counter = hero_weapons::reserveCounterOf(houseHero->weapon_type)) {
    // A kind without a counter yields null and leaves the number as it was.
    DataSave::nowUse_weapon_ammoNumber = *counter;
  }
  gameInHouseUi->UpdateUiOfGame(houseScene, houseHero);

  if (houseHero->isMoving) {
    // The sign is the room's, not the hero's: a positive speed pushes the room to the right while
    // the hero heads left, which is why hero_init_x is reduced by it.
    const int s = houseHero->move_speed;
    const float px = houseHero->upper_skeleton->getPositionX();
    // The room scrolls only while the hero heads away from the middle of the screen; otherwise he
    // takes the step himself. On a screen 960 wide with a speed of -5, he walks from 480 to 485,
    // and from there the room moves instead.
    const bool scrolls = (s >= 1 && px < W / 2) || (s < 0 && px > W / 2);
    if (scrolls) {
      house_off_set_x += s;
      // At either end of the room the hero walks on instead.
      if (house_off_set_x > 0) {
        house_off_set_x = 0;
        houseHero->hero_init_x -= s;
      } else if (house_off_set_x < -max_house_off_set_x) {
        house_off_set_x = -max_house_off_set_x;
        // With a limit of 640, an offset of -638 and a speed of -5, the sum of -643 is cut to -640
        // and hero_init_x grows by the full 5.
        houseHero->hero_init_x -= s;
      }
    } else if (s >= 1 || s < 0) {
      houseHero->hero_init_x -= s;
    }
  }
  // Starts from hero_init_x each frame, so the limits below never feed back into it. On a screen
  // 960 wide, 900 is drawn at 859 and 40 at 101.
  placeHeroX(static_cast<float>(houseHero->hero_init_x));
  // Only the drawing keeps off the screen's edges; the hero's own x goes on.
  if (houseHero->upper_skeleton->getPositionX() > W - kEdge) placeHeroX(W - kEdge - 1);
  if (houseHero->upper_skeleton->getPositionX() < kEdge) placeHeroX(kEdge + 1);

  // Comes after the scroll and the hero's placing, so the door's reach is judged by this frame's
  // positions.
  for (Ref* object : bgInHouseList->data()) {
    auto* piece = static_cast<BgObject*>(object);
    piece->sprite->setPosition(piece->worldX + static_cast<float>(house_off_set_x),
                               piece->worldY + static_cast<float>(house_off_set_y));
    if (piece->sceneryKind != kDoorKind) continue;
    const bool near = doorWithinReach(piece);
    piece->sprite->setColor(near ? Color3B{255, 255, 255} : Color3B{216, 216, 216});
    if (piece->tipSprite) piece->tipSprite->setVisible(near);
  }
}

// The handlers capture nothing and reach the room through the globals, so init calls this only
// after it has filled them.
void HouseScene::addHouseTouchListener() {
  TouchListener* listener = TouchListener::create();

  listener->onTouchesBegan = [](const std::vector<Touch*>& touches, Event* event) {
    for (Touch* touch : touches) {
      const Vec2 location = touch->getLocation();
      // The bag or a shop over the room: its door waits.
      if (!DataSave::isHasOpenBag) {
        for (Ref* object : bgInHouseList->data()) {
          auto* piece = static_cast<BgObject*>(object);
          if (!doorWithinReach(piece) || !inside(piece->sprite, location)) continue;
          if (DataSave::guideState == 1) {
            DataSave::guideState = 2;
            DataSave::saveData();
          }
          DataSave::saveData();
          switchToScreen(Screen::CityMap);
          // The room is left: nothing more of this event belongs to it.
          if (event) event->stopPropagation();
          return;
        }
      }
      if (inside(btn_house_to_right, location) || inside(btn_house_to_left, location)) {
        const int direction = inside(btn_house_to_right, location) ? kRight : kLeft;
        faceHero(direction);
        walkOrRun(direction, touch->getID());
      } else if (inside(btn_house_walk_or_run, location)) {
        roleHouseWalkOrRunButtonIndex = touch->getID();
        // Running lasts as long as this finger stays down. The wait interrupts a walk under way,
        // and the next event on an arrow starts the hero again in the new mode.
        houseHero->move_mode = 2;
        houseHero->HeroWait();
      } else if (inside(btn_house_change_weapon, location)) {
        // Slot 1 changes to 2, and any other value goes back to 1.
        const bool toSecond = DataSave::hero_nowUse_first_or_second == 1;
        DataSave::hero_nowUse_first_or_second = toSecond ? 2 : 1;
        houseHero->HeroChangeWeapon(toSecond ? DataSave::hero_secondWeapon_type : DataSave::hero_firstWeapon_type);
      }
    }
  };

  // A finger that slides off an arrow onto empty space matches no branch, so the hero keeps going
  // until it lifts.
  listener->onTouchesMoved = [](const std::vector<Touch*>& touches, Event*) {
    for (Touch* touch : touches) {
      const Vec2 location = touch->getLocation();
      if (inside(btn_house_to_right, location) || inside(btn_house_to_left, location)) {
        const int direction = inside(btn_house_to_right, location) ? kRight : kLeft;
        // Turning round stops the walk so that the new direction can start.
        if (houseHero->isFacingLeft != (direction == kLeft)) houseHero->isMoving = false;
        faceHero(direction);
        walkOrRun(direction, touch->getID());
      } else if (inside(btn_house_walk_or_run, location)) {
        roleHouseWalkOrRunButtonIndex = touch->getID();
        houseHero->move_mode = 2;
      }
    }
  };

  listener->onTouchesEnded = [](const std::vector<Touch*>& touches, Event*) {
    for (Touch* touch : touches) {
      const int id = touch->getID();
      if (id == roleHouseMoveButtonIndex) {
        // Kinds below 101 stop unless isMeleeBusy and isLoading are both set; from 101 up,
        // isMeleeBusy alone holds the stop back.
        if (houseHero->weapon_type < 101) {
          roleHouseMoveButtonIndex = kGunReleased;
          if (!(houseHero->isMeleeBusy && houseHero->isLoading)) houseHero->HeroWait();
        } else if (!houseHero->isMeleeBusy) {
          houseHero->HeroWait();
        }
      }
      // A separate test rather than an else, because a finger that slid from an arrow to the run
      // control owns both ids and must end both.
      if (id == roleHouseWalkOrRunButtonIndex) {
        houseHero->move_mode = 1;
        houseHero->HeroWait();
        roleHouseWalkOrRunButtonIndex = kRunReleased;
      }
    }
  };
  listener->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) {};
  Director::getInstance()->getEventDispatcher()->addListener(listener, this);
}

void HouseScene::btnChangeModelCallback(Ref*, TouchPhase type, Node*) {
  // Like the door, this button does nothing while the bag is open.
  if (type != TouchPhase::Ended || DataSave::isHasOpenBag) return;
  DataSave::saveData();
  switchToScreen(Screen::HeroEditor);
}

void HouseScene::btnHouseShopCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  if (WeaponShop* weaponShop = WeaponShop::create()) addChild(weaponShop, kWeaponShopZ);
}
