/*
 * Draws nine city blocks from the saved state and turns a picked block into a battle. initMapScene
 * loads the save, lays out the blocks, has setBlockState add bars, locks and labels, and then
 * starts listening. onMapTouchBegan picks a block and opens the mission panel, or passes the touch
 * to the mission boxes when the panel is already open. APPLY derives the scene number from
 * selectedBlock and switches to the battle. The blocks' globals are filled afresh by each new map,
 * and the panel's globals may be used only while the panel is open.
 */
#include "menus/MapScene.h"

#include <cstdio>
#include <functional>
#include <string>

#include "app/DataSave.h"
#include "app/Screens.h"
#include "app/StarterKit.h"
#include "battle/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/display/Button.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TouchListener.h"

using namespace engine;

Vec2 mapSceneUiorigin;
Size mapSceneVisibleSize;
Sprite* block_1_sprite = nullptr;
Sprite* block_2_sprite = nullptr;
Sprite* block_3_sprite = nullptr;
Sprite* block_4_sprite = nullptr;
Sprite* block_5_sprite = nullptr;
Sprite* block_6_sprite = nullptr;
Sprite* block_7_sprite = nullptr;
Sprite* block_8_sprite = nullptr;
Sprite* block_9_sprite = nullptr;
// Stays null until setBlockState gives the block a bar, which it does for block 1 and for blocks
// whose state is 1.
ProgressView* block_1_pProgressView = nullptr;
ProgressView* block_2_pProgressView = nullptr;
ProgressView* block_3_pProgressView = nullptr;
ProgressView* block_4_pProgressView = nullptr;
ProgressView* block_5_pProgressView = nullptr;
ProgressView* block_6_pProgressView = nullptr;
ProgressView* block_7_pProgressView = nullptr;
ProgressView* block_8_pProgressView = nullptr;
ProgressView* block_9_pProgressView = nullptr;
// Stays null for a block whose state is 0, since that one shows a lock instead of a number.
Label* label_block_1 = nullptr;
Label* label_block_2 = nullptr;
Label* label_block_3 = nullptr;
Label* label_block_4 = nullptr;
Label* label_block_5 = nullptr;
Label* label_block_6 = nullptr;
Label* label_block_7 = nullptr;
Label* label_block_8 = nullptr;
Label* label_block_9 = nullptr;
// The panel and its children: made by addMapLittleMissionUi and set back to null by the close
// button's callback.
Sprite* littleMissionUi = nullptr;
Sprite* mission_search = nullptr;
Sprite* mission_defence = nullptr;
Sprite* mission_clear = nullptr;
Label* label_mission_detail = nullptr;
// Captions of the panel's three boxes, the same whichever block was picked.
const char* const stage_1_streetName_1 = "Glendale";
const char* const stage_1_streetName_2 = "Claysburg";
const char* const stage_1_streetName_3 = "Jonestown";

namespace {

constexpr const char* kTag = "MapScene";
constexpr const char* kFont = "font/font.ttf";
constexpr const char* kMissionDetail = "Increased safety rate by 20 percent.Earn more money.";
constexpr int kBlockCount = 9;
constexpr int kBarZ = 1;
// Above the bar, so that the percentage stays readable on top of it.
constexpr int kBlockLabelZ = 2;
constexpr int kPanelTextZ = 666;

// One row per block: the globals it fills and the save-game fields it reads.
struct Block {
  Sprite** sprite;
  ProgressView** bar;
  Label** label;
  int* state;
  int* safeRate;
};

// Holds addresses, not values: a row reads what the save holds at that moment, and a write through
// sprite, bar or label lands in the named global. The rows must stay in block order, because
// blockOf finds them by position.
constexpr Block kBlocks[kBlockCount] = {
    {&block_1_sprite, &block_1_pProgressView, &label_block_1, &DataSave::stage_1_state, &DataSave::stage_1_safe_rate},
    {&block_2_sprite, &block_2_pProgressView, &label_block_2, &DataSave::stage_2_state, &DataSave::stage_2_safe_rate},
    {&block_3_sprite, &block_3_pProgressView, &label_block_3, &DataSave::stage_3_state, &DataSave::stage_3_safe_rate},
    {&block_4_sprite, &block_4_pProgressView, &label_block_4, &DataSave::stage_4_state, &DataSave::stage_4_safe_rate},
    {&block_5_sprite, &block_5_pProgressView, &label_block_5, &DataSave::stage_5_state, &DataSave::stage_5_safe_rate},
    {&block_6_sprite, &block_6_pProgressView, &label_block_6, &DataSave::stage_6_state, &DataSave::stage_6_safe_rate},
    {&block_7_sprite, &block_7_pProgressView, &label_block_7, &DataSave::stage_7_state, &DataSave::stage_7_safe_rate},
    {&block_8_sprite, &block_8_pProgressView, &label_block_8, &DataSave::stage_8_state, &DataSave::stage_8_safe_rate},
    {&block_9_sprite, &block_9_pProgressView, &label_block_9, &DataSave::stage_9_state, &DataSave::stage_9_safe_rate},
};

// The number must be from 1 to 9: 1 gives the first row and 9 the last.
const Block& blockOf(int number) { return kBlocks[number - 1]; }

// "city_block_N.png", or with a suffix "city_block_N_lock.png" and the like.
std::string blockPicture(int number, const char* suffix = "") {
  return "city_block_" + std::to_string(number) + suffix + ".png";
}

// The rate bands, compared unsigned so that a negative rate falls outside them all.
struct Band {
  // Both ends belong to the band: a rate of 20 is still in the first, 21 already in the second.
  unsigned low;
  unsigned high;
  const char* barForeground;  // null: the bar keeps its first foreground
  const char* overlaySuffix;
};

constexpr Band kBands[] = {
    {0, 20, nullptr, "_lock"},
    {21, 70, "xuetiao/xuetiao_03.png", "_yellow"},
    {71, 100, "xuetiao/xuetiao_02.png", "_green"},
};

// Returns null for a rate above 100 or below 0; -5, for example, becomes 4294967291 and fits no
// band. setBlockState then adds no overlay and leaves the bar's foreground alone.
const Band* bandOf(int rate) {
  const auto value = static_cast<unsigned>(rate);
  for (const Band& band : kBands) {
    if (value >= band.low && value <= band.high) return &band;
  }
  return nullptr;
}

Vec2 centreOf(const Node* node) {
  const Size size = node->getContentSize();
  return Vec2(size.width / 2, size.height / 2);
}

Label* shadowedLabel(const std::string& text, float size) {
  Label* label = Label::createWithTTF(text, kFont, size);
  label->enableShadow(Color4B{0, 0, 0, 255}, Vec2(2, -2));
  label->setColor(Color3B::white());
  return label;
}

void playClick() {
  if (!DataSave::isPlayEffect) return;
  Audio::getInstance()->playEffect("sound/sound_mouseClick2.mp3", false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

Scene* MapScene::createMapScene() { return createScreenScene<MapScene>(); }

bool MapScene::init() {
  if (!Layer::init()) return false;
  mapSceneVisibleSize = Director::getInstance()->getVisibleSize();
  mapSceneUiorigin = Director::getInstance()->getVisibleOrigin();
  initMapScene();
  return true;
}

void MapScene::initMapScene() {
  grantStarterKitOnce();
  // Starting at 1 keeps 3 * selectedBlock - 2 at a valid block's number even before a pick.
  selectedBlock = 1;
  // Must come before setBlockState, which reads the loaded states and rates and may change them.
  DataSave::getData();
  const float W = mapSceneVisibleSize.width;
  const float H = mapSceneVisibleSize.height;

  Sprite* background = Sprite::create("map_main.jpg");
  background->setPosition(0.5f * W, 0.5f * H);
  addChild(background);

  // Each block lays itself out from the sizes of its own picture and its neighbours'.
  Sprite* b[kBlockCount + 1] = {};
  // One entry more than there are blocks, so that the index is the block's number; entry 0 stays
  // unused.
  Size s[kBlockCount + 1];
  Vec2 p[kBlockCount + 1];
  // All the pictures are made before the layout starts, because a position can depend on the sizes
  // of several blocks. The bars and labels are reset here since the globals may still hold
  // pointers from an earlier map, and setBlockState takes a non-null bar as its own.
  for (int n = 1; n <= kBlockCount; ++n) {
    b[n] = Sprite::create(blockPicture(n));
    s[n] = b[n]->getContentSize();
    *blockOf(n).sprite = b[n];
    *blockOf(n).bar = nullptr;
    *blockOf(n).label = nullptr;
  }
  p[1] = Vec2(s[1].width / 2 + 0.02f * W, s[1].height / 2 + 0.03f * H - 70);
  // Neighbours are joined edge to edge and then shifted. With W 1000 and widths of 200 and 300,
  // block 1 is centred at 120 and ends at 220, while block 2 is centred at 320 and begins at 170,
  // an overlap of 50.
  p[2] = Vec2(p[1].x + s[1].width / 2 + s[2].width / 2 - 50, s[1].height / 2 + 0.03f * H - 70);
  p[3] = Vec2(s[3].width / 2 + 0.05f * W, p[1].y + s[1].height / 2 + s[3].height / 2 + 0.01f * H);
  p[4] = Vec2(p[2].x + s[2].width / 2 + s[4].width / 2, s[1].height / 2 + 0.05f * H - 70);
  p[5] = Vec2(p[4].x + s[4].width / 2 + s[5].width / 2 - 0.01f * W, s[1].height / 2 + 0.05f * H - 70);
  p[6] = Vec2(p[5].x + s[5].width / 2 + s[6].width / 2 - 0.01f * W, s[6].height / 2 + 0.05f * H - 70);
  // Block 7 takes its x from block 3 and its y from block 4, block 8 builds on 7 and 5, and block
  // 9 stands on 7. The positions therefore have to be worked out in this order.
  p[7] = Vec2(p[3].x + s[3].width / 2 + s[7].width / 2 + 0.02f * W,
              p[4].y + s[4].height / 2 + s[7].height / 2 - 0.02f * H);
  p[8] = Vec2(p[7].x + s[7].width / 2 + s[8].width / 2, p[5].y + s[5].height / 2 + s[8].height / 2);
  p[9] = Vec2(p[7].x, p[7].y + s[7].height / 2 + s[9].height / 2 - 0.02f * H);
  for (int n = 1; n <= kBlockCount; ++n) {
    // The positions above are centres, so the anchor has to be the middle of the picture.
    b[n]->setAnchorPoint(Vec2(0.5f, 0.5f));
    b[n]->setPosition(p[n]);
    addChild(b[n], 0);
  }

  using namespace std::placeholders;
  Button* safeHouse = Button::create("btn_to_safe_house.png");
  safeHouse->setPosition(W - 60, H - 60);
  addChild(safeHouse);
  safeHouse->addTouchEventListener(std::bind(&MapScene::btnSafeHouseCallback, this, _1, _2, _3), safeHouse);

  setBlockState();
  addMapTouchListener();
}

// Works in three passes: bars first, then locks or bands with their labels, then the progress
// again. The second pass needs the bars of the first, since a band may change a bar's foreground.
// It adds children without removing old ones, so it is meant to run once on freshly made block
// sprites.
void MapScene::setBlockState() {
  // The one unlock of the game; the next full save carries it.
  if (DataSave::stage_1_safe_rate > 99) {
    // A rate that has run past the top is cut back, 120 becoming 100, which also keeps it inside
    // the last band. Block 2 is opened only from state 0, so any other state it has reached is
    // kept.
    DataSave::stage_1_safe_rate = 100;
    if (DataSave::stage_2_state == 0) DataSave::stage_2_state = 1;
  }

  for (int n = 1; n <= kBlockCount; ++n) {
    const Block& block = blockOf(n);
    // Block 1 gets a bar whatever its state; the others need state 1.
    if (n != 1 && *block.state != 1) continue;
    Sprite* sprite = *block.sprite;
    auto* bar = ProgressView::create();
    bar->setPosition(centreOf(sprite));
    bar->setScale(2);
    bar->setBackgroundTexture("xuetiao/xuetiao_xia.png");
    bar->setForegroundTexture("xuetiao/xuetiao_01.png");
    bar->setTotalProgress(100);
    bar->setCurrentProgress(static_cast<float>(*block.safeRate));
    sprite->addChild(bar, kBarZ);
    *block.bar = bar;
  }

  for (int n = 1; n <= kBlockCount; ++n) {
    const Block& block = blockOf(n);
    Sprite* sprite = *block.sprite;
    const int rate = *block.safeRate;
    // A locked block gets a second copy of its picture with the lock centred on it, and skips the
    // band and the percentage.
    if (*block.state == 0) {
      Sprite* again = Sprite::create(blockPicture(n));
      again->setPosition(centreOf(sprite));
      sprite->addChild(again);
      Sprite* lock = Sprite::create("state_lock.png");
      lock->setPosition(centreOf(again));
      again->addChild(lock);
      continue;
    }
    if (const Band* band = bandOf(rate)) {
      // A state other than 0 and 1 shows its band and label but was given no bar.
      if (band->barForeground && *block.bar) (*block.bar)->setForegroundTexture(band->barForeground);
      Sprite* overlay = Sprite::create(blockPicture(n, band->overlaySuffix));
      overlay->setPosition(centreOf(sprite));
      sprite->addChild(overlay);
    }
    char text[32];
    // The percent sign is passed as an argument, so it needs no escaping in the format. A rate of
    // 45 gives " 45 %", and even the longest int fits the 32 characters.
    std::snprintf(text, sizeof text, " %d %s", rate, "%");
    Label* label = Label::createWithTTF(text, kFont, 26);
    label->enableShadow(Color4B{0, 0, 0, 255}, Vec2(2, -2));
    label->enableOutline(Color4B{80, 5, 0, 255}, 2);
    label->setColor(Color3B::white());
    label->setPosition(centreOf(sprite));
    sprite->addChild(label, kBlockLabelZ);
    *block.label = label;
  }

  // The band may have swapped the foreground; cut the new one to the rate.
  for (int n = 1; n <= kBlockCount; ++n) {
    const Block& block = blockOf(n);
    if (*block.bar) (*block.bar)->setCurrentProgress(static_cast<float>(*block.safeRate));
  }
}

void MapScene::addMapTouchListener() {
  TouchListener* listener = TouchListener::create();
  listener->setEnabled(true);
  listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
    // The touches of one event are handled in turn, so if the first opens the panel, the second is
    // already tested against the mission boxes.
    for (Touch* touch : touches) onMapTouchBegan(touch->getLocation());
  };
  // Only a touch's beginning picks; the rest of its life changes nothing.
  listener->onTouchesMoved = [](const std::vector<Touch*>&, Event*) {};
  listener->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {};
  listener->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) {};
  Director::getInstance()->getEventDispatcher()->addListener(listener, this);
}

void MapScene::onMapTouchBegan(const Vec2& location) {
  // While the panel is open the blocks beneath it don't react, so selectedBlock can't change under
  // it.
  if (isMissionPageOpen) {
    touchMissionBoxes(location);
    return;
  }
  // The blocks are children of this layer, so their bounding boxes are compared in the layer's
  // space.
  const int picked = blockAt(convertToNodeSpace(location));
  if (picked == 0) return;
  selectedBlock = picked;
  DataSave::nowPlayBlockNumber = picked;
  // Block 1 has its scene number stored as soon as it is picked; for the others it is stored when
  // the first mission box is touched or APPLY is released.
  if (picked == 1) {
    DataSave::nowPlaySceneNumber = 1;
    DataSave::saveData();
  }
  addMapLittleMissionUi();
}

// Returns the block's number, or 0 when the touch hits none. The test uses the whole bounding box,
// so the corners around a block's outline count as well.
int MapScene::blockAt(const Vec2& location) const {
  // Block 1 answers whatever its state; the others only when unlocked, the first in order winning an overlap.
  if (block_1_sprite->getBoundingBox().containsPoint(location)) return 1;
  for (int n = 2; n <= kBlockCount; ++n) {
    const Block& block = blockOf(n);
    if (*block.state == 1 && (*block.sprite)->getBoundingBox().containsPoint(location)) return n;
  }
  return 0;
}

// Only the first box reacts; addMapLittleMissionUi hides the other two. The panel must be open,
// because its globals are used here without a null test.
void MapScene::touchMissionBoxes(const Vec2& location) {
  // The boxes are the panel's children, so their boxes are in the panel's space, scaled with it.
  const Vec2 onPanel = littleMissionUi->convertToNodeSpace(location);
  if (!mission_search->isVisible() || !mission_search->getBoundingBox().containsPoint(onPanel)) return;
  mission_search->setTexture("mission_kuang_choosed.png");
  mission_defence->setTexture("mission_kuang.png");
  mission_clear->setTexture("mission_kuang.png");
  // Blocks are three numbers apart: block 1 gives 1, block 2 gives 4 and block 9 gives 25.
  // btnMapStartCallback uses the same formula, and the two must agree.
  DataSave::nowPlaySceneNumber = 3 * selectedBlock - 2;
  DataSave::saveData();
  label_mission_detail->setString(kMissionDetail);
}

void MapScene::addMapLittleMissionUi() {
  // A second panel would overwrite the globals of the first, which could then no longer be closed
  // through them.
  if (isMissionPageOpen) return;
  isMissionPageOpen = true;
  const float W = mapSceneVisibleSize.width;
  const float H = mapSceneVisibleSize.height;

  littleMissionUi = Sprite::create("map_begin_ui.png");
  littleMissionUi->setPosition(0.5f * W, 0.5f * H);
  littleMissionUi->setScale(0.1f);
  addChild(littleMissionUi);
  // The content size ignores the scale, so the children can be laid out for the full panel
  // although it starts at a tenth of its size.
  const Size P = littleMissionUi->getContentSize();

  using namespace std::placeholders;
  Button* close = Button::create("btn_gun_close.png");
  close->setPosition(0.9f * P.width, 0.9f * P.height);
  littleMissionUi->addChild(close);
  close->addTouchEventListener(std::bind(&MapScene::btnCloseLittleMissionPageCallback, this, _1, _2, _3), close);

  struct Box {
    // A reference to the global itself, so assigning to box.sprite in the loop sets mission_search
    // and the others, even through a const Box.
    Sprite*& sprite;
    const char* caption;
  };
  const Box boxes[] = {
      {mission_search, stage_1_streetName_1},
      {mission_defence, stage_1_streetName_2},
      {mission_clear, stage_1_streetName_3},
  };
  // The first box sits at 86 percent of the panel's height and each next one 1.1 box heights
  // lower: with a panel 600 high and boxes of 100, that is 516, 406 and 296.
  Vec2 at(0.5f * P.width, 0.86f * P.height);
  for (const Box& box : boxes) {
    box.sprite = Sprite::create("mission_kuang.png");
    box.sprite->setPosition(at);
    littleMissionUi->addChild(box.sprite);
    Label* caption = shadowedLabel(box.caption, 28);
    caption->setPosition(centreOf(box.sprite));
    box.sprite->addChild(caption, kPanelTextZ);
    at.y -= 1.1f * box.sprite->getContentSize().height;
  }

  Button* apply = Button::create("btn_bg.png");
  apply->setPosition(0.8f * P.width, 0.1f * P.height);
  // The title needs the game's font to be drawn at all.
  apply->setTitleFontName(kFont);
  apply->setTitleText("APPLY");
  apply->setTitleFontSize(22);
  littleMissionUi->addChild(apply);
  apply->addTouchEventListener(std::bind(&MapScene::btnMapStartCallback, this, _1, _2, _3), apply);

  littleMissionUi->runAction(ScaleTo::create(0.2f, 1.0f));

  mission_search->setTexture("mission_kuang_choosed.png");
  mission_defence->setTexture("mission_kuang_no.png");
  mission_clear->setTexture("mission_kuang_no.png");
  mission_defence->setVisible(false);
  mission_clear->setVisible(false);

  // For a block other than 1, this is the first save after nowPlayBlockNumber was set.
  DataSave::saveData();

  label_mission_detail = shadowedLabel(kMissionDetail, 28);
  // Anchored at its left edge, so the text runs to the right from 3 percent of the panel's width
  // however long it is.
  label_mission_detail->setAnchorPoint(Vec2(0, 0.5f));
  label_mission_detail->setPosition(0.03f * P.width, 0.1f * P.height);
  littleMissionUi->addChild(label_mission_detail, kPanelTextZ);
}

void MapScene::btnSafeHouseCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  switchToScreen(Screen::SafeHouse);
}

void MapScene::btnMapStartCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // The block decides the stage, whatever number an earlier screen left behind.
  const int sceneNumber = 3 * selectedBlock - 2;
  // Asked before anything is written, so a block without a stage leaves the save fields, the music
  // and the open panel as they were.
  if (!GameScene::hasAreaBuilder(sceneNumber)) {
    logWarn(kTag, "block %d has no stage yet (scene number %d); staying on the map", selectedBlock, sceneNumber);
    return;
  }
  DataSave::nowPlaySceneNumber = sceneNumber;
  DataSave::lastSceneIndex = 0;
  // A stage started from the map starts at its beginning, not at a return position left by an earlier door.
  DataSave::isNeedChangeHeroPosition = false;
  DataSave::saveData();
  Audio::getInstance()->stopBackgroundMusic();
  switchToScreen(Screen::Battle);
}

void MapScene::btnCloseLittleMissionPageCallback(Ref*, TouchPhase type, Node*) {
  // The flag also guards against a second release: by then littleMissionUi is null and could not
  // be removed again.
  if (type != TouchPhase::Ended || !isMissionPageOpen) return;
  playClick();
  // The flag and the pointers have to change together, because an open flag sends touches to
  // touchMissionBoxes, which uses the pointers at once.
  isMissionPageOpen = false;
  littleMissionUi->removeFromParent();
  // Released with the panel; nothing may reach them any more.
  littleMissionUi = nullptr;
  mission_search = nullptr;
  mission_defence = nullptr;
  mission_clear = nullptr;
  label_mission_detail = nullptr;
}
