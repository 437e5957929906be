#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/display/Animate.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

struct FrameEntry {
  std::string name;
  std::string body;  // the frame's dict content
};

std::string frameDict(const std::string& rect, bool rotated = false, const std::string& offset = "{0,0}",
                      const std::string& source = "") {
  std::string s = "<key>frame</key><string>" + rect + "</string><key>offset</key><string>" + offset +
                  "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>");
  if (!source.empty()) s += "<key>sourceSize</key><string>" + source + "</string>";
  return s;
}

std::string sheet(const std::vector<FrameEntry>& frames, const std::string& texture) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const FrameEntry& f : frames) s += "    <key>" + f.name + "</key>\n    <dict>" + f.body + "</dict>\n";
  s += "  </dict>\n  <key>metadata</key>\n  <dict><key>format</key><integer>2</integer>"
       "<key>textureFileName</key><string>" +
       texture + "</string></dict>\n</dict>\n</plist>\n";
  return s;
}

void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void truncateFile(const std::string& path, double keep) {
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, static_cast<uintmax_t>(static_cast<double>(size) * keep));
}

// Garbles bytes in the middle of the file, its length and chunks left as they were.
void damageFile(const std::string& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  const auto size = static_cast<std::streamoff>(std::filesystem::file_size(path));
  for (std::streamoff at = size / 3; at < size / 3 + 24; ++at) {
    file.seekg(at);
    const int c = file.get();
    file.seekp(at);
    file.put(static_cast<char>(c ^ 0x5a));
  }
}

class SpriteSheetTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    startScene();
  }
  const std::string& res() const { return resources_.path(); }
  size_t problems() const { return log_.problems().size(); }
};

}  // namespace

TEST_F(SpriteSheetTest, SheetFramesDrawUprightTrimmedAndAnimate) {
  // An atlas: a 40 x 20 picture (red left, blue right) stored a quarter turned clockwise at (20, 0), so red is on
  // top; and a 10 x 10 green piece at (40, 0), trimmed from a 30 x 10 picture and set 5 right of its centre.
  testsupport::writePng(res() + "fx/atlas.png", 60, 40, [](int x, int y) -> uint32_t {
    if (x >= 20 && x < 40) return y < 20 ? 0xff0000ff : 0x0000ffff;
    if (x >= 40 && x < 50 && y < 10) return 0x00ff00ff;
    return 0x00000000;
  });
  writeText(res() + "fx/atlas.plist", sheet({{"turned.png", frameDict("{{20,0},{40,20}}", true)},
                                             {"trim.png", frameDict("{{40,0},{10,10}}", false, "{5,0}", "{30,10}")}},
                                            "atlas.png"));
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fx/atlas.plist"));
  EXPECT_EQ(problems(), 0u);

  Scene* scene = Director::getInstance()->getRunningScene();
  Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
  EXPECT_EQ(turned->getContentSize(), Size(40, 20));
  turned->setScale(4);
  turned->setPosition(200, 300);
  scene->addChild(turned);
  Sprite* trim = Sprite::createWithSpriteFrameName("trim.png");
  EXPECT_EQ(trim->getContentSize(), Size(30, 10));
  trim->setScale(4);
  trim->setPosition(600, 300);
  scene->addChild(trim);

  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  host_.step(1);
  SDL_Surface* f = renderer->readPixels();
  ASSERT_NE(f, nullptr);
  auto at = [&](int x, int y) { return testsupport::pixelAt(f, x, 640 - y); };
  EXPECT_EQ(at(200 - 40, 300), (Color4B{255, 0, 0, 255}));  // upright: red left, blue right
  EXPECT_EQ(at(200 + 40, 300), (Color4B{0, 0, 255, 255}));
  // The 30-wide picture spans 540..660; its green piece sits at 15..25 of it, that is 600..640.
  EXPECT_EQ(at(620, 300), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(at(560, 300), (Color4B{0, 0, 0, 255}));
  SDL_FreeSurface(f);

  // An animation over the frames shows each in turn.
  Animation* animation = Animation::create({SpriteFrameCache::getInstance()->getSpriteFrameByName("turned.png"),
                                            SpriteFrameCache::getInstance()->getSpriteFrameByName("trim.png")},
                                           0.05f);
  turned->runAction(Animate::create(animation));
  host_.step(3);
  EXPECT_TRUE(turned->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("trim.png")));
  EXPECT_EQ(turned->getContentSize(), Size(30, 10));
}

TEST_F(SpriteSheetTest, BrokenPicturesAndSheetsGiveOneLineAndAPlaceholder) {
  // A picture cut short.
  testsupport::writePng(res() + "cut.png", 64, 64,
                        [](int x, int y) -> uint32_t { return (x * 7 + y * 13) << 8 | 0xff; });
  truncateFile(res() + "cut.png", 0.5);
  // One whole to its end but with garbled pixels: only decoding it finds that, by then its size is the header's.
  testsupport::writePng(res() + "garbled.png", 48, 40,
                        [](int x, int y) -> uint32_t { return (x * 5 + y * 11) << 16 | 0xff; });
  damageFile(res() + "garbled.png");
  // A sheet that lists frames 1 and 3 of an effect (2 is missing) and one frame with no rectangle.
  testsupport::writePng(res() + "fx/blood.png", 64, 16, 0xaa0000ff);
  writeText(res() + "fx/blood.plist", sheet({{"blood_1.png", frameDict("{{0,0},{16,16}}")},
                                             {"blood_3.png", frameDict("{{32,0},{16,16}}")},
                                             {"blood_4.png", "<key>rotated</key><false/>"}},
                                            "blood.png"));
  // A sheet whose texture is not there.
  writeText(res() + "fx/smoke.plist", sheet({{"smoke_1.png", frameDict("{{0,0},{24,12}}")}}, "smoke.png"));
  // A sheet whose texture is cut short.
  testsupport::writePng(res() + "fx/glow.png", 64, 64, [](int x, int y) -> uint32_t { return (x ^ y) << 16 | 0xff; });
  truncateFile(res() + "fx/glow.png", 0.3);
  writeText(res() + "fx/glow.plist", sheet({{"glow_1.png", frameDict("{{0,0},{50,20}}")}}, "glow.png"));
  // A property list cut off in the middle.
  std::string whole = sheet({{"spark_1.png", frameDict("{{0,0},{8,8}}")}}, "blood.png");
  writeText(res() + "fx/spark.plist", whole.substr(0, whole.size() / 2));

  auto* frames = SpriteFrameCache::getInstance();
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* logged;  // a word of the one line expected
  };
  const Case cases[] = {
      {"truncated picture",
       [&] {
         Sprite* s = Sprite::create("cut.png");
         ASSERT_NE(s, nullptr);
         EXPECT_TRUE(s->getTexture()->isPlaceholder());
         EXPECT_EQ(s->getContentSize(), Size(Texture::kPlaceholderSize, Texture::kPlaceholderSize));
         Sprite::create("cut.png");  // asked again: nothing more
       },
       "cut.png"},
      {"garbled picture",
       [&] {
         Sprite* s = Sprite::create("garbled.png");
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->getContentSize(), Size(48, 40));
         EXPECT_TRUE(s->getTexture()->isPlaceholder());
         ASSERT_NE(s->getTexture()->getSurface(), nullptr);
         EXPECT_EQ(s->getTexture()->getSurface()->w, 48);
       },
       "garbled.png"},
      {"sheet with an unreadable frame",
       [&] {
         EXPECT_TRUE(frames->addSpriteFramesWithFile("fx/blood.plist"));
         EXPECT_NE(frames->getSpriteFrameByName("blood_1.png"), nullptr);
         EXPECT_NE(frames->getSpriteFrameByName("blood_3.png"), nullptr);
         EXPECT_EQ(frames->getSpriteFrameByName("blood_4.png"), nullptr);
       },
       "blood.plist"},
      {"frame missing from its sheet",
       [&] {
         Sprite* s = Sprite::createWithSpriteFrameName("blood_2.png");
         ASSERT_NE(s, nullptr);
         EXPECT_TRUE(s->getTexture()->isPlaceholder());
         Sprite::createWithSpriteFrameName("blood_2.png");
         s->setSpriteFrame("blood_2.png");
       },
       "blood_2.png"},
      {"sheet without its texture",
       [&] {
         EXPECT_FALSE(frames->addSpriteFramesWithFile("fx/smoke.plist"));
         // Its frames still exist, showing the placeholder at their own size, and say nothing more.
         Sprite* s = Sprite::createWithSpriteFrameName("smoke_1.png");
         ASSERT_NE(s, nullptr);
         EXPECT_TRUE(s->getTexture()->isPlaceholder());
         EXPECT_EQ(s->getContentSize(), Size(24, 12));
       },
       "smoke.png"},
      {"sheet with a truncated texture",
       [&] {
         EXPECT_FALSE(frames->addSpriteFramesWithFile("fx/glow.plist"));
         Sprite* s = Sprite::createWithSpriteFrameName("glow_1.png");
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->getContentSize(), Size(50, 20));
       },
       "glow.png"},
      {"truncated property list", [&] { EXPECT_FALSE(frames->addSpriteFramesWithFile("fx/spark.plist")); },
       "spark.plist"},
      {"missing property list", [&] { EXPECT_FALSE(frames->addSpriteFramesWithFile("fx/none.plist")); }, "none.plist"},
  };
  for (const Case& c : cases) {
    const auto before = log_.problems();
    c.run();
    const auto after = log_.problems();
    ASSERT_EQ(after.size(), before.size() + 1) << c.what;
    EXPECT_NE(after.back().find(c.logged), std::string::npos) << c.what << ": " << after.back();
  }

  // Everything above draws without trouble.
  Scene* scene = Director::getInstance()->getRunningScene();
  for (const char* name : {"smoke_1.png", "glow_1.png", "blood_2.png", "blood_1.png"}) {
    scene->addChild(Sprite::createWithSpriteFrameName(name));
  }
  scene->addChild(Sprite::create("cut.png"));
  scene->addChild(Sprite::create("garbled.png"));
  ASSERT_NE(host_.attachRenderer(480, 320), nullptr);
  host_.step(2);
}

TEST_F(SpriteSheetTest, ASheetIsReadOnceUntilTheCacheIsEmptied) {
  // Effects ask for their sheet every time one starts: the file is read the first time only, and what that read
  // said (its one log line included) holds until the cache is emptied.
  testsupport::writePng(res() + "fx/once.png", 20, 10);
  writeText(res() + "fx/once.plist", sheet({{"once_1.png", frameDict("{{0,0},{20,10}}", false)}}, "once.png"));
  writeText(res() + "fx/bare.plist", sheet({{"bare_1.png", frameDict("{{0,0},{20,10}}", false)}}, "gone.png"));
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("fx/once.plist"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile("fx/bare.plist"));
  EXPECT_EQ(problems(), 1u);

  std::filesystem::remove(res() + "fx/once.plist");
  std::filesystem::remove(res() + "fx/bare.plist");
  EXPECT_TRUE(frames->addSpriteFramesWithFile("fx/once.plist"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile("fx/bare.plist"));
  EXPECT_NE(frames->getSpriteFrameByName("once_1.png"), nullptr);
  EXPECT_EQ(problems(), 1u);

  frames->removeAllSpriteFrames();
  EXPECT_FALSE(frames->addSpriteFramesWithFile("fx/once.plist"));
  EXPECT_EQ(frames->getSpriteFrameByName("once_1.png"), nullptr);
  EXPECT_EQ(problems(), 2u);
}
