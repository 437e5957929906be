#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/pictures/Texture.h"

namespace engine {

// A named rectangle of a texture, as a sprite sheet lists it.
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture* texture, const Rect& rect) {
    return createAutoreleased<SpriteFrame>(texture, rect, false, Vec2(), rect.size);
  }
  static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
  }
  bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return texture != nullptr;
  }

  Texture* getTexture() const { return texture_.get(); }
  // In texture pixels; when rotated, the picture lies turned a quarter clockwise in the texture.
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

// Frames by name, filled from sprite sheets.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeAllSpriteFrames();

  // Reads a property-list sheet and its texture; false (with one log line) when either is unusable. A sheet whose
  // texture is missing or unreadable still adds its frames, each showing the placeholder at the frame's size.
  // A sheet read once is not read again until the cache is emptied: effects ask for theirs every time they start.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);

 private:
  bool readSheet(const std::string& plist, const std::string& textureFile);

  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  // Sheets whose frames are in, by property list and texture, with what their first read returned.
  std::unordered_map<std::string, bool> sheetsRead_;
};

// Frames shown one after another, a fixed delay apart.
class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
  }
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* f : frames) {
      if (f) frames_.emplace_back(f);
    }
    delay_ = delayPerUnit;
    loops_ = loops;
    return true;
  }
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
  float getDelayPerUnit() const { return delay_; }
  unsigned getLoops() const { return loops_; }
  float getDuration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
};

}  // namespace engine
