#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/Touch.h"
#include "engine/scene/View.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;

// The view on the desktop: a resizable SDL window titled with the view's name.
class DesktopView : public View {
 public:
  static DesktopView* create(const std::string& name, const Rect& frame, float zoom) {
    return createAutoreleased<DesktopView>(name, frame, zoom);
  }
  // Opens the window with the application's context attributes; false when no window can be had.
  bool init(const std::string& name, const Rect& frame, float zoom);
  ~DesktopView() override;
  SDL_Window* getWindow() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
};

// Hands out the small non-negative ids a phone gives its fingers: the lowest free one, reused once lifted.
class TouchIdPool {
 public:
  using Key = std::pair<int64_t, int64_t>;  // (device, finger)
  int acquire(const Key& key);
  // The id of a finger that is down, or -1.
  int find(const Key& key) const;
  // Frees the finger's id and returns it, or -1 if it was not down.
  int release(const Key& key);
  size_t size() const { return ids_.size(); }
  void clear() { ids_.clear(); }

 private:
  std::map<Key, int> ids_;
};

// Plays the game in a window: SDL events to engine touches and lifecycle hooks, and the frame loop against the
// wall clock in fixed steps of the director's interval.
class DesktopHost {
 public:
  struct Options {
    int frames = -1;         // stop after this many frames (smoke runs); -1 runs until the window closes
    std::string screenshot;  // write the last frame drawn here as PNG
  };

  // A finger the keyboard holds, so one hand can walk an on-screen stick while the mouse is a second finger. While
  // A / Left or D / Right is held the finger is down: it begins at the centre and moves to centre - reach or
  // centre + reach on x, the run reach while Shift is held; the side pressed last wins while both are held.
  // Releasing the side keys, losing focus or minimising lifts it.
  struct KeyStick {
    Vec2 centre;          // fractions of the visible size
    float walkReach = 0;  // design units
    float runReach = 0;   // design units
    // Whether the screen shown now has a stick there; while it says no, the side keys put no finger down.
    std::function<bool()> isUp;
  };

  DesktopHost();
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Starts SDL's video and installs the view factory, so the game's launch opens the window it names.
  bool start();
  // Runs the application's launch, then makes the renderer for the window (offscreen when there is none).
  bool launch();
  // The frame loop, until the window closes, the game ends or the frames asked for have run. Returns the exit
  // status.
  int run(const Options& options);
  // Writes what the game has saved, then closes sound, renderer and window.
  void shutdown();

  // One SDL event: touches, window minimise and restore, resize, close (the window's button or Escape).
  void handleEvent(const SDL_Event& event);
  void pollEvents();
  bool isQuitRequested() const { return quit_; }
  bool isInBackground() const { return background_; }
  Renderer* getRenderer() const { return renderer_.get(); }
  // Off until set.
  void setKeyStick(const KeyStick& stick) { keyStick_ = stick; }

 private:
  void touch(TouchPhase phase, int id, float windowX, float windowY);
  void touchAt(TouchPhase phase, int id, const Vec2& design);
  void stickKey(int keycode, bool down);
  void placeStick();
  void liftStick();
  void drawFrame();

  std::unique_ptr<Renderer> renderer_;
  TouchIdPool ids_;
  std::optional<KeyStick> keyStick_;
  unsigned stickKeys_ = 0;  // held keys, one bit each
  int stickSide_ = 0;       // -1 left, 1 right, 0 none
  Vec2 stickAt_;            // where its finger is while down
  bool started_ = false;
  bool firstFrameShown_ = false;
  bool quit_ = false;
  bool background_ = false;
  bool skipDraw_ = false;
  std::string pendingShot_;
  bool shotWritten_ = false;
};

}  // namespace engine
