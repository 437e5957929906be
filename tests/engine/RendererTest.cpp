#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>

#include "engine/display/Label.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Transition.h"
#include "engine/pictures/Font.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::pixelAt;

namespace {

// The output is half the design size, so every check also goes through the design-to-pixel scale.
constexpr int kOutW = 480, kOutH = 320;

struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(SDL_Surface* p) : s(p) {}
  ~Surface() {
    if (s) SDL_FreeSurface(s);
  }
  // A point in design units (y up).
  Color4B at(float x, float y) const {
    return pixelAt(s, static_cast<int>(x * kOutW / 960.0f), static_cast<int>(kOutH - y * kOutH / 640.0f));
  }
};

bool near(const Color4B& c, int r, int g, int b, int tolerance = 6) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

std::string show(const Color4B& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

#define EXPECT_COLOR(surface, x, y, r, g, b)                                                                       \
  do {                                                                                                             \
    const Color4B got_ = (surface).at(x, y);                                                                       \
    EXPECT_TRUE(near(got_, r, g, b)) << "at (" << (x) << ", " << (y) << ") got " << show(got_) << " want (" << (r) \
                                     << "," << (g) << "," << (b) << ")";                                           \
  } while (0)

class RendererTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Renderer::Preference> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::string& res = resources_.path();
    testsupport::writePng(res + "red.png", 100, 100, 0xff0000ff);
    testsupport::writePng(res + "green.png", 160, 160, 0x00ff00ff);
    testsupport::writePng(res + "blue.png", 100, 100, 0x0000ffff);
    testsupport::writePng(res + "yellow.png", 60, 60, 0xffff00ff);
    testsupport::writePng(res + "magenta.png", 120, 120, 0xff00ffff);
    testsupport::writePng(res + "white.png", 40, 40, 0xffffffff);
    testsupport::writePng(res + "grey.png", 80, 80, 0x808080ff);
    // Quarters: red top left, green top right, blue bottom left, white bottom right.
    testsupport::writePng(res + "quarters.png", 80, 80, [](int x, int y) -> uint32_t {
      if (y < 40) return x < 40 ? 0xff0000ff : 0x00ff00ff;
      return x < 40 ? 0x0000ffff : 0xffffffff;
    });
    // Left half red, right half blue.
    testsupport::writePng(res + "halves.png", 100, 50,
                          [](int x, int) -> uint32_t { return x < 50 ? 0xff0000ff : 0x0000ffff; });
    testsupport::installFont(res);
    startScene();
    renderer_ = Renderer::createOffscreen(kOutW, kOutH, GetParam());
    ASSERT_NE(renderer_, nullptr);
    renderer_->attachToDirector();
  }
  void TearDown() override {
    renderer_.reset();
    EngineTest::TearDown();
  }
  Scene* scene() const { return Director::getInstance()->getRunningScene(); }
  Sprite* add(Node* parent, const std::string& file, Vec2 at, int z = 0) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
  }
  Surface frame() {
    host_.step(1);
    return Surface(renderer_->readPixels());
  }

  std::unique_ptr<Renderer> renderer_;
};

std::string backendName(const ::testing::TestParamInfo<Renderer::Preference>& info) {
  return info.param == Renderer::Preference::Accelerated ? "Accelerated" : "Software";
}

}  // namespace

TEST_P(RendererTest, DrawsTheTreeAsThePlayerSeesIt) {
  Scene* root = scene();
  // Draw order: z first, equal z in the order added; a child below zero is beneath its parent.
  add(root, "green.png", {100, 540}, 0);
  add(root, "red.png", {100, 540}, 1);
  add(root, "blue.png", {100, 540}, 1);
  Sprite* yellow = add(root, "yellow.png", {280, 540});
  add(yellow, "magenta.png", {30, 30}, -1);

  // Mirrors and turns of the quarters picture.
  add(root, "quarters.png", {420, 540});
  add(root, "quarters.png", {540, 540})->setRotationY(180);
  add(root, "quarters.png", {660, 540})->setRotation(90);
  add(root, "quarters.png", {780, 540})->setFlippedX(true);
  Node* mirror = Node::create();
  mirror->setPosition(900, 540);
  mirror->setRotationY(180);
  root->addChild(mirror);
  add(mirror, "quarters.png", {0, 0})->setRotation(90);
  Sprite* both = add(root, "quarters.png", {900, 400});  // mirrored first, then turned
  both->setRotationY(180);
  both->setRotation(90);
  // The mirror moves children too: one placed right of the mirrored parent lands on its left.
  Node* mirror2 = Node::create();
  mirror2->setPosition(700, 450);
  mirror2->setRotationY(180);
  root->addChild(mirror2);
  add(mirror2, "white.png", {100, 0});

  // The tint multiplies the node's own pixels only.
  Sprite* tinted = add(root, "grey.png", {100, 340});
  tinted->setColor(Color3B{255, 128, 0});
  add(tinted, "white.png", {40, 40})->setScale(0.5f);

  // The left half of a picture: half as wide, and only red.
  Sprite* cut = add(root, "halves.png", {280, 340});
  cut->setTextureRect(Rect(0, 0, 50, 50));

  // Opacity cascades: a half-faded child of a half-faded parent shows at a quarter.
  Sprite* faded = add(root, "white.png", {460, 340});
  faded->setScale(2.5f);
  faded->setOpacity(128);
  add(faded, "white.png", {70, 20})->setOpacity(128);

  // Non-uniform scale: 40 x 40 becomes 120 x 20.
  add(root, "white.png", {800, 250})->setScale(3.0f, 0.5f);

  // Text: white with a red outline beneath it; another with a blue shadow.
  Label* outlined = Label::createWithTTF("Quell", "font/font.ttf", 60);
  outlined->enableOutline(Color4B{255, 0, 0, 255}, 4);
  outlined->setPosition(250, 100);
  root->addChild(outlined);
  Label* shadowed = Label::createWithTTF("Moor，", "font/font.ttf", 60);
  shadowed->setTextColor(Color3B{255, 255, 255});
  shadowed->enableShadow(Color4B{0, 0, 255, 255}, Vec2(6, -6));
  shadowed->setPosition(650, 100);
  root->addChild(shadowed);

  Surface f = frame();
  ASSERT_NE(f.s, nullptr);
  std::cout << "renderer: " << renderer_->getDriverName() << "\n";

  EXPECT_COLOR(f, 100, 540, 0, 0, 255);         // blue: same z as red, added later
  EXPECT_COLOR(f, 165, 540, 0, 255, 0);         // green beyond the 100 x 100 pictures
  EXPECT_COLOR(f, 280, 540, 255, 255, 0);       // the parent over its below-zero child
  EXPECT_COLOR(f, 280 + 45, 540, 255, 0, 255);  // the child around it

  EXPECT_COLOR(f, 400, 560, 255, 0, 0);  // plain: red top left
  EXPECT_COLOR(f, 440, 560, 0, 255, 0);
  EXPECT_COLOR(f, 400, 520, 0, 0, 255);
  EXPECT_COLOR(f, 520, 560, 0, 255, 0);  // mirrored: green top left
  EXPECT_COLOR(f, 560, 560, 255, 0, 0);
  EXPECT_COLOR(f, 520, 520, 255, 255, 255);
  EXPECT_COLOR(f, 680, 560, 255, 0, 0);  // a quarter turn clockwise: red top right
  EXPECT_COLOR(f, 680, 520, 0, 255, 0);
  EXPECT_COLOR(f, 640, 560, 0, 0, 255);
  EXPECT_COLOR(f, 760, 560, 0, 255, 0);  // flipped: green top left
  EXPECT_COLOR(f, 800, 520, 0, 0, 255);
  EXPECT_COLOR(f, 880, 560, 255, 0, 0);  // turned, then mirrored with its parent
  EXPECT_COLOR(f, 920, 560, 0, 0, 255);
  EXPECT_COLOR(f, 880, 520, 0, 255, 0);
  EXPECT_COLOR(f, 880, 420, 255, 255, 255);  // mirrored and turned: white top left, green top right
  EXPECT_COLOR(f, 920, 420, 0, 255, 0);
  EXPECT_COLOR(f, 920, 380, 255, 0, 0);
  EXPECT_COLOR(f, 600, 450, 255, 255, 255);  // the mirrored parent's child, moved to the left
  EXPECT_COLOR(f, 800, 450, 0, 0, 0);

  EXPECT_COLOR(f, 80, 340, 128, 64, 0);      // grey times orange
  EXPECT_COLOR(f, 100, 340, 255, 255, 255);  // its child keeps its own colour

  EXPECT_EQ(cut->getContentSize(), Size(50, 50));
  EXPECT_COLOR(f, 280, 340, 255, 0, 0);
  EXPECT_COLOR(f, 270, 360, 255, 0, 0);
  EXPECT_COLOR(f, 320, 340, 0, 0, 0);  // where the blue half would be

  EXPECT_COLOR(f, 440, 340, 128, 128, 128);
  EXPECT_COLOR(f, 560, 340, 64, 64, 64);

  EXPECT_COLOR(f, 800 + 50, 250, 255, 255, 255);
  EXPECT_COLOR(f, 800, 250 + 15, 0, 0, 0);
  EXPECT_COLOR(f, 800 + 65, 250, 0, 0, 0);

  // The outlined text has white fill and red outline pixels; the shadowed one blue shadow pixels, in their boxes.
  auto count = [&](const Label* label, int r, int g, int b) {
    const Rect box = label->getBoundingBox();
    int n = 0;
    // The shadow falls 6 right and 6 down.
    for (float y = box.getMinY() - 6; y < box.getMaxY(); y += 2) {
      for (float x = box.getMinX(); x < box.getMaxX() + 6; x += 2) n += near(f.at(x, y), r, g, b, 40);
    }
    return n;
  };
  EXPECT_GT(outlined->getContentSize().width, 100);
  EXPECT_GT(count(outlined, 255, 255, 255), 20);
  EXPECT_GT(count(outlined, 255, 0, 0), 20);
  EXPECT_EQ(count(outlined, 0, 0, 255), 0);
  EXPECT_GT(count(shadowed, 255, 255, 255), 20);
  EXPECT_GT(count(shadowed, 0, 0, 255), 20);

  if (GetParam() == Renderer::Preference::Accelerated) {
    const std::string path = testsupport::testOutputPath("renderer_scene.png");
    ASSERT_TRUE(renderer_->savePng(path));
    std::cout << "screenshot: " << path << "\n";
  }
}

TEST_P(RendererTest, PicturesUploadOnceAndTextRendersOnlyWhenItChanges) {
  Scene* root = scene();
  for (int i = 0; i < 5; ++i) add(root, "white.png", {100.0f + 50 * i, 100});
  Label* label = Label::createWithTTF("score 1", "font/font.ttf", 30);
  label->setPosition(480, 320);
  root->addChild(label);
  // A renderer's first frame makes no atlas page: it draws its pictures from textures of their own, and packs them
  // at the next frame (one upload more, then none), which draws the same.
  {
    Surface first = frame();
    EXPECT_EQ(renderer_->getStats().atlasPages, 0u);
    EXPECT_EQ(renderer_->getStats().uploads, 1u);
    EXPECT_COLOR(first, 100, 100, 255, 255, 255);
  }
  host_.step(1);
  Surface packed = frame();
  EXPECT_EQ(renderer_->getStats().atlasPages, renderer_->isAtlasEnabled() ? 1u : 0u);
  EXPECT_EQ(renderer_->getStats().uploads, renderer_->isAtlasEnabled() ? 2u : 1u);
  EXPECT_COLOR(packed, 100, 100, 255, 255, 255);
  EXPECT_EQ(renderer_->getStats().textRenders, 1u);
  // Same-picture quads in a row go to SDL together.
  EXPECT_LT(renderer_->getStats().geometryCalls, renderer_->getStats().quads);
  // Glyphs are rasterised once per font and size: a new text rasterises only its new glyphs, a new colour or
  // another label of the same font and size none.
  const uint64_t glyphs = renderer_->getStats().glyphRenders;
  EXPECT_EQ(glyphs, 7u);  // s c o r e, the space and 1
  label->setString("score 2");
  host_.step(2);
  EXPECT_EQ(renderer_->getStats().textRenders, 2u);
  EXPECT_EQ(renderer_->getStats().glyphRenders, glyphs + 1);
  label->setColor(Color3B{255, 0, 0});
  Label* same = Label::createWithTTF("core 21", "font/font.ttf", 30);
  same->setPosition(480, 200);
  root->addChild(same);
  host_.step(1);
  EXPECT_EQ(renderer_->getStats().textRenders, 4u);
  EXPECT_EQ(renderer_->getStats().glyphRenders, glyphs + 1);
  EXPECT_EQ(renderer_->getStats().glyphPages, 1u);

  // Two lines stack one under the other.
  Label* one = Label::createWithTTF("one", "font/font.ttf", 40);
  Label* two = Label::createWithTTF("one\ntwo", "font/font.ttf", 40);
  const float line = one->getContentSize().height;
  EXPECT_NEAR(two->getContentSize().height, 2 * line, 0.3 * line);
  two->setPosition(480, 500);
  root->addChild(two);
  {
    Surface f = frame();
    const Rect box = two->getBoundingBox();
    int upper = 0, lower = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 2) {
      for (float x = box.getMinX(); x < box.getMaxX(); x += 2) {
        (y > box.getMidY() ? upper : lower) += near(f.at(x, y), 255, 255, 255, 60);
      }
    }
    EXPECT_GT(upper, 10);
    EXPECT_GT(lower, 10);
  }

  // A picture outlives the renderer that uploaded it; the next one uploads it again.
  renderer_ = Renderer::createOffscreen(kOutW, kOutH, GetParam());
  ASSERT_NE(renderer_, nullptr);
  renderer_->attachToDirector();
  Surface f = frame();
  EXPECT_EQ(renderer_->getStats().uploads, 1u);
  EXPECT_COLOR(f, 100, 100, 255, 255, 255);
}

TEST_P(RendererTest, TheRadialWipeUncoversTheIncomingSceneClockwiseFromTwelve) {
  add(scene(), "red.png", {480, 320})->setScale(10);
  Scene* incoming = Scene::create();
  add(incoming, "blue.png", {480, 320})->setScale(10);
  Director::getInstance()->replaceScene(TransitionRadialWipe::create(1.0f, incoming));

  // Points 200 units from the centre, clockwise from twelve o'clock, at angle degrees.
  auto sample = [](const Surface& f, double degrees) {
    const double a = degrees * M_PI / 180;
    return f.at(static_cast<float>(480 + 200 * std::sin(a)), static_cast<float>(320 + 200 * std::cos(a)));
  };
  struct Case {
    int frames;  // from the request; the wipe advances 0.025 s a frame
    std::vector<double> incomingAt, outgoingAt;
  };
  const Case cases[] = {
      {10, {20, 45, 70}, {110, 135, 225, 315, 345}},  // a quarter: the top right only
      {20, {45, 135, 170}, {190, 225, 315}},          // half: the right side
      {30, {45, 135, 225, 260}, {280, 315, 345}},
  };
  int done = 0;
  for (const Case& c : cases) {
    host_.step(c.frames - done);
    done = c.frames;
    Surface f(renderer_->readPixels());
    ASSERT_NE(f.s, nullptr);
    for (double a : c.incomingAt) {
      EXPECT_TRUE(near(sample(f, a), 0, 0, 255)) << c.frames << " frames, " << a << " degrees: " << show(sample(f, a));
    }
    for (double a : c.outgoingAt) {
      EXPECT_TRUE(near(sample(f, a), 255, 0, 0)) << c.frames << " frames, " << a << " degrees: " << show(sample(f, a));
    }
    if (c.frames == 10 && GetParam() == Renderer::Preference::Accelerated) {
      const std::string path = testsupport::testOutputPath("radial_wipe_quarter.png");
      EXPECT_TRUE(renderer_->savePng(path));
      std::cout << "screenshot: " << path << "\n";
    }
  }
  // Once the wipe is over only the incoming scene is drawn.
  host_.step(15);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
  Surface f(renderer_->readPixels());
  for (double a : {0.0, 90.0, 180.0, 270.0}) EXPECT_TRUE(near(sample(f, a), 0, 0, 255)) << a;
}

// Small pictures come from shared atlas pages; the frame must be the one that pictures of their own give, with
// far fewer calls. Busy pictures with hard and see-through edges show any bleed from a neighbour.
TEST_P(RendererTest, AtlasPagesDrawTheSamePictureInFewerCalls) {
  if (!renderer_->isAtlasEnabled()) GTEST_SKIP() << "the software renderer draws every picture on its own";
  const std::string& res = resources_.path();
  struct Picture {
    const char* name;
    int w, h;
  };
  const Picture pictures[] = {{"p0.png", 37, 23}, {"p1.png", 64, 64}, {"p2.png", 100, 50}, {"p3.png", 9, 70},
                              {"p4.png", 1, 1},   {"p5.png", 48, 33}, {"p6.png", 512, 20}, {"big.png", 600, 90}};
  for (size_t i = 0; i < std::size(pictures); ++i) {
    const Picture& p = pictures[i];
    testsupport::writePng(res + p.name, p.w, p.h, [i](int x, int y) -> uint32_t {
      const uint32_t r = (x * 53 + y * 7 + static_cast<int>(i) * 40) & 0xff, g = (x * 11 + y * 71) & 0xff;
      const uint32_t b = ((x ^ y) * 29) & 0xff, a = (x + y) % 5 == 0 ? 0 : (x * 3 + y) % 3 == 0 ? 128 : 255;
      return r << 24 | g << 16 | b << 8 | a;
    });
  }
  // A sheet: frames cut out of one picture, one of them lying turned in it.
  testsupport::writePng(res + "sheet.png", 64, 64, [](int x, int y) -> uint32_t {
    return static_cast<uint32_t>(x * 4) << 24 | static_cast<uint32_t>(y * 4) << 16 | 0x4000ff;
  });

  Scene* root = scene();
  Node* layer = Node::create();
  layer->setPosition(20, 10);
  layer->setScale(0.9f);
  root->addChild(layer);
  for (int i = 0; i < 64; ++i) {
    const Picture& p = pictures[static_cast<size_t>(i) % std::size(pictures)];
    Sprite* s = add(layer, p.name, {60.0f + static_cast<float>(i % 8) * 120, 60.0f + static_cast<float>(i / 8) * 75});
    s->setRotation(static_cast<float>(i * 37 % 360));
    s->setScale(0.6f + static_cast<float>(i % 5) * 0.35f);
    s->setColor(Color3B{static_cast<uint8_t>(255 - i * 3), 255, static_cast<uint8_t>(128 + i)});
    s->setOpacity(static_cast<uint8_t>(255 - (i % 4) * 50));
    s->setFlippedX(i % 3 == 0);
    s->setFlippedY(i % 7 == 0);
    if (i % 6 == 0) s->setRotationY(180);
  }
  Texture* sheet = TextureCache::getInstance()->addImage("sheet.png");
  Sprite* plain = Sprite::createWithTexture(sheet, Rect(8, 8, 20, 30));
  plain->setPosition(300, 600);
  plain->setScale(2.5f);
  root->addChild(plain);
  Sprite* turned =
      Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(30, 4, 24, 16), true, Vec2(2, -1), Size(30, 20)));
  turned->setPosition(500, 600);
  turned->setScale(3.0f);
  root->addChild(turned);
  Label* label = Label::createWithTTF("atlas", "font/font.ttf", 30);
  label->setPosition(700, 600);
  root->addChild(label, 0);

  renderer_->setAtlasEnabled(false);
  const uint64_t callsBefore = renderer_->getStats().geometryCalls;
  Surface alone = frame();
  const uint64_t callsAlone = renderer_->getStats().geometryCalls - callsBefore;
  EXPECT_EQ(renderer_->getStats().atlasPages, 0u);

  renderer_->setAtlasEnabled(true);
  frame();  // packs the pictures
  const uint64_t callsPackedBefore = renderer_->getStats().geometryCalls;
  Surface packed = frame();
  const uint64_t callsPacked = renderer_->getStats().geometryCalls - callsPackedBefore;
  EXPECT_EQ(renderer_->getStats().atlasPages, 1u);

  ASSERT_NE(alone.s, nullptr);
  ASSERT_NE(packed.s, nullptr);
  int differing = 0, worst = 0, covered = 0;
  for (int y = 0; y < kOutH; ++y) {
    for (int x = 0; x < kOutW; ++x) {
      const Color4B a = pixelAt(alone.s, x, y), b = pixelAt(packed.s, x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      differing += d > 0;
      worst = std::max(worst, d);
      covered += a.r + a.g + a.b > 0;
    }
  }
  EXPECT_GT(covered, kOutW * kOutH / 4);
  // A texel from a neighbour in the page would differ by far more (over 100 levels here with no border). What is
  // left is a level or two where the filter's weights round the other way: a picture's coordinates in the page are
  // exact binary fractions, in a picture of its own they are not.
  EXPECT_LE(worst, 2) << differing << " pixels differ";
  EXPECT_LT(differing, kOutW * kOutH / 200);
  // Every eighth sprite is the big picture, drawn on its own: 8 runs of seven small ones, the 8 big ones, the two
  // sheet frames, the label.
  EXPECT_EQ(callsPacked, 18u);
  EXPECT_EQ(callsAlone, 66u);
}

// The first page is the small one: what does not fit goes on to a full-size page, and every picture is still read
// from its own place in its own page.
TEST_P(RendererTest, PicturesBeyondTheFirstPageGoOnToALargerOne) {
  if (!renderer_->isAtlasEnabled()) GTEST_SKIP() << "the software renderer draws every picture on its own";
  static_assert(Renderer::kAtlasFirstPageSize < Renderer::kAtlasPageSize);
  const std::string& res = resources_.path();
  // Four of these fill the first page's room two by two; the fifth and sixth need the next page.
  constexpr int kSide = Renderer::kAtlasFirstPageSize / 2 - 2 * Renderer::kAtlasPadding;
  const uint32_t colours[] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffff00ff, 0xff00ffff, 0x00ffffff};
  Node* layer = Node::create();
  layer->setScale(0.25f);
  scene()->addChild(layer);
  for (int i = 0; i < 6; ++i) {
    const std::string name = "quarter" + std::to_string(i) + ".png";
    testsupport::writePng(res + name, kSide, kSide, colours[i]);
    add(layer, name, {400.0f + static_cast<float>(i % 3) * 1000, 700.0f + static_cast<float>(i / 3) * 1000});
  }
  frame();
  Surface f = frame();
  EXPECT_EQ(renderer_->getStats().atlasPages, 2u);
  for (int i = 0; i < 6; ++i) {
    const uint32_t c = colours[i];
    EXPECT_COLOR(f, 100 + (i % 3) * 250, 175 + (i / 3) * 250, c >> 24, (c >> 16) & 0xff, (c >> 8) & 0xff);
  }
}

namespace {

// A label's text as it was drawn before glyph pages: SDL_ttf's render of the whole text, the fill blitted over the
// outline.
SDL_Surface* wholeText(const Label& label, int pointSize, int outline, const Color3B& fill, const Color4B& edge) {
  TTF_Font* font = FontCache::getInstance()->get(label.getFontFile(), pointSize);
  TTF_Font* outlined = FontCache::getInstance()->get(label.getFontFile(), pointSize, outline);
  auto render = [&](TTF_Font* f, SDL_Color c) {
    const std::string& text = label.getString();
    return text.find('\n') != std::string::npos ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0)
                                                : TTF_RenderUTF8_Blended(f, text.c_str(), c);
  };
  SDL_Surface* inner = render(font, {fill.r, fill.g, fill.b, 255});
  if (outline <= 0) return inner;
  SDL_Surface* outer = render(outlined, {edge.r, edge.g, edge.b, edge.a});
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_Rect at{outline, outline, inner->w, inner->h};
  SDL_BlitSurface(inner, nullptr, outer, &at);
  SDL_FreeSurface(inner);
  return outer;
}

}  // namespace

// Labels draw a quad per glyph from pages that every label of one font and size shares; the picture must be the
// one that a texture of the whole text, stretched over the label, gave: same places, same kerning, outline and
// shadow, faded or not.
TEST_P(RendererTest, LabelsFromGlyphPagesLookAsAWholeTextRenderedAtOnce) {
  if (GetParam() == Renderer::Preference::Software) {
    GTEST_SKIP() << "the software renderer scales every upright quad to whole pixels, nearest texel first: a glyph "
                    "lands up to a pixel from where a texture of the whole text put it";
  }
  struct Case {
    const char* text;
    float size;
    Color3B colour;
    int outline;  // design units
    bool shadow;
    uint8_t opacity;
  };
  const Case cases[] = {
      {"Cash +1", 36, {238, 217, 100}, 2, false, 255},      {"Cash +1", 36, {238, 217, 100}, 2, false, 128},
      {"AVAWAY Tf fj", 60, {255, 255, 255}, 0, false, 255}, {"Moor，wave 12", 40, {198, 38, 38}, 0, true, 255},
      {"ENDLESS", 56, {255, 255, 255}, 2, true, 200},       {"two\nlines", 30, {0, 255, 255}, 0, false, 255},
  };
  const float y[] = {560, 480, 400, 320, 220, 100};
  auto place = [&](bool glyphs) {
    Scene* root = scene();
    root->removeAllChildren();
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      Label* label = Label::createWithTTF(c.text, "font/font.ttf", c.size);
      label->setColor(c.colour);
      if (c.outline > 0) label->enableOutline(Color4B{80, 5, 0, 255}, c.outline);
      if (c.shadow) label->enableShadow(Color4B{0, 0, 255, 255}, Vec2(4, -4));
      label->setOpacity(c.opacity);
      label->setPosition(480, y[i]);
      if (glyphs) {
        root->addChild(label);
        continue;
      }
      // The output is half the design size: text was rasterised at half the point size.
      const int outline = static_cast<int>(std::lround(c.outline * 0.5f));
      const int points = static_cast<int>(std::lround(c.size * 0.5f));
      auto sprite = [&](SDL_Surface* surface, Vec2 at, uint8_t opacity) {
        Sprite* s = Sprite::createWithTexture(Texture::createFromSurface(surface, c.text + std::to_string(at.y)));
        s->setContentSize(label->getContentSize());
        s->setPosition(at);
        s->setOpacity(opacity);
        root->addChild(s);
      };
      if (c.shadow) {
        sprite(wholeText(*label, points, outline, {0, 0, 255}, {0, 0, 255, 255}), label->getPosition() + Vec2(4, -4),
               c.opacity);
      }
      sprite(wholeText(*label, points, outline, c.colour, label->getOutlineColor()), label->getPosition(), c.opacity);
    }
  };
  place(false);
  frame();
  Surface whole = frame();
  place(true);
  const uint64_t callsBefore = renderer_->getStats().geometryCalls;
  Surface glyphs = frame();
  const uint64_t calls = renderer_->getStats().geometryCalls - callsBefore;
  ASSERT_NE(whole.s, nullptr);
  ASSERT_NE(glyphs.s, nullptr);
  int differing = 0, worst = 0, covered = 0;
  for (int py = 0; py < kOutH; ++py) {
    for (int px = 0; px < kOutW; ++px) {
      const Color4B a = pixelAt(whole.s, px, py), b = pixelAt(glyphs.s, px, py);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differing += d > 8;
      worst = std::max(worst, d);
      covered += a.r + a.g + a.b > 0;
    }
  }
  std::cout << covered << " pixels of text, " << differing << " differ by more than 8 levels, at most by " << worst
            << "; " << calls << " draw calls\n";
  EXPECT_GT(covered, 3000);
  // What is left is a level or two where the filter's weights round the other way, and a glyph's bottom row that a
  // whole texture's edge cut off and a glyph's margin lets fade out over one more pixel.
  EXPECT_LT(differing, covered / 200);
  EXPECT_LE(worst, 80);
  // Labels of one font and size share one page: five sizes (the two "Cash +1" have one), five calls for the
  // shadows and texts of six labels.
  EXPECT_EQ(calls, 5u);
  const std::string path = testsupport::testOutputPath("labels_from_glyph_pages.png");
  EXPECT_TRUE(renderer_->savePng(path));
  std::cout << "screenshot: " << path << "\n";
}

// A sprite keeps the corners and texture coordinates of its picture from one frame to the next: every change to
// what it shows, and the atlas pages going on or off, must show in the next frame.
TEST_P(RendererTest, ASpriteShowsEveryChangeAfterItWasDrawn) {
  Sprite* s = add(scene(), "quarters.png", {480, 320});
  EXPECT_COLOR(frame(), 460, 340, 255, 0, 0);  // red top left
  struct Step {
    const char* what;
    std::function<void()> change;
    float x, y;
    int r, g, b;
  };
  const Step steps[] = {
      {"flipped", [s] { s->setFlippedX(true); }, 460, 340, 0, 255, 0},
      {"flipped back", [s] { s->setFlippedX(false); }, 460, 340, 255, 0, 0},
      {"flipped upside down", [s] { s->setFlippedY(true); }, 460, 340, 0, 0, 255},
      {"stretched", [s] { s->setContentSize(Size(160, 160)); }, 420, 380, 0, 0, 255},
      {"cut to its top right", [s] { s->setTextureRect(Rect(40, 0, 40, 40)); }, 480, 320, 0, 255, 0},
      {"another picture", [s] { s->setTexture("blue.png"); }, 480, 320, 0, 0, 255},
      {"pages off", [this] { renderer_->setAtlasEnabled(false); }, 480, 320, 0, 0, 255},
      {"a turn while the pages are off",
       [s] {
         s->setTexture("halves.png");
         s->setRotation(180);
       },
       460, 320, 0, 0, 255},
      {"pages on", [this] { renderer_->setAtlasEnabled(true); }, 500, 320, 255, 0, 0},
  };
  for (const Step& step : steps) {
    step.change();
    const Surface f = frame();
    EXPECT_TRUE(near(f.at(step.x, step.y), step.r, step.g, step.b)) << step.what << ": " << show(f.at(step.x, step.y));
  }
}

// A picture that the game replaced on disk and loaded again shows the new pixels, while a sprite that still holds
// the old one keeps showing it.
TEST_P(RendererTest, APictureLoadedAgainShowsItsNewPixels) {
  const std::string& res = resources_.path();
  Sprite* old = add(scene(), "red.png", {240, 320});
  EXPECT_COLOR(frame(), 240, 320, 255, 0, 0);
  TextureCache::getInstance()->removeAllTextures();
  testsupport::writePng(res + "red.png", 100, 100, 0x0000ffff);
  Sprite* fresh = add(scene(), "red.png", {720, 320});
  ASSERT_NE(old->getTexture(), fresh->getTexture());
  Surface f = frame();
  EXPECT_COLOR(f, 240, 320, 255, 0, 0);
  EXPECT_COLOR(f, 720, 320, 0, 0, 255);
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererTest,
                         ::testing::Values(Renderer::Preference::Accelerated, Renderer::Preference::Software),
                         backendName);
