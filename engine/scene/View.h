#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy {
  // The design height always maps to the screen's height; the visible width follows the aspect ratio.
  FixedHeight,
};

// The rendering view: a window on the desktop, a surface on a phone, nothing at all when headless. It maps the
// frame (pixels) to the design resolution (units, y upward).
class View : public Ref {
 public:
  using Factory = std::function<View*(const std::string& name, const Rect& frame, float zoom)>;

  // Makes a view through the installed factory (the desktop host installs one that opens a window); without a
  // factory the view has no window.
  static View* create(const std::string& name, const Rect& frame, float zoom);
  static void setFactory(Factory factory);

  bool init(const std::string& name, const Rect& frame, float zoom);

  const std::string& getName() const { return name_; }
  float getFrameZoom() const { return zoom_; }
  const Size& getFrameSize() const { return frameSize_; }
  // The window was resized: the design height still maps to its height.
  virtual void setFrameSize(const Size& size);

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // Pixels per design unit.
  float getScale() const { return scale_; }
  // A point in frame pixels (origin top left, y down) to design units (origin bottom left, y up).
  Vec2 frameToDesign(const Vec2& pixel) const;

 protected:
  void updateDesignResolution();

  std::string name_;
  float zoom_ = 1;
  Size frameSize_;
  Size requestedDesign_;
  Size designSize_;
  float scale_ = 1;
  bool hasDesign_ = false;
};

}  // namespace engine
