/*
 * Shows an item row as a picture with buttons, moves a dropped item tick by tick and pays it out
 * when tapped. An init method must run first, since it creates the picture that the other steps
 * rely on. A tap settles counters, bag row and save at once; the flight of the icon afterwards is
 * only for show. isCollected links the two halves: it is set once the payment is complete and
 * blocks a second one.
 */
#include "actors/StuffObject.h"

#include <functional>

#include "actors/FrameAnimation.h"
#include "actors/HeroWeaponTable.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

constexpr const char* kTag = "StuffObject";
constexpr int kFlyingIconZ = 1410065407;
constexpr const char* kPickUpSound = "sound/interfacePage2.mp3";
constexpr int kFlameThrower = 51;

// What a pick-up does by item name; any name not listed only becomes a bag row.
struct PickUpRule {
  const char* name;
  // Points straight at the saved counter, so one line of code can raise whichever counter the rule
  // names.
  int* counter;
  bool addsNumber;  // the item's number, else 1
  bool makesBagRow;
};

const PickUpRule kPickUpRules[] = {
    {"ammo1", &DataSave::ammo_1_number, true, false},
    {"ammo2", &DataSave::ammo_2_number, true, false},
    {"ammo3", &DataSave::ammo_3_number, true, false},
    {"ammo4", &DataSave::ammo_4_number, true, false},
    {"money", &DataSave::money, true, false},
    {"supply_2", &DataSave::medicines_number, false, true},
    {"supply_6", &DataSave::energy_drink_number, false, true},
};

// Null means an ordinary item, which the caller turns into a bag row; the match is exact and
// case-sensitive.
const PickUpRule* pickUpRuleFor(const std::string& name) {
  for (const PickUpRule& rule : kPickUpRules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

}  // namespace

Scene* StuffObject::createStuffObject() {
  Scene* scene = Scene::create();
  if (!scene) return nullptr;
  if (StuffObject* layer = StuffObject::create()) scene->addChild(layer);
  return scene;
}

bool StuffObject::init() { return Layer::init(); }

// Both init methods call this before anything else, because they size and attach their own button
// by the picture made here.
void StuffObject::takeRow(int id, const std::string& name, const std::string& pic, int position, int category,
                          int number) {
  this->id = id;
  this->name = name;
  this->pic = pic;
  this->position = position;
  this->category = category;
  this->number = number;

  stuffSprite = Sprite::create(pic);
  stuffSprite->setScale(0.8f);
  addChild(stuffSprite);

  catchButton = Button::create("arm.png");
  catchButton->setPosition(60, 100);
  addChild(catchButton);
}

void StuffObject::initStuffObject(int id, std::string name, std::string pic, int position, int category, int number) {
  takeRow(id, name, pic, position, category, number);
  using namespace std::placeholders;
  // The binding holds a plain pointer to the item, so it does not keep the item alive.
  catchButton->addTouchEventListener(std::bind(&StuffObject::btnCatchThisStuffCallback, this, _1, _2, _3));

  const Size size = stuffSprite->getContentSize();
  detailButton = Button::create("emptyBigSprite.png");
  detailButton->setPosition(size.width / 2, size.height / 2);
  stuffSprite->addChild(detailButton);
  detailButton->setVisible(false);
}

void StuffObject::initHeroBagStuffObject(int id, std::string name, std::string pic, int position, int category,
                                         int number) {
  // The bag's tile keeps the arm picture without an action; its own button does the work.
  takeRow(id, name, pic, position, category, number);

  const Size size = stuffSprite->getContentSize();
  bagButton = Button::create("emptySprite.png");
  bagButton->setPosition(size.width / 2, size.height / 2);
  bagButton->setContentSize(Size(120, 120));
  stuffSprite->addChild(bagButton);
}

// Remembers the scene on every call, as the pick-up later needs it as the parent of the flying
// icon.
void StuffObject::UpdateStuffFallingObject(Node* scene, int offX, int offY) {
  hostScene = scene;
  if (!stuffSprite) return;
  if (isFalling) {
    fallTicks += 1;
    // Height is worked out afresh from the last launch point, not added up per tick. From worldY
    // 300 with velocityY 10 and no scroll, tick 6 gives 300 + 60 - 35.28 = 324.72.
    const int t = fallTicks;
    // The first sum stays in integers; the drop is -4.9 t^2 scaled by 0.2.
    const double y = (worldY + velocityY * t) + -4.9 * t * t * 0.2 + offY;
    const int x = worldX + offX + velocityX * t;
    stuffSprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    stuffSprite->setRotation(stuffSprite->getRotation() + static_cast<float>(velocityY));
    // The six-tick minimum lets an item launched from below 100 rise before it can bounce. The
    // bounce makes the current place, less the scroll, the new launch point.
    if (stuffSprite->getPositionY() < 100 && t >= 6) {
      worldX = static_cast<int>(stuffSprite->getPositionX() - static_cast<float>(offX));
      worldY = static_cast<int>(stuffSprite->getPositionY() - static_cast<float>(offY));
      velocityX = static_cast<int>(velocityX * 0.5);
      // Landing at tick 20 with velocityY 10 gives (39.2 + 10) * 0.2 = 9.84, cut to 9, so it
      // bounces again; landing at tick 6 gives 4.35, cut to 4, and the item comes to rest.
      velocityY = static_cast<int>((t * 9.8 * 0.2 + velocityY) * 0.2);
      fallTicks = 0;
      if (velocityY <= 4) isFalling = false;
    }
    return;
  }
  stuffSprite->setPosition(static_cast<float>(worldX + offX), static_cast<float>(worldY + offY));
  // The button follows the item only at rest, 100 units above it; the falling branch returns
  // before this.
  if (catchButton) catchButton->setPosition(static_cast<float>(worldX + offX), static_cast<float>(worldY + offY + 100));
}

void StuffObject::AddEffectAnimationStuffObject(float, float, const char* plist, const char* texture,
                                                const char* prefix, int frameCount, bool, bool, float,
                                                float delayPerFrame, bool, int, int) {
  if (!stuffSprite) {
    logWarn(kTag, "glow asked for on an item without a picture; ignored");
    return;
  }
  const Size size = stuffSprite->getContentSize();
  glowSprite = Sprite::create("emptySprite.png");
  glowSprite->setPosition(size.width / 2, 0.68f * size.height);
  // As a child of the picture the glow moves and turns with it, so it needs no placing per tick.
  stuffSprite->addChild(glowSprite);
  glowSprite->setScale(0.38f, 1.2f);
  glowSprite->runAction(RepeatForever::create(createFrameAnimate(plist, texture, prefix, frameCount, delayPerFrame)));
}

void StuffObject::btnCatchThisStuffCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // A second tap before the battle scene has removed the item must not pay twice.
  if (isCollected) return;
  Audio::getInstance()->playEffect(kPickUpSound, false, 1.0f, 0.0f, 1.0f);
  addGanmeFoundToBag();
  // Not written to the bag: it stays where it lies, to be tapped again.
  if (!isCollected) return;

  // An item that never went through UpdateStuffFallingObject has no hostScene, so its parent
  // serves. With neither, only the flight is skipped, as the item is already paid out.
  Node* host = hostScene ? hostScene : getParent();
  if (!host || !stuffSprite) return;
  Sprite* icon = Sprite::create(pic);
  icon->setPosition(stuffSprite->getPosition());
  host->addChild(icon, kFlyingIconZ);
  // The icon keeps the item alive until it has flown: the battle scene drops the item at once.
  RefPtr<StuffObject> self(this);
  // The actions run side by side: the icon arrives after 0.2 s, while the 0.5 s scale in the
  // sequence delays the next leg.
  icon->runAction(MoveTo::create(0.2f, Vec2(600, 300)));
  icon->runAction(ScaleTo::create(0.2f, 1.5f));
  icon->runAction(Sequence::create(ScaleTo::create(0.5f, 1.5f),
                                   CallFuncN::create([self](Node* node) { self->takeDropStuffToMiddle(node); })));
}

// Success is reported through isCollected alone, which the tap handler reads after the call.
void StuffObject::addGanmeFoundToBag() {
  if (isCollected) {
    logWarn(kTag, "\"%s\" was already taken; not added again", name.c_str());
    return;
  }
  const PickUpRule* rule = pickUpRuleFor(name);
  if (!rule || rule->makesBagRow) {
    Stuff row;
    row.name = name;
    row.pic = pic;
    row.category = category;
    row.position = position;
    row.number = number;
    row.rarity = 1;
    // The row goes first: a refused write must not leave the counter raised or the item gone.
    if (!DataManager::getInstance()->addStuffInBag(row)) {
      logWarn(kTag, "could not write \"%s\" into the bag; the item stays where it lies", name.c_str());
      return;
    }
  }
  // An "ammo1" item with number 30 raises its counter by 30; a "supply_2" raises its by 1 whatever
  // its number.
  if (rule) *rule->counter += rule->addsNumber ? number : 1;

  // This must follow the raise above, or the count in hand would miss ammunition just picked up
  // for that weapon.
  const int inHand = DataSave::weaponTypeInHand();
  // The flame thrower's count in hand is left alone, like a melee weapon's.
  if (const int* reserve = inHand == kFlameThrower ? nullptr : hero_weapons::reserveCounterOf(inHand)) {
    DataSave::nowUse_weapon_ammoNumber = *reserve;
  }
  DataSave::saveData();
  isCollected = true;
}

// Only the id is filled in to name the row. The pick-up steps here do not call this, so it is left
// to the caller.
void StuffObject::removeStuffFromGanmeFound() {
  Stuff row;
  row.id = id;
  DataManager::getInstance()->deleteStuffGameFound(row);
}

void StuffObject::removeStuffFromHeroBag() {
  Stuff row;
  row.id = id;
  DataManager::getInstance()->deleteStuffInBag(row);
}

// The second leg takes its own hold on the item, so its callback does not depend on the one held
// by the first leg.
void StuffObject::takeDropStuffToMiddle(Node* node) {
  if (!node) return;
  RefPtr<StuffObject> self(this);
  node->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, Vec2(380, 600)), ScaleTo::create(0.5f, 0.5f)),
                                   CallFuncN::create([self](Node* icon) { self->takeDropStuffToBag(icon); })));
}

// Ends the flight by removing just the icon; the counters and the bag row were settled at the tap.
void StuffObject::takeDropStuffToBag(Node* node) {
  if (node) node->removeFromParent();
}
