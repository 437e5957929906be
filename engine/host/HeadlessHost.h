#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

class Renderer;

// Runs the game without a window: launches the current application, steps frames on demand and injects
// touches through the real dispatcher. Tests and smoke runs use it. Frames are drawn only once a renderer is
// attached.
class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  bool launch();
  void step(int frames = 1);

  // Draws every frame from now on into an offscreen surface of the given size in pixels; null if SDL cannot draw.
  Renderer* attachRenderer(int width = 960, int height = 640);
  Renderer* getRenderer() const { return renderer_.get(); }
  void detachRenderer();

  void touchBegan(int id, const Vec2& location);
  void touchMoved(int id, const Vec2& location);
  void touchEnded(int id, const Vec2& location);
  void touchCancelled(int id, const Vec2& location);
  void touches(TouchPhase phase, const std::vector<TouchInput>& touches);
  // A finger down and up at one point, between two frames.
  void tap(const Vec2& location, int id = 0);

  void background();
  void foreground();

 private:
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
