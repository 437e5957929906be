#pragma once

#include <SDL_rect.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/KeyValueStore.h"

struct SDL_Surface;

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }  // ends with '/'

 private:
  std::string path_;
};

// Collects log lines while alive.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string tag;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> entries() const;
  // "tag: text" of every line.
  std::vector<std::string> lines() const;
  // Lines at warning level or worse.
  std::vector<std::string> problems() const;
  size_t count(const std::string& needle) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Writes a flat-coloured PNG of the given size.
void writePng(const std::string& path, int width, int height, uint32_t rgba = 0x808080ff);
// Writes a PNG whose pixel (x, y), counted from the top left, has the colour 0xRRGGBBAA that pixel() gives.
void writePng(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& pixel);

// Copies the system's TTF font (fonts-droid-fallback) to dir/font/font.ttf, where the game looks for it.
void installFont(const std::string& dir);

// A file in the build tree's test-output/ directory (created), for screenshots a person may look at.
std::string testOutputPath(const std::string& name);

// Finding controls the way a player's eye does, and where to put a finger on them.
// Screen centre of a node's box.
engine::Vec2 centreOf(const engine::Node* node);
// The node is a sprite of that picture.
bool shows(const engine::Node* node, const char* picture);
// The first button anywhere under node whose own label reads text, or showing that picture; null when none.
engine::Button* buttonLabelled(engine::Node* node, const std::string& text);
engine::Button* buttonShowing(engine::Node* node, const char* picture);

// The colour of one pixel of an RGBA32 surface.
engine::Color4B pixelAt(const SDL_Surface* surface, int x, int y);
// The pixel of a picture (counted from its top left) nearest to (x, y) that a screenshot can be checked against:
// at least minAlpha opaque, with only pixels of nearly its colour and alpha within `radius` each way (or a smaller
// radius where the picture has no such spot), so that filtering and a sample point a pixel off change nothing.
// {-1, -1} when the picture has none.
SDL_Point steadyPixel(const SDL_Surface* picture, int x, int y, int radius = 2, int minAlpha = 255);

// Puts the engine and the game's stores back to a just-started process: no scenes, an empty picture cache, the
// writable directory and the resource root on fresh temporary directories.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A headless 960 x 640 view with the game's frame interval and a fresh empty running scene.
  void startScene();
  // The save game as it lies in the store, read back through a fresh store.
  std::map<std::string, engine::KeyValueStore::Value> stored();

  TempDir writable_;
  TempDir resources_;
  LogCapture log_;
  engine::HeadlessHost host_;
  // Every test starts with a recording sound backend: nothing plays, every call is kept.
  engine::RecordingAudioBackend* audio_ = nullptr;
};

// An engine test over the generated resource pack (the build tree's res/), as the game finds it after launch.
// Fails if anything asked for a picture, sheet, font or sound the pack does not hold.
class GameTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testsupport
