/*
 * Takes snapshots of what the player owns and detects what happened during one operation.
 * readOwned() copies the save fields, their stored values, the bag rows and the hero of the shown
 * screen into an Owned that can be compared with a later one. Watch works by difference: begin()
 * records the objects and flags present, the operation runs, and end() counts what is new or has
 * flipped. The two calls come in pairs with the same scanTree, since an end(true) after
 * begin(false) would take a shop already open for a new one.
 */
#include "soak/SoakOwned.h"

#include <algorithm>
#include <functional>
#include <variant>

#include "actors/BgObject.h"
#include "actors/BulletObject.h"
#include "actors/HeroObject.h"
#include "actors/HeroWeaponTable.h"
#include "actors/StuffObject.h"
#include "actors/ZombieObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/HouseScene.h"
#include "shop/HeroBagUi.h"
#include "shop/WeaponShop.h"
#include "soak/SoakScreen.h"

using namespace engine;

namespace soak {

namespace {

struct FieldSpec {
  const char* key;
  int* field;
};

// The order must follow the Field enum, because fieldKey() and the Fields arrays index by
// position. A row left out would leave null pointers at the end, which readOwned() would
// dereference.
const std::array<FieldSpec, kFieldCount> kFields = {{
    {"money", &DataSave::money},
    {"ammo_1_number", &DataSave::ammo_1_number},
    {"ammo_2_number", &DataSave::ammo_2_number},
    {"ammo_3_number", &DataSave::ammo_3_number},
    {"ammo_4_number", &DataSave::ammo_4_number},
    {"ammo_5_number", &DataSave::ammo_5_number},
    {"nowUse_weapon_ammoNumber", &DataSave::nowUse_weapon_ammoNumber},
    {"hero_life", &DataSave::hero_life},
    {"hero_total_armor_life", &DataSave::hero_total_armor_life},
    {"hero_armor_life", &DataSave::hero_armor_life},
    {"hero_helm_life", &DataSave::hero_helm_life},
    {"medicines_number", &DataSave::medicines_number},
    {"energy_drink_number", &DataSave::energy_drink_number},
}};

// The screen the player is on, or the one a touch has just built and asked to switch to (shown from the next
// frame on, its hero already made).
Scene* shownScene() {
  Director* director = Director::getInstance();
  Scene* pending = director->getPendingScene();
  // A transition only wraps the destination, so the layers to look for are in its incoming scene.
  if (auto* transition = dynamic_cast<TransitionScene*>(pending)) return transition->getInScene();
  return pending ? pending : director->getRunningScene();
}

template <class T>
T* shownLayer() {
  Scene* shown = shownScene();
  if (!shown) return nullptr;
  // Looks at direct children only and takes the first match; a layer nested deeper is not found.
  for (Node* child : shown->getChildren()) {
    if (auto* layer = dynamic_cast<T*>(child)) return layer;
  }
  return nullptr;
}

template <class T>
bool holds(const std::vector<RefPtr<Ref>>& seen, const T* object) {
  return std::any_of(seen.begin(), seen.end(), [object](const RefPtr<Ref>& p) { return p.get() == object; });
}

// The red flashes of hits on the hero: sprites of "hitbg.png" right under the running scene.
std::vector<RefPtr<Ref>> flashes() {
  std::vector<RefPtr<Ref>> out;
  Scene* running = Director::getInstance()->getRunningScene();
  Texture* flash = TextureCache::getInstance()->getTextureForKey("hitbg.png");
  // Sprites are matched by the cached texture's address, so without that texture in the cache
  // there is nothing to compare and the result is empty.
  if (!running || !flash) return out;
  for (Node* child : running->getChildren()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && sprite->getTexture() == flash) out.emplace_back(sprite);
  }
  return out;
}

std::vector<RefPtr<Ref>> weaponShops() {
  std::vector<RefPtr<Ref>> out;
  if (Scene* running = Director::getInstance()->getRunningScene()) {
    // Walks the whole tree, unlike shownLayer(), so a shop opened inside another panel is found
    // too.
    walk(running, [&](Node* node) {
      if (dynamic_cast<WeaponShop*>(node)) out.emplace_back(node);
    });
  }
  return out;
}

BagRow rowOf(const StuffObject* item) { return {item->name, item->pic, item->category, item->position, item->number}; }

void setHero(Owned& owned, const HeroObject* hero) {
  owned.hero = hero;
  owned.heroWeapon = hero ? hero->weapon_type : 0;
  owned.clip = hero ? hero->now_bullet_in_clip : 0;
  owned.heroDown = hero && hero->isDown;
}

}  // namespace

const char* fieldKey(int field) { return kFields[static_cast<size_t>(field)].key; }

int loadDefault(int field) {
  for (const SaveKey& saved : saveKeys()) {
    // string_view makes this a comparison of text, not of pointers. A key that is not listed as an
    // Int falls through to 0.
    if (saved.kind == SaveKey::Kind::Int && std::string_view(saved.name) == fieldKey(field)) return saved.intDefault;
  }
  return 0;
}

std::string describe(const BagRow& row) {
  return "\"" + row.name + "\" (" + row.pic + ", category " + std::to_string(row.category) + ", position " +
         std::to_string(row.position) + ", number " + std::to_string(row.number) + ")";
}

int Owned::rowClip(int weapon) const {
  const hero_weapons::WeaponSpec* held = hero_weapons::findWeapon(weapon);
  if (!held || !held->bagPicture) return 0;
  int clip = 0;
  for (const auto& [id, row] : rows) {
    // Rows are visited in id order and the last match wins: with matching rows 4 (number 7) and 9
    // (number 12), the result is 12.
    if (row.category == 3 && row.position == 2 && row.pic == held->bagPicture) clip = row.number;
  }
  return clip;
}

Owned readOwned(bool withRows) {
  Owned owned;
  const auto& stored = KeyValueStore::getInstance()->values();
  for (size_t i = 0; i < kFields.size(); ++i) {
    owned.memory[i] = *kFields[i].field;
    auto it = stored.find(kFields[i].key);
    const int* value = it == stored.end() ? nullptr : std::get_if<int>(&it->second);
    // A key that is absent or not an int reads as its load default, so a fresh store shows what a
    // load would give.
    owned.stored[i] = value ? *value : loadDefault(static_cast<int>(i));
  }
  if (withRows) {
    for (const Stuff& row : DataManager::getInstance()->getStuffsInBag()) {
      owned.rows[row.id] = {row.name, row.pic, row.category, row.position, row.number};
    }
  }
  // The hero of the screen being shown; a stage built but not yet shown has put its own hero in the global.
  const HeroObject* hero = nullptr;
  owned.stage = shownLayer<GameScene>() != nullptr;
  owned.house = !owned.stage && shownLayer<HouseScene>() != nullptr;
  // On any other screen hero stays null, and setHero() then reports weapon 0, clip 0 and not down.
  if (owned.stage) {
    hero = newhero;
  } else if (owned.house) {
    hero = houseHero;
  }
  setHero(owned, hero);
  owned.slotWeapon = DataSave::weaponTypeInHand();
  owned.firstWeapon = DataSave::hero_firstWeapon_type;
  owned.secondWeapon = DataSave::hero_secondWeapon_type;
  owned.endless = DataSave::nowPlaySceneNumber >= 600;
  owned.firstPlayDone = DataSave::isFirstTimePlay;
  owned.rearmPending = DataSave::is_hero_changeWeapon;
  owned.frozen = DataSave::isHasOpenBag;
  // The bag is sought in the running scene, while the hero above comes from the pending one if
  // there is one, so during a switch the two can describe different screens.
  if (Scene* running = Director::getInstance()->getRunningScene()) {
    walk(running, [&](Node* node) {
      if (dynamic_cast<HeroBagUi*>(node) && node->isRunning()) owned.bagOpen = true;
    });
  }
  return owned;
}

void Watch::begin(bool scanTree) {
  seenBullets_.clear();
  rewarded_.clear();
  loot_.clear();
  shops_.clear();
  // The global lists are read only while a stage is running, and each may still be null.
  const bool stage = battleLayer() != nullptr;
  if (stage && bulletList) {
    for (Ref* bullet : bulletList->data()) seenBullets_.emplace_back(bullet);
  }
  if (stage && zombieList) {
    for (Ref* object : zombieList->data()) {
      // Only zombies already rewarded are kept, so end() can count those whose flag is set since.
      if (static_cast<ZombieObject*>(object)->isRewardGiven) rewarded_.emplace_back(object);
    }
  }
  auto lying = [&](Array* list) {
    if (!list) return;
    for (Ref* object : list->data()) {
      auto* item = static_cast<StuffObject*>(object);
      // The row is copied now, so the pick-up is reported as the item lay, whatever collecting
      // does to it. The reference keeps the bare item pointer valid until end().
      if (!item->isCollected) loot_.push_back({RefPtr<Ref>(item), item, rowOf(item)});
    }
  };
  if (stage) {
    lying(haveFindStuffList);
    if (bgList) {
      for (Ref* piece : bgList->data()) lying(static_cast<BgObject*>(piece)->searchItems);
    }
  }
  flashes_ = flashes();
  if (scanTree) shops_ = weaponShops();
  switching_ = Director::getInstance()->isSwitchingScene();
  running_ = Director::getInstance()->getRunningScene();
}

void Watch::end(bool scanTree) {
  // Results are reset here, not in begin(), so the getters keep the last operation's outcome until
  // the next end().
  bullets_ = hits_ = rewards_ = 0;
  loaded_ = false;
  pickUps_.clear();
  const bool stage = battleLayer() != nullptr;
  if (stage && bulletList) {
    // Compares the list as it stands now: a bullet both fired and removed within the operation is
    // not counted.
    for (Ref* bullet : bulletList->data()) {
      if (!holds(seenBullets_, bullet)) ++bullets_;
    }
  }
  if (stage && zombieList) {
    for (Ref* object : zombieList->data()) {
      if (static_cast<ZombieObject*>(object)->isRewardGiven && !holds(rewarded_, object)) ++rewards_;
    }
  }
  // Needs no stage check, because the held references keep the items readable even if the
  // operation left the stage.
  for (const Loot& lying : loot_) {
    if (lying.item->isCollected) pickUps_.push_back(lying.row);
  }
  for (const RefPtr<Ref>& flash : flashes()) {
    if (!holds(flashes_, flash.get())) ++hits_;
  }
  if (scanTree) {
    for (const RefPtr<Ref>& shop : weaponShops()) {
      if (!holds(shops_, shop.get())) loaded_ = true;
    }
    // A screen is built (and loads the save game) just before the switch to it is asked for.
    if (!switching_ && Director::getInstance()->isSwitchingScene()) loaded_ = true;
  }
  // Drops the references, so objects the game has let go of can be freed between operations.
  seenBullets_.clear();
  rewarded_.clear();
  loot_.clear();
  flashes_.clear();
  shops_.clear();
}

}  // namespace soak
