#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/NativeStartUp.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/FirstPage.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// The page comes from a real launch and not from a constructor call, so start-up and the first
// scene are exercised by every test here.
class FirstPageTest : public testsupport::EngineTest {
 protected:
  // The resources have to exist before the launch, because the page is built during it. A failed
  // ASSERT in here makes gtest skip the test body, so the tests can use the pointers it checks
  // without checking them again.
  void SetUp() override {
    EngineTest::SetUp();
    const std::string res = resources_.path() + "res/";
    testsupport::writePng(res + "firstbg.png", 960, 640, 0x304050ff);
    // The size of this image is what the layout test expects as the button size, and its middle,
    // (130, 60), is where the STORY label belongs.
    testsupport::writePng(res + "mode_bg.png", 260, 120, 0x803020ff);
    testsupport::installFont(res);
    // The recording backend never decodes it; it only has to be found.
    std::filesystem::create_directories(res + "sound");
    std::ofstream(res + "sound/music_2.mp3") << "ID3";
    nativeStartUp(nullptr);
    ASSERT_TRUE(host_.launch());
    // at(0) throws if the scene has no children, and the cast gives null if the first child is of
    // another type.
    page_ = dynamic_cast<FirstPage*>(Director::getInstance()->getRunningScene()->getChildren().at(0));
    ASSERT_NE(page_, nullptr);
    for (Node* n : page_->getChildren()) {
      // Tag 2 marks ENDLESS; a button with any other tag is taken as STORY.
      if (auto* b = dynamic_cast<Button*>(n)) (b->getTag() == 2 ? endless_ : story_) = b;
      if (auto* s = dynamic_cast<Sprite*>(n)) background_ = s;
    }
    ASSERT_NE(story_, nullptr);
    ASSERT_NE(endless_, nullptr);
  }

  // Leaves out the button's own title label, so only labels added as extra children are returned,
  // in child order. The static_cast requires that the node really is a Button.
  static std::vector<Label*> labelsOf(Node* button) {
    std::vector<Label*> out;
    for (Node* n : button->getChildren()) {
      if (auto* l = dynamic_cast<Label*>(n); l && n != static_cast<Button*>(button)->getTitleLabel()) out.push_back(l);
    }
    return out;
  }

  // Plain pointers into the running scene's tree; the fixture does not keep these nodes alive.
  FirstPage* page_ = nullptr;
  Button* story_ = nullptr;
  Button* endless_ = nullptr;
  Sprite* background_ = nullptr;
};

}  // namespace

TEST_F(FirstPageTest, LaysOutTheBackgroundTheTwoButtonsAndTheirLabels) {
  EXPECT_EQ(page_->getChildrenCount(), 3u);
  ASSERT_NE(background_, nullptr);
  // Compares only the part after the last slash, so the resource directory does not matter.
  // Without a slash, npos + 1 wraps to 0 and the whole name is used.
  EXPECT_EQ(background_->getTexture()->getName().substr(background_->getTexture()->getName().rfind('/') + 1),
            "firstbg.png");
  EXPECT_EQ(background_->getPosition(), Vec2(480, 320));
  // Works out to (336, 96), with ENDLESS at (624, 96) on the same line.
  EXPECT_EQ(story_->getPosition(), Vec2(0.35f * 960, 0.15f * 640));
  EXPECT_EQ(endless_->getPosition(), Vec2(0.65f * 960, 0.15f * 640));
  EXPECT_EQ(story_->getTag(), -1);
  EXPECT_EQ(endless_->getTag(), 2);
  EXPECT_EQ(story_->getContentSize(), Size(260, 120));

  struct Want {
    const char* text;
    Color3B color;
    Vec2 position;
    float scale;
  };
  const std::vector<Want> storyWant = {{"STORY", {238, 217, 100}, {130, 60}, 1.0f}};
  // The two lines sit above and below the middle of the 120 high button, at 78 and 45.6.
  const std::vector<Want> endlessWant = {{"ENDLESS", {255, 255, 255}, {130, 0.65f * 120}, 1.0f},
                                         {"Mode", {255, 255, 255}, {130, 0.38f * 120}, 0.6f}};
  for (auto [button, want] : {std::pair{story_, storyWant}, std::pair{endless_, endlessWant}}) {
    std::vector<Label*> labels = labelsOf(button);
    // Fatal, because the loop below indexes `labels` by the position in `want`.
    ASSERT_EQ(labels.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      Label* l = labels[i];
      EXPECT_EQ(l->getString(), want[i].text);
      EXPECT_EQ(l->getFontFile(), "font/font.ttf");
      EXPECT_EQ(l->getFontSize(), 60);
      EXPECT_EQ(l->getColor(), want[i].color) << want[i].text;
      // A tolerance is used because products such as 0.38f * 120 are not exact in float.
      EXPECT_NEAR(l->getPosition().x, want[i].position.x, 1e-3) << want[i].text;
      EXPECT_NEAR(l->getPosition().y, want[i].position.y, 1e-3) << want[i].text;
      EXPECT_EQ(l->getScale(), want[i].scale);
      EXPECT_EQ(l->getLocalZOrder(), 121);
      EXPECT_TRUE(l->hasShadow());
      EXPECT_EQ(l->getShadowColor(), (Color4B{0, 0, 0, 255}));
      EXPECT_EQ(l->getShadowOffset(), Vec2(2, -2));
      EXPECT_GT(l->getContentSize().width, 0) << "the font was found";
    }
  }

  // Drawn, the STORY text shows in its colour inside its button.
  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  // A frame has to be drawn before there are pixels to read.
  host_.step(1);
  SDL_Surface* f = renderer->readPixels();
  ASSERT_NE(f, nullptr);
  const Rect box = story_->getBoundingBox();
  int gold = 0;
  // Scene y grows upwards while surface rows grow downwards, so the box is flipped: one from y 36
  // to 156 covers rows 484 to 603.
  for (int y = static_cast<int>(640 - box.getMaxY()); y < 640 - box.getMinY(); ++y) {
    for (int x = static_cast<int>(box.getMinX()); x < box.getMaxX(); ++x) {
      const Color4B c = testsupport::pixelAt(f, x, y);
      // Adds 1 for each pixel within 19 of the label colour in every channel, which allows for
      // slightly blended text pixels.
      gold += std::abs(c.r - 238) < 20 && std::abs(c.g - 217) < 20 && std::abs(c.b - 100) < 20;
    }
  }
  SDL_FreeSurface(f);
  EXPECT_GT(gold, 200);
  const std::string shot = testsupport::testOutputPath("title_page.png");
  EXPECT_TRUE(renderer->savePng(shot));
  std::cout << "screenshot: " << shot << "\n";
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log_.problems().empty()) << log_.problems().front();
}

TEST_F(FirstPageTest, AsksForTheTitleMusicLoopedAtAFifthOfFullVolumeOnEveryBuild) {
  auto musicCalls = [&] {
    std::vector<std::string> out;
    for (const AudioCall& c : audio_->calls()) {
      // to_string turns 0.2 into "0.200000", and the first three characters give "0.2", which
      // avoids an exact float comparison.
      if (c.name == "setMusicVolume") out.push_back("volume " + std::to_string(c.volume).substr(0, 3));
      if (c.name == "playMusic") out.push_back("play " + c.file + (c.loop ? " looped" : " once"));
    }
    return out;
  };
  EXPECT_EQ(musicCalls(), (std::vector<std::string>{"volume 0.2", "play sound/music_2.mp3 looped"}));

  // Coming back to the title page reloads the save game and asks again.
  DataSave::money = 999;  // changed in memory, never saved
  RefPtr<Scene> again = FirstPage::createFirstPageScene();
  // Nothing has been saved in this test, so the reload brings back the default 0 in place of 999.
  EXPECT_EQ(DataSave::money, 0);
  // Two calls from the launch and two more from building the page again.
  EXPECT_EQ(musicCalls().size(), 4u);
  EXPECT_EQ(musicCalls().back(), "play sound/music_2.mp3 looped");

  // The exit handler stops the music, keeping its data, and ends the game.
  page_->btnExitCallback(nullptr, TouchPhase::Began, nullptr);
  // The handler is expected to ignore the start of a touch and act only on its end.
  EXPECT_FALSE(Director::getInstance()->isEnded());
  page_->btnExitCallback(nullptr, TouchPhase::Ended, nullptr);
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(audio_->callsNamed("stopMusic").size(), 1u);
  EXPECT_FALSE(audio_->callsNamed("stopMusic")[0].releaseData);
  EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(FirstPageTest, EndlessGrantsTheStarterKitOnceAndAlwaysSavesSceneSixHundredOne) {
  // The kit depends on this flag, so the test is meaningless if it is already set.
  ASSERT_FALSE(DataSave::isFirstTimePlay);
  host_.tap(endless_->getPosition());
  EXPECT_TRUE(DataSave::isFirstTimePlay);
  EXPECT_EQ(DataSave::hero_firstWeapon_type, 8);
  EXPECT_EQ(DataSave::firstWeaponName, "weapon_mac10");
  EXPECT_EQ(DataSave::hero_secondWeapon_type, 101);
  EXPECT_EQ(DataSave::secondWeaponName, "weapon_stick_1");
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 601);
  // Reads the stored values, to show that the changes were saved and not just made in memory.
  auto saved = stored();
  EXPECT_EQ(std::get<bool>(saved.at("isFirstTimePlay")), true);
  EXPECT_EQ(std::get<int>(saved.at("hero_firstWeapon_type")), 8);
  EXPECT_EQ(std::get<std::string>(saved.at("secondWeaponName")), "weapon_stick_1");
  EXPECT_EQ(std::get<int>(saved.at("nowPlaySceneNumber")), 601);
  // The kit's three bag rows: the mac10 and the first stick equipped, the flame thrower in the bag.
  auto kit = DataManager::getInstance()->getStuffsInBag();
  ASSERT_EQ(kit.size(), 3u);
  struct Row {
    std::string name, pic;
    int category, position, number, rarity;
  };
  const Row expected[] = {{"weapon_mac10", "weapon_mac10.png", 3, 2, 30, 1},
                          {"weapon_flame", "weapon_flame.png", 3, 1, 100, 1},
                          {"weapon_stick_1", "weapon_stick_1.png", 3, 2, 1, 1}};
  // Compares by index, so the order of the bag rows is checked as well as their contents.
  for (size_t i = 0; i < kit.size(); ++i) {
    EXPECT_EQ(kit[i].name, expected[i].name);
    EXPECT_EQ(kit[i].pic, expected[i].pic);
    EXPECT_EQ(kit[i].category, expected[i].category);
    EXPECT_EQ(kit[i].position, expected[i].position);
    EXPECT_EQ(kit[i].number, expected[i].number);
    EXPECT_EQ(kit[i].rarity, expected[i].rarity);
  }

  // The wipe into the arena is under way.
  EXPECT_TRUE(Director::getInstance()->isSwitchingScene());

  // Again: no second kit, only the scene number.
  DataSave::hero_firstWeapon_type = 16;
  DataSave::nowPlaySceneNumber = 4;
  DataSave::saveData();
  // Calls the handler directly, since the scene switch from the first tap is still under way.
  page_->btnStartCallback(endless_, TouchPhase::Ended, endless_);
  EXPECT_EQ(DataSave::hero_firstWeapon_type, 16);
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 601);
  EXPECT_EQ(std::get<int>(stored().at("nowPlaySceneNumber")), 601);
  // A second grant would have added rows to the three already there.
  EXPECT_EQ(DataManager::getInstance()->getStuffsInBag().size(), 3u);
}

TEST_F(FirstPageTest, StoryChangesNothingAndOnlyTheEndOfATouchOnAButtonActs) {
  host_.tap(story_->getPosition());
  engine::KeyValueStore::flushInstance();  // saves are written behind the frame thread
  EXPECT_FALSE(std::filesystem::exists(writable_.path() + "settings.kv")) << "STORY saved something";

  // Touches on ENDLESS that slide off or are cancelled do nothing.
  const Vec2 at = endless_->getPosition();
  host_.touchBegan(0, at);
  // 300 units up from y 96 is far outside a button 120 high.
  host_.touchMoved(0, at + Vec2(0, 300));
  host_.touchEnded(0, at + Vec2(0, 300));
  host_.touchBegan(1, at);
  host_.touchCancelled(1, at);
  // Covers the phases before the end of a touch without going through the host.
  page_->btnStartCallback(endless_, TouchPhase::Began, endless_);
  page_->btnStartCallback(endless_, TouchPhase::Moved, endless_);
  EXPECT_FALSE(DataSave::isFirstTimePlay);
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 1);
  // Without the flush, a missing file could just mean that a save was still waiting to be written.
  engine::KeyValueStore::flushInstance();
  EXPECT_FALSE(std::filesystem::exists(writable_.path() + "settings.kv"));
}
