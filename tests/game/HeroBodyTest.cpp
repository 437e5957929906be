// The hero's body: how it is built, dressed from the save game, posed by the movement calls, and the footsteps and
// magazines of its per-frame upkeep.

#include <string>
#include <vector>

#include "actors/FreeFallingObject.h"
#include "engine/scene/Director.h"
#include "game/HeroFixture.h"

using namespace engine;

namespace {

// As a tint, white leaves a picture's own colours as they are, so in the tables below it stands
// for "not dyed".
constexpr Color3B kWhite{255, 255, 255};

// The sprites among a node's children that show a picture.
int countShowing(const Node* node, const char* picture) {
  // Only direct children are looked at, and no visibility is checked: a hidden sprite with the
  // picture counts too. A bone's skins are among its children, so they are counted alongside
  // sprites hung on it.
  int n = 0;
  for (const Node* child : node->getChildren()) n += HeroTest::shows(child, picture) ? 1 : 0;
  return n;
}

}  // namespace

// Builds the hero without a stage, straight into the running scene, so the values checked are
// those InitNewHero leaves before any update has run. The third argument is the weapon type: 11
// gives the mp5 poses, 104 a stick pose.
TEST_F(HeroTest, InitNewHeroBuildsTwoSkeletonsOneOverTheOther) {
  HeroObject* hero = HeroObject::create();
  ASSERT_NE(hero, nullptr);
  hero->InitNewHero(300, 260, 11);
  Director::getInstance()->getRunningScene()->addChild(hero);
  EXPECT_EQ(visibleSizeOfHero, Size(960, 640));

  // Both copies must share place and scale, or the visible body of one would not sit on the
  // visible legs of the other.
  for (Skeleton* skeleton : {hero->upper_skeleton, hero->legs_skeleton}) {
    EXPECT_EQ(skeleton->getParent(), hero);
    EXPECT_EQ(skeleton->getPosition(), Vec2(300, 260));
    EXPECT_FLOAT_EQ(skeleton->getScale(), 0.82f);
  }
  // The higher order draws the upper copy over the legs.
  EXPECT_EQ(hero->upper_skeleton->getLocalZOrder(), 1);
  EXPECT_EQ(hero->legs_skeleton->getLocalZOrder(), 0);
  EXPECT_EQ(hero->hero_init_x, 300);
  EXPECT_EQ(hero->hero_init_y, 260);
  EXPECT_FLOAT_EQ(hero->upper_timeline->getTimeSpeed(), 0.55f);
  EXPECT_FLOAT_EQ(hero->legs_timeline->getTimeSpeed(), 0.55f);
  EXPECT_EQ(countShowing(hero->upper_skeleton, "shadow.png"), 1);

  // The upper copy shows no legs, the legs copy no body.
  for (Bone* leg : {hero->bone_right_big_leg, hero->bone_right_little_leg, hero->bone_left_big_leg,
                    hero->bone_left_little_leg, hero->bone_right_foot, hero->bone_left_foot}) {
    // The bone's name goes into the failure message, since the loop alone would not tell which of
    // the six legs is showing.
    EXPECT_FALSE(leg->isVisible()) << leg->getName();
  }
  EXPECT_FALSE(hero->bone_weapon_handguard->isVisible());
  EXPECT_FALSE(hero->legs_bone_body->isVisible());
  // The leg fields of the hero point into the upper copy, where they are hidden, so the foot of
  // the legs copy has to be looked up by name.
  EXPECT_TRUE(hero->legs_skeleton->findBone("Bone_right_foot")->isVisible());

  // The first skin of the helm is the seventh helmet; no headgear in the save hides it.
  EXPECT_FALSE(hero->bone_helm->isVisible());
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_FALSE(hero->bone_helm->getSkins().empty());
  EXPECT_TRUE(shows(hero->bone_helm->getSkins().front(), "hero_helm_7.png"));
  EXPECT_FALSE(hero->flame_tank_sprite->isVisible());
  EXPECT_EQ(hero->flame_tank_sprite->getParent(), hero->bone_body);

  // Aimed at (900, 180): slightly below, so a small clockwise turn.
  EXPECT_EQ(hero->aim_angle, 7);
  // From (300, 260) to the aimed point is 80 down over 600 across, about 7.6 degrees, and the
  // expected angle is the whole number 7.
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "mp5_fire");
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "mp5_ready_fire");
  // Comparing with an empty list rather than checking the size prints the offending log lines when
  // the test fails.
  EXPECT_EQ(log_.problems(), std::vector<std::string>{});

  HeroObject* swordsman = HeroObject::create();
  swordsman->InitNewHero(100, 210, 104);
  Director::getInstance()->getRunningScene()->addChild(swordsman);
  EXPECT_EQ(swordsman->upper_timeline->getAnimationName(), "stick_ready_attack");
}

namespace {

// One row of the dressing test: the save-game codes come first, then the pictures and tints they
// must lead to. Rows are filled by position, so a new field has to be added at the same place in
// every row.
struct Look {
  const char* label;
  int sex, skinTint, hairType, hairColour, helmet, clothes;
  const char* head;  // nullptr: no head and no hair
  Color3B headTint;
  const char* face;
  const char* hair;
  Color3B hairTint;
  const char* frontHair;
  const char* helm;  // nullptr: the helm bone is hidden
  const char* body;
  const char* bigArm;
  const char* littleArm;
  Color3B clothesTint;
};

// Helmet codes up to 12 name a hat directly, while the higher ones count helmets from 13: 13 is
// hero_helm_1, 19 is hero_helm_7. Several clothes codes share one picture set and differ by dye:
// 15, 16 and 19 all use the second female outfit, with 16 undyed. Unknown tints fall back to a
// known colour: skin 9 looks like skin 6, hair colour 0 like hair colour 2.
const Look kLooks[] = {
    {"male, first outfit, bare head",
     1,
     1,
     3,
     2,
     0,
     1,
     "hero_head_male_1_color_0.png",
     {205, 195, 185},
     "hero_head_male_1_face.png",
     "hero_male_hair_styal_3.png",
     {135, 101, 20},
     "hero_male_hair_styal_3_front.png",
     nullptr,
     "hero_skin/hero_clother_1.png",
     "hero_skin/hero_big_arm_1.png",
     "hero_skin/hero_little_arm_1.png",
     kWhite},
    {"female, hat 4, dyed set 2",
     2,
     6,
     12,
     5,
     4,
     15,
     "hero_head_female_1_color_0.png",
     {151, 119, 95},
     "hero_head_female_1_face.png",
     "hero_female_hair_styal_12.png",
     {0, 0, 0},
     "hero_female_hair_styal_12_front.png",
     "hero_hat_4.png",
     "hero_skin/hero_clother_female_2.png",
     "hero_skin/hero_big_arm_2.png",
     "hero_skin/hero_little_arm_2.png",
     {135, 101, 20}},
    {"male, helmet 7, last dye, unknown tints",
     1,
     9,
     1,
     0,
     19,
     11,
     "hero_head_male_1_color_0.png",
     {151, 119, 95},
     "hero_head_male_1_face.png",
     "hero_male_hair_styal_1.png",
     {135, 101, 20},
     "hero_male_hair_styal_1_front.png",
     "hero_helm_7.png",
     "hero_skin/hero_clother_2.png",
     "hero_skin/hero_big_arm_2.png",
     "hero_skin/hero_little_arm_2.png",
     {15, 58, 11}},
    {"male, helmet 1, outfit 5 looks like 2",
     1,
     4,
     6,
     6,
     13,
     5,
     "hero_head_male_1_color_0.png",
     {202, 180, 149},
     "hero_head_male_1_face.png",
     "hero_male_hair_styal_6.png",
     {35, 19, 11},
     "hero_male_hair_styal_6_front.png",
     "hero_helm_1.png",
     "hero_skin/hero_clother_2.png",
     "hero_skin/hero_big_arm_2.png",
     "hero_skin/hero_little_arm_2.png",
     kWhite},
    {"female, hat 12, outfit 16 looks like 13",
     2,
     3,
     2,
     4,
     12,
     16,
     "hero_head_female_1_color_0.png",
     {223, 211, 200},
     "hero_head_female_1_face.png",
     "hero_female_hair_styal_2.png",
     {61, 36, 65},
     "hero_female_hair_styal_2_front.png",
     "hero_hat_12.png",
     "hero_skin/hero_clother_female_2.png",
     "hero_skin/hero_big_arm_2.png",
     "hero_skin/hero_little_arm_2.png",
     kWhite},
    {"female, third outfit",
     2,
     2,
     7,
     1,
     0,
     14,
     "hero_head_female_1_color_0.png",
     {126, 107, 95},
     "hero_head_female_1_face.png",
     "hero_female_hair_styal_7.png",
     {111, 2, 2},
     "hero_female_hair_styal_7_front.png",
     nullptr,
     "hero_skin/hero_clother_female_3.png",
     "hero_skin/hero_big_arm_3.png",
     "hero_skin/hero_little_arm_3.png",
     kWhite},
    {"female, dyed with the fourth colour",
     2,
     5,
     9,
     3,
     0,
     19,
     "hero_head_female_1_color_0.png",
     {206, 177, 156},
     "hero_head_female_1_face.png",
     "hero_female_hair_styal_9.png",
     {55, 48, 40},
     "hero_female_hair_styal_9_front.png",
     nullptr,
     "hero_skin/hero_clother_female_2.png",
     "hero_skin/hero_big_arm_2.png",
     "hero_skin/hero_little_arm_2.png",
     {37, 37, 139}},
    {"a sex neither 1 nor 2: no head, no hair", 3, 1, 1, 1, 0, 3, nullptr, kWhite, nullptr, nullptr, kWhite, nullptr,
     nullptr, "hero_skin/hero_clother_3.png", "hero_skin/hero_big_arm_3.png", "hero_skin/hero_little_arm_3.png",
     kWhite},
};

}  // namespace

// Checks each row on a new hero, from the save-game codes through to the skin each bone displays.
TEST_F(HeroTest, TheHeroDressesFromTheSaveGame) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.label);
    // The codes must be in the save before makeStage, because the hero dresses while it is being
    // built; HeroChangeSkin is not called here.
    DataSave::maleOrFemale = look.sex;
    DataSave::skin_color_type = look.skinTint;
    DataSave::hair_type = look.hairType;
    DataSave::hair_color_type = look.hairColour;
    DataSave::hero_helmet_type = look.helmet;
    DataSave::hero_clothes_type = look.clothes;
    testsupport::HeroStage* stage = makeStage(1);
    HeroObject* hero = stage->hero;

    Node* head = hero->bone_head->getDisplayedSkin();
    Node* hair = hero->bone_hair->getDisplayedSkin();
    if (look.head) {
      ASSERT_TRUE(shows(head, look.head));
      EXPECT_EQ(head->getColor(), look.headTint);
      // Face and front hair are not the displayed skin of their bones but extra children, so they
      // are counted among the children instead.
      EXPECT_EQ(countShowing(hero->bone_head, look.face), 1);
      ASSERT_TRUE(shows(hair, look.hair));
      EXPECT_EQ(hair->getColor(), look.hairTint);
      EXPECT_EQ(countShowing(hero->bone_hair, look.frontHair), 1);
      for (Node* child : hero->bone_hair->getChildren()) {
        if (shows(child, look.frontHair)) {
          // The hair tint belongs to the back hair only; the front hair keeps its own colours even
          // when the skin behind it is dyed.
          EXPECT_EQ(child->getColor(), kWhite);
        }
      }
    } else {
      // With an unknown sex the bones display nothing at all, yet the clothes below are still
      // checked: they follow the clothes code alone in that row.
      EXPECT_EQ(head, nullptr);
      EXPECT_EQ(hair, nullptr);
    }

    EXPECT_EQ(hero->bone_helm->isVisible(), look.helm != nullptr);
    if (look.helm) {
      ASSERT_TRUE(displays(hero->bone_helm, look.helm));
      EXPECT_FLOAT_EQ(hero->bone_helm->getDisplayedSkin()->getScale(), 0.92f);
    }
    EXPECT_FALSE(hero->bone_body_armor->isVisible());

    // Left and right arms share one picture, and the dye has to reach all five bones, or the
    // sleeves would not match the body.
    const std::pair<Bone*, const char*> clothes[] = {
        {hero->bone_body, look.body},
        {hero->bone_right_big_arm, look.bigArm},
        {hero->bone_left_big_arm, look.bigArm},
        {hero->bone_right_little_arm, look.littleArm},
        {hero->bone_left_little_arm, look.littleArm},
    };
    for (const auto& [bone, picture] : clothes) {
      SCOPED_TRACE(bone->getName());
      ASSERT_TRUE(displays(bone, picture));
      EXPECT_EQ(bone->getDisplayedSkin()->getColor(), look.clothesTint);
    }
    EXPECT_TRUE(shows(hero->backpack_sprite, "bag_1.png"));
    // Each look gets its own stage, so nothing worn in one row can carry over into the next.
    removeStage(stage);
  }
  // Checked after the loop, so it covers every row: unknown tints and the unknown sex are accepted
  // without a line in the log, unlike the unknown clothes code in the next test.
  EXPECT_EQ(log_.problems(), std::vector<std::string>{});
}

// Dresses the same hero again and again. Here leftovers matter: a hat that stays visible under a
// helmet, or a second backpack hung over the first.
TEST_F(HeroTest, ReDressingReplacesHeadgearAndKeepsOneBackpackAndOneBackWeapon) {
  DataSave::hero_helmet_type = 3;
  DataSave::hero_clothes_type = 1;
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  ASSERT_TRUE(displays(hero->bone_helm, "hero_hat_3.png"));

  DataSave::hero_helmet_type = 15;
  DataSave::hero_clothes_type = 20;
  hero->HeroChangeSkin();
  EXPECT_TRUE(displays(hero->bone_helm, "hero_helm_3.png"));
  // The displayed skin alone would not reveal an old hat still showing, so the visible ones among
  // all of the helm's skins are counted.
  int hatsShowing = 0;
  for (Node* skin : hero->bone_helm->getSkins()) hatsShowing += skin->isVisible() ? 1 : 0;
  EXPECT_EQ(hatsShowing, 1);
  EXPECT_TRUE(displays(hero->bone_body, "hero_skin/hero_clother_female_2.png"));
  EXPECT_EQ(hero->bone_body->getDisplayedSkin()->getColor(), (Color3B{156, 10, 51}));

  // Run again with the save unchanged: anything that is added on each call instead of replaced
  // would now be there more than once.
  hero->HeroChangeSkin();
  EXPECT_EQ(countShowing(hero->bone_body, "bag_1.png"), 1);
  EXPECT_EQ(hero->backpack_sprite->getParent(), hero->bone_body);
  int backWeapons = 0;
  // Comparing pointers only proves that the current sprite hangs on the body. An older one left
  // behind is caught by the count of carried pictures below.
  for (Node* child : hero->bone_body->getChildren()) backWeapons += child == hero->back_weapon_sprite ? 1 : 0;
  EXPECT_EQ(backWeapons, 1);
  // Beside its skins and child bones the body carries three pictures: backpack, flame tank and back weapon.
  const std::vector<Node*> skins = hero->bone_body->getSkins();
  int carried = 0;
  for (Node* child : hero->bone_body->getChildren()) {
    const bool isSkin = std::find(skins.begin(), skins.end(), child) != skins.end();
    // Skins and child bones are children of the body as well, so both are filtered out. Visibility
    // plays no part, which is why the flame tank counts even when hidden.
    carried += !isSkin && !dynamic_cast<Bone*>(child) ? 1 : 0;
  }
  EXPECT_EQ(carried, 3);

  // Re-dressing into no headgear hides the helm; the re-dress ends in the idle pose.
  DataSave::hero_helmet_type = 0;
  hero->HeroChangeSkin();
  EXPECT_FALSE(hero->bone_helm->isVisible());
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_ready_fire");

  // An unknown code changes nothing that is worn, with one line in the log.
  DataSave::hero_clothes_type = 40;
  hero->HeroChangeSkin();
  EXPECT_TRUE(displays(hero->bone_body, "hero_skin/hero_clother_female_2.png"));
  // Exactly one line for the whole test, so the valid re-dresses before it must have logged
  // nothing.
  EXPECT_EQ(log_.problems().size(), 1u);
}

namespace {

// One weapon type for the slot not in hand, with the picture and turn expected on the hero's back.
struct BackCase {
  int otherSlot;        // the weapon of the slot not in hand
  const char* picture;  // nullptr: nothing on the back
  float rotation;
};

// The order of the rows matters, as one hero goes through them all. After type 31 with its turn of
// 90, type 51 shows that the turn goes back to -20; after the empty slot 0, type 99 shows that the
// sprite becomes visible again. The unlisted type 99 gets the picture of the first stick.
const BackCase kBacks[] = {
    {1, "weapon_shop_4.png", -20},    {2, "weapon_shop_3.png", -20},    {8, "weapon_shop_5.png", -20},
    {11, "weapon_shop_6.png", -20},   {12, "weapon_shop_7.png", -20},   {16, "weapon_shop_12.png", -20},
    {17, "weapon_shop_14.png", -20},  {18, "weapon_ak47u.png", -20},    {31, "weapon_m249.png", 90},
    {51, "weapon_flame.png", -20},    {61, "weapon_shop_10.png", -20},  {62, "weapon_aa12.png", -20},
    {101, "weapon_stick_1.png", -20}, {102, "weapon_stick_2.png", -20}, {103, "weapon_stick_3.png", -20},
    {104, "weapon_stick_4.png", -20}, {105, "weapon_stick_5.png", -20}, {106, "weapon_stick_6.png", -20},
    {107, "weapon_stick_7.png", -20}, {108, "weapon_stick_8.png", -20}, {0, nullptr, -20},
    {99, "weapon_stick_1.png", -20},
};

}  // namespace

TEST_F(HeroTest, TheBackShowsTheWeaponOfTheSlotNotInHand) {
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  for (const BackCase& c : kBacks) {
    SCOPED_TRACE("other slot " + std::to_string(c.otherSlot));
    // Both slots take a turn in hand. With 1 in hand the second slot's weapon must be on the back,
    // with 2 the first slot's, while the hand itself holds type 1 either way.
    for (int inHand : {1, 2}) {
      DataSave::hero_nowUse_first_or_second = inHand;
      (inHand == 1 ? DataSave::hero_secondWeapon_type : DataSave::hero_firstWeapon_type) = c.otherSlot;
      (inHand == 1 ? DataSave::hero_firstWeapon_type : DataSave::hero_secondWeapon_type) = 1;
      hero->HeroShowSecondWeapon();
      Sprite* back = hero->back_weapon_sprite;
      EXPECT_EQ(back->isVisible(), c.picture != nullptr);
      // For an empty slot the sprite only has to be hidden; the picture it still holds is not
      // checked. Turn and position are set regardless.
      if (c.picture) {
        EXPECT_TRUE(shows(back, c.picture));
      }
      EXPECT_FLOAT_EQ(back->getRotation(), c.rotation);
      EXPECT_EQ(back->getPosition(), Vec2(-60, 0));
    }
  }
}

// One hero goes through a chain of movement calls, each step relying on the state left by the one
// before, so the calls cannot be reordered freely.
TEST_F(HeroTest, WalkingRunningAndStoppingSetThePosesAndTheSpeedTheStageMovesBy) {
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;

  hero->HeroWalk(1, false);
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "deagle_walk");
  EXPECT_TRUE(hero->legs_timeline->isLooping());
  // The speed is subtracted from the hero's x: ten updates at -5 take it from 300 to 350, and one
  // update at 3 later brings it to 347. Direction 1 gives the negative sign here and 2 the
  // positive; the gait gives the size, 5 for a walk, 3 backwards and 8 for a run.
  EXPECT_EQ(hero->move_speed, -5);
  step(10);
  EXPECT_EQ(hero->hero_init_x, 350);
  EXPECT_FLOAT_EQ(hero->legs_skeleton->getPositionX(), 350);

  // Already moving: a run changes nothing.
  hero->HeroRun(1);
  EXPECT_EQ(hero->move_speed, -5);
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "deagle_walk");

  // Backwards: the body leans; a second call changes nothing, whatever its direction.
  hero->HeroWalk(2, true);
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "role_back");
  EXPECT_EQ(hero->move_speed, 3);
  EXPECT_FLOAT_EQ(hero->bone_body->getRotation(), -30);
  hero->HeroWalk(1, true);
  EXPECT_EQ(hero->move_speed, 3);
  // The call itself sets the full lean of -30; it is the per-frame update that then eases it to
  // -15 for a gun, so one step is needed to see it.
  step(1);
  // A gun held walking backwards tilts the body less.
  EXPECT_FLOAT_EQ(hero->bone_body->getRotation(), -15);
  EXPECT_FLOAT_EQ(hero->bone_body->getPositionX(), -10);
  EXPECT_EQ(hero->hero_init_x, 347);

  // Forwards again ends the walk back even while moving.
  hero->HeroWalk(1, false);
  EXPECT_FALSE(hero->isWalkingBack);
  EXPECT_FLOAT_EQ(hero->bone_body->getRotation(), 10);
  EXPECT_FLOAT_EQ(hero->bone_body->getPositionX(), 28);
  EXPECT_EQ(hero->move_speed, -5);
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "deagle_walk");

  // HeroStop changes only what the legs play and leaves move_speed alone, whereas HeroWait further
  // down also sets it to 0.
  hero->HeroStop();
  EXPECT_FALSE(hero->isMoving);
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "deagle_fire");
  EXPECT_FALSE(hero->legs_timeline->isLooping());
  EXPECT_EQ(hero->move_speed, -5);  // kept, but the stage moves only a moving hero
  const int x = hero->hero_init_x;
  step(5);
  EXPECT_EQ(hero->hero_init_x, x);

  // The run is accepted this time because HeroStop has cleared isMoving.
  hero->HeroRun(2);
  EXPECT_EQ(hero->move_speed, 8);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_run");
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "deagle_run");

  hero->HeroWait();
  EXPECT_FALSE(hero->isMoving);
  EXPECT_EQ(hero->move_speed, 0);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_ready_fire");
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "deagle_ready_fire");

  // Blocked: no walk forwards, but a walk backwards still starts.
  hero->isCanNotMove = true;
  hero->HeroWalk(1, false);
  EXPECT_FALSE(hero->isMoving);
  hero->HeroRun(1);
  EXPECT_FALSE(hero->isMoving);
  hero->HeroWalk(1, true);
  EXPECT_TRUE(hero->isMoving);
  // Direction 1 keeps its negative sign when walking backwards: the flag changes pose and pace,
  // not the way the hero goes.
  EXPECT_EQ(hero->move_speed, -3);

  // A melee weapon keeps the full lean of the walk back.
  hero->HeroChangeWeapon(101);
  hero->HeroWalk(2, true);
  // Gives the per-frame update the chance to ease the lean as it does for a gun; with a stick it
  // must leave -30 alone.
  step(2);
  EXPECT_FLOAT_EQ(hero->bone_body->getRotation(), -30);
}

// At 5 pixels an update, 18 updates make 90 and stay silent; the 19th reaches 95 and sounds.
TEST_F(HeroTest, FootstepsSoundEveryNinetyOnePixelsInTurn) {
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  hero->HeroWalk(1, false);
  step(18);
  EXPECT_EQ(played("sound/step_baseRight1.mp3") + played("sound/step_baseRight2.mp3"), 0);
  EXPECT_EQ(hero->walk_distance, 90);
  step(1);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/step_baseRight2.mp3"});
  // The distance starts again from 0 and the 4 pixels beyond 91 are not carried over, so the next
  // step also takes 19 updates.
  EXPECT_EQ(hero->walk_distance, 0);
  EXPECT_EQ(hero->step_count, 2);
  step(19);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/step_baseRight2.mp3", "sound/step_baseRight1.mp3"}));
}

namespace {

// One weapon's reload: what falls, how many pieces, and on which frame of the upper body's
// animation.
struct DropCase {
  int type;
  int frame;  // the frame of the change animation the magazine falls on
  const char* picture;
  int kind;
  int count;
};

const DropCase kDrops[] = {
    {1, 13, "weapon_deagle_clip.png", 11, 1},
    {8, 13, "weapon_mac10_clip.png", 11, 1},
    {11, 130, "weapon_mp5_clip.png", 11, 1},
    {16, 130, "weapon_hk416_clip.png", 11, 1},
    {18, 130, "weapon_ak47u_clip.png", 11, 1},
    {31, 130, "weapon_m249_clip.png", 11, 1},
    {62, 130, "weapon_aa12_clip.png", 11, 1},
    // The revolver empties six cases instead; the flame thrower drops the default magazine.
    {2, 13, "buttlet_shell_1.png", 1, 6},
    {51, 130, "weapon_mp5_clip.png", 11, 1},
};

}  // namespace

// The animation can stand on the drop frame for more than one update, so a plain comparison of
// frames would drop a magazine on each of them. The test counts pieces over whole reloads to show
// that only one set falls.
TEST_F(HeroTest, OneMagazineFallsPerReloadThoughItsFrameShowsOnSeveralUpdates) {
  for (const DropCase& c : kDrops) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    // Filled up anew for each weapon, in all five counters, so that both reloads have rounds to
    // draw on.
    DataSave::ammo_1_number = DataSave::ammo_2_number = DataSave::ammo_3_number = DataSave::ammo_4_number =
        DataSave::ammo_5_number = 500;
    testsupport::HeroStage* stage = makeStage(c.type);
    stage->offX = -140;  // a scrolled stage: the pieces keep world positions
    HeroObject* hero = stage->hero;
    // The second reload shows that the one-drop rule is renewed each time instead of holding for
    // good after the first.
    for (int reload = 1; reload <= 2; ++reload) {
      hero->HeroLoad();
      int updatesOnFrame = 0;
      // Runs to the end of the reload, not just to the drop, so that a late extra piece would be
      // counted too.
      while (hero->isLoading) {
        step();
        if (hero->upper_timeline->getCurrentFrame() == c.frame) ++updatesOnFrame;
      }
      // At the hero's speed a frame shows on one or two updates; the deagle's 13 on two.
      EXPECT_GE(updatesOnFrame, c.frame == 13 ? 2 : 1);
      // The list keeps the pieces of the first reload, so the count adds up: the revolver has 6
      // after one reload and 12 after two. The loop below then looks only at the new ones, indexes
      // 6 to 11 the second time.
      ASSERT_EQ(static_cast<int>(stage->pieces->count()), c.count * reload);
      for (int i = c.count * (reload - 1); i < c.count * reload; ++i) {
        auto* piece = static_cast<FreeFallingObject*>(stage->pieces->objectAtIndex(static_cast<size_t>(i)));
        EXPECT_TRUE(shows(piece->sprite, c.picture));
        EXPECT_EQ(piece->partKind, c.kind);
        EXPECT_FLOAT_EQ(piece->sprite->getScale(), 0.78f);
        // The pieces hang on the scene rather than on the hero, so they do not move along with
        // him.
        EXPECT_EQ(piece->getParent(), stage->scene);
      }
    }
    removeStage(stage);
  }
}

TEST_F(HeroTest, ADroppedMagazineStartsAtTheClipBoneAndClattersOnce) {
  DataSave::ammo_1_number = 100;
  testsupport::HeroStage* stage = makeStage(11);
  stage->offX = -140;
  HeroObject* hero = stage->hero;
  hero->HeroLoad();
  // Stops on the very update of the drop. The clip bone moves on with the animation, so its place
  // has to be read before any further step.
  stepUntil([&] { return hero->isMagazineDropped; }, 200);
  ASSERT_EQ(stage->pieces->count(), 1u);
  auto* magazine = static_cast<FreeFallingObject*>(stage->pieces->objectAtIndex(0));
  // One tick of flight has been taken from the start, which was the clip bone's place in world coordinates.
  const int x = static_cast<int>(hero->upper_skeleton->getPositionX() + hero->bone_weapon_clip->getPositionX());
  const int y = static_cast<int>(hero->upper_skeleton->getPositionY() + hero->bone_weapon_clip->getPositionY());
  EXPECT_FLOAT_EQ(magazine->originX, static_cast<float>(x + 140));
  EXPECT_FLOAT_EQ(magazine->originY, static_cast<float>(y));
  EXPECT_GE(magazine->velocityY, 10);
  stepUntil([&] { return !magazine->isFalling; }, 400);
  // Counted only once the magazine has come to rest, so a sound repeated during the fall would
  // show up here.
  EXPECT_EQ(played("sound/wpn_gear_1.mp3"), 1);
  // The piece fades out over 10 s and is then finished; the stage keeps it in its list.
  step(400);
  EXPECT_TRUE(magazine->isFinished);
}
