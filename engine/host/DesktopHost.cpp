#include "engine/host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/display/Renderer.h"
#include "engine/host/Application.h"
#include "engine/pictures/Font.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

// A slow frame is caught up by at most this many steps; time beyond that is dropped rather than run in a burst.
constexpr int kMaxCatchUp = 4;
const TouchIdPool::Key kMouse{INT64_MIN, 0};
const TouchIdPool::Key kKeyStick{INT64_MIN, 1};

enum StickKey : unsigned { kA = 1, kLeft = 2, kD = 4, kRight = 8, kLeftShift = 16, kRightShift = 32 };
constexpr unsigned kLeftKeys = kA | kLeft;
constexpr unsigned kRightKeys = kD | kRight;
constexpr unsigned kShiftKeys = kLeftShift | kRightShift;

unsigned stickKeyOf(int keycode) {
  switch (keycode) {
    case SDLK_a: return kA;
    case SDLK_LEFT: return kLeft;
    case SDLK_d: return kD;
    case SDLK_RIGHT: return kRight;
    case SDLK_LSHIFT: return kLeftShift;
    case SDLK_RSHIFT: return kRightShift;
    default: return 0;
  }
}

void applyContextAttributes() {
  const GLContextAttrs a = Application::getGLContextAttrs();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
}

}  // namespace

bool DesktopView::init(const std::string& name, const Rect& frame, float zoom) {
  if (!View::init(name, frame, zoom)) return false;
  applyContextAttributes();
  const float z = zoom > 0 ? zoom : 1.0f;
  const int w = std::max(1, static_cast<int>(frame.size.width * z));
  const int h = std::max(1, static_cast<int>(frame.size.height * z));
  // A GL window from the start: the driver loads as the window opens, before the game builds its first screen, so
  // that the screen's pictures decode on their thread beside the renderer's making and not beside the driver's
  // loading, which a running thread slows; and the renderer need not make the window again. Without GL the window
  // opens all the same, for SDL's software renderer.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ =
      SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
  if (!window_) window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    logError("Desktop", "cannot open the window: %s", SDL_GetError());
    return false;
  }
  // The window manager may not give the size asked for; the frame is what we got.
  int gotW = 0, gotH = 0;
  SDL_GetWindowSize(window_, &gotW, &gotH);
  if (gotW > 0 && gotH > 0) frameSize_ = Size(static_cast<float>(gotW), static_cast<float>(gotH));
  designSize_ = frameSize_;
  return true;
}

DesktopView::~DesktopView() {
  if (window_) SDL_DestroyWindow(window_);
}

int TouchIdPool::acquire(const Key& key) {
  auto it = ids_.find(key);
  if (it != ids_.end()) return it->second;
  int id = 0;
  while (std::any_of(ids_.begin(), ids_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
  ids_[key] = id;
  return id;
}

int TouchIdPool::find(const Key& key) const {
  auto it = ids_.find(key);
  return it == ids_.end() ? -1 : it->second;
}

int TouchIdPool::release(const Key& key) {
  auto it = ids_.find(key);
  if (it == ids_.end()) return -1;
  const int id = it->second;
  ids_.erase(it);
  return id;
}

DesktopHost::DesktopHost() = default;

DesktopHost::~DesktopHost() { shutdown(); }

bool DesktopHost::start() {
  if (started_) return true;
  // A touch screen's fingers arrive as fingers only; the mouse is our finger 0 of its own.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError("Desktop", "cannot start the video: %s", SDL_GetError());
    return false;
  }
  started_ = true;
  View::setFactory([](const std::string& name, const Rect& frame, float zoom) -> View* {
    if (View* window = DesktopView::create(name, frame, zoom)) return window;
    // No window (a driver without one): the game still runs, drawn offscreen.
    return createAutoreleased<View>(name, frame, zoom);
  });
  return true;
}

bool DesktopHost::launch() {
  if (!start()) return false;
  if (!launchApplication()) return false;
  Director* director = Director::getInstance();
  if (auto* view = dynamic_cast<DesktopView*>(director->getView()))
    renderer_ = Renderer::createForWindow(view->getWindow());
  if (!renderer_) {
    const Size frame = director->getView() ? director->getView()->getFrameSize() : Size(960, 640);
    renderer_ = Renderer::createOffscreen(std::max(1, static_cast<int>(frame.width)),
                                          std::max(1, static_cast<int>(frame.height)));
  }
  if (!renderer_) return false;
  logDebug("Desktop", "drawing with SDL's %s renderer", renderer_->getDriverName().c_str());
  director->setDrawHook([this] { drawFrame(); });
  return true;
}

void DesktopHost::drawFrame() {
  if (skipDraw_ || !renderer_) return;
  renderer_->render();
  if (!pendingShot_.empty()) {
    shotWritten_ = renderer_->savePng(pendingShot_);
    if (shotWritten_) logDebug("Desktop", "screenshot written to %s", pendingShot_.c_str());
    pendingShot_.clear();
  }
  renderer_->present();
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    // The launch benchmark waits for this line.
    logDebug("Desktop", "first frame shown");
  }
}

void DesktopHost::touch(TouchPhase phase, int id, float windowX, float windowY) {
  View* view = Director::getInstance()->getView();
  if (!view || id < 0) return;
  touchAt(phase, id, view->frameToDesign(Vec2(windowX, windowY)));
}

void DesktopHost::touchAt(TouchPhase phase, int id, const Vec2& design) {
  if (id < 0) return;
  Director::getInstance()->getEventDispatcher()->dispatch(phase, {{id, design}});
}

void DesktopHost::stickKey(int keycode, bool down) {
  const unsigned key = stickKeyOf(keycode);
  if (!keyStick_ || !key) return;
  // A key let go always counts, so a finger put down on one screen is lifted on the next.
  if (down && keyStick_->isUp && !keyStick_->isUp()) return;
  stickKeys_ = down ? stickKeys_ | key : stickKeys_ & ~key;
  const bool left = stickKeys_ & kLeftKeys;
  const bool right = stickKeys_ & kRightKeys;
  if (down && (key & kLeftKeys)) stickSide_ = -1;
  if (down && (key & kRightKeys)) stickSide_ = 1;
  // Letting go of one side while the other is still held goes back to that side.
  if (!left || !right) stickSide_ = left ? -1 : right ? 1 : 0;
  placeStick();
}

void DesktopHost::placeStick() {
  int id = ids_.find(kKeyStick);
  if (stickSide_ == 0) {
    if (id >= 0) touchAt(TouchPhase::Ended, ids_.release(kKeyStick), stickAt_);
    return;
  }
  const Director* director = Director::getInstance();
  const Size visible = director->getVisibleSize();
  const Vec2 origin = director->getVisibleOrigin();
  const Vec2 centre(origin.x + keyStick_->centre.x * visible.width, origin.y + keyStick_->centre.y * visible.height);
  const float reach = (stickKeys_ & kShiftKeys) ? keyStick_->runReach : keyStick_->walkReach;
  const Vec2 to(centre.x + static_cast<float>(stickSide_) * reach, centre.y);
  if (id < 0) {
    // Down where the stick's knob rests, then out to the side.
    id = ids_.acquire(kKeyStick);
    stickAt_ = centre;
    touchAt(TouchPhase::Began, id, centre);
  }
  if (to == stickAt_) return;
  stickAt_ = to;
  touchAt(TouchPhase::Moved, id, to);
}

void DesktopHost::liftStick() {
  stickKeys_ = 0;
  stickSide_ = 0;
  placeStick();
}

void DesktopHost::handleEvent(const SDL_Event& e) {
  View* view = Director::getInstance()->getView();
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: liftStick(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          liftStick();
          if (!background_) {
            background_ = true;
            enterBackground();
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (background_) {
            background_ = false;
            enterForeground();
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (view && e.window.data1 > 0 && e.window.data2 > 0) {
            view->setFrameSize(Size(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)));
          }
          break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      touch(TouchPhase::Began, ids_.acquire(kMouse), static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      touch(TouchPhase::Moved, ids_.find(kMouse), static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      touch(TouchPhase::Ended, ids_.release(kMouse), static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      // The window's own way out, as its close button: the loop ends and shutdown writes what the game saved.
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
        quit_ = true;
        break;
      }
      stickKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !view) break;
      const TouchIdPool::Key key{e.tfinger.touchId, e.tfinger.fingerId};
      // Finger positions come in 0..1 of the window.
      const float x = e.tfinger.x * view->getFrameSize().width;
      const float y = e.tfinger.y * view->getFrameSize().height;
      if (e.type == SDL_FINGERDOWN) {
        touch(TouchPhase::Began, ids_.acquire(key), x, y);
      } else if (e.type == SDL_FINGERMOTION) {
        touch(TouchPhase::Moved, ids_.find(key), x, y);
      } else {
        touch(TouchPhase::Ended, ids_.release(key), x, y);
      }
      break;
    }
    default: break;
  }
}

void DesktopHost::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

int DesktopHost::run(const Options& options) {
  using Clock = std::chrono::steady_clock;
  Director* director = Director::getInstance();
  auto next = Clock::now();
  int ran = 0;
  shotWritten_ = false;
  while (!quit_ && !director->isEnded() && (options.frames < 0 || ran < options.frames)) {
    pollEvents();
    if (quit_ || director->isEnded()) break;
    if (!director->isAnimating()) {
      // In the background: wait for the window to come back without spinning.
      SDL_WaitEventTimeout(nullptr, 100);
      next = Clock::now();
      continue;
    }
    const auto interval = std::chrono::microseconds(director->getAnimationIntervalUs());
    auto now = Clock::now();
    if (now < next) {
      std::this_thread::sleep_for(std::min<Clock::duration>(next - now, std::chrono::milliseconds(5)));
      continue;
    }
    for (int step = 0; step < kMaxCatchUp && now >= next; ++step) {
      const bool last = options.frames >= 0 && ran + 1 == options.frames;
      // Only the step that catches up with the clock is drawn.
      skipDraw_ = !last && step + 1 < kMaxCatchUp && now >= next + interval;
      if (last && !options.screenshot.empty()) pendingShot_ = options.screenshot;
      director->mainLoop();
      ++ran;
      next += interval;
      if (options.frames >= 0 && ran >= options.frames) break;
    }
    skipDraw_ = false;
    if (now >= next) next = now + interval;
    // After the frame, never before the first: the sound library loads and the title music starts from here.
    Audio::getInstance()->poll();
  }
  if (!options.screenshot.empty() && !shotWritten_ && renderer_) {
    // The last frame was not drawn (the game was in the background): draw it now.
    pendingShot_ = options.screenshot;
    drawFrame();
  }
  pendingShot_.clear();
  if (!options.screenshot.empty() && !shotWritten_) return 1;
  return 0;
}

void DesktopHost::shutdown() {
  if (!started_) return;
  started_ = false;
  // Whatever the game saved must be on the disk before the process goes.
  KeyValueStore::flushInstance();
  Audio::getInstance()->end();
  Director* director = Director::getInstance();
  director->setDrawHook(nullptr);
  renderer_.reset();
  director->reset();
  // Pictures and fonts go before the video subsystem they were made for.
  SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  TextureCache::getInstance()->removeAllTextures();
  FontCache::getInstance()->clear();
  View::setFactory(nullptr);
  ids_.clear();
  stickKeys_ = 0;
  stickSide_ = 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
