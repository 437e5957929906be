/*
 * Holds the skeleton files to what the game asks of them: the bones, animations and tested frames
 * in the requirement tables. One test lints each listed file, another lints an altered copy to
 * prove that the lint reports what is wrong, and the rest play or seek a figure in the running
 * scene. SetUp must therefore start a scene and add the search path before a figure can be made.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "actors/SkeletonRequirements.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLint.h"
#include "engine/skeleton/Timeline.h"
#include "engine/storage/FileUtils.h"
#include "support/TestSupport.h"

using namespace engine;
namespace req = skeleton_requirements;

namespace {

const std::string kResDir = std::string(QM_SOURCE_DIR) + "/res/";

// Returns the file's bytes unaltered, or an empty string if it can't be opened; the first rename
// in the lint test then fails because it finds nothing to replace.
std::string readSource(const std::string& file) {
  std::ifstream in(kResDir + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SkeletonFilesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    startScene();
    FileUtils::getInstance()->addSearchPath(kResDir);
  }

  // A skeleton of the file in the running scene with its own timeline.
  std::pair<Skeleton*, Timeline*> figure(const char* file) {
    // The timeline drives the skeleton by running as an action on it, so both come from the same
    // file. The pointers are raw: callers use them only while the skeleton is in the scene.
    Skeleton* skeleton = Skeleton::createWithFile(file);
    Timeline* timeline = Timeline::createWithFile(file);
    Director::getInstance()->getRunningScene()->addChild(skeleton);
    skeleton->runAction(timeline);
    return {skeleton, timeline};
  }

  static Vec2 at(Skeleton* skeleton, const char* bone) { return skeleton->findBone(bone)->convertToWorldSpace(Vec2()); }
};

}  // namespace

TEST_F(SkeletonFilesTest, EveryFileHasWhatTheGameAsksAndEveryTestedFrameHasOneHome) {
  for (const SkeletonRequirements* requirements : req::kAll) {
    SCOPED_TRACE(requirements->file);
    testsupport::LogCapture capture;
    // The capture is already in place, so problems logged during the load count, and a new capture
    // per file keeps the lists separate.
    SkeletonData* data = SkeletonData::load(requirements->file);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(capture.problems(), std::vector<std::string>{});
    EXPECT_EQ(lintSkeleton(*data, *requirements), std::vector<std::string>{});
    // Spelled out for the frame rule: each tested frame lies strictly inside its animation and in no other.
    for (const SkeletonFrameTest& test : requirements->frameTests) {
      for (const AnimationData& animation : data->getAnimations()) {
        // If no animation bears the tested name, this branch never runs; the lint above is what
        // reports that. Frame 381 of stick_attack_2, which spans 375 to 388, passes since 375 <
        // 381 < 388, while 375 or 388 itself would fail.
        if (animation.name == test.animation) {
          EXPECT_GT(test.frame, animation.first) << test.animation;
          EXPECT_LT(test.frame, animation.last) << test.animation;
        } else {
          EXPECT_FALSE(animation.contains(test.frame)) << test.frame << " in " << animation.name;
        }
      }
    }
  }
}

TEST_F(SkeletonFilesTest, TheLintNamesWhatAFileFallsShortOf) {
  std::string text = readSource("SkeletonHuman.vsk");
  auto rename = [&](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // A failed assertion returns from the lambda only, so the test goes on with that name
    // unaltered.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  rename(R"("name": "Bone_helm")", R"("name": "Bone_hat")");
  // This animation holds a tested frame, so one rename yields three messages: the animation is
  // missing, frame 381 has lost its home, and 381 now lies in an animation of another name.
  rename(R"("name": "stick_attack_2")", R"("name": "stick_attack_9")");
  rename(R"("name": "role_back")", R"("name": "role_walk_back")");
  RefPtr<SkeletonData> data(SkeletonData::parse(text, "SkeletonHuman.vsk"));
  ASSERT_NE(data, nullptr);
  const std::vector<std::string> problems = lintSkeleton(*data, req::kHero);
  const std::vector<std::string> expected = {
      "SkeletonHuman.vsk: missing bone Bone_helm",
      "SkeletonHuman.vsk: missing animation role_back",
      "SkeletonHuman.vsk: missing animation stick_attack_2",
      "SkeletonHuman.vsk: frame 381 (swing hit) belongs in animation stick_attack_2, which is missing",
      "SkeletonHuman.vsk: frame 381 (swing hit) also lies in stick_attack_9 (375-388)",
  };
  EXPECT_EQ(problems, expected);
}

TEST_F(SkeletonFilesTest, TestedFramesShowWhenPlayedAtTheGameSpeeds) {
  struct Case {
    const SkeletonRequirements* file;
    std::vector<float> speeds;  // every speed the animation can play at in the game
  };
  // The hero runs at 0.55. A zombie's crawl attack sets 0.2; its standing attacks keep the speed of the walk or
  // run (0.5), of a kick-back (0.8) or of a fresh zombie (1.0). Dogs keep 1.0.
  const Case cases[] = {{&req::kHero, {0.55f}}, {&req::kZombie, {0.2f, 0.5f, 0.8f, 1.0f}}, {&req::kDog, {1.0f}}};
  for (const Case& c : cases) {
    auto [skeleton, timeline] = figure(c.file->file);
    for (const SkeletonFrameTest& test : c.file->frameTests) {
      for (float speed : c.speeds) {
        SCOPED_TRACE(testing::Message() << c.file->file << " " << test.animation << " frame " << test.frame << " speed "
                                        << speed);
        int ends = 0, shown = 0, updates = 0;
        // Set again on each pass, since it captures that pass's counter, and before play so that
        // no ending is missed.
        timeline->setLastFrameCallback([&] { ++ends; });
        timeline->setTimeSpeed(speed);
        timeline->play(test.animation, false);
        // The cap of 1000 turns a callback that never comes into a failed check instead of an
        // endless loop.
        while (ends == 0 && updates < 1000) {
          host_.step(1);
          ++updates;
          // Counts the updates that leave the tested frame showing. A slow speed can show it
          // several times, so the check asks for at least one; zero means playback jumped over it.
          shown += timeline->getCurrentFrame() == test.frame;
        }
        EXPECT_GE(shown, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(updates, updatesToLastFrame(*skeleton->getData()->findAnimation(test.animation), speed));
        host_.step(5);
        EXPECT_EQ(ends, 1) << "a once-played animation calls back once";
      }
    }
    skeleton->removeFromParent();
  }
}

TEST_F(SkeletonFilesTest, FiguresStandOnTheirFeetAndLieDownWhenDead) {
  {
    auto [hero, timeline] = figure("SkeletonHuman.vsk");
    // The legs copy hides the body and the upper copy the legs, so the two trees must not mix.
    hero->findBone("Bone_body")->setVisible(false);
    for (const char* bone : req::kHeroBones) {
      // A name with "leg" or "foot" marks a leg bone. With the body hidden exactly those must stay
      // visible, so none may hang below Bone_body and all the others must.
      const bool leg =
          std::string(bone).find("leg") != std::string::npos || std::string(bone).find("foot") != std::string::npos;
      EXPECT_EQ(hero->findBone(bone)->isVisibleInTree(), leg) << bone;
    }
    hero->findBone("Bone_body")->setVisible(true);
    for (const char* bone : {"Bone_weapon", "Bone_weapon_clip", "Bone_weapon_handguard"}) {
      bool underArm = false;
      for (Node* n = hero->findBone(bone); n; n = n->getParent()) underArm |= n == hero->findBone("Bone_right_big_arm");
      EXPECT_TRUE(underArm) << bone << " follows the aim";
    }
    // The body's rest is the pose the game returns it to after a shot.
    EXPECT_FLOAT_EQ(hero->findBone("Bone_body")->getRotation(), 10);
    EXPECT_FLOAT_EQ(hero->findBone("Bone_body")->getPositionX(), 28);

    timeline->seek("deagle_ready_fire", 1019);
    for (const char* foot : {"Bone_right_foot", "Bone_left_foot"}) {
      EXPECT_NEAR(at(hero, foot).y, -170, 12) << foot << " stands on the shadow line at -180";
    }
    EXPECT_GT(at(hero, "Bone_head").y, at(hero, "Bone_body").y + 60);
    timeline->seek("deagle_kick", 100);
    EXPECT_GT(at(hero, "Bone_right_foot").x, at(hero, "Bone_left_foot").x + 80) << "the kick is out";
    // Frame 100000 lies far past the others used here: the checks below count on seek settling on
    // the closing pose, whatever its exact frame number.
    timeline->seek("role_dead", 100000);
    EXPECT_LT(at(hero, "Bone_head").y, -120);
    EXPECT_LT(at(hero, "Bone_head").x, at(hero, "Bone_right_foot").x - 150) << "lying along the ground";
  }
  {
    auto [zombie, timeline] = figure("SkeletonZombie.vsk");
    timeline->seek("zombie_stand", 0);
    EXPECT_NEAR(at(zombie, "Bone_left_foot").y, -122, 12);
    EXPECT_GT(at(zombie, "Bone_head").y, 100);
    timeline->seek("zombie_lie", 0);
    EXPECT_LT(at(zombie, "Bone_head").y, -80);
    timeline->seek("zombie_stand_dead_forward", 100000);
    EXPECT_LT(at(zombie, "Bone_head").y, -80);
    EXPECT_GT(at(zombie, "Bone_head").x, at(zombie, "Bone_left_foot").x + 150) << "fallen forward, face down";
    // The walk swings the legs: the feet pass each other.
    timeline->seek("zombie_walk", 1041);
    const float early = at(zombie, "Bone_right_foot").x - at(zombie, "Bone_left_foot").x;
    timeline->seek("zombie_walk", 1061);
    const float later = at(zombie, "Bone_right_foot").x - at(zombie, "Bone_left_foot").x;
    // The product is negative only when the two gaps have opposite signs: gaps of 30 and -20 give
    // -600, while feet that never pass give a positive product.
    EXPECT_LT(early * later, 0);
  }
  {
    auto [dog, timeline] = figure("SkeletonZombieDog.vsk");
    timeline->seek("zombie_dog_run", 1);
    EXPECT_NEAR(at(dog, "Bone_back_left_little_leg").y, -47, 12);
    for (Bone* bone : dog->getBones()) EXPECT_FALSE(bone->getSkins().empty()) << bone->getName();
    timeline->seek("zombie_dog_attack", 115);
    // Kept as a value, because the next seek turns the same bone.
    const float open = dog->findBone("Bone_jaw")->getRotation();
    timeline->seek("zombie_dog_attack", 119);
    EXPECT_GT(open, dog->findBone("Bone_jaw")->getRotation() + 20) << "the jaws snap shut in the bite window";
  }
}
