#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchListener.h"

// The virtual joystick of the battle scene: a base picture and a knob that follows the thumb inside a circle.
// Its own multi-touch listener tracks one touch that began on the knob; the battle scene reads the knob's place
// and the direction after the joystick has handled the same event.
class HRocker : public engine::Layer {
 public:
  // The joystick at position, or null when the layer cannot be made.
  static HRocker* createHRocker(const char* knobPicture, const char* basePicture, const engine::Vec2& position);
  HRocker();
  ~HRocker() override;

  void rockerInit(const char* knobPicture, const char* basePicture, const engine::Vec2& position);
  // Shows both pictures; the argument has no effect.
  void startRocker(bool unused);
  void stopRocker();
  // Angle of the vector from p1 to p2 in [-pi, pi], positive above; kept in angle.
  float getRad(const engine::Vec2& p1, const engine::Vec2& p2);

  // The listener hears only while the joystick is in the running scene: it is taken off the dispatcher when the
  // joystick leaves and put back when it enters again.
  void onEnter() override;
  void onExit() override;

  // 1 right, 2 up, 3 left, 4 down, 0 released, -1 before the first touch.
  int direction = -1;
  // Cleared when the direction becomes 1, set when it becomes 3.
  bool isLeftDirection = false;
  engine::Sprite* knob = nullptr;
  float angle = 0;
  engine::Vec2 rockerCenter;
  engine::Vec2 currentPoint;
  int touchId = -100;
  bool isTracking = false;
  float radius = 0;

 private:
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  engine::RefPtr<engine::TouchListener> listener_;
};

// The point at distance r from the origin in the direction angle.
engine::Vec2 getAngelePosition(float r, float angle);
