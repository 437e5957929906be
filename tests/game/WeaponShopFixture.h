#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/Stuff.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "shop/WeaponShop.h"
#include "support/TestSupport.h"

// Readable rows in failure messages; internal, since other test files print rows their own way.
[[maybe_unused]] static void PrintTo(const Stuff& s, std::ostream* os) {
  *os << "{" << s.id << ", " << s.name << ", " << s.pic << ", " << s.category << ", " << s.position << ", " << s.number
      << ", " << s.rarity << "}";
}

namespace testsupport {

// Positions through scaled parents carry float rounding.
inline ::testing::AssertionResult near(const engine::Vec2& a, const engine::Vec2& b) {
  if (std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// The weapon shop over a running scene, as an opener lays it, on a fresh install whose item tables exist. The
// helpers are a player's finger and eyes: taps at the screen centres of the shop's own buttons, frames between.
class WeaponShopTest : public GameTest {
 protected:
  static constexpr int kShopZ = 1410065407;

  void SetUp() override {
    GameTest::SetUp();
    startScene();
    DataManager::getInstance()->initStuffs();
  }
  void TearDown() override {
    shop_ = nullptr;
    GameTest::TearDown();
  }

  static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

  // Opens a shop over a save game holding this much cash; the field itself is spoilt first, since the shop must
  // read the stored value.
  WeaponShop* openShop(int money) {
    DataSave::money = money;
    DataSave::saveData();
    DataSave::money = -12345;
    shop_ = WeaponShop::create();
    EXPECT_NE(shop_, nullptr);
    if (!shop_) return nullptr;
    scene()->addChild(shop_, kShopZ);
    host_.step(1);
    return shop_;
  }

  void tap(const engine::Vec2& where) {
    host_.tap(where);
    host_.step(1);
  }
  void tap(const engine::Node* node) { tap(at(node)); }

  // Screen centre of a node whose anchor is its centre.
  static engine::Vec2 at(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }

  static bool shows(const engine::Sprite* sprite, const std::string& picture) {
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& name = sprite->getTexture()->getName();
    return name.size() >= picture.size() && name.compare(name.size() - picture.size(), picture.size(), picture) == 0 &&
           (name.size() == picture.size() || name[name.size() - picture.size() - 1] == '/');
  }
  static bool shows(const engine::Button* button, const std::string& picture) {
    return button && shows(button->getNormalPicture(), picture);
  }

  // Direct children of a kind, in drawing order.
  template <class T>
  static std::vector<T*> childrenOf(const engine::Node* parent) {
    std::vector<T*> out;
    if (!parent) return out;
    for (engine::Node* child : parent->getChildren()) {
      if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    }
    return out;
  }
  static std::vector<engine::Sprite*> spritesShowing(const engine::Node* parent, const std::string& picture) {
    std::vector<engine::Sprite*> out;
    for (engine::Sprite* s : childrenOf<engine::Sprite>(parent)) {
      if (shows(s, picture)) out.push_back(s);
    }
    return out;
  }
  // Texts of the labels lying directly in a node, in drawing order; a button's own title is not one of them.
  static std::vector<std::string> textsOf(const engine::Node* parent) {
    std::vector<std::string> out;
    const auto* button = dynamic_cast<const engine::Button*>(parent);
    for (engine::Label* label : childrenOf<engine::Label>(parent)) {
      if (!button || label != button->getTitleLabel()) out.push_back(label->getString());
    }
    return out;
  }

  // The tab button of a picture ("btn_pistol.png"), or null.
  engine::Button* tabButton(const std::string& picture) const {
    for (engine::Button* b : childrenOf<engine::Button>(shop_->background)) {
      if (shows(b, picture)) return b;
    }
    return nullptr;
  }
  engine::Button* tile(int number) const { return shop_->itemSlots[number - 1]; }
  // The detail panel's Buy button, or null when it has none.
  engine::Button* buyButton() const {
    for (engine::Button* b : childrenOf<engine::Button>(shop_->detailPanel)) {
      if (shows(b, "button3.png")) return b;
    }
    return nullptr;
  }
  engine::Button* detailCloseButton() const {
    for (engine::Button* b : childrenOf<engine::Button>(shop_->detailPanel)) {
      if (shows(b, "btn_close_quest.png")) return b;
    }
    return nullptr;
  }
  // Detail panels lying in the shop.
  size_t panelsOnScreen() const { return spritesShowing(shop_, "npc_mask.jpg").size(); }

  // The bag's rows in insertion order, ids cleared.
  static std::vector<Stuff> bagRows() {
    std::vector<Stuff> rows = DataManager::getInstance()->getStuffsInBag();
    std::sort(rows.begin(), rows.end(), [](const Stuff& a, const Stuff& b) { return a.id < b.id; });
    for (Stuff& s : rows) s.id = -1;
    return rows;
  }

  // The money the save game holds on disk.
  int storedMoney() {
    const auto values = stored();
    auto it = values.find("money");
    return it == values.end() ? -1 : std::get<int>(it->second);
  }

  size_t soundsPlayed(const std::string& file) const {
    size_t n = 0;
    for (const engine::AudioCall& call : audio_->callsNamed("playEffect")) n += call.file == file;
    return n;
  }

  WeaponShop* shop_ = nullptr;
};

}  // namespace testsupport
