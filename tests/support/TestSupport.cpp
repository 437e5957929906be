#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace testsupport {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quellmoor-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  path_ = std::string(made ? made : tmpl.c_str()) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({level, tag, text});
  });
}

LogCapture::~LogCapture() { engine::setLogSink(nullptr); }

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
  for (const std::string& line : lines()) n += line.find(needle) != std::string::npos;
  return n;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void writePng(const std::string& path, int width, int height, uint32_t rgba) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, rgba);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

void EngineTest::SetUp() {
  engine::Director::getInstance()->reset();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  engine::SkeletonData::purgeCache();
  engine::KeyValueStore::destroyInstance();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->reset();
  files->setWritablePath(writable_.path());
  files->setResourceRoot(resources_.path());
  engine::Random::seed(1);
  engine::Random::clearScript();
}

void EngineTest::TearDown() {
  engine::Director::getInstance()->reset();
  engine::KeyValueStore::destroyInstance();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  engine::FileUtils::getInstance()->reset();
}

void EngineTest::startScene() {
  engine::Director* director = engine::Director::getInstance();
  director->setView(engine::View::create("test", engine::Rect(0, 0, 960, 640), 1.0f));
  director->getView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::FixedHeight);
  director->setAnimationInterval(0.025);
  director->runWithScene(engine::Scene::create());
}

}  // namespace testsupport
