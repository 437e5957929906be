#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/HeroObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "support/HeroStage.h"
#include "support/TestSupport.h"

// A hero on a bare stage, with the generated resource pack, a fresh save game at its load defaults and an empty
// bag in a fresh item database.
class HeroTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startScene();
    DataManager::reset();
    DataSave::getData();
    DataManager::getInstance()->initStuffs();
    clearSounds();
  }

  void TearDown() override {
    DataManager::reset();
    GameTest::TearDown();
  }

  // The sound effects asked for since the last clear, oldest first.
  std::vector<std::string> soundsPlayed() const {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : audio_->callsNamed("playEffect")) files.push_back(call.file);
    return files;
  }
  void clearSounds() { audio_->clear(); }

  int played(const std::string& sound) const {
    const std::vector<std::string> all = soundsPlayed();
    return static_cast<int>(std::count(all.begin(), all.end(), sound));
  }

  testsupport::HeroStage* makeStage(int weaponType, int x = 300, int y = 260) {
    testsupport::HeroStage* stage = testsupport::HeroStage::create(x, y, weaponType);
    EXPECT_NE(stage, nullptr);
    return stage;
  }

  // Takes a stage and its hero out of the scene, with what they fired, so the next one starts alone.
  static void removeStage(testsupport::HeroStage* stage) {
    stage->unscheduleUpdate();
    for (engine::Array* list : {stage->bullets.get(), stage->effects.get(), stage->pieces.get(), stage->zombies.get(),
                                stage->dogs.get(), stage->labels.get()}) {
      for (engine::Ref* object : std::vector<engine::Ref*>(list->data())) {
        static_cast<engine::Node*>(object)->removeFromParent();
      }
      list->removeAllObjects();
    }
    stage->heroes->removeAllObjects();
    stage->hero->removeFromParent();
    stage->removeFromParent();
  }

  void step(int frames = 1) { host_.step(frames); }

  // Frames stepped until done() holds, at most limit.
  int stepUntil(const std::function<bool()>& done, int limit = 1000) {
    int frames = 0;
    while (!done() && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }

 public:
  // A weapon row of the bag, equipped (position 2), holding `rounds` in its clip.
  static void equip(const char* picture, int rounds) {
    Stuff row;
    row.name = picture;
    row.pic = picture;
    row.category = 3;
    row.position = 2;
    row.number = rounds;
    row.rarity = 1;
    ASSERT_TRUE(DataManager::getInstance()->addStuffInBag(row));
  }

  // The node is a sprite of that picture.
  static bool shows(const engine::Node* node, const char* picture) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && picture && sprite->getTexture() &&
           sprite->getTexture() == engine::TextureCache::getInstance()->getTextureForKey(picture);
  }

  static bool displays(const engine::Bone* bone, const char* picture) {
    return shows(bone->getDisplayedSkin(), picture);
  }
};
