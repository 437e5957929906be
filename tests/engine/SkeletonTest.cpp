#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Timeline.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A small figure: a root with a skin behind it, an arm with a hand. "walk" turns the root from 0 to 150 degrees
// over frames 10-25 and lifts the arm until frame 20; "other" slides the root; "single" is one frame long.
const char* kFigure = R"({
  "format": "vsk", "version": 1,
  "bones": [
    {"name": "root", "parent": null, "x": 0, "y": 0, "z": 0},
    {"name": "back", "parent": "root", "x": 5, "y": 0, "z": -1, "skin": "back.png"},
    {"name": "arm", "parent": "root", "x": 0, "y": 40, "z": 2, "skinX": 3, "skinY": -10, "skinRotation": 90},
    {"name": "hand", "parent": "arm", "x": 0, "y": -30, "z": 0}
  ],
  "animations": [
    {"name": "walk", "first": 10, "last": 25, "keys": {
      "root": [{"frame": 10, "rotation": 0}, {"frame": 25, "rotation": 150}],
      "arm": [{"frame": 10, "y": 40}, {"frame": 20, "y": 50}]}},
    {"name": "other", "first": 30, "last": 37, "keys": {"root": [{"frame": 30, "x": 0}, {"frame": 37, "x": 7}]}},
    {"name": "single", "first": 40, "last": 40, "keys": {"root": [{"frame": 40, "scaleX": 2}]}}
  ]
})";

class SkeletonTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    startScene();
    write("figure.vsk", kFigure);
    testsupport::writePng(resources_.path() + "back.png", 20, 10);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(resources_.path() + name, std::ios::binary) << text;
  }

  // A skeleton in the running scene with its timeline running on it.
  void build(const std::string& file = "figure.vsk") {
    skeleton_ = Skeleton::createWithFile(file);
    ASSERT_NE(skeleton_, nullptr);
    Director::getInstance()->getRunningScene()->addChild(skeleton_);
    timeline_ = Timeline::createWithFile(file);
    ASSERT_NE(timeline_, nullptr);
    skeleton_->runAction(timeline_);
  }

  Skeleton* skeleton_ = nullptr;
  Timeline* timeline_ = nullptr;
};

// ceil(a / b) for positive integers.
long ceilDiv(long a, long b) { return (a + b - 1) / b; }

}  // namespace

TEST_F(SkeletonTest, TimelineStepsEveryFrameAtTheGameSpeedsAndCallsBackOnTime) {
  // Speeds as hundredths, so the expected update of every pass end is exact: the timeline must not drift.
  const long speeds[] = {20, 50, 55, 80, 100};
  const long length = 25 - 10;  // frames from first to last
  const int updates = 400;
  for (long hundredths : speeds) {
    for (bool loop : {false, true}) {
      SCOPED_TRACE(testing::Message() << "speed 0." << hundredths << (loop ? " looped" : " once"));
      build();
      timeline_->setTimeSpeed(static_cast<float>(hundredths) / 100.0f);
      std::vector<int> calls;
      int update = 0;
      timeline_->setLastFrameCallback([&] { calls.push_back(update); });
      timeline_->play("walk", loop);
      EXPECT_EQ(timeline_->getCurrentFrame(), 10);

      std::vector<int> frames{timeline_->getCurrentFrame()};
      for (update = 1; update <= updates; ++update) {
        host_.step(1);
        frames.push_back(timeline_->getCurrentFrame());
      }

      // Within a pass the frame rises by 0 or 1; a looped pass wraps from the last frame to the first.
      std::set<int> seenThisPass{frames[0]};
      for (size_t i = 1; i < frames.size(); ++i) {
        const int step = frames[i] - frames[i - 1];
        ASSERT_GE(frames[i], 10);
        ASSERT_LE(frames[i], 25);
        if (loop && frames[i - 1] == 25 && frames[i] == 10) {
          EXPECT_EQ(seenThisPass.size(), 16u) << "a frame was skipped in the pass ending at update " << i - 1;
          seenThisPass.clear();
        } else {
          ASSERT_TRUE(step == 0 || step == 1) << "update " << i << ": " << frames[i - 1] << " -> " << frames[i];
        }
        seenThisPass.insert(frames[i]);
      }

      // Pass k reaches its last frame at position (k - 1) * 16 + 15 frames: exactly on this update.
      std::vector<int> expected;
      for (long k = 1;; ++k) {
        const long at = ceilDiv(((k - 1) * (length + 1) + length) * 100, hundredths);
        if (at > updates || (!loop && k > 1)) break;
        expected.push_back(static_cast<int>(at));
      }
      EXPECT_EQ(calls, expected);
      if (!loop) {
        EXPECT_EQ(frames.back(), 25) << "a once-played animation holds its last frame";
        EXPECT_FALSE(timeline_->isPlaying());
        EXPECT_FLOAT_EQ(skeleton_->findBone("root")->getRotation(), 150);
      }
      skeleton_->removeFromParent();
    }
  }
}

TEST_F(SkeletonTest, CallbacksChainPlaysAndCanBeClearedFromInside) {
  build();
  // One frame a step: "walk" takes 15 updates to its last frame, "other" passes last 8 updates.
  std::vector<std::string> log;
  timeline_->setLastFrameCallback([&] {
    log.push_back(timeline_->getAnimationName() + "@" + std::to_string(timeline_->getCurrentFrame()));
    if (timeline_->getAnimationName() == "walk") timeline_->play("other", true);
  });
  timeline_->play("walk", false);
  host_.step(15);
  EXPECT_EQ(log, (std::vector<std::string>{"walk@25"}));
  EXPECT_EQ(timeline_->getAnimationName(), "other");
  EXPECT_EQ(timeline_->getCurrentFrame(), 30);
  // The callback stays set: it fires at the end of every pass of the loop it started.
  host_.step(7 + 8 + 8);
  EXPECT_EQ(log, (std::vector<std::string>{"walk@25", "other@37", "other@37", "other@37"}));

  // A once-played animation that replays itself calls back once per run.
  int replays = 0;
  timeline_->setLastFrameCallback([&] {
    ++replays;
    timeline_->play("walk", false);
  });
  timeline_->play("walk", false);
  host_.step(15 * 3);
  EXPECT_EQ(replays, 3);
  EXPECT_EQ(timeline_->getCurrentFrame(), 10);

  // Clearing inside the callback ends the chain, even on a loop.
  int cleared = 0;
  timeline_->setLastFrameCallback([&] {
    ++cleared;
    timeline_->clearLastFrameCallback();
  });
  timeline_->play("other", true);
  host_.step(40);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(timeline_->hasLastFrameCallback());

  // Setting a new callback from inside: the new one answers the next pass.
  std::vector<char> order;
  timeline_->setLastFrameCallback([&] {
    order.push_back('a');
    timeline_->setLastFrameCallback([&] { order.push_back('b'); });
  });
  timeline_->play("other", true);
  host_.step(7 + 8 + 8);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'b'}));
}

TEST_F(SkeletonTest, PlayRestartsStopHaltsAndFrameEndCallbacksClear) {
  build();
  timeline_->setTimeSpeed(0.5f);
  timeline_->play("walk", true);
  host_.step(9);
  EXPECT_EQ(timeline_->getCurrentFrame(), 14);
  timeline_->play("walk", true);  // already playing: back to the first frame
  EXPECT_EQ(timeline_->getCurrentFrame(), 10);
  host_.step(4);
  EXPECT_EQ(timeline_->getCurrentFrame(), 12);

  timeline_->stopAnimation();
  const float rotation = skeleton_->findBone("root")->getRotation();
  host_.step(10);
  EXPECT_EQ(timeline_->getCurrentFrame(), 12);
  EXPECT_FLOAT_EQ(skeleton_->findBone("root")->getRotation(), rotation);

  std::vector<int> ends;
  timeline_->addFrameEndCallback([&](int frame) { ends.push_back(frame); });
  timeline_->play("other", false);
  host_.step(4);
  EXPECT_EQ(ends, (std::vector<int>{30, 31, 31, 32}));
  timeline_->clearFrameEndCallbacks();
  host_.step(4);
  EXPECT_EQ(ends.size(), 4u);

  // A one-frame loop ends a pass on every update.
  int passes = 0;
  timeline_->setLastFrameCallback([&] { ++passes; });
  timeline_->setTimeSpeed(1.0f);
  timeline_->play("single", true);
  host_.step(5);
  EXPECT_EQ(passes, 5);
  EXPECT_FLOAT_EQ(skeleton_->findBone("root")->getScaleX(), 2);

  // An unknown name is reported once and halts the timeline where it was.
  testsupport::LogCapture capture;
  timeline_->play("walk", true);
  host_.step(3);
  timeline_->play("no_such_animation", true);
  timeline_->play("no_such_animation", false);
  host_.step(3);
  EXPECT_EQ(timeline_->getCurrentFrame(), 13);
  EXPECT_EQ(capture.count("no animation no_such_animation"), 1u);
}

TEST_F(SkeletonTest, KeysSetOnlyTheirChannelsAndInterpolate) {
  build();
  Bone* root = skeleton_->findBone("root");
  Bone* arm = skeleton_->findBone("arm");
  // The game's own values on channels no key of "walk" names survive it.
  root->setPositionX(77);
  arm->setRotation(-45);
  timeline_->setTimeSpeed(0.5f);
  timeline_->play("walk", false);
  host_.step(3);  // 1.5 frames in: between keys 10 and 25 of the root, 10 and 20 of the arm
  EXPECT_EQ(timeline_->getCurrentFrame(), 11);
  EXPECT_NEAR(root->getRotation(), 1.5 / 15 * 150, 1e-3);
  EXPECT_NEAR(arm->getPositionY(), 40 + 1.5, 1e-3);
  EXPECT_FLOAT_EQ(root->getPositionX(), 77);
  EXPECT_FLOAT_EQ(arm->getRotation(), -45);
  // Past a channel's last key it holds.
  timeline_->seek("walk", 23);
  EXPECT_FLOAT_EQ(arm->getPositionY(), 50);
  EXPECT_NEAR(root->getRotation(), 130, 1e-3);
  EXPECT_FALSE(timeline_->isPlaying());
  host_.step(5);
  EXPECT_EQ(timeline_->getCurrentFrame(), 23) << "a seek poses and halts";
  timeline_->seek("walk", 99);
  EXPECT_EQ(timeline_->getCurrentFrame(), 25);
}

TEST_F(SkeletonTest, BonesAreNodesInDrawOrderWithSkins) {
  build();
  Bone* root = skeleton_->findBone("root");
  Bone* back = skeleton_->findBone("back");
  Bone* arm = skeleton_->findBone("arm");
  Bone* hand = skeleton_->findBone("hand");
  EXPECT_EQ(root->getParent(), skeleton_);
  EXPECT_EQ(back->getParent(), root);
  EXPECT_EQ(hand->getParent(), arm);
  EXPECT_LT(back->getLocalZOrder(), 0);
  EXPECT_GT(arm->getLocalZOrder(), 0);

  // The file's default skin shows; the game's skins sit where the file places skins on that bone.
  ASSERT_EQ(back->getSkins().size(), 1u);
  EXPECT_TRUE(back->getSkins()[0]->isVisible());
  Sprite* first = Sprite::create("back.png");
  Sprite* second = Sprite::create("back.png");
  arm->addSkin(first, false);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(first->getPosition(), Vec2(3, -10));
  EXPECT_FLOAT_EQ(first->getRotation(), 90);
  arm->displaySkin(first, true);
  arm->addSkin(second, false);
  arm->displaySkin(second, true);
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(arm->getDisplayedSkin(), second);
  EXPECT_EQ(arm->getSkins().size(), 2u);

  // Draw order: the bone behind the root (draw order -1) first, then the root, then the arm, its skins and,
  // in front of skins added after it, its hand.
  Node* shadow = Node::create();
  skeleton_->addChild(shadow);
  std::vector<Node*> order;
  skeleton_->walkInDrawOrder([&](Node* n) { order.push_back(n); });
  auto indexOf = [&](Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(indexOf(back), indexOf(root));
  EXPECT_LT(indexOf(root), indexOf(arm));
  EXPECT_LT(indexOf(second), indexOf(hand));

  // What hangs on a bone follows it.
  Node* hung = Node::create();
  hand->addChild(hung);
  const Vec2 before = hung->convertToWorldSpace(Vec2());
  timeline_->seek("walk", 25);  // the root turns 150 degrees
  const Vec2 after = hung->convertToWorldSpace(Vec2());
  EXPECT_GT(before.distance(after), 10);

  // A bone the file lacks is a hidden stand-in, reported once, never null.
  testsupport::LogCapture capture;
  Bone* missing = skeleton_->findBone("Bone_nothing");
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->isVisible());
  EXPECT_EQ(skeleton_->findBone("Bone_nothing"), missing);
  EXPECT_EQ(capture.count("has no bone Bone_nothing"), 1u);
}

TEST_F(SkeletonTest, MalformedFilesAreRefusedWithOneLineNamingFileAndFault) {
  const std::string bone = R"({"name": "a", "parent": null, "x": 0, "y": 0, "z": 0})";
  auto file = [&](const std::string& bones, const std::string& animations) {
    return R"({"format": "vsk", "version": 1, "bones": [)" + bones + R"(], "animations": [)" + animations + "]}";
  };
  auto anim = [](const char* name, int first, int last, const std::string& keys = R"("a": [])") {
    return std::string(R"({"name": ")") + name + R"(", "first": )" + std::to_string(first) + R"(, "last": )" +
           std::to_string(last) + R"(, "keys": {)" + keys + "}}";
  };
  struct Case {
    const char* label;
    std::string text;
    const char* fault;
  };
  const std::string good = file(bone, anim("x", 1, 5));
  const Case cases[] = {
      {"unknown parent", file(bone + R"(, {"name": "b", "parent": "nobody", "x": 0, "y": 0, "z": 0})", ""),
       "unknown parent bone \"nobody\""},
      {"parent after child", file(R"({"name": "b", "parent": "a", "x": 0, "y": 0, "z": 0}, )" + bone, ""),
       "unknown parent bone \"a\""},
      {"overlapping ranges", file(bone, anim("walk", 10, 30) + ", " + anim("run", 30, 40)),
       "frame ranges of animations \"walk\" (10-30) and \"run\" (30-40) overlap"},
      {"truncated", good.substr(0, good.size() / 2), "truncated"},
      {"empty", "", "truncated"},
      {"missing field", file(R"({"name": "a", "parent": null, "y": 0, "z": 0})", ""), "missing field \"x\""},
      {"text for a number", file(R"({"name": "a", "parent": null, "x": "0", "y": 0, "z": 0})", ""),
       "\"x\" must be a number"},
      {"fractional frame", file(bone, anim("x", 1, 5).replace(anim("x", 1, 5).find("5"), 1, "5.5")),
       "bad number in \"last\""},
      {"huge number", file(R"({"name": "a", "parent": null, "x": 1e999, "y": 0, "z": 0})", ""), "out of range"},
      {"not json number", file(R"({"name": "a", "parent": null, "x": 01, "y": 0, "z": 0})", ""), "leading zero"},
      {"duplicate bone", file(bone + ", " + bone, ""), "bone \"a\": defined twice"},
      {"key outside range", file(bone, anim("x", 1, 5, R"("a": [{"frame": 9, "x": 1}])")), "lies outside"},
      {"key for unknown bone", file(bone, anim("x", 1, 5, R"("zz": [{"frame": 1, "x": 1}])")),
       "keys for unknown bone \"zz\""},
      {"keys out of order", file(bone, anim("x", 1, 5, R"("a": [{"frame": 3, "x": 1}, {"frame": 2, "x": 0}])")),
       "key frames must rise"},
      {"key sets nothing", file(bone, anim("x", 1, 5, R"("a": [{"frame": 3}])")), "sets nothing"},
      {"unknown field", file(R"({"name": "a", "parent": null, "x": 0, "y": 0, "z": 0, "colour": 1})", ""),
       "unknown field \"colour\""},
      {"wrong format", R"({"format": "xml", "version": 1, "bones": [], "animations": []})", "\"format\""},
      {"trailing text", good + "}", "after the end"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = "bad_" + std::to_string(++n) + ".vsk";
    write(name, c.text);
    testsupport::LogCapture capture;
    EXPECT_EQ(SkeletonData::load(name), nullptr);
    EXPECT_EQ(SkeletonData::load(name), nullptr);  // asked again: no second line
    const auto lines = capture.problems();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
  }

  // The node and the timeline of a refused file still work, empty: the game goes on without a crash.
  write("good.vsk", good);
  EXPECT_NE(SkeletonData::load("good.vsk"), nullptr);
  build("bad_1.vsk");
  EXPECT_TRUE(skeleton_->isEmpty());
  skeleton_->findBone("a")->setRotation(5);
  timeline_->play("x", true);
  host_.step(2);
  EXPECT_EQ(timeline_->getCurrentFrame(), 0);

  testsupport::LogCapture capture;
  EXPECT_EQ(SkeletonData::load("never_written.vsk"), nullptr);
  EXPECT_EQ(capture.count("never_written.vsk is missing"), 1u);
}
