#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "engine/display/Sprite.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class NodeTest : public testsupport::EngineTest {};

std::vector<int> tagsOf(const Node* n) {
  std::vector<int> tags;
  for (Node* c : n->getChildren()) tags.push_back(c->getTag());
  return tags;
}

}  // namespace

TEST_F(NodeTest, ChildrenAreInZOrderAndEqualZInInsertionOrder) {
  RefPtr<Node> root = Node::create();
  // (z, tag) in the order they are added; large and negative z values occur in the game.
  const std::pair<int, int> adds[] = {{5, 1}, {0, 2}, {5, 3}, {-1, 4}, {0, 5}, {1410065407, 6}, {5, 7}};
  for (auto [z, tag] : adds) root->addChild(Node::create(), z, tag);
  EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 2, 5, 1, 3, 7, 6}));

  // Moving a child to another z puts it after the others already there.
  root->reorderChild(root->getChildByTag(1), 5);
  EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 2, 5, 3, 7, 1, 6}));

  // Draw order walks the below-zero children before the node itself.
  std::vector<int> walked;
  root->setTag(100);
  root->walkInDrawOrder([&](Node* n) { walked.push_back(n->getTag()); });
  EXPECT_EQ(walked, (std::vector<int>{4, 100, 2, 5, 3, 7, 1, 6}));
}

TEST_F(NodeTest, BoundingBoxAndSpaceConversionFollowTheWholeTransform) {
  RefPtr<Node> parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2.0f, 1.0f);
  Node* child = Node::create();
  child->setContentSize(Size(40, 20));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(10, 10);
  parent->addChild(child);

  Rect box = child->getBoundingBox();
  EXPECT_FLOAT_EQ(box.getMinX(), -10);
  EXPECT_FLOAT_EQ(box.getMaxY(), 20);

  // A quarter turn clockwise: the box's width and height swap.
  child->setRotation(90);
  box = child->getBoundingBox();
  EXPECT_FLOAT_EQ(box.size.width, 20);
  EXPECT_FLOAT_EQ(box.size.height, 40);

  // The centre of the child maps to its parent position in the world, through the parent's scale.
  child->setRotation(0);
  Vec2 world = child->convertToWorldSpace(Vec2(20, 10));
  EXPECT_FLOAT_EQ(world.x, 120);
  EXPECT_FLOAT_EQ(world.y, 60);
  Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 20, 1e-4);
  EXPECT_NEAR(back.y, 10, 1e-4);

  // Mirrored about the vertical axis, local right becomes world left.
  child->setRotationY(180);
  Vec2 right = child->convertToWorldSpace(Vec2(40, 10));
  Vec2 left = child->convertToWorldSpace(Vec2(0, 10));
  EXPECT_LT(right.x, left.x);
}

// The node-to-parent transform is kept between frames: every way of changing what it is made of must be seen,
// after the transform was already asked for.
TEST_F(NodeTest, AKeptTransformFollowsEveryChangeOfItsParts) {
  testsupport::writePng(resources_.path() + "wide.png", 60, 20);
  testsupport::writePng(resources_.path() + "tall.png", 10, 50);
  const std::pair<const char*, std::function<void(Sprite*)>> changes[] = {
      {"position", [](Sprite* s) { s->setPosition(33, -7); }},
      {"position x", [](Sprite* s) { s->setPositionX(12); }},
      {"position y", [](Sprite* s) { s->setPositionY(12); }},
      {"anchor", [](Sprite* s) { s->setAnchorPoint(Vec2(0, 1)); }},
      {"content size", [](Sprite* s) { s->setContentSize(Size(90, 30)); }},
      {"scale", [](Sprite* s) { s->setScale(0.5f); }},
      {"scale x", [](Sprite* s) { s->setScaleX(-2); }},
      {"scale y", [](Sprite* s) { s->setScaleY(3); }},
      {"rotation", [](Sprite* s) { s->setRotation(30); }},
      {"quarter turn", [](Sprite* s) { s->setRotation(-270); }},
      {"mirror", [](Sprite* s) { s->setRotationY(180); }},
      {"another picture", [](Sprite* s) { s->setTexture("tall.png"); }},
      {"a texture rect", [](Sprite* s) { s->setTextureRect(Rect(0, 0, 20, 10)); }},
      {"a frame",
       [](Sprite* s) {
         s->setSpriteFrame(SpriteFrame::create(s->getTexture(), Rect(0, 0, 8, 8), false, Vec2(), Size(40, 40)));
       }},
  };
  for (const auto& [what, change] : changes) {
    auto base = [](Sprite* s) {
      s->setPosition(100, 50);
      s->setRotation(10);
      s->setScale(1.5f);
    };
    RefPtr<Sprite> kept = Sprite::create("wide.png");
    base(kept);
    const AffineTransform before = kept->getNodeToParentTransform();
    change(kept);
    RefPtr<Sprite> fresh = Sprite::create("wide.png");
    base(fresh);
    change(fresh);
    const AffineTransform got = kept->getNodeToParentTransform(), want = fresh->getNodeToParentTransform();
    EXPECT_FALSE(before.a == got.a && before.b == got.b && before.c == got.c && before.d == got.d &&
                 before.tx == got.tx && before.ty == got.ty)
        << what << " changed nothing";
    for (auto [g, w] : {std::pair{got.a, want.a},
                        {got.b, want.b},
                        {got.c, want.c},
                        {got.d, want.d},
                        {got.tx, want.tx},
                        {got.ty, want.ty}}) {
      EXPECT_FLOAT_EQ(g, w) << what;
    }
  }
}

// Turns are worked out in single precision: any angle, a long spin's included, lands within a hair of the exact
// turn, and whole quarter turns and mirrors exactly.
TEST_F(NodeTest, TurnsOfAnyAngleMatchTheExactTurn) {
  const float angles[] = {0,    90,   -90, 180, -180,   270,    360,     -360,    450,
                          -630, 7200, 30,  -45, 123.4f, 359.9f, -0.001f, 7200.5f, -98765.25f};
  for (const float degrees : angles) {
    for (const float mirror : {0.0f, 180.0f}) {
      RefPtr<Node> n = Node::create();
      n->setRotation(degrees);
      n->setRotationY(mirror);
      const AffineTransform t = n->getNodeToParentTransform();
      const double r = std::fmod(static_cast<double>(degrees), 360.0) * std::numbers::pi / 180;
      const bool quarter = std::fmod(static_cast<double>(degrees), 90.0) == 0;
      // The reference's own cosine of a quarter turn is off by its last digit.
      const double c = quarter ? std::round(std::cos(r)) : std::cos(r),
                   s = quarter ? std::round(std::sin(r)) : std::sin(r);
      const double m = mirror == 0 ? 1 : -1;
      const double tolerance = quarter ? 0 : 2e-6;
      EXPECT_NEAR(t.a, c * m, tolerance) << degrees << " mirrored " << mirror;
      EXPECT_NEAR(t.b, -s * m, tolerance) << degrees << " mirrored " << mirror;
      EXPECT_NEAR(t.c, s, tolerance) << degrees << " mirrored " << mirror;
      EXPECT_NEAR(t.d, c, tolerance) << degrees << " mirrored " << mirror;
    }
  }
}

TEST_F(NodeTest, OpacityCascadesAndVisibilityCountsAncestors) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  parent->setVisible(false);
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTest, SpritePictureSizesComeFromTheFiles) {
  testsupport::writePng(resources_.path() + "pic.png", 37, 21);
  Sprite* s = Sprite::create("pic.png");
  EXPECT_EQ(s->getContentSize(), Size(37, 21));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 37, 21));
  s->setTextureRect(Rect(0, 0, 10, 21));
  EXPECT_EQ(s->getContentSize(), Size(10, 21));

  // A missing picture logs one line naming it and gives a placeholder; asking again logs nothing more.
  Sprite* missing = Sprite::create("nowhere.png");
  Sprite::create("nowhere.png");
  EXPECT_TRUE(missing->getTexture()->isPlaceholder());
  EXPECT_GT(missing->getContentSize().width, 0);
  EXPECT_EQ(log_.count("nowhere.png"), 1u);
}

TEST_F(NodeTest, RemovedNodesAreFreedAndTheirActionsAndTimersStop) {
  startScene();
  const int64_t before = Ref::liveCount();
  Scene* scene = Director::getInstance()->getRunningScene();
  Node* n = Node::create();
  scene->addChild(n);
  int ticks = 0;
  n->schedule([&](float) { ++ticks; }, 0, "tick");
  n->scheduleUpdate();
  host_.step(2);
  EXPECT_EQ(ticks, 2);
  n->removeFromParent();
  host_.step(2);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(Ref::liveCount(), before);
}
