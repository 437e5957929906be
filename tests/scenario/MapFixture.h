#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/DataSave.h"
#include "app/Screens.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/MapScene.h"
#include "support/Arena.h"

namespace testsupport {

// The game launched to the title page on a fresh install, and the city map reached from there through the wipe,
// the way the hero editor and the safe house lead to it.
class MapFixture : public ArenaTest {
 protected:
  // Per block 1 to 9: its state and safety-rate fields.
  static int& stateOf(int block) { return *kStates[block - 1]; }
  static int& rateOf(int block) { return *kRates[block - 1]; }
  static engine::Sprite* blockSprite(int block) { return *kSprites[block - 1]; }
  static ProgressView* barOf(int block) { return *kBars[block - 1]; }
  static engine::Label* labelOf(int block) { return *kLabels[block - 1]; }

  // Saves what setUp changes in the save game, then switches to a new map and plays through the wipe.
  MapScene* openMap(const std::function<void()>& setUp = {}) {
    if (setUp) {
      setUp();
      DataSave::saveData();
    }
    switchToScreen(MapScene::createMapScene());
    finishWipe();
    return map();
  }

  // The map layer of the running scene, or null.
  static MapScene* map() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren()) {
      if (auto* layer = dynamic_cast<MapScene*>(child)) return layer;
    }
    return nullptr;
  }

  // Screen point at the centre of a block.
  static engine::Vec2 blockCentre(int block) { return centreOf(blockSprite(block)); }

  // The panel's scale-up of 0.2 s, and a frame to spare.
  void finishPanel() { step(9); }

  int storedInt(const std::string& key) { return std::get<int>(stored().at(key)); }

 private:
  static constexpr int* kStates[] = {&DataSave::stage_1_state, &DataSave::stage_2_state, &DataSave::stage_3_state,
                                     &DataSave::stage_4_state, &DataSave::stage_5_state, &DataSave::stage_6_state,
                                     &DataSave::stage_7_state, &DataSave::stage_8_state, &DataSave::stage_9_state};
  static constexpr int* kRates[] = {
      &DataSave::stage_1_safe_rate, &DataSave::stage_2_safe_rate, &DataSave::stage_3_safe_rate,
      &DataSave::stage_4_safe_rate, &DataSave::stage_5_safe_rate, &DataSave::stage_6_safe_rate,
      &DataSave::stage_7_safe_rate, &DataSave::stage_8_safe_rate, &DataSave::stage_9_safe_rate};
  static constexpr engine::Sprite** kSprites[] = {&block_1_sprite, &block_2_sprite, &block_3_sprite,
                                                  &block_4_sprite, &block_5_sprite, &block_6_sprite,
                                                  &block_7_sprite, &block_8_sprite, &block_9_sprite};
  static constexpr ProgressView** kBars[] = {&block_1_pProgressView, &block_2_pProgressView, &block_3_pProgressView,
                                             &block_4_pProgressView, &block_5_pProgressView, &block_6_pProgressView,
                                             &block_7_pProgressView, &block_8_pProgressView, &block_9_pProgressView};
  static constexpr engine::Label** kLabels[] = {&label_block_1, &label_block_2, &label_block_3,
                                                &label_block_4, &label_block_5, &label_block_6,
                                                &label_block_7, &label_block_8, &label_block_9};
};

}  // namespace testsupport
