// The city map played through real taps and frames: the blocks and their rates, which block a touch picks, the
// mission panel with its search box, close button and APPLY, the way to the safe house, and the starter kit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "battle/GameGlobals.h"
#include "engine/display/Button.h"
#include "menus/HouseScene.h"
#include "scenario/MapFixture.h"

using namespace engine;

namespace {

// Each test sets DataSave fields in the function it hands to openMap, which saves them and only
// then builds the map, so the map under test starts from those values. Taps go in through host_,
// and results are read from the layer, from the globals that hold the block and panel nodes, and
// from storage. DataSave outlives a map, so a test that loops over several maps has to put back
// the fields that an earlier pass may have changed. The node helpers follow those globals, so call
// them after openMap, and the button helpers while the panel is open.
class MapSceneTest : public testsupport::MapFixture {
 protected:
  // Looks at direct children only and gives the first match, or null. A picture nested deeper
  // needs one call per level, as with the lock on a locked block.
  static Sprite* childShowing(Node* parent, const std::string& picture) {
    for (Node* child : parent->getChildren()) {
      if (testsupport::shows(child, picture.c_str())) return static_cast<Sprite*>(child);
    }
    return nullptr;
  }
  // Counts the panels themselves instead of trusting isMissionPageOpen, since a second panel laid
  // over the first would leave that flag true all the same.
  static int panelsOn(MapScene* layer) {
    const auto& children = layer->getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [](Node* n) { return testsupport::shows(n, "map_begin_ui.png"); }));
  }
  // picture(3) gives city_block_3.png and picture(3, "_lock") gives city_block_3_lock.png.
  static std::string picture(int block, const char* suffix = "") {
    return "city_block_" + std::to_string(block) + suffix + ".png";
  }
  static Button* applyButton() { return testsupport::buttonLabelled(littleMissionUi, "APPLY"); }
  static Button* closeButton() { return testsupport::buttonShowing(littleMissionUi, "btn_gun_close.png"); }
  // Worked out from where the box stands at the moment of the call, so it stays right while the
  // panel is still scaling up.
  static Vec2 searchBoxCentre() { return testsupport::centreOf(mission_search); }
};

TEST_F(MapSceneTest, AFreshInstallLaysOutTheNineBlocksWithOnlyBlockOneOpen) {
  MapScene* layer = openMap();
  ASSERT_NE(layer, nullptr);
  // 1 is also the value before any pick, so selectedBlock alone never proves that block 1 was
  // touched; the tests below read it together with isMissionPageOpen.
  EXPECT_EQ(layer->selectedBlock, 1);
  EXPECT_FALSE(layer->isMissionPageOpen);

  // Where the blocks' own sizes put them on a 960 x 640 screen: a bottom row 1, 2, 4, 5, 6, block 3 over 1,
  // 7 and 8 over 4 and 5, 9 over 7.
  const Vec2 where[] = {{139.2f, 109.2f}, {309.2f, 109.2f}, {178, 455.6f}, {504.2f, 122},   {684.6f, 122},
                        {865, 82},        {477.2f, 329.2f}, {793.2f, 382}, {477.2f, 526.4f}};
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("block " + std::to_string(n));
    Sprite* block = blockSprite(n);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getParent(), layer);
    EXPECT_TRUE(testsupport::shows(block, picture(n).c_str()));
    EXPECT_NEAR(block->getPositionX(), where[n - 1].x, 1e-3);
    EXPECT_NEAR(block->getPositionY(), where[n - 1].y, 1e-3);
  }

  // Block 1 at 0 %: an empty bar of the plain colour, the grey overlay and its label.
  ProgressView* bar = barOf(1);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getParent(), blockSprite(1));
  EXPECT_EQ(bar->getScale(), 2);
  EXPECT_TRUE(testsupport::shows(bar->progressForeground, "xuetiao/xuetiao_01.png"));
  // Progress shows by cropping the foreground's texture rectangle, not by scaling the sprite, so 0
  // % means a width of 0.
  EXPECT_EQ(bar->progressForeground->getTextureRect().size.width, 0);
  EXPECT_NE(childShowing(blockSprite(1), picture(1, "_lock")), nullptr);
  ASSERT_NE(labelOf(1), nullptr);
  EXPECT_EQ(labelOf(1)->getString(), " 0 %");

  // The others: their picture again with the lock on it, and no bar or label.
  for (int n = 2; n <= 9; ++n) {
    SCOPED_TRACE("block " + std::to_string(n));
    EXPECT_EQ(barOf(n), nullptr);
    EXPECT_EQ(labelOf(n), nullptr);
    // The lock hangs on the repeated picture and not on the block itself, hence the search in two
    // steps.
    Sprite* again = childShowing(blockSprite(n), picture(n));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(childShowing(again, "state_lock.png"), nullptr);
  }
}

TEST_F(MapSceneTest, TheRateBandsChooseTheBarColourAndTheOverlay) {
  struct Case {
    int block;
    int rate;
    const char* foreground;
    const char* overlay;  // null: none
    const char* label;
    float shown;  // foreground width, a share of the bar picture's
  };
  // The rates sit on the edges of the bands: 20 is the last grey one, 21 the first yellow, 70 the
  // last yellow, 71 the first green. 150 and -5 fall in no band, so they get the plain bar and no
  // overlay; the bar's width stops at full or empty while the label still prints the raw number.
  // Block 1 is left out because its rate is cut to 100 when the map opens.
  const Case cases[] = {
      {2, 20, "xuetiao/xuetiao_01.png", "_lock", " 20 %", 0.2f},
      {3, 21, "xuetiao/xuetiao_03.png", "_yellow", " 21 %", 0.21f},
      {4, 70, "xuetiao/xuetiao_03.png", "_yellow", " 70 %", 0.7f},
      {5, 71, "xuetiao/xuetiao_02.png", "_green", " 71 %", 0.71f},
      {6, 100, "xuetiao/xuetiao_02.png", "_green", " 100 %", 1},
      {7, 150, "xuetiao/xuetiao_01.png", nullptr, " 150 %", 1},
      {8, -5, "xuetiao/xuetiao_01.png", nullptr, " -5 %", 0},
  };
  openMap([&] {
    for (const Case& c : cases) {
      stateOf(c.block) = 1;
      rateOf(c.block) = c.rate;
    }
  });
  for (const Case& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    ProgressView* bar = barOf(c.block);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(testsupport::shows(bar->progressForeground, c.foreground));
    // The background's whole texture gives the full width, so a rate of 21 must leave 0.21 of it
    // showing.
    const float full = bar->progressBackground->getTexture()->getContentSize().width;
    EXPECT_NEAR(bar->progressForeground->getTextureRect().size.width, c.shown * full, 1e-3);
    // All three overlays are looked for, so one drawn in addition to the right one fails as well.
    // The null check has to come first, because a std::string cannot be made from a null pointer.
    for (const char* suffix : {"_lock", "_yellow", "_green"}) {
      const bool wanted = c.overlay && std::string(c.overlay) == suffix;
      EXPECT_EQ(childShowing(blockSprite(c.block), picture(c.block, suffix)) != nullptr, wanted) << suffix;
    }
    ASSERT_NE(labelOf(c.block), nullptr);
    EXPECT_EQ(labelOf(c.block)->getString(), c.label);
    EXPECT_EQ(labelOf(c.block)->getParent(), blockSprite(c.block));
  }
  EXPECT_EQ(barOf(9), nullptr);
}

TEST_F(MapSceneTest, ABlockInAnOddStateShowsItsBandAndLabelWithoutABar) {
  // State 2 is neither locked (0) nor unlocked (1). The bar and the pick need exactly 1, while the
  // overlay and the label follow the rate here too.
  MapScene* layer = openMap([] {
    DataSave::stage_4_state = 2;
    DataSave::stage_4_safe_rate = 50;
  });
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(barOf(4), nullptr);
  EXPECT_NE(childShowing(blockSprite(4), picture(4, "_yellow")), nullptr);
  ASSERT_NE(labelOf(4), nullptr);
  EXPECT_EQ(labelOf(4)->getString(), " 50 %");
  // Not unlocked, so not pickable either.
  host_.tap(blockCentre(4));
  EXPECT_FALSE(layer->isMissionPageOpen);
}

TEST_F(MapSceneTest, BlockOneAtAFullRateUnlocksBlockTwoOnThisBuildWithoutSaving) {
  struct Case {
    int rate;
    int shown;
    bool unlocked;
  };
  // 99 is the last rate that leaves block 2 locked, 100 unlocks it, and 250 is first cut down to
  // 100 in DataSave itself, not just in the label.
  for (const Case c : {Case{99, 99, false}, Case{100, 100, true}, Case{250, 100, true}}) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    MapScene* layer = openMap([&] {
      DataSave::stage_1_safe_rate = c.rate;
      // The pass at 100 leaves block 2 unlocked both in memory and in storage, so without this
      // reset the next pass would prove nothing.
      DataSave::stage_2_state = 0;
    });
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(DataSave::stage_1_safe_rate, c.shown);
    EXPECT_EQ(labelOf(1)->getString(), " " + std::to_string(c.shown) + " %");
    EXPECT_EQ(DataSave::stage_2_state, c.unlocked ? 1 : 0);
    EXPECT_EQ(barOf(2) != nullptr, c.unlocked);
    EXPECT_EQ(labelOf(2) != nullptr, c.unlocked);
    // openMap saved the 0 before the map was built, and the map raises the state in memory only,
    // so storage still holds the old value.
    EXPECT_EQ(storedInt("stage_2_state"), 0) << "the unlock waits for the next full save";

    host_.tap(blockCentre(2));
    EXPECT_EQ(layer->isMissionPageOpen, c.unlocked);
    if (c.unlocked) {
      EXPECT_EQ(layer->selectedBlock, 2);
      EXPECT_EQ(storedInt("stage_2_state"), 1) << "opening the panel saves it";
    }
  }
}

TEST_F(MapSceneTest, ATouchPicksBlockOneOrTheFirstUnlockedBlockUnderIt) {
  struct Case {
    const char* what;
    std::vector<int> unlocked;  // of blocks 2 to 9
    int blockOneState;
    Vec2 at;
    int picked;  // 0: nothing
  };
  // The shared points lie where two blocks overlap: (594, 122) is between the centres of 4 and 5,
  // (477.2, 423) between those of 7 and 9. Block 1 is taken whatever its state. The others count
  // only when unlocked, so a locked block drawn on top does not keep the touch from the one
  // beneath it, and of two open ones the lower number wins.
  const Case cases[] = {
      {"a locked block", {}, 1, {684.6f, 122}, 0},
      {"off every block", {}, 1, {318, 300}, 0},
      {"block 1 even when locked", {}, 0, {139.2f, 109.2f}, 1},
      {"block 1 over an unlocked block 2", {2}, 1, {234, 109}, 1},
      {"unlocked 5 under locked 4", {5}, 1, {594, 122}, 5},
      {"4 before 5 when both are open", {4, 5}, 1, {594, 122}, 4},
      {"unlocked 7 under locked 9", {7}, 1, {477.2f, 423}, 7},
      {"unlocked 9 over locked 7", {9}, 1, {477.2f, 423}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapScene* layer = openMap([&] {
      // Blocks unlocked by an earlier case are still unlocked in DataSave, so all are locked again
      // before this case opens its own.
      for (int n = 2; n <= 9; ++n) stateOf(n) = 0;
      for (int n : c.unlocked) stateOf(n) = 1;
      DataSave::stage_1_state = c.blockOneState;
      // Neither 601 nor block number 0 can come from a pick, so a field that still holds its value
      // afterwards was not written.
      DataSave::nowPlaySceneNumber = 601;
      DataSave::nowPlayBlockNumber = 0;
    });
    ASSERT_NE(layer, nullptr);
    host_.tap(c.at);
    EXPECT_EQ(layer->isMissionPageOpen, c.picked != 0);
    EXPECT_EQ(panelsOn(layer), c.picked != 0 ? 1 : 0);
    // A touch that picks nothing leaves the starting value of 1.
    EXPECT_EQ(layer->selectedBlock, c.picked != 0 ? c.picked : 1);
    EXPECT_EQ(DataSave::nowPlayBlockNumber, c.picked);
    // Only block 1 sets its scene number on the pick; the others leave it to the search box.
    EXPECT_EQ(DataSave::nowPlaySceneNumber, c.picked == 1 ? 1 : 601);
    if (c.picked != 0) {
      EXPECT_EQ(storedInt("nowPlaySceneNumber"), c.picked == 1 ? 1 : 601);
    }
  }
}

TEST_F(MapSceneTest, ApplyStartsTheBlocksOwnStageAndOnlyOneThatCanBeBuilt) {
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("block " + std::to_string(n));
    // Three scene numbers to a block, of which this is the first: block 1 gives 1, block 2 gives
    // 4, block 3 gives 7 and block 9 gives 25.
    const int sceneNumber = 3 * n - 2;
    const bool built = n <= 3;
    // Checked against the game just below, so that a new area builder stops the test here instead
    // of failing in the checks for a refused APPLY.
    ASSERT_EQ(GameScene::hasAreaBuilder(sceneNumber), built);
    MapScene* layer = openMap([] {
      for (int b = 2; b <= 9; ++b) stateOf(b) = 1;
      // Left behind by the arena and by a door: neither may decide what APPLY starts.
      DataSave::nowPlaySceneNumber = 601;
      DataSave::lastSceneIndex = 3;
    });
    ASSERT_NE(layer, nullptr);
    host_.tap(blockCentre(n));
    ASSERT_TRUE(layer->isMissionPageOpen);
    finishPanel();
    // A return position that a door left and no stage used up.
    DataSave::isNeedChangeHeroPosition = true;
    // Set after the panel has opened, so that only APPLY and the stage can deal with it. The odd
    // value makes a stage that used it easy to recognise.
    DataSave::changeOffset_x = -1234;
    audio_->clear();
    ASSERT_NE(applyButton(), nullptr);
    host_.tap(testsupport::centreOf(applyButton()));
    // A refused APPLY must change nothing: no scene switch, the panel still open, the music still
    // playing and both numbers as they were set, with one log line as the only trace. The two
    // frames give a late switch the chance to show itself.
    if (!built) {
      EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
      step(2);
      EXPECT_EQ(map(), layer);
      EXPECT_TRUE(layer->isMissionPageOpen);
      EXPECT_EQ(DataSave::nowPlaySceneNumber, 601);
      EXPECT_EQ(DataSave::lastSceneIndex, 3);
      EXPECT_TRUE(audio_->callsNamed("stopMusic").empty());
      EXPECT_EQ(log_.count("no stage yet"), 1u);
      // Blocks 4 to 9 each log the same line, so the count of 1 holds only if every pass starts
      // with an empty log.
      log_.clear();
      continue;
    }
    EXPECT_TRUE(Director::getInstance()->isSwitchingScene());
    EXPECT_EQ(audio_->callsNamed("stopMusic").size(), 1u);
    finishWipe();
    ASSERT_NE(battle(), nullptr);
    // For blocks 2 and 3 the number was still 601 after the pick and the search box was not
    // tapped, so APPLY itself must have written 4 or 7.
    EXPECT_EQ(DataSave::nowPlaySceneNumber, sceneNumber);
    EXPECT_EQ(storedInt("nowPlaySceneNumber"), sceneNumber);
    EXPECT_EQ(DataSave::lastSceneIndex, 0);
    EXPECT_EQ(DataSave::nowPlayBlockNumber, n);
    EXPECT_FALSE(DataSave::isNeedChangeHeroPosition);
    EXPECT_NE(scene_off_set_x, -1234) << "the stage started at a stale return position";
    if (n == 1) {
      // Street 1 entered with no previous door starts its own music.
      const auto music = audio_->callsNamed("playMusic");
      ASSERT_FALSE(music.empty());
      EXPECT_EQ(music.back().file, "sound/music_5.mp3");
    }
    step(5);
    EXPECT_NE(battle(), nullptr) << "the stage did not keep running";
  }
}

TEST_F(MapSceneTest, TheSearchBoxIsHitInThePanelsOwnSpace) {
  MapScene* layer = openMap([] { DataSave::stage_2_state = 1; });
  ASSERT_NE(layer, nullptr);
  host_.tap(blockCentre(2));
  ASSERT_TRUE(layer->isMissionPageOpen);

  // While the panel is still small, the box is where it is drawn.
  DataSave::nowPlaySceneNumber = 601;
  host_.tap(searchBoxCentre());
  // Block 2's first scene, 3 * 2 - 2.
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 4);

  finishPanel();
  // The full panel's corner stands at (30, 20), so the box's own numbers lie 30 right and 20 up of it.
  const Rect box = mission_search->getBoundingBox();
  ASSERT_EQ(box.origin, Vec2(240, 471));
  struct Case {
    const char* what;
    Vec2 at;
    bool counts;
  };
  // On the screen the box spans (270, 491) to (690, 581), while its own numbers run from (240,
  // 471) to (660, 561). The point (685, 576) is inside only the first area and (250, 480) only the
  // second, so a hit test that forgets to convert the touch fails on both.
  const Case cases[] = {
      {"the box's centre", searchBoxCentre(), true},
      {"its top right corner", {685, 576}, true},
      {"left of and under it", {250, 480}, false},
      {"the detail text", {60, 80}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataSave::nowPlaySceneNumber = 601;
    // A tap that counts gives this box another picture, so it is set back before each case to show
    // what this tap alone did.
    mission_defence->setTexture("mission_kuang_no.png");
    host_.tap(c.at);
    EXPECT_EQ(DataSave::nowPlaySceneNumber, c.counts ? 4 : 601);
    EXPECT_EQ(testsupport::shows(mission_defence, "mission_kuang.png"), c.counts);
    EXPECT_TRUE(testsupport::shows(mission_search, "mission_kuang_choosed.png"));
    EXPECT_EQ(label_mission_detail->getString(), "Increased safety rate by 20 percent.Earn more money.");
    if (c.counts) {
      EXPECT_EQ(storedInt("nowPlaySceneNumber"), 4);
    }
    EXPECT_EQ(panelsOn(layer), 1);
  }
}

TEST_F(MapSceneTest, ThePanelShowsTheSearchMissionAndScalesUpOnce) {
  MapScene* layer = openMap([] { DataSave::stage_2_state = 1; });
  ASSERT_NE(layer, nullptr);
  // Two fingers in one touch: the first opens the panel, the second is no pick any more.
  host_.touches(TouchPhase::Began, {{0, blockCentre(1)}, {1, blockCentre(2)}});
  host_.touches(TouchPhase::Ended, {{0, blockCentre(1)}, {1, blockCentre(2)}});
  EXPECT_EQ(panelsOn(layer), 1);
  EXPECT_EQ(layer->selectedBlock, 1);
  ASSERT_NE(littleMissionUi, nullptr);
  // Read before finishPanel runs any frames, so this is the scale the panel starts from.
  EXPECT_NEAR(littleMissionUi->getScale(), 0.1f, 1e-6);

  finishPanel();
  EXPECT_NEAR(littleMissionUi->getScale(), 1.0f, 1e-6);
  EXPECT_EQ(littleMissionUi->getPosition(), Vec2(480, 320));
  EXPECT_TRUE(mission_search->isVisible());
  EXPECT_FALSE(mission_defence->isVisible());
  EXPECT_FALSE(mission_clear->isVisible());
  EXPECT_TRUE(testsupport::shows(mission_search, "mission_kuang_choosed.png"));
  EXPECT_TRUE(testsupport::shows(mission_defence, "mission_kuang_no.png"));
  EXPECT_EQ(mission_search->getPosition(), Vec2(450, 516));
  // The boxes stand 99 apart, their height of 90 and a gap of 9, which gives 417 and 318.
  EXPECT_NEAR(mission_defence->getPositionY(), 516 - 99, 1e-3);
  EXPECT_NEAR(mission_clear->getPositionY(), 516 - 198, 1e-3);
  struct Caption {
    Sprite* box;
    const char* text;
  };
  for (const Caption c : {Caption{mission_search, "Glendale"}, Caption{mission_defence, "Claysburg"},
                          Caption{mission_clear, "Jonestown"}}) {
    ASSERT_EQ(c.box->getChildrenCount(), 1u);
    auto* label = dynamic_cast<Label*>(c.box->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
  }
  ASSERT_NE(applyButton(), nullptr);
  EXPECT_EQ(applyButton()->getPosition(), Vec2(720, 60));
  EXPECT_GT(applyButton()->getTitleLabel()->getContentSize().width, 0) << "APPLY is not drawn";

  // More taps on blocks under the open panel open nothing more.
  host_.tap(blockCentre(1));
  host_.tap(blockCentre(2));
  // Called directly, without a touch, to show that the method itself refuses a second panel even
  // when nothing holds the taps back.
  layer->addMapLittleMissionUi();
  step(2);
  EXPECT_EQ(panelsOn(layer), 1);
  EXPECT_EQ(layer->selectedBlock, 1);
}

TEST_F(MapSceneTest, OpeningThePanelWritesTheSaveGame) {
  MapScene* layer = openMap([] { DataSave::stage_2_state = 1; });
  ASSERT_NE(layer, nullptr);
  // Changed in memory only; picking block 2 saves nothing of its own.
  DataSave::money = 4321;
  host_.tap(blockCentre(2));
  ASSERT_TRUE(layer->isMissionPageOpen);
  // Money has nothing to do with picking a block, so finding it in storage shows that the whole
  // save game was written and not just the block number.
  EXPECT_EQ(storedInt("money"), 4321);
  EXPECT_EQ(storedInt("nowPlayBlockNumber"), 2);
}

TEST_F(MapSceneTest, TheCloseButtonClosesThePanelAndClicksOnlyWithEffectsOn) {
  for (const bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    MapScene* layer = openMap([&] { DataSave::isPlayEffect = effects; });
    ASSERT_NE(layer, nullptr);
    host_.tap(blockCentre(1));
    finishPanel();
    ASSERT_NE(closeButton(), nullptr);
    // Drops the sounds made by opening the panel, so that the click counted below belongs to the
    // close button.
    audio_->clear();
    host_.tap(testsupport::centreOf(closeButton()));
    EXPECT_FALSE(layer->isMissionPageOpen);
    EXPECT_EQ(panelsOn(layer), 0);
    const auto clicks = audio_->callsNamed("playEffect");
    ASSERT_EQ(clicks.size(), effects ? 1u : 0u);
    if (effects) {
      EXPECT_EQ(clicks[0].file, "sound/sound_mouseClick2.mp3");
      EXPECT_FALSE(clicks[0].loop);
      EXPECT_EQ(clicks[0].pitch, 1);
      EXPECT_EQ(clicks[0].pan, 0);
      EXPECT_EQ(clicks[0].gain, 1);
    }
    // Closed already: the handler does nothing, not even the click.
    layer->btnCloseLittleMissionPageCallback(nullptr, TouchPhase::Ended, nullptr);
    // Compared with the earlier count rather than with 1, so the check holds with effects on and
    // off.
    EXPECT_EQ(audio_->callsNamed("playEffect").size(), clicks.size());

    // The blocks react again.
    host_.tap(blockCentre(1));
    EXPECT_TRUE(layer->isMissionPageOpen);
    EXPECT_EQ(panelsOn(layer), 1);
  }
}

TEST_F(MapSceneTest, TheSafeHouseButtonLeadsToTheSafeHouseWithThePanelOpenOrClosed) {
  for (const bool panelOpen : {false, true}) {
    SCOPED_TRACE(panelOpen ? "panel open" : "panel closed");
    MapScene* layer = openMap();
    ASSERT_NE(layer, nullptr);
    if (panelOpen) {
      host_.tap(blockCentre(1));
      finishPanel();
    }
    Button* button = testsupport::buttonShowing(layer, "btn_to_safe_house.png");
    ASSERT_NE(button, nullptr);
    // This point also lies within the full panel, which reaches from (30, 20) to (930, 620), so
    // the second pass shows that the button still gets its touch there.
    EXPECT_EQ(button->getPosition(), Vec2(900, 580));
    host_.tap(testsupport::centreOf(button));
    // The old layer is read before finishWipe; once the wipe is over the safe house has replaced
    // it, and the pointer must not be used.
    EXPECT_EQ(layer->isMissionPageOpen, panelOpen) << "the button over block 8 picked it";
    EXPECT_TRUE(Director::getInstance()->isSwitchingScene());
    finishWipe();
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<HouseScene*>(running->getChildren()[0]), nullptr);
  }
}

TEST_F(MapSceneTest, TheStarterKitIsGrantedOncePerInstall) {
  auto kitRows = [] { return DataManager::getInstance()->getStuffsInBag(); };

  // The first map grants it and saves the flag with the two weapon slots.
  ASSERT_FALSE(DataSave::isFirstTimePlay);
  ASSERT_NE(openMap(), nullptr);
  const auto kit = kitRows();
  ASSERT_EQ(kit.size(), 3u);
  const char* names[] = {"weapon_mac10", "weapon_flame", "weapon_stick_1"};
  const int positions[] = {2, 1, 2};
  const int numbers[] = {30, 100, 1};
  for (size_t i = 0; i < kit.size(); ++i) {
    EXPECT_EQ(kit[i].name, names[i]);
    EXPECT_EQ(kit[i].pic, std::string(names[i]) + ".png");
    EXPECT_EQ(kit[i].category, 3);
    EXPECT_EQ(kit[i].position, positions[i]);
    EXPECT_EQ(kit[i].number, numbers[i]);
    EXPECT_EQ(kit[i].rarity, 1);
  }
  // Read from storage, not from DataSave, so a grant that was never saved fails. The kit has three
  // rows but fills two slots: weapon_flame goes to the bag only.
  auto saved = stored();
  EXPECT_TRUE(std::get<bool>(saved.at("isFirstTimePlay")));
  EXPECT_EQ(std::get<int>(saved.at("hero_firstWeapon_type")), 8);
  EXPECT_EQ(std::get<std::string>(saved.at("firstWeaponName")), "weapon_mac10");
  EXPECT_EQ(std::get<int>(saved.at("hero_secondWeapon_type")), 101);
  EXPECT_EQ(std::get<std::string>(saved.at("secondWeaponName")), "weapon_stick_1");

  // A second map grants nothing and leaves the slots as the player set them.
  DataSave::hero_firstWeapon_type = 16;
  DataSave::saveData();
  ASSERT_NE(openMap(), nullptr);
  EXPECT_EQ(kitRows().size(), 3u);
  EXPECT_EQ(DataSave::hero_firstWeapon_type, 16);
}

TEST_F(MapSceneTest, AfterTheEndlessKitTheMapGrantsNone) {
  enterArena();
  // Entering the arena grants its own kit and sets the same flag, which is why the map opened next
  // adds nothing and the bag stays at three rows.
  ASSERT_TRUE(DataSave::isFirstTimePlay);
  ASSERT_EQ(DataManager::getInstance()->getStuffsInBag().size(), 3u);
  ASSERT_NE(openMap(), nullptr);
  EXPECT_EQ(DataManager::getInstance()->getStuffsInBag().size(), 3u);
}

}  // namespace
