/*
 * Maps frame pixels to design units by height alone: the requested design height is kept and the
 * width follows the frame's shape. Setting either size recomputes both scale and design size.
 */
#include "engine/scene/View.h"

namespace engine {
namespace {
View::Factory& factory() {
  static View::Factory f;
  return f;
}
}  // namespace

View* View::create(const std::string& name, const Rect& frame, float zoom) {
  if (factory()) return factory()(name, frame, zoom);
  return createAutoreleased<View>(name, frame, zoom);
}

void View::setFactory(Factory f) { factory() = std::move(f); }

bool View::init(const std::string& name, const Rect& frame, float zoom) {
  name_ = name;
  zoom_ = zoom;
  frameSize_ = frame.size;
  designSize_ = frame.size;
  return true;
}

void View::setFrameSize(const Size& size) {
  frameSize_ = size;
  updateDesignResolution();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  requestedDesign_ = Size(width, height);
  hasDesign_ = true;
  updateDesignResolution();
}

void View::updateDesignResolution() {
  if (!hasDesign_ || frameSize_.height <= 0 || requestedDesign_.height <= 0) {
    designSize_ = frameSize_;
    scale_ = 1;
    return;
  }
  scale_ = frameSize_.height / requestedDesign_.height;
  // A 2400x1080 frame with a 1280x720 request gives scale 1.5 and a 1600x720 design; the requested
  // width is not used.
  designSize_ = Size(frameSize_.width / scale_, requestedDesign_.height);
}

Vec2 View::frameToDesign(const Vec2& pixel) const {
  if (scale_ <= 0) return pixel;
  // Flips y: at scale 1.5 and design height 720, pixel y 270 becomes 720 - 180 = 540.
  return {pixel.x / scale_, designSize_.height - pixel.y / scale_};
}

}  // namespace engine
