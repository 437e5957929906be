// The hero editor played by taps and frames: the rows cycle and wrap, the sex boxes swap pictures, nothing reaches
// the store before Next, and Next saves and opens the city map.

#include <gtest/gtest.h>

#include <string>

#include "app/DataManager.h"
#include "engine/display/Label.h"
#include "menus/MapScene.h"
#include "scenario/CustomHeroFixture.h"

using namespace engine;
using testsupport::shows;

namespace {

// Holds the editor to a separate copy of its names and tints, in which the entry for a code is at
// code - 1. A typical test stores an appearance, opens the editor, taps, and then compares three
// places: DataSave for the live choice, the labels and sprites for the preview, and the store for
// what was saved. The live values move with each tap while the stored ones wait for Next, so a
// test must pick the right place to look. Codes outside the tables are covered as well, and they
// are treated differently from row to row.
constexpr Color3B kUntinted{255, 255, 255};

// The style goes into the name unchecked: "male", 7 and true give
// head_big/male_hair_styal_7_front.png. The spelling is part of the picture's name and has to
// stay.
std::string hairPicture(const char* sex, int style, bool front = false) {
  return "head_big/" + std::string(sex) + "_hair_styal_" + std::to_string(style) + (front ? "_front" : "") + ".png";
}

// In code order, so code 7 is "Special3" and code 12 is "Cropped".
const char* const kStyleTitles[] = {"Shaved",   "Ponytail1", "Special1", "Long1",  "Short2",  "Special2",
                                    "Special3", "Short1",    "Shaved",   "Short3", "Medium1", "Cropped"};

struct TintWant {
  const char* title;
  Color3B colour;
};
// The titles are label texts and poor guides to the tint: "Olive" is pure black here, while
// "Black" is {55, 48, 40}.
const TintWant kColours[] = {{"Brown", {111, 2, 2}}, {"Blonde", {135, 101, 20}}, {"Black", {55, 48, 40}},
                             {"Grey", {61, 36, 65}}, {"Olive", {0, 0, 0}},       {"Tanned", {35, 19, 11}}};
// Several titles also occur among the hair colours with other tints, so a skin must be looked up
// in this table only.
const TintWant kSkins[] = {{"Pale", {205, 195, 185}},  {"Black", {126, 107, 95}},   {"White", {223, 211, 200}},
                           {"Olive", {202, 180, 149}}, {"Tanned", {206, 177, 156}}, {"Brown", {151, 119, 95}}};

// Searches the direct children of the running scene, so call it after the wipe has finished.
bool isMapScreen() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return false;
  for (Node* child : running->getChildren()) {
    if (dynamic_cast<MapScene*>(child)) return true;
  }
  return false;
}

}  // namespace

TEST_F(CustomHeroTest, AFreshInstallShowsTheMaleHeroWithTheFirstOfEverythingAndCreatesTheItemTables) {
  // Checked before opening, so that finding the tables afterwards proves that the editor made
  // them.
  for (const char* table : {"stuff", "knapsack", "box", "gamefound"}) {
    EXPECT_FALSE(DataManager::getInstance()->isTableExist(table)) << table << " exists before the editor";
  }
  openEditor();

  for (const char* table : {"stuff", "knapsack", "box", "gamefound"}) {
    EXPECT_TRUE(DataManager::getInstance()->isTableExist(table)) << table;
  }
  EXPECT_FALSE(DataManager::getInstance()->getStuffs().empty()) << "the catalogue was not filled";

  EXPECT_EQ(DataSave::maleOrFemale, 1);
  EXPECT_EQ(right_icon->getPosition(), male_sprite->getPosition());
  // The female name is right for the male hero too: both sexes share the head picture, and the
  // face and hair tell them apart.
  EXPECT_TRUE(shows(iconCustonHero_head, "head_big/female_head_1_color_0.png"));
  EXPECT_TRUE(shows(face_sprite, "head_big/male_head_1_face.png"));
  EXPECT_TRUE(shows(iconCustonHero_hair, hairPicture("male", 1).c_str()));
  EXPECT_TRUE(shows(iconCustonHero__front_hair, hairPicture("male", 1, true).c_str()));
  EXPECT_EQ(label_hairStyleTitle->getString(), "Shaved");
  EXPECT_EQ(label_hairColorTitle->getString(), "Brown");
  EXPECT_EQ(label_skinColorTitle->getString(), "Pale");
  EXPECT_EQ(iconCustonHero_hair->getColor(), (Color3B{111, 2, 2}));
  EXPECT_EQ(iconCustonHero_head->getColor(), (Color3B{205, 195, 185}));
  EXPECT_EQ(iconCustonHero__front_hair->getColor(), kUntinted);

  // The texts are plain: no shadow anywhere, and the instruction keeps its full-width comma.
  bool instruction = false;
  editor_->walkInDrawOrder([&](Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    if (!label) return;
    EXPECT_FALSE(label->hasShadow()) << label->getString();
    // The three escaped bytes are the UTF-8 form of the full-width comma. The literal must be
    // split after them: a hex escape takes in every hex digit that follows, and the "a" of
    // "approximate" is one.
    instruction |= label->getString() ==
                   "Using the simulation below\xEF\xBC\x8C"
                   "approximate your appearance";
  });
  EXPECT_TRUE(instruction);
}

TEST_F(CustomHeroTest, EachRowStepsByOneAndWrapsBothWaysIncludingCodesOutOfRange) {
  struct Case {
    Row row;
    Spot spot;
    int from;
    int to;
  };
  // A right arrow or a tap on the row adds one, and a result past the end becomes 1: colour 9
  // gives 1. A left arrow takes one away, and a result below 1 becomes the last code: colour -3
  // gives 6, while skin 7 simply gives 6.
  const Case cases[] = {
      {kStyle, kRightArrow, 12, 1}, {kStyle, kLeftArrow, 1, 12},  {kStyle, kRowBody, 12, 1},
      {kStyle, kRightArrow, 4, 5},  {kStyle, kLeftArrow, 9, 8},   {kStyle, kRightArrow, 13, 1},
      {kStyle, kLeftArrow, 0, 12},  {kColour, kRightArrow, 6, 1}, {kColour, kLeftArrow, 1, 6},
      {kColour, kRowBody, 4, 5},    {kColour, kRightArrow, 9, 1}, {kColour, kLeftArrow, -3, 6},
      {kSkin, kRightArrow, 6, 1},   {kSkin, kLeftArrow, 1, 6},    {kSkin, kRowBody, 2, 3},
      {kSkin, kRightArrow, 7, 1},   {kSkin, kLeftArrow, 7, 6},    {kSkin, kLeftArrow, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " spot " + std::to_string(c.spot) + " from " +
                 std::to_string(c.from));
    // Listed in the order of Row, so that c.row picks the code its row changes.
    int* codes[] = {&DataSave::hair_type, &DataSave::hair_color_type, &DataSave::skin_color_type};
    // Sets known codes for all three rows, then replaces the one under test. The second save is
    // needed because the editor reloads its values from the store when it opens.
    storeAppearance(1, 3, 2, 4);
    *codes[c.row] = c.from;
    DataSave::saveData();
    openEditor();
    tapRow(c.row, c.spot);
    EXPECT_EQ(*codes[c.row], c.to);
    switch (c.row) {
      case kStyle:
        EXPECT_EQ(label_hairStyleTitle->getString(), kStyleTitles[c.to - 1]);
        EXPECT_TRUE(shows(iconCustonHero_hair, hairPicture("male", c.to).c_str()));
        EXPECT_TRUE(shows(iconCustonHero__front_hair, hairPicture("male", c.to, true).c_str()));
        // kColours[1] is colour code 2, the one stored above; a new hair picture must keep it.
        EXPECT_EQ(iconCustonHero_hair->getColor(), kColours[1].colour) << "the hair lost its tint";
        break;
      case kColour:
        EXPECT_EQ(label_hairColorTitle->getString(), kColours[c.to - 1].title);
        EXPECT_EQ(iconCustonHero_hair->getColor(), kColours[c.to - 1].colour);
        break;
      case kSkin:
        EXPECT_EQ(label_skinColorTitle->getString(), kSkins[c.to - 1].title);
        EXPECT_EQ(iconCustonHero_head->getColor(), kSkins[c.to - 1].colour);
        break;
    }
    // The other two rows are untouched.
    EXPECT_EQ(DataSave::hair_type, c.row == kStyle ? c.to : 3);
    EXPECT_EQ(DataSave::hair_color_type, c.row == kColour ? c.to : 2);
    EXPECT_EQ(DataSave::skin_color_type, c.row == kSkin ? c.to : 4);
  }
}

TEST_F(CustomHeroTest, WalkingEachRowShowsEveryNameTintAndPictureOfItsTable) {
  // Starts from the female hero, whose pictures the row test above does not reach.
  storeAppearance(2, 1, 1, 1);
  openEditor();
  for (int style = 1; style <= 12; ++style) {
    SCOPED_TRACE("style " + std::to_string(style));
    EXPECT_EQ(DataSave::hair_type, style);
    EXPECT_EQ(label_hairStyleTitle->getString(), kStyleTitles[style - 1]);
    // 1 and 9 share a name but not their pictures.
    EXPECT_TRUE(shows(iconCustonHero_hair, hairPicture("female", style).c_str()));
    EXPECT_TRUE(shows(iconCustonHero__front_hair, hairPicture("female", style, true).c_str()));
    // Tapped after the checks, so pass n looks at code n and the twelfth tap wraps from 12 to 1,
    // as checked after the loop.
    tapRow(kStyle, kRightArrow);
  }
  EXPECT_EQ(DataSave::hair_type, 1);

  for (int colour = 1; colour <= 6; ++colour) {
    SCOPED_TRACE("colour " + std::to_string(colour));
    EXPECT_EQ(label_hairColorTitle->getString(), kColours[colour - 1].title);
    EXPECT_EQ(iconCustonHero_hair->getColor(), kColours[colour - 1].colour);
    EXPECT_EQ(iconCustonHero__front_hair->getColor(), kUntinted) << "the front hair is never tinted";
    tapRow(kColour, kRightArrow);
  }
  for (int skin = 1; skin <= 6; ++skin) {
    SCOPED_TRACE("skin " + std::to_string(skin));
    EXPECT_EQ(label_skinColorTitle->getString(), kSkins[skin - 1].title);
    EXPECT_EQ(iconCustonHero_head->getColor(), kSkins[skin - 1].colour);
    tapRow(kSkin, kRightArrow);
  }
  // Six taps on a row of six codes come back to the first.
  EXPECT_EQ(DataSave::hair_color_type, 1);
  EXPECT_EQ(DataSave::skin_color_type, 1);
}

TEST_F(CustomHeroTest, TheSexBoxesSwapFaceAndHairAndKeepEverythingElse) {
  // None of these codes is the first of its row, so a sex pick that reset one of them would show.
  storeAppearance(1, 7, 5, 4);
  openEditor();
  const Color3B black{0, 0, 0};
  // Code 4 of the skins. The hair is called "Olive" here as well, but its tint is black.
  const Color3B olive = kSkins[3].colour;
  ASSERT_EQ(iconCustonHero_hair->getColor(), black);

  struct Step {
    Sprite* box;
    int sex;
    const char* name;
  };
  // The second female tap lands on the box already chosen: it reloads the same pictures and nothing else.
  for (const Step& s :
       {Step{female_sprite, 2, "female"}, Step{female_sprite, 2, "female"}, Step{male_sprite, 1, "male"}}) {
    SCOPED_TRACE(s.name);
    tapBox(s.box);
    EXPECT_EQ(DataSave::maleOrFemale, s.sex);
    // The tick is one sprite that moves to the chosen box, so its position tells which box is
    // picked.
    EXPECT_EQ(right_icon->getPosition(), s.box->getPosition());
    EXPECT_TRUE(shows(face_sprite, ("head_big/" + std::string(s.name) + "_head_1_face.png").c_str()));
    EXPECT_TRUE(shows(iconCustonHero_hair, hairPicture(s.name, 7).c_str()));
    EXPECT_TRUE(shows(iconCustonHero__front_hair, hairPicture(s.name, 7, true).c_str()));
    EXPECT_TRUE(shows(iconCustonHero_head, "head_big/female_head_1_color_0.png")) << "one head for both sexes";
    EXPECT_EQ(iconCustonHero_hair->getColor(), black);
    EXPECT_EQ(iconCustonHero_head->getColor(), olive);
    EXPECT_EQ(DataSave::hair_type, 7);
    EXPECT_EQ(DataSave::hair_color_type, 5);
    EXPECT_EQ(DataSave::skin_color_type, 4);
    EXPECT_EQ(label_hairStyleTitle->getString(), "Special3");
    EXPECT_EQ(label_hairColorTitle->getString(), "Olive");
    EXPECT_EQ(label_skinColorTitle->getString(), "Olive");
  }

  // Only where a finger comes down counts: a touch that begins beside the box and slides onto it picks nothing,
  // and a tap on the preview picks nothing either.
  const Vec2 beside = testsupport::centreOf(female_sprite) + Vec2(0, 80);
  // The finger comes down 80 above the middle of the box, and a frame runs after each phase so
  // that a late reaction would be seen.
  host_.touchBegan(0, beside);
  step(1);
  host_.touchMoved(0, testsupport::centreOf(female_sprite));
  step(1);
  host_.touchEnded(0, testsupport::centreOf(female_sprite));
  step(1);
  tapBox(iconCustonHero_head);
  // The last step above chose the male hero, so a pick made by the slide would have turned this to
  // 2.
  EXPECT_EQ(DataSave::maleOrFemale, 1);
  EXPECT_EQ(right_icon->getPosition(), male_sprite->getPosition());
}

TEST_F(CustomHeroTest, NothingIsSavedBeforeNextAndNextSavesAllFourAndOpensTheMap) {
  // All four start at 1 and end elsewhere, at 2, 12, 2 and 6, so a save made too early shows in
  // whichever value it wrote.
  storeAppearance(1, 1, 1, 1);
  openEditor();
  // Every control of the editor once, none of them a save.
  tapBox(female_sprite);
  for (Spot spot : {kRightArrow, kLeftArrow, kLeftArrow}) tapRow(kStyle, spot);           // 2, 1, 12
  for (Spot spot : {kRightArrow, kRowBody, kLeftArrow}) tapRow(kColour, spot);            // 2, 3, 2
  for (Spot spot : {kRightArrow, kRowBody, kLeftArrow, kLeftArrow}) tapRow(kSkin, spot);  // 2, 3, 2, 1
  tapRow(kSkin, kLeftArrow);                                                              // 6
  tapBox(female_sprite);
  // Some idle frames, in case a save was put off instead of made during the tap.
  step(5);
  EXPECT_EQ(storedInt("maleOrFemale"), 1);
  EXPECT_EQ(storedInt("hair_type"), 1);
  EXPECT_EQ(storedInt("hair_color_type"), 1);
  EXPECT_EQ(storedInt("skin_color_type"), 1);
  EXPECT_FALSE(storedBool("isHaveCustomAppearance"));

  Button* next = nextButton();
  ASSERT_NE(next, nullptr);
  host_.tap(testsupport::centreOf(next));
  // Read straight after the tap, with no frame in between: the values must be stored while the tap
  // is handled, before the map takes over.
  EXPECT_EQ(storedInt("maleOrFemale"), 2);
  EXPECT_EQ(storedInt("hair_type"), 12);
  EXPECT_EQ(storedInt("hair_color_type"), 2);
  EXPECT_EQ(storedInt("skin_color_type"), 6);
  EXPECT_TRUE(storedBool("isHaveCustomAppearance"));
  EXPECT_TRUE(Director::getInstance()->isSwitchingScene());
  finishWipe();
  EXPECT_TRUE(isMapScreen()) << "Next did not open the city map";
}

TEST_F(CustomHeroTest, NextSavesTheSexAndSkinThatThePreviewShowsForCodesOutOfRange) {
  // A damaged save: sex 0 is drawn as the female hero, skin 9 as the last tint.
  storeAppearance(0, 4, 3, 9);
  openEditor();
  EXPECT_EQ(right_icon->getPosition(), female_sprite->getPosition());
  EXPECT_TRUE(shows(face_sprite, "head_big/female_head_1_face.png"));
  EXPECT_TRUE(shows(iconCustonHero_hair, hairPicture("female", 4).c_str()));
  EXPECT_EQ(label_skinColorTitle->getString(), "Brown");
  // Skin code 9 is past the table, so the last entry, code 6, is shown.
  EXPECT_EQ(iconCustonHero_head->getColor(), kSkins[5].colour);

  host_.tap(testsupport::centreOf(nextButton()));
  // The shown codes replace the damaged ones, sex 0 becoming 2 and skin 9 becoming 6. Style 4 and
  // colour 3 were valid and stay.
  EXPECT_EQ(storedInt("maleOrFemale"), 2);
  EXPECT_EQ(storedInt("skin_color_type"), 6);
  EXPECT_EQ(storedInt("hair_type"), 4);
  EXPECT_EQ(storedInt("hair_color_type"), 3);
  finishWipe();
  EXPECT_TRUE(isMapScreen());
}

TEST_F(CustomHeroTest, AStyleOrColourOutOfRangeChangesNothingShownAndIsKept) {
  storeAppearance(1, 13, 0, 2);
  openEditor();
  // With no entry for style 13 or colour 0, the labels keep the general texts they were built
  // with.
  EXPECT_EQ(label_hairStyleTitle->getString(), "Hair Style");
  EXPECT_EQ(label_hairColorTitle->getString(), "Hair Color");
  // The hair built for the preview stays: no picture is asked for a style that has none.
  EXPECT_TRUE(shows(iconCustonHero_hair, hairPicture("female", 1).c_str()));
  EXPECT_TRUE(shows(iconCustonHero__front_hair, hairPicture("female", 1, true).c_str()));
  // Colour 0 sets no tint, so the sprite keeps plain white.
  EXPECT_EQ(iconCustonHero_hair->getColor(), kUntinted);
  EXPECT_TRUE(shows(face_sprite, "head_big/male_head_1_face.png"));
  EXPECT_EQ(log_.count("hair style 13"), 1u);
  // Each sex pick shows the hair again; the editor has told of the style already.
  tapBox(female_sprite);
  // Two picks, one to each sex, ending on the male hero as stored; neither may add a log line or
  // change the hair picture.
  tapBox(male_sprite);
  EXPECT_TRUE(shows(iconCustonHero_hair, hairPicture("female", 1).c_str()));
  EXPECT_EQ(log_.count("hair style 13"), 1u);

  host_.tap(testsupport::centreOf(nextButton()));
  // Unlike sex and skin, an unknown style or colour is written back as it was, not moved to the
  // nearest valid code.
  EXPECT_EQ(storedInt("hair_type"), 13);
  EXPECT_EQ(storedInt("hair_color_type"), 0);
  finishWipe();
  // An editor opened again tells of it again, once.
  openEditor();
  tapBox(female_sprite);
  // The log runs on through the whole test, so 2 means one line for each editor opened and none
  // for the taps.
  EXPECT_EQ(log_.count("hair style 13"), 2u);
}

TEST_F(CustomHeroTest, TheExitHandlerStopsTheMusicAndEndsTheGameOnlyWhenTheTouchEnds) {
  openEditor();
  // Without music playing here, the later check that it stopped would prove nothing.
  ASSERT_TRUE(audio_->isMusicPlaying()) << "the title music should still play";
  // Called directly instead of through a tap, with both other arguments null, so the phase is all
  // that differs between the two calls.
  editor_->btnCustomHeroExitCallback(nullptr, TouchPhase::Began, nullptr);
  EXPECT_FALSE(Director::getInstance()->isEnded());
  EXPECT_TRUE(audio_->isMusicPlaying());
  editor_->btnCustomHeroExitCallback(nullptr, TouchPhase::Ended, nullptr);
  EXPECT_TRUE(Director::getInstance()->isEnded());
  EXPECT_FALSE(audio_->isMusicPlaying());
}
