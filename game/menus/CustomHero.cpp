/*
 * Lets the player pick sex, hair style, hair colour and skin, and shows the result on a preview
 * head made of stacked pictures. DataSave holds the choice: a pick writes its code there at once,
 * then a show helper redraws the pictures and titles from it. The helpers work through file-level
 * pointers that initCustomHero fills, so they may run only after the nodes are built. saveData is
 * called only by the Next button, which first replaces a sex or skin code outside its range by the
 * one drawn.
 */
#include "menus/CustomHero.h"

#include <cstdio>
#include <functional>

#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/display/Button.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TouchListener.h"

using namespace engine;

Vec2 customHeroUiorigin;
// Read by initCustomHero for the whole layout, so init sets it beforehand.
Size customHeroUiVisibleSize;
// This pointer and those below own nothing. They point at nodes of the screen last built and are
// good only as long as that screen lives.
Sprite* iconCustonHero_head = nullptr;
Sprite* iconCustonHero_hair = nullptr;
Sprite* iconCustonHero__front_hair = nullptr;
Sprite* face_sprite = nullptr;
Sprite* male_sprite = nullptr;
Sprite* female_sprite = nullptr;
// The mark that sits on whichever sex is picked.
Sprite* right_icon = nullptr;
Label* label_hairStyleTitle = nullptr;
Label* label_hairColorTitle = nullptr;
Label* label_skinColorTitle = nullptr;

namespace {

constexpr const char* kTag = "CustomHero";
constexpr const char* kFont = "font/font.ttf";
constexpr float kSmall = 20;
constexpr float kLarge = 28;
constexpr Color3B kGreyText{116, 116, 113};
// The titles are children of the layer and not of the rows, which lie at 0, so they need a higher
// order to be seen over them.
constexpr int kTitleZ = 8;
constexpr const char* kRowPicture = "head_big/btn_custom_style.png";
constexpr const char* kArrowPicture = "emptySprite.png";
constexpr const char* kMaleFace = "head_big/male_head_1_face.png";
constexpr const char* kFemaleFace = "head_big/female_head_1_face.png";

// Codes of all three kinds run from 1 to their count, and the tables are read at code - 1. A count
// must match the pictures and titles there are.
constexpr int kStyleCount = 12;
constexpr int kColourCount = 6;
constexpr int kSkinCount = 6;

// By hair_type; the pictures carry the code in their names. 1 and 9 share a title on purpose.
constexpr const char* kHairStyles[kStyleCount] = {
    "Shaved",   "Ponytail1", "Special1", "Long1",  "Short2",  "Special2",
    "Special3", "Short1",    "Shaved",   "Short3", "Medium1", "Cropped",
};

// Title and colour travel together, so the text can't name another tint than the one drawn.
struct Tint {
  const char* title;
  Color3B colour;
};

// By hair_color_type; "Olive" really is black.
constexpr Tint kHairColours[kColourCount] = {
    {"Brown", {111, 2, 2}}, {"Blonde", {135, 101, 20}}, {"Black", {55, 48, 40}},
    {"Grey", {61, 36, 65}}, {"Olive", {0, 0, 0}},       {"Tanned", {35, 19, 11}},
};

// By skin_color_type.
constexpr Tint kSkinTints[kSkinCount] = {
    {"Pale", {205, 195, 185}},  {"Black", {126, 107, 95}},   {"White", {223, 211, 200}},
    {"Olive", {202, 180, 149}}, {"Tanned", {206, 177, 156}}, {"Brown", {151, 119, 95}},
};

// Both ends count: for 12 styles, 1 and 12 are in range, 0 and 13 are not. It guards the table
// reads below.
bool inRange(int code, int count) { return code >= 1 && code <= count; }

// Anything but 1 is shown, and so saved, as female.
bool showsMale() { return DataSave::maleOrFemale == 1; }

// Any skin code outside 1 to 5 is shown as the last tint.
int shownSkin() { return inRange(DataSave::skin_color_type, kSkinCount - 1) ? DataSave::skin_color_type : kSkinCount; }

// Wraps at the end: of 12, 5 gives 6 and 12 gives 1. A stored 0 gives 1, and a code beyond the
// count also starts again at 1.
int nextCode(int code, int count) { return code >= count ? 1 : code + 1; }
// Wraps at the start: of 12, 5 gives 4 and 1 gives 12. A stored 0 or a negative code also lands on
// 12.
int previousCode(int code, int count) { return code < 2 ? count : code - 1; }

Label* plainLabel(const char* text, float size, const Color3B& colour) {
  Label* label = Label::createWithTTF(text, kFont, size);
  label->setColor(colour);
  return label;
}

// A stored style without pictures is logged once per editor: each sex pick shows the hair again, with nothing new
// to tell. Every build logs it afresh, as it reloads the save game.
bool hairStyleLogged = false;

// Both hair pictures for the current sex and style; the back hair keeps its tint.
void showHairPictures() {
  const int style = DataSave::hair_type;
  if (!inRange(style, kStyleCount)) {
    if (!hairStyleLogged) {
      logWarn(kTag, "hair style %d has no pictures; the hair stays as it is", style);
      hairStyleLogged = true;
    }
    // Whatever pictures the sprites had remain; just after a build these are female style 1.
    return;
  }
  const char* sex = showsMale() ? "male" : "female";
  // The longest name, female style 12 with its front suffix, takes 40 bytes with the terminator. A
  // longer folder or suffix has to stay within 64.
  char picture[64];
  std::snprintf(picture, sizeof picture, "head_big/%s_hair_styal_%d.png", sex, style);
  iconCustonHero_hair->setTexture(picture);
  std::snprintf(picture, sizeof picture, "head_big/%s_hair_styal_%d_front.png", sex, style);
  iconCustonHero__front_hair->setTexture(picture);
}

// The hair must follow because its picture names contain the sex. Head picture and skin tint are
// shared by both and need no change.
void showSex() {
  face_sprite->setTexture(showsMale() ? kMaleFace : kFemaleFace);
  showHairPictures();
}

void showHairStyle() {
  // Code 5 reads entry 4, "Short2". Out of range, the title keeps its text, which after a build is
  // "Hair Style".
  if (inRange(DataSave::hair_type, kStyleCount)) label_hairStyleTitle->setString(kHairStyles[DataSave::hair_type - 1]);
}

void showHairColour() {
  if (!inRange(DataSave::hair_color_type, kColourCount)) return;
  const Tint& tint = kHairColours[DataSave::hair_color_type - 1];
  label_hairColorTitle->setString(tint.title);
  // Only the back hair is tinted; the front picture keeps its own colours.
  iconCustonHero_hair->setColor(tint.colour);
}

void showSkin() {
  // shownSkin yields 1 to 6, so the index can't leave the table: a stored 0 becomes 6 and shows
  // "Brown".
  const Tint& tint = kSkinTints[shownSkin() - 1];
  iconCustonHero_head->setColor(tint.colour);
  label_skinColorTitle->setString(tint.title);
}

}  // namespace

Scene* CustomHero::createCustomHeroScene() { return createScreenScene<CustomHero>(); }

bool CustomHero::init() {
  if (!Layer::init()) return false;
  // Both globals are set before initCustomHero, which takes its measures from the size.
  customHeroUiVisibleSize = Director::getInstance()->getVisibleSize();
  customHeroUiorigin = Director::getInstance()->getVisibleOrigin();
  // Loads the save game as its first step, so initStuffs below runs with that already done.
  initCustomHero();
  // On every opening: the story's first item operations follow this screen.
  DataManager::getInstance()->initStuffs();
  return true;
}

void CustomHero::initCustomHero() {
  // Must come first: the mark's position and the show calls at the end read the codes it loads.
  DataSave::getData();
  hairStyleLogged = false;
  using namespace std::placeholders;
  const float W = customHeroUiVisibleSize.width;
  const float H = customHeroUiVisibleSize.height;
  // Head, back hair and front hair share this centre, so the pictures lie exactly over one
  // another. Move them together.
  const Vec2 preview(0.5f * W - 160, 0.5f * H - 60);
  const float left = 0.5f * W + 30;
  const Vec2 leftMiddle(0, 0.5f);

  Sprite* background = Sprite::create("head_big/custom_bg.jpg");
  background->setPosition(0.5f * W, 0.5f * H);
  addChild(background, 0);

  Sprite* backdrop = Sprite::create("head_big/custom_role_bg.png");
  backdrop->setPosition(preview);
  backdrop->setScale(0.6f);
  addChild(backdrop, 0);

  // One head picture serves both sexes; only the face and the hair tell them apart.
  iconCustonHero_head = Sprite::create("head_big/female_head_1_color_0.png");
  iconCustonHero_head->setPosition(preview);
  addChild(iconCustonHero_head, 0);

  face_sprite = Sprite::create(kFemaleFace);
  const Size head = iconCustonHero_head->getContentSize();
  // The face is a child of the head, so this is the middle of the head picture in its own space,
  // not a screen position.
  face_sprite->setPosition(head.width / 2, head.height / 2);
  iconCustonHero_head->addChild(face_sprite);

  // Female style 1 is only a start; showSex below puts in the pictures of the stored sex and
  // style.
  iconCustonHero_hair = Sprite::create("head_big/female_hair_styal_1.png");
  iconCustonHero_hair->setPosition(preview);
  addChild(iconCustonHero_hair, 0);

  iconCustonHero__front_hair = Sprite::create("head_big/female_hair_styal_1_front.png");
  iconCustonHero__front_hair->setPosition(preview);
  addChild(iconCustonHero__front_hair, 0);

  // The escape is a full-width comma and takes exactly four hex digits, so the "a" after it is
  // already text. The font must have that glyph.
  Label* instruction = plainLabel("Using the simulation below\uFF0Capproximate your appearance", kSmall, kGreyText);
  instruction->setPosition(0.5f * W, 0.7f * H);
  addChild(instruction, 0);

  Label* maleCaption = plainLabel("Male", kLarge, kGreyText);
  maleCaption->setAnchorPoint(leftMiddle);
  maleCaption->setPosition(left, 0.6f * H);
  addChild(maleCaption, 0);

  // The touch listener tests the box of this sprite, so a tap on the caption beside it picks
  // nothing.
  male_sprite = Sprite::create("head_big/custom_male_or_female.png");
  male_sprite->setPosition(0.5f * W + 130, 0.6f * H);
  male_sprite->setScale(0.8f);
  addChild(male_sprite, 0);

  Label* femaleCaption = plainLabel("Female", kLarge, kGreyText);
  femaleCaption->setAnchorPoint(leftMiddle);
  femaleCaption->setPosition(0.5f * W + 160, 0.6f * H);
  addChild(femaleCaption, 0);

  female_sprite = Sprite::create("head_big/custom_male_or_female.png");
  female_sprite->setPosition(0.5f * W + 270, 0.6f * H);
  female_sprite->setScale(0.8f);
  addChild(female_sprite, 0);

  right_icon = Sprite::create("head_big/icon_right.png");
  right_icon->setPosition(0.5f * W + 130, 0.6f * H);
  right_icon->setScale(0.8f);
  addChild(right_icon, 0);
  // The mark was made at the male box; this moves it to the stored sex, and to female for any code
  // but 1.
  right_icon->setPosition(showsMale() ? male_sprite->getPosition() : female_sprite->getPosition());

  using Handler = void (CustomHero::*)(Ref*, TouchPhase, Node*);
  // A row and its right arrow step forward, the left arrow back.
  const auto addRow = [&](const char* heading, float headingY, float rowY, Handler next, Handler previous) {
    Label* title = plainLabel(heading, kLarge, kGreyText);
    title->setAnchorPoint(leftMiddle);
    title->setPosition(left, headingY);
    addChild(title, 0);

    Button* row = Button::create(kRowPicture);
    row->setAnchorPoint(leftMiddle);
    row->setPosition(left, rowY);
    addChild(row, 0);
    // Arrows and row are bound separately. The left arrow lies inside a row whose own tap steps
    // forward, so it has to receive the touch for the step to go back.
    row->addTouchEventListener(std::bind(next, this, _1, _2, _3), row);
    const Size size = row->getContentSize();

    Button* right = Button::create(kArrowPicture);
    // Measured in the row's own space: 20 in from its right end, at half its height.
    right->setPosition(size.width - 20, size.height / 2);
    row->addChild(right);
    right->addTouchEventListener(std::bind(next, this, _1, _2, _3), right);

    Button* leftArrow = Button::create(kArrowPicture);
    leftArrow->setPosition(20, size.height / 2);
    row->addChild(leftArrow);
    leftArrow->addTouchEventListener(std::bind(previous, this, _1, _2, _3), leftArrow);
    // All rows use the same picture, so the width of the first is enough to centre the titles of
    // all three.
    return size.width;
  };
  const float rowWidth = addRow("Hair", 0.6f * H - 40, 0.6f * H - 90, &CustomHero::btnHairStyleCallback,
                                &CustomHero::btnHairStyle_Left_Callback);
  addRow("Hari Color", 0.6f * H - 130, 0.6f * H - 170, &CustomHero::btnHairColorCallback,
         &CustomHero::btnHairColor_Left_Callback);
  addRow("Skin Color", 0.6f * H - 210, 0.6f * H - 250, &CustomHero::btnSkinColorCallback,
         &CustomHero::btnSkinColor_Left_Callback);

  // A row 300 wide gives left + 150, the middle of the row, as rows start at left.
  const float titleX = left + rowWidth / 2;
  label_hairStyleTitle = plainLabel("Hair Style", kSmall, Color3B::black());
  label_hairStyleTitle->setPosition(titleX, 0.6f * H - 90);
  addChild(label_hairStyleTitle, kTitleZ);
  label_hairColorTitle = plainLabel("Hair Color", kSmall, Color3B::black());
  label_hairColorTitle->setPosition(titleX, 0.6f * H - 170);
  addChild(label_hairColorTitle, kTitleZ);
  label_skinColorTitle = plainLabel("Skin Color", kSmall, Color3B::black());
  label_skinColorTitle->setPosition(titleX, 0.6f * H - 250);
  addChild(label_skinColorTitle, kTitleZ);

  Button* next = Button::create("head_big/btn_next.png");
  next->setPosition(W - 200, 30);
  addChild(next, 0);
  next->addTouchEventListener(std::bind(&CustomHero::btnCustomHeroStartCallback, this, _1, _2, _3), next);
  Label* nextCaption = plainLabel("Next", kLarge, Color3B::white());
  const Size nextSize = next->getContentSize();
  nextCaption->setPosition(nextSize.width / 2, nextSize.height / 2);
  next->addChild(nextCaption);

  // These come after every sprite and label, since they write through the pointers without a null
  // test. showSex also covers the hair pictures.
  showSex();
  showSkin();
  showHairColour();
  showHairStyle();
  addCustomHeroTouchListener();
}

void CustomHero::btnCustomHeroStartCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // The player confirms what the preview shows, so an out-of-range sex or skin is saved as the one drawn.
  if (DataSave::maleOrFemale != 1 && DataSave::maleOrFemale != 2) {
    logWarn(kTag, "sex %d was shown as female; saving 2", DataSave::maleOrFemale);
    DataSave::maleOrFemale = 2;
  }
  // The limit is 6 here and 5 in shownSkin without conflict: 6 is a real code, drawn as itself. A
  // stored 9 was drawn as 6 and becomes 6.
  if (!inRange(DataSave::skin_color_type, kSkinCount)) {
    logWarn(kTag, "skin %d was shown as %d; saving %d", DataSave::skin_color_type, kSkinCount, kSkinCount);
    DataSave::skin_color_type = kSkinCount;
  }
  // Set before saveData so that it is stored with the rest.
  DataSave::isHaveCustomAppearance = true;
  DataSave::saveData();
  switchToScreen(Screen::CityMap);
}

void CustomHero::btnCustomHeroExitCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // The music is stopped before the director is told to end.
  Audio::getInstance()->stopBackgroundMusic(false);
  Director::getInstance()->end();
}

void CustomHero::btnHairStyle_Left_Callback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // From style 1 this goes to 12, "Cropped". Pictures and title have separate helpers, so both
  // must be called.
  DataSave::hair_type = previousCode(DataSave::hair_type, kStyleCount);
  showHairPictures();
  showHairStyle();
}

void CustomHero::btnHairStyleCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // From style 12 this goes to 1, "Shaved".
  DataSave::hair_type = nextCode(DataSave::hair_type, kStyleCount);
  showHairPictures();
  showHairStyle();
}

void CustomHero::btnHairColor_Left_Callback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // From 1 to 6, "Tanned". One helper sets both title and tint.
  DataSave::hair_color_type = previousCode(DataSave::hair_color_type, kColourCount);
  showHairColour();
}

void CustomHero::btnHairColorCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  DataSave::hair_color_type = nextCode(DataSave::hair_color_type, kColourCount);
  showHairColour();
}

void CustomHero::btnSkinColor_Left_Callback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // From 1 to 6, "Brown".
  DataSave::skin_color_type = previousCode(DataSave::skin_color_type, kSkinCount);
  showSkin();
}

void CustomHero::btnSkinColorCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // Steps from the stored code, not the shown one; a stored 9 is shown as 6 and goes on to 1, just
  // as 6 would.
  DataSave::skin_color_type = nextCode(DataSave::skin_color_type, kSkinCount);
  showSkin();
}

void CustomHero::addCustomHeroTouchListener() {
  TouchListener* listener = TouchListener::create();
  // The lambda keeps a bare this, so the listener, registered for this layer below, must not
  // outlive it.
  listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
    // If one event brings touches on both boxes, the last one in the list decides.
    for (Touch* touch : touches) {
      // The sprites' boxes are in the layer's space, so the touch has to be brought there before
      // the test.
      const Vec2 location = convertToNodeSpace(touch->getLocation());
      if (male_sprite->getBoundingBox().containsPoint(location)) {
        right_icon->setPosition(male_sprite->getPosition());
        // Written before showSex, which reads it to choose the face and hair.
        DataSave::maleOrFemale = 1;
        showSex();
      } else if (female_sprite->getBoundingBox().containsPoint(location)) {
        right_icon->setPosition(female_sprite->getPosition());
        DataSave::maleOrFemale = 2;
        showSex();
      }
    }
  };
  // Only the first touch of a finger picks; sliding or lifting it changes nothing.
  listener->onTouchesMoved = [](const std::vector<Touch*>&, Event*) {};
  listener->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {};
  listener->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) {};
  Director::getInstance()->getEventDispatcher()->addListener(listener, this);
}
