/*
 * Brings the hero editor up as the running screen, taps its controls and reads back what has
 * reached the store. openEditor has to come before the row, arrow and Next helpers, since they
 * search under editor_, which is null until then. Buttons are found afresh by picture and position
 * at each call, so no button pointer is held between taps. The row and box taps run one frame
 * afterwards, so checks see the screen after it has reacted.
 */
#pragma once

// The hero editor opened over a freshly launched game the way the title page's story button opens it, with the
// player's finger on its rows, arrows, sex boxes and Next.

#include <map>
#include <string>
#include <vector>

#include "app/DataSave.h"
#include "app/Screens.h"
#include "engine/display/Button.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/CustomHero.h"
#include "support/Arena.h"

class CustomHeroTest : public testsupport::ArenaTest {
 protected:
  // The values are positions in rows(), and tests index their own arrays with them too, so the
  // order must stay that of the screen.
  enum Row { kStyle = 0, kColour = 1, kSkin = 2 };
  enum Spot { kLeftArrow, kRightArrow, kRowBody };

  // Stored as if an earlier visit had confirmed it; the editor reloads it when it opens.
  static void storeAppearance(int sex, int style, int colour, int skin) {
    DataSave::maleOrFemale = sex;
    DataSave::hair_type = style;
    DataSave::hair_color_type = colour;
    DataSave::skin_color_type = skin;
    DataSave::saveData();
  }

  void openEditor() {
    switchToScreen(CustomHero::createCustomHeroScene());
    // The editor is looked up through the running scene, so the transition has to be over first.
    finishWipe();
    editor_ = editor();
    ASSERT_NE(editor_, nullptr) << "the editor is not the running screen";
  }

  static CustomHero* editor() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren()) {
      if (auto* layer = dynamic_cast<CustomHero*>(child)) return layer;
    }
    return nullptr;
  }

  // The three rows top to bottom: hair style, hair colour, skin.
  std::vector<engine::Button*> rows() const {
    std::vector<engine::Button*> out;
    for (engine::Node* child : editor_->getChildren()) {
      auto* button = dynamic_cast<engine::Button*>(child);
      if (button && testsupport::shows(button->getNormalPicture(), "head_big/btn_custom_style.png")) {
        out.push_back(button);
      }
    }
    return out;
  }

  engine::Button* arrow(Row row, Spot side) const {
    // at() throws when the row is missing, so a changed row picture fails here instead of reading
    // past the end.
    engine::Button* body = rows().at(row);
    for (engine::Node* child : body->getChildren()) {
      auto* button = dynamic_cast<engine::Button*>(child);
      if (!button) continue;
      // In a row 300 wide, an arrow at x 20 is the left one and an arrow at 280 the right one.
      // Asking for kRowBody would also give the right arrow, which is why tapRow handles the body
      // itself.
      const bool isLeft = button->getPositionX() < body->getContentSize().width / 2;
      if (isLeft == (side == kLeftArrow)) return button;
    }
    return nullptr;
  }

  void tapRow(Row row, Spot spot) {
    engine::Node* target = spot == kRowBody ? static_cast<engine::Node*>(rows().at(row)) : arrow(row, spot);
    ASSERT_NE(target, nullptr);
    host_.tap(testsupport::centreOf(target));
    step(1);
  }

  void tapBox(engine::Sprite* box) {
    host_.tap(testsupport::centreOf(box));
    step(1);
  }

  engine::Button* nextButton() const { return testsupport::buttonShowing(editor_, "head_big/btn_next.png"); }

  int storedInt(const std::string& key) {
    const auto values = stored();
    auto it = values.find(key);
    // -999 stands for both a missing key and a value of another type, so neither passes for a real
    // code.
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : -999;
  }

  bool storedBool(const std::string& key) {
    const auto values = stored();
    auto it = values.find(key);
    // A key never written reads the same as a stored false.
    return it != values.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
  }

  CustomHero* editor_ = nullptr;
};
