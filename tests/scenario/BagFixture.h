#pragma once

// The endless arena with a bag to open: the player's fingers on the HUD's bag button, the bag's tiles, tabs and
// detail panel, the slot chooser and the ammunition popup.

#include <string>
#include <vector>

#include "actors/StuffObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "shop/HeroBagUi.h"
#include "shop/MoneyBuyShopScene.h"
#include "shop/WeaponShop.h"
#include "support/Arena.h"

using testsupport::buttonLabelled;
using testsupport::buttonShowing;
using testsupport::centreOf;

class BagTest : public testsupport::ArenaTest {
 protected:
  static constexpr int kOtherFinger = 2;

  // A row the player has found, as the loot would have written it.
  static void own(const char* name, const char* pic, int category, int number = 1, int position = 1) {
    Stuff row;
    row.name = name;
    row.pic = pic;
    row.category = category;
    row.position = position;
    row.number = number;
    row.rarity = 1;
    ASSERT_TRUE(DataManager::getInstance()->addStuffInBag(row));
  }

  // A row of each kind the bag's tabs show: a hat and a helmet, two outfits, a gun and a stick, an item of no use,
  // a medkit and a drink.
  static void ownOneOfEachKind() {
    own("hero_hat_5", "hero_hat_5.png", 1);
    own("hero_helm_3", "hero_helm_3.png", 1, 300);
    own("hero_clother_2_color_3", "hero_clother_2_color_3.png", 2);
    own("hero_clother_female_1", "hero_clother_female_1.png", 2);
    own("weapon_ak47", "weapon_ak47.png", 3, 30);
    own("weapon_stick_3", "weapon_stick_3.png", 3);
    own("item_4", "supply_3.png", 4);
    own("supply_2", "supply_2.png", 5);
    own("supply_6", "supply_6.png", 5);
  }

  void openBag() {
    ASSERT_EQ(openHeroBag, nullptr);
    host_.tap(centreOf(btn_bag), kOtherFinger);
    ASSERT_NE(openHeroBag, nullptr) << "the bag did not open";
  }

  // The bag's tile of the newest build for that item, or null.
  static StuffObject* tile(const std::string& name) {
    if (!bagStuffGoodsList) return nullptr;
    for (engine::Ref* object : bagStuffGoodsList->data()) {
      auto* tile = static_cast<StuffObject*>(object);
      if (tile->name == name) return tile;
    }
    return nullptr;
  }

  static std::vector<std::string> tileNames() {
    std::vector<std::string> names;
    if (bagStuffGoodsList) {
      for (engine::Ref* object : bagStuffGoodsList->data()) names.push_back(static_cast<StuffObject*>(object)->name);
    }
    return names;
  }

  void tapTile(const std::string& name) {
    StuffObject* found = tile(name);
    ASSERT_NE(found, nullptr) << "no tile " << name;
    host_.tap(centreOf(found->bagButton), kOtherFinger);
  }

  void tapLabelled(engine::Node* under, const std::string& text) {
    ASSERT_NE(under, nullptr);
    engine::Button* button = buttonLabelled(under, text);
    ASSERT_NE(button, nullptr) << "no button " << text;
    host_.tap(centreOf(button), kOtherFinger);
  }

  // Opens the item's detail and presses USE.
  void use(const std::string& name) {
    tapTile(name);
    ASSERT_NE(openHeroBag->stuffDetailPanel, nullptr);
    tapLabelled(openHeroBag->stuffDetailPanel, "USE");
  }

  // Tab 0 is every row, 1 to 5 the categories.
  void tab(int category) {
    engine::Button* found = nullptr;
    for (engine::Node* child : openHeroBag->getChildren()) {
      auto* button = dynamic_cast<engine::Button*>(child);
      const std::string picture =
          category == 0 ? "bag_filter_all.png" : "bag_filter_icon_" + std::to_string(category) + ".png";
      if (button && testsupport::shows(button->getNormalPicture(), picture.c_str())) found = button;
    }
    ASSERT_NE(found, nullptr) << "no tab " << category;
    host_.tap(centreOf(found), kOtherFinger);
  }

  // Puts the weapon into slot 1 or 2 through USE and the chooser.
  void equip(const std::string& name, int slot) {
    use(name);
    ASSERT_NE(openHeroBag->chooseWeaponPanel, nullptr) << "no chooser for " << name;
    engine::Button* slotButton = nullptr;
    walk(openHeroBag->chooseWeaponPanel, [&](engine::Node* n) {
      auto* button = dynamic_cast<engine::Button*>(n);
      if (button && button->getTag() == slot && testsupport::shows(button->getNormalPicture(), "emptyBigSprite.png"))
        slotButton = button;
    });
    ASSERT_NE(slotButton, nullptr);
    host_.tap(centreOf(slotButton), kOtherFinger);
  }

  void closeBag() {
    ASSERT_NE(openHeroBag, nullptr);
    host_.tap(centreOf(openHeroBag->closeButton), kOtherFinger);
    // Gone from the screen at once, and freed with the frame's released objects.
    step(1);
    ASSERT_EQ(openHeroBag, nullptr) << "the bag did not close";
  }

  // The bag's "+" of an ammunition kind (tags 1 to 4) and its money "+" (the one left untagged, -1).
  static engine::Button* plusButton(int tag) {
    for (engine::Node* child : openHeroBag->getChildren()) {
      auto* button = dynamic_cast<engine::Button*>(child);
      if (button && testsupport::shows(button->getNormalPicture(), "btn_add_3.png") && button->getTag() == tag)
        return button;
    }
    return nullptr;
  }

  static MoneyBuyShopScene* cashShopIn(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
      if (auto* cash = dynamic_cast<MoneyBuyShopScene*>(child)) return cash;
    }
    return nullptr;
  }

  static void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    for (engine::Node* child : node->getChildren()) {
      visit(child);
      walk(child, visit);
    }
  }

  // A point of the screen lies on the node's face, its box through its whole transform.
  static bool onFace(const engine::Node* node, const engine::Vec2& world) {
    const engine::Size size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(world));
  }

  static bool isPartOf(const engine::Node* node, const engine::Node* panel) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
      if (n == panel) return true;
    }
    return false;
  }

  // Points of the screen on the control that also lie on the panel's face, and unless asked for on none of the
  // panel's own buttons: a grid of 9 x 9 over the control's box.
  static std::vector<engine::Vec2> pointsOnBoth(const engine::Button* control, engine::Node* panel,
                                                bool onItsButtonsToo = false) {
    std::vector<engine::Vec2> points;
    const engine::Size size = control->getContentSize();
    for (int i = 0; i < 9; ++i) {
      for (int j = 0; j < 9; ++j) {
        const engine::Vec2 p = control->convertToWorldSpace(engine::Vec2(
            size.width * (static_cast<float>(i) + 0.5f) / 9, size.height * (static_cast<float>(j) + 0.5f) / 9));
        if (p.x < 0 || p.x >= 960 || p.y < 0 || p.y >= 640 || !onFace(panel, p)) continue;
        bool onOwn = false;
        walk(panel, [&](engine::Node* n) {
          if (auto* b = dynamic_cast<engine::Button*>(n); b && b->acceptsTouchAt(p)) onOwn = true;
        });
        if (onItsButtonsToo || !onOwn) points.push_back(p);
      }
    }
    return points;
  }

  // The nodes of that kind anywhere under node.
  template <class T>
  static std::vector<T*> found(engine::Node* node) {
    std::vector<T*> out;
    walk(node, [&](engine::Node* n) {
      if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    });
    return out;
  }
};
