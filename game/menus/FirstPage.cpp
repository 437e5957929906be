/*
 * Builds the title page and leads the player on to the next screen. init caches the visible size
 * and hands over to initFirstPage, which loads the save, starts the music and gives both mode
 * buttons one shared handler. When a touch on a button ends, btnStartCallback tells the buttons
 * apart by tag and reads or changes DataSave before it calls switchToScreen. The save has to be
 * loaded before a button can be pressed, because the story route depends on a flag in DataSave.
 */
#include "menus/FirstPage.h"

#include <functional>

#include "app/DataSave.h"
#include "app/Screens.h"
#include "app/StarterKit.h"
#include "engine/audio/Audio.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"

using namespace engine;

Size firstUiVisibleSize;
Vec2 firstUiorigin;

namespace {

// Marks the ENDLESS button. btnStartCallback treats a node with any other tag as STORY, so a third
// button on the same handler would need a tag and a branch of its own.
constexpr int kEndlessTag = 2;
constexpr int kLabelZ = 121;

Label* titleLabel(const char* text, const Color3B& color) {
  Label* label = Label::createWithTTF(text, "font/font.ttf", 60);
  label->enableShadow(Color4B{0, 0, 0, 255}, Vec2(2, -2));
  label->setColor(color);
  return label;
}

// The hero editor until an appearance has been confirmed, the city map after.
Screen storyScreen(bool haveCustomAppearance) { return haveCustomAppearance ? Screen::CityMap : Screen::HeroEditor; }

}  // namespace

Scene* FirstPage::createFirstPageScene() { return createScreenScene<FirstPage>(); }

bool FirstPage::init() {
  if (!Layer::init()) return false;
  firstUiVisibleSize = Director::getInstance()->getVisibleSize();
  firstUiorigin = Director::getInstance()->getVisibleOrigin();
  initFirstPage();
  return true;
}

void FirstPage::initFirstPage() {
  // The game's first load of the save game after launch.
  DataSave::getData();
  const float W = firstUiVisibleSize.width;
  const float H = firstUiVisibleSize.height;

  Sprite* background = Sprite::create("firstbg.png");
  background->setPosition(0.5f * W, 0.5f * H);
  addChild(background);

  Audio::getInstance()->setBackgroundMusicVolume(0.2f);
  Audio::getInstance()->playBackgroundMusic("sound/music_2.mp3", true);

  using namespace std::placeholders;
  const auto handler = std::bind(&FirstPage::btnStartCallback, this, _1, _2, _3);

  Label* story = titleLabel("STORY", Color3B{238, 217, 100});
  Button* storyButton = Button::create("mode_bg.png");
  storyButton->setPosition(0.35f * W, 0.15f * H);
  const Size storySize = storyButton->getContentSize();
  // A child is placed in its button's own space, so half the content size is the centre: on a
  // button 300 by 100 the label goes to 150, 50.
  story->setPosition(storySize.width / 2, storySize.height / 2);
  storyButton->addChild(story, kLabelZ);
  addChild(storyButton);
  storyButton->addTouchEventListener(handler, storyButton);

  Label* endless = titleLabel("ENDLESS", Color3B::white());
  Label* mode = titleLabel("Mode", Color3B::white());
  mode->setScale(0.6f);
  Button* endlessButton = Button::create("mode_bg.png");
  endlessButton->setPosition(0.65f * W, 0.15f * H);
  const Size endlessSize = endlessButton->getContentSize();
  // Two lines share this button: at a height of 100 the upper one sits at 65 and the smaller one
  // at 38.
  endless->setPosition(endlessSize.width / 2, 0.65f * endlessSize.height);
  mode->setPosition(endlessSize.width / 2, 0.38f * endlessSize.height);
  endlessButton->addChild(endless, kLabelZ);
  endlessButton->addChild(mode, kLabelZ);
  addChild(endlessButton);
  endlessButton->setTag(kEndlessTag);
  endlessButton->addTouchEventListener(handler, endlessButton);
}

void FirstPage::btnStartCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node) return;
  if (node->getTag() != kEndlessTag) {
    switchToScreen(storyScreen(DataSave::isHaveCustomAppearance));
    return;
  }
  grantStarterKitOnce();
  // The scene number and the cleared flag are set before saveData and before the screen changes,
  // so both are in place for each.
  DataSave::nowPlaySceneNumber = 601;
  // A return position left by a story door belongs to that story, not to the arena.
  DataSave::isNeedChangeHeroPosition = false;
  DataSave::saveData();
  switchToScreen(Screen::Battle);
}

void FirstPage::btnExitCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  Audio::getInstance()->stopBackgroundMusic(false);
  Director::getInstance()->end();
}
