/*
 * Follows one thumb on a knob and turns its place into an angle, a knob position held inside a
 * circle, and one of four directions. A touch that begins on the knob leaves its id in touchId,
 * and later moves and releases are matched against that id. Each move computes the angle first,
 * since both the clamping of the knob and the direction table read it. A release resets the id and
 * sends the knob back to the base picture.
 */
#include "battle/HRocker.h"

#include <cmath>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Touch.h"

using namespace engine;

namespace {

constexpr int kKnobTag = 0;
constexpr int kBaseTag = 1;
constexpr float kSpringBackSeconds = 0.08f;

// Quarter boundaries of the direction table, a little short of pi / 4, 3 pi / 4 and pi.
constexpr double kRightUp = 0.785375;
constexpr double kUpLeft = 2.356125;
constexpr double kLeftEdge = 3.1415;

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

Vec2 getAngelePosition(float r, float angle) { return Vec2(r * std::cos(angle), r * std::sin(angle)); }

// The returned joystick is autoreleased, so the caller must add it to a parent or retain it to
// keep it alive.
HRocker* HRocker::createHRocker(const char* knobPicture, const char* basePicture, const Vec2& position) {
  auto* rocker = new (std::nothrow) HRocker();
  if (rocker && rocker->init()) {
    rocker->autorelease();
    rocker->rockerInit(knobPicture, basePicture, position);
    return rocker;
  }
  delete rocker;
  return nullptr;
}

HRocker::HRocker() {
  angle = 0;
  rockerCenter = Vec2(0, 0);
  currentPoint = Vec2(0, 0);
  touchId = -100;
  isLeftDirection = false;
}

HRocker::~HRocker() {
  // The listener's callbacks hold a plain this pointer, so it must be off the dispatcher before
  // the object dies.
  if (listener_) dispatcher()->removeListener(listener_);
}

void HRocker::rockerInit(const char* knobPicture, const char* basePicture, const Vec2& position) {
  Sprite* base = Sprite::create(basePicture ? basePicture : "");
  base->setPosition(position);
  base->setVisible(false);
  addChild(base, 0, kBaseTag);

  knob = Sprite::create(knobPicture ? knobPicture : "");
  knob->setPosition(position);
  // Both pictures stay hidden until startRocker shows them.
  knob->setVisible(false);
  addChild(knob, 1, kKnobTag);

  rockerCenter = position;
  // This comes to two and a half base widths: a base 100 wide lets the knob travel 250 from the
  // centre.
  radius = 0.5f * base->getContentSize().width * 5;
  direction = -1;

  listener_ = TouchListener::create();
  listener_->setEnabled(true);
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event* event) {
    onTouchesBegan(touches, event);
  };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event* event) {
    onTouchesMoved(touches, event);
  };
  // A cancelled touch lets go of the knob like a lifted one.
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event* event) {
    onTouchesEnded(touches, event);
  };
  // This copies the callback, so it has to come after onTouchesEnded is assigned.
  listener_->onTouchesCancelled = listener_->onTouchesEnded;
  dispatcher()->addListener(listener_, this);
}

void HRocker::onEnter() {
  Layer::onEnter();
  // Already registered (the first entry after rockerInit) is a no-op for the dispatcher.
  if (listener_) dispatcher()->addListener(listener_, this);
}

void HRocker::onExit() {
  if (listener_) dispatcher()->removeListener(listener_);
  Layer::onExit();
}

void HRocker::startRocker(bool) {
  getChildByTag(kKnobTag)->setVisible(true);
  getChildByTag(kBaseTag)->setVisible(true);
}

void HRocker::stopRocker() {
  getChildByTag(kKnobTag)->setVisible(false);
  getChildByTag(kBaseTag)->setVisible(false);
}

float HRocker::getRad(const Vec2& p1, const Vec2& p2) {
  const float dx = p2.x - p1.x;
  const float dy = p1.y - p2.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // p2 on p1 gives 0 / 0: no angle, and the direction table then leaves the direction alone.
  float rad = std::acos(dx / length);
  // acos alone yields 0 to pi and cannot tell above from below, so the sign comes from the
  // heights. A point straight below gives pi / 2, turned into -pi / 2.
  if (p2.y < p1.y) rad = -rad;
  angle = rad;
  return rad;
}

void HRocker::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  for (Touch* touch : touches) {
    if (knob->getBoundingBox().containsPoint(touch->getLocation())) {
      isTracking = true;
      touchId = touch->getID();
    }
  }
}

void HRocker::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  for (Touch* touch : touches) {
    if (touch->getID() != touchId) {
      // Without a tracked touch no id can match, so the rest of the event is skipped; otherwise
      // the thumb may still come later in the list.
      if (!isTracking) return;
      continue;
    }
    isTracking = true;
    const Vec2 location = touch->getLocation();
    const float dx = location.x - rockerCenter.x;
    const float dy = rockerCenter.y - location.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    getRad(rockerCenter, location);
    currentPoint = location;

    if (dist < radius) {
      knob->setPosition(location);
    } else {
      // Beyond the circle the knob keeps the thumb's direction but stops at the rim: with radius
      // 250, a thumb 400 to the right leaves it 250 to the right.
      knob->setPosition(rockerCenter + getAngelePosition(radius, angle));
    }

    // NaN (the thumb on the centre) and anything beyond +-3.1415 fall through every row.
    const double a = angle;
    // Each boundary belongs to one row only, so 0.785375 itself counts as up. An angle of 2.0
    // gives 2, and -2.0 gives 4.
    if (a >= -kRightUp && a < kRightUp) {
      direction = 1;
      isLeftDirection = false;
    } else if (a >= kRightUp && a < kUpLeft) {
      direction = 2;
    } else if ((a >= kUpLeft && a <= kLeftEdge) || (a >= -kLeftEdge && a < -kUpLeft)) {
      direction = 3;
      isLeftDirection = true;
    } else if (a >= -kUpLeft && a < -kRightUp) {
      direction = 4;
    }
  }
}

void HRocker::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (!isTracking) return;
  for (Touch* touch : touches) {
    if (touch->getID() != touchId) continue;
    // Ends a spring back that is still running, so two moves do not pull on the knob together.
    knob->stopAllActions();
    knob->runAction(MoveTo::create(kSpringBackSeconds, getChildByTag(kBaseTag)->getPosition()));
    isTracking = false;
    // Only the direction is reset; angle, currentPoint and isLeftDirection keep their last values.
    direction = 0;
    touchId = -100;
  }
}
