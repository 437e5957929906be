/*
 * Supports the tests with scratch directories, a log recorder, file and picture helpers, and
 * fixtures that keep one test's engine state out of the next. EngineTest resets the engine's
 * process-wide singletons in both SetUp and TearDown and points the file layer at its own
 * temporary directories. A test that needs a view and a running scene calls startScene() itself.
 * GameTest runs the same set-up first and then moves the resource root to the build tree.
 */
#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Font.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace testsupport {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quellmoor-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  // mkdtemp fills in the X's inside tmpl itself. The added '/' lets callers append a bare file
  // name, as stored() does.
  path_ = std::string(made ? made : tmpl.c_str()) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor must take it out before mutex_ and
  // lines_ go.
  engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({level, tag, text});
  });
}

LogCapture::~LogCapture() { engine::setLogSink(nullptr); }

// Returns a copy made under the lock, so lines(), problems() and count() walk their own list while
// other threads may go on logging.
std::vector<LogCapture::Line> LogCapture::entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::lines() const {
  std::vector<std::string> out;
  for (const Line& line : entries()) out.push_back(line.tag + ": " + line.text);
  return out;
}

std::vector<std::string> LogCapture::problems() const {
  std::vector<std::string> out;
  for (const Line& line : entries()) {
    if (line.level == engine::LogLevel::Warn || line.level == engine::LogLevel::Error) {
      out.push_back(line.tag + ": " + line.text);
    }
  }
  return out;
}

size_t LogCapture::count(const std::string& needle) const {
  size_t n = 0;
  // Counts lines, not occurrences: a line holding needle twice adds 1. The search covers "tag:
  // text", so a tag matches too.
  for (const std::string& line : lines()) n += line.find(needle) != std::string::npos;
  return n;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool shows(const engine::Node* node, const char* picture) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  // Compares texture identity, not pixels, so the picture must still be cached under this key. The
  // null check stops a sprite without a texture from matching a key that yields null.
  return sprite && picture && sprite->getTexture() &&
         sprite->getTexture() == engine::TextureCache::getInstance()->getTextureForKey(picture);
}

// Searches depth first, testing a button before what lies under it; node itself is not tested.
// Only labels that are direct children of the button count, and the text must match exactly.
engine::Button* buttonLabelled(engine::Node* node, const std::string& text) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* button = dynamic_cast<engine::Button*>(child)) {
      for (engine::Node* inner : button->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(inner);
        if (label && label->getString() == text) return button;
      }
    }
    if (engine::Button* found = buttonLabelled(child, text)) return found;
  }
  return nullptr;
}

engine::Button* buttonShowing(engine::Node* node, const char* picture) {
  for (engine::Node* child : node->getChildren()) {
    // A button whose normal picture is null or no sprite fails shows(), and the search goes on
    // beneath it.
    if (auto* button = dynamic_cast<engine::Button*>(child); button && shows(button->getNormalPicture(), picture)) {
      return button;
    }
    if (engine::Button* found = buttonShowing(child, picture)) return found;
  }
  return nullptr;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void writePng(const std::string& path, int width, int height, uint32_t rgba) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // RGBA8888 is a packed 32-bit format, so a 0xRRGGBBAA value goes in unchanged whatever the
  // machine's byte order.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, rgba);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

void writePng(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& pixel) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch, which is in bytes and may exceed width * 4.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
  }
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

void installFont(const std::string& dir) {
  // VL PGothic covers Latin and the full-width forms; Droid Sans Fallback has the full-width comma but no Latin
  // letters at all, so it is only the last resort.
  const char* candidates[] = {"/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
                              "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
  std::filesystem::create_directories(dir + "font");
  // A candidate that can't be copied just sets ec and the next is tried; the first success ends
  // the search.
  for (const char* font : candidates) {
    std::error_code ec;
    std::filesystem::copy_file(font, dir + "font/font.ttf", std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) return;
  }
  FAIL() << "no TTF font: scripts/install-deps installs fonts-vlgothic";
}

std::string testOutputPath(const std::string& name) {
  const std::string dir = std::string(QM_BUILD_DIR) + "/test-output/";
  std::filesystem::create_directories(dir);
  return dir + name;
}

engine::Color4B pixelAt(const SDL_Surface* surface, int x, int y) {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {0, 0, 0, 0};
  // Reads the bytes in memory order R, G, B, A. That is RGBA32, which on a little-endian machine
  // is not the RGBA8888 layout writePng fills.
  const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

namespace {

bool steadyAt(const SDL_Surface* picture, int x, int y, int radius, int minAlpha) {
  if (!picture || x - radius < 0 || y - radius < 0 || x + radius >= picture->w || y + radius >= picture->h)
    return false;
  const engine::Color4B c = pixelAt(picture, x, y);
  // Even with minAlpha 0 a fully transparent centre is refused. Neighbours are held only to the
  // tolerance of 8 below: beside a centre alpha of 255, 247 passes and 246 fails.
  if (c.a < std::max(1, minAlpha)) return false;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const engine::Color4B n = pixelAt(picture, x + dx, y + dy);
      if (std::abs(n.a - c.a) > 8 || std::abs(n.r - c.r) > 8 || std::abs(n.g - c.g) > 8 || std::abs(n.b - c.b) > 8)
        return false;
    }
  }
  return true;
}

}  // namespace

SDL_Point steadyPixel(const SDL_Surface* picture, int x, int y, int radius, int minAlpha) {
  if (!picture) return {-1, -1};
  // Rings of growing size around the wanted point; a small picture (a gun's thin parts) may only be steady over a
  // smaller radius.
  const int most = std::max(picture->w, picture->h);
  // The radius is the outer loop, so a spot steady over radius 2 far away wins over a nearer one
  // steady only over radius 1.
  for (; radius >= 1; --radius) {
    for (int d = 0; d < most; ++d) {
      for (int k = -d; k <= d; ++k) {
        // One point on each side of the square ring at distance d: above, below, left and right.
        // At d = 0 all four are the wanted point itself.
        const SDL_Point ring[4] = {{x + k, y - d}, {x + k, y + d}, {x - d, y + k}, {x + d, y + k}};
        for (const SDL_Point& p : ring)
          if (steadyAt(picture, p.x, p.y, radius, minAlpha)) return p;
      }
    }
  }
  return {-1, -1};
}

void EngineTest::SetUp() {
  engine::Director::getInstance()->reset();
  engine::FontCache::getInstance()->clear();
  audio_ = new engine::RecordingAudioBackend();
  // Audio owns the backend; audio_ only borrows it, for the time until TearDown replaces it.
  engine::Audio::getInstance()->setBackend(std::unique_ptr<engine::AudioBackend>(audio_));
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  engine::SkeletonData::purgeCache();
  engine::KeyValueStore::destroyInstance();
  DataManager::reset();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->reset();
  files->setWritablePath(writable_.path());
  files->setResourceRoot(resources_.path());
  // A fixed seed gives each test the same random sequence, whichever tests ran before.
  engine::Random::seed(1);
  engine::Random::clearScript();
}

std::map<std::string, engine::KeyValueStore::Value> EngineTest::stored() {
  // The fresh store reads the file, so pending writes must reach it first.
  engine::KeyValueStore::getInstance()->waitForFlush();
  engine::KeyValueStore fresh(writable_.path() + "settings.kv");
  return fresh.values();
}

void EngineTest::TearDown() {
  // Scenes go first, while the renderer and the caches are still there. The temporary directories
  // outlast this whole method, since members are destroyed after TearDown.
  engine::Director::getInstance()->reset();
  host_.detachRenderer();
  engine::Audio::getInstance()->setBackend(nullptr);
  audio_ = nullptr;
  engine::FontCache::getInstance()->clear();
  engine::KeyValueStore::destroyInstance();
  DataManager::reset();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  engine::FileUtils::getInstance()->reset();
}

void EngineTest::startScene() {
  engine::Director* director = engine::Director::getInstance();
  director->setView(engine::View::create("test", engine::Rect(0, 0, 960, 640), 1.0f));
  // Window and design size are equal, so the scale is 640 / 640 = 1 and design units match pixels.
  director->getView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::FixedHeight);
  // 0.025 s a frame is 40 frames a second.
  director->setAnimationInterval(0.025);
  director->runWithScene(engine::Scene::create());
}

void GameTest::SetUp() {
  EngineTest::SetUp();
  // Must follow the base set-up, which resets the file layer and sets a temporary root. The
  // writable directory stays temporary.
  engine::FileUtils::getInstance()->setResourceRoot(QM_BUILD_DIR);
  engine::FileUtils::getInstance()->addSearchPath("res");
}

void GameTest::TearDown() {
  for (const std::string& line : log_.problems()) {
    // Checked before the base tear-down, so what that logs is not judged. EXPECT rather than
    // ASSERT, which would return here and skip the clean-up.
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
  }
  EngineTest::TearDown();
}

}  // namespace testsupport
