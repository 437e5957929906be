#pragma once

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "actors/BgObject.h"
#include "actors/StuffObject.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/HeroFixture.h"

// Loot and search points on the running scene, with a fresh save game, an empty bag and the real item database.
class LootTest : public HeroTest {
 protected:
  static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

  int storedInt(const std::string& key) { return std::get<int>(stored().at(key)); }

  // Where a tap hits the middle of the node.
  static engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }

  // Runs a statement on the item database through a connection of its own.
  void sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((writable_.path() + "quellmoorkeep.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  // From now on the bag refuses rows of that name, as a full or failing database would.
  void bagRefuses(const std::string& name) {
    sql("create trigger refuse_" + name + " before insert on knapsack when new.name = '" + name +
        "' begin select raise(abort, 'refused'); end");
  }

  static Stuff row(const std::string& name, const std::string& pic, int category, int position, int number) {
    Stuff stuff;
    stuff.name = name;
    stuff.pic = pic;
    stuff.category = category;
    stuff.position = position;
    stuff.number = number;
    stuff.rarity = 1;
    return stuff;
  }

  // "name pic category position number rarity", for readable comparisons.
  static std::string describe(const Stuff& s) {
    return s.name + " " + s.pic + " " + std::to_string(s.category) + " " + std::to_string(s.position) + " " +
           std::to_string(s.number) + " " + std::to_string(s.rarity);
  }
  static std::vector<std::string> describe(const std::vector<Stuff>& rows) {
    std::vector<std::string> out;
    for (const Stuff& s : rows) out.push_back(describe(s));
    return out;
  }
  // The bag in insertion order.
  static std::vector<std::string> bag() {
    std::vector<Stuff> rows = DataManager::getInstance()->getStuffsInBag();
    std::sort(rows.begin(), rows.end(), [](const Stuff& a, const Stuff& b) { return a.id < b.id; });
    return describe(rows);
  }

  // A search point as the area builders make one: the piece in the running scene with its hidden search button,
  // and one item (catch button hidden) and one glow for every found row at its position.
  static BgObject* buildSearchPoint(float x, float y, const char* picture, float scale, int position) {
    engine::Scene* scene = runningScene();
    BgObject* piece = BgObject::create();
    piece->initBgObjectFirst(x, y, picture);
    piece->sprite->setScale(scale);
    scene->addChild(piece, 3);
    piece->sceneryKind = 666;
    piece->AddSearchButton(scene);
    for (const Stuff& r : DataManager::getInstance()->getStuffsGameFoundByPosition(position)) {
      StuffObject* item = StuffObject::create();
      item->initStuffObject(r.id, r.name, r.pic, r.position, r.category, r.number);
      item->catchButton->setVisible(false);
      piece->searchItems->addObject(item);
      piece->addEffectAnimationTipObject(0, 0, "house/effect_36.plist", "house/effect_36.png", "effect_36_", 20, true,
                                         false, 1, 0.05f, true, 0, 0);
    }
    return piece;
  }

  // Area 1's found rows: three at the first car (101), three at the second (102).
  static void seedAreaOne() {
    for (const Stuff& s : {row("hero_clother_2_color_6", "hero_clother_2_color_6.png", 2, 101, 1),
                           row("ammo1", "supply_7.png", 3, 102, 100), row("ammo3", "supply_9.png", 3, 102, 20),
                           row("supply_2", "supply_2.png", 5, 101, 1), row("supply_6", "supply_6.png", 5, 101, 1),
                           row("weapon_mossberg", "weapon_mossberg.png", 3, 102, 3)}) {
      ASSERT_TRUE(DataManager::getInstance()->addStuffGameFound(s));
    }
  }

  // The scene's children of that picture.
  static std::vector<engine::Sprite*> spritesShowing(const engine::Node* parent, const char* picture) {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : parent->getChildren()) {
      if (shows(child, picture)) out.push_back(static_cast<engine::Sprite*>(child));
    }
    return out;
  }
};
