/*
 * Lets the caller be the clock: the director's loop runs once per frame asked of step, with no
 * waiting in between. Touches are dispatched at once, inside the call that injects them, and the
 * one-finger calls all go through touches. The renderer is optional, and the host works the same
 * without one.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/audio/Audio.h"
#include "engine/display/Renderer.h"
#include "engine/host/Application.h"
#include "engine/scene/Director.h"

namespace engine {

HeadlessHost::HeadlessHost() = default;
// Defined here, where Renderer is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
HeadlessHost::~HeadlessHost() = default;

Renderer* HeadlessHost::attachRenderer(int width, int height) {
  // The old renderer goes before the new one is made, so the two never exist together; if making
  // it fails, none is left.
  renderer_.reset();
  renderer_ = Renderer::createOffscreen(width, height);
  if (renderer_) renderer_->attachToDirector();
  return renderer_.get();
}

void HeadlessHost::detachRenderer() { renderer_.reset(); }

bool HeadlessHost::launch() { return launchApplication(); }

void HeadlessHost::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    Director::getInstance()->mainLoop();
    Audio::getInstance()->poll();
  }
}

void HeadlessHost::touches(TouchPhase phase, const std::vector<TouchInput>& list) {
  Director::getInstance()->getEventDispatcher()->dispatch(phase, list);
}

void HeadlessHost::touchBegan(int id, const Vec2& location) { touches(TouchPhase::Began, {{id, location}}); }
void HeadlessHost::touchMoved(int id, const Vec2& location) { touches(TouchPhase::Moved, {{id, location}}); }
void HeadlessHost::touchEnded(int id, const Vec2& location) { touches(TouchPhase::Ended, {{id, location}}); }
void HeadlessHost::touchCancelled(int id, const Vec2& location) { touches(TouchPhase::Cancelled, {{id, location}}); }

void HeadlessHost::tap(const Vec2& location, int id) {
  touchBegan(id, location);
  touchEnded(id, location);
}

void HeadlessHost::background() { enterBackground(); }
void HeadlessHost::foreground() { enterForeground(); }

}  // namespace engine
