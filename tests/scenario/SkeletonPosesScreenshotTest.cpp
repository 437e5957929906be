/*
 * Poses skeletons loaded from files at chosen animation frames and draws them offscreen, one PNG
 * for each row of a table. A row gives the skeleton file, the pictures to hang on its bones, its
 * scale and height, and four animation and frame pairs. The test builds four skeletons from one
 * row, seeks each to its own pose, runs one frame and saves the picture. It then reads the pixels
 * back and checks that something other than the clear colour lies at each body bone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Timeline.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// The pictures the game itself hangs on the bones (the files carry only the legs' and the dog's).
const std::map<std::string, std::string> kHeroDress = {
    {"Bone_body", "hero_skin/hero_clother_1.png"},
    {"Bone_head", "hero_head_male_1_color_0.png"},
    {"Bone_hair", "hero_male_hair_styal_3.png"},
    {"Bone_left_big_arm", "hero_skin/hero_big_arm_1.png"},
    {"Bone_left_little_arm", "hero_skin/hero_little_arm_1.png"},
    {"Bone_right_big_arm", "hero_skin/hero_big_arm_1.png"},
    {"Bone_right_little_arm", "hero_skin/hero_little_arm_1.png"},
    {"Bone_weapon", "weapon_mp5.png"},
};

// Each key must be a bone in the skeleton file, because the test calls addSkin on what findBone
// returns without testing it first.
const std::map<std::string, std::string> kZombieDress = {
    {"Bone_body", "newSkin/zombie_newBody_2.png"},
    {"Bone_head", "newSkin/zombie_newHead_2.png"},
    {"Bone_left_big_arm", "newSkin/zombie_new_big_arm_2.png"},
    {"Bone_left_little_arm", "newSkin/zombie_new_little_arm_2.png"},
    {"Bone_left_hand", "newSkin/zombie_left_hand_1.png"},
    {"Bone_right_big_arm", "newSkin/zombie_new_big_arm_2.png"},
    {"Bone_right_little_arm", "newSkin/zombie_new_little_arm_2.png"},
    {"Bone_right_hand", "newSkin/zombie_right_hand_1.png"},
    {"Bone_left_big_leg", "newSkin/zombie_new_big_leg_2.png"},
    {"Bone_left_little_leg", "newSkin/zombie_new_little_leg_2.png"},
    {"Bone_left_foot", "newSkin/foot_1.png"},
    {"Bone_right_big_leg", "newSkin/zombie_new_big_leg_2.png"},
    {"Bone_right_little_leg", "newSkin/zombie_new_little_leg_2.png"},
    {"Bone_right_foot", "newSkin/foot_1.png"},
};

// animations[i] and frames[i] belong together and give the i-th pose from the left. A null dress
// leaves the skeleton with the pictures its file carries.
struct Figure {
  const char* file;
  const std::map<std::string, std::string>* dress;
  float scale;  // as the game draws it
  float y;
  const char* animations[4];
  int frames[4];  // a large frame holds the animation's last
};

const Figure kFigures[] = {
    {"SkeletonHuman.vsk",
     &kHeroDress,
     0.82f,
     330,
     {"mp5_walk", "mp5_fire", "mp5_kick", "role_dead"},
     {1129, 1361, 205, 100000}},
    {"SkeletonZombie.vsk",
     &kZombieDress,
     0.82f,
     330,
     {"zombie_walk", "zombie_stand_attack", "zombie_climb", "zombie_stand_dead_forward"},
     {1061, 190, 1760, 100000}},
    {"SkeletonZombieDog.vsk",
     nullptr,
     0.58f,
     200,
     {"zombie_dog_run", "zombie_dog_attack", "zombie_dog_bark", "zombie_dog_dead"},
     {8, 119, 45, 100000}},
};

// GameTest is already a test fixture, so only the parameter interface is mixed in for TEST_P.
class SkeletonPosesScreenshotTest : public testsupport::GameTest, public ::testing::WithParamInterface<Figure> {};

}  // namespace

// One picture a figure, four poses side by side, for a reader to see a person, a zombie and a dog.
TEST_P(SkeletonPosesScreenshotTest, FourPosesOfOneFigure) {
  const Figure& figure = GetParam();
  startScene();
  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  renderer->setClearColor(Color4B{70, 90, 110, 255});
  Scene* scene = Director::getInstance()->getRunningScene();

  std::vector<Skeleton*> figures;
  for (int i = 0; i < 4; ++i) {
    Skeleton* skeleton = Skeleton::createWithFile(figure.file);
    ASSERT_FALSE(skeleton->isEmpty()) << figure.file;
    if (figure.dress) {
      for (const auto& [bone, picture] : *figure.dress) {
        skeleton->findBone(bone)->addSkin(Sprite::create(picture), true);
      }
    }
    // The game aims the hero's arm itself; point it ahead.
    if (figure.dress == &kHeroDress) skeleton->findBone("Bone_right_big_arm")->setRotation(-80);
    skeleton->setScale(figure.scale);
    // The columns stand at x = 140, 370, 600 and 830, which keeps four figures inside the 960-wide
    // picture.
    skeleton->setPosition(140 + 230 * i, figure.y);
    // The timeline comes from the same file as the skeleton and is attached to it before seek
    // picks the pose.
    Timeline* timeline = Timeline::createWithFile(figure.file);
    skeleton->runAction(timeline);
    timeline->seek(figure.animations[i], figure.frames[i]);
    scene->addChild(skeleton);
    figures.push_back(skeleton);
  }
  host_.step(1);

  std::string name = figure.file;
  // "SkeletonHuman.vsk" gives "SkeletonHuman_poses.png", so each row writes its own picture.
  name = name.substr(0, name.find('.')) + "_poses.png";
  const std::string path = testsupport::testOutputPath(name);
  ASSERT_TRUE(renderer->savePng(path));
  std::cout << "poses: " << path << "\n";

  // Every figure is drawn: the pixels at its body differ from the background.
  SDL_Surface* pixels = renderer->readPixels();
  ASSERT_NE(pixels, nullptr);
  for (Skeleton* drawn : figures) {
    const Vec2 body = drawn->findBone("Bone_body")->convertToWorldSpace(Vec2());
    // Scene y grows upwards while the surface's rows count down from the top, hence 640 - y: a
    // body at y = 330 is looked up in row 310.
    const Color4B c = testsupport::pixelAt(pixels, static_cast<int>(body.x), 640 - static_cast<int>(body.y));
    // These numbers repeat the clear colour set above, so the two must change together. A failed
    // EXPECT lets the loop go on, so the surface is still freed after it.
    EXPECT_FALSE(c.r == 70 && c.g == 90 && c.b == 110) << drawn->getFileName() << " at " << body.x << "," << body.y;
  }
  SDL_FreeSurface(pixels);
}

// Test names may not contain a dot, so the extension is cut off: the first row runs as
// "SkeletonHuman". File names must stay distinct up to the dot, since a duplicate name is refused.
INSTANTIATE_TEST_SUITE_P(Skeletons, SkeletonPosesScreenshotTest, ::testing::ValuesIn(kFigures), [](const auto& info) {
  std::string file = info.param.file;
  return file.substr(0, file.find('.'));
});
