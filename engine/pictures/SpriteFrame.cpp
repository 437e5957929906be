/*
 * Reads sprite sheets into a shared map from frame name to SpriteFrame. addSpriteFramesWithFile
 * answers from sheetsRead_ when the same sheet and texture pair was read before; otherwise
 * readSheet parses the list, settles on a texture and makes the frames. A bad entry is counted and
 * skipped without costing the rest of the sheet. The result tells whether a real texture stands
 * behind the sheet, so it can be false although placeholder frames were added.
 */
#include "engine/pictures/SpriteFrame.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/pictures/PropertyList.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// "{{2,4},{30,40}}" gives origin 2, 4 and size 30 by 40. Blanks in the format match any run of
// whitespace or none, and out is left alone on failure.
bool parseRect(const std::string& s, Rect& out) {
  float x, y, w, h;
  if (std::sscanf(s.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
  out = Rect(x, y, w, h);
  return true;
}

// Needed because %f also accepts "nan" and "inf", and a NaN compares false, so it would slip past
// the size and bounds tests in readSheet.
bool finite(const Rect& r) {
  return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
         std::isfinite(r.size.height);
}

// May write a and still fail on b, so callers reset both values on failure.
bool parsePair(const std::string& s, float& a, float& b) { return std::sscanf(s.c_str(), " { %f , %f }", &a, &b) == 2; }

std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  // The slash is kept so that a file name can be appended: "ui/a.plist" gives "ui/".
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return &cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAllSpriteFrames() {
  frames_.clear();
  // Must go together with the frames: a sheet still marked as read would be answered from here and
  // its frames never made again.
  sheetsRead_.clear();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  // The line break keeps the two names apart, so "a" with "bc" and "ab" with "c" give different
  // keys.
  const std::string key = plist + '\n' + textureFile;
  if (auto read = sheetsRead_.find(key); read != sheetsRead_.end()) return read->second;
  return readSheet(plist, textureFile);
}

bool SpriteFrameCache::readSheet(const std::string& plist, const std::string& textureFile) {
  auto text = FileUtils::getInstance()->getStringFromFile(plist);
  // This return and the two below leave the sheet out of sheetsRead_, so a later call tries the
  // file again.
  if (!text) {
    logError("SpriteFrameCache", "missing sprite sheet %s", plist.c_str());
    return false;
  }
  PlistValue root;
  std::string error;
  if (!parsePropertyList(*text, root, error)) {
    logError("SpriteFrameCache", "sprite sheet %s is malformed: %s", plist.c_str(), error.c_str());
    return false;
  }
  const PlistValue* frames = root.find("frames");
  if (!frames || !frames->dict()) {
    logError("SpriteFrameCache", "sprite sheet %s has no frames", plist.c_str());
    return false;
  }
  std::string texturePath = textureFile;
  // A texture named by the caller wins, then the one in the metadata, taken relative to the
  // sheet's directory, then the sheet's own name: "ui/a.plist" leads to "ui/a.png".
  if (texturePath.empty()) {
    const PlistValue* meta = root.find("metadata");
    std::string name = meta ? meta->stringOr("textureFileName", meta->stringOr("realTextureFileName", "")) : "";
    if (name.empty()) {
      name = plist.substr(0, plist.rfind('.')) + ".png";
      texturePath = name;
    } else {
      texturePath = directoryOf(plist) + name;
    }
  }
  // Without its texture a sheet still names its frames: each shows the placeholder at the frame's size, so the
  // game lays out as usual and the one line below is all that is said about it.
  Texture* texture = nullptr;
  if (!FileUtils::getInstance()->isFileExist(texturePath)) {
    logError("SpriteFrameCache", "sprite sheet %s: its texture %s is missing", plist.c_str(), texturePath.c_str());
  } else {
    texture = TextureCache::getInstance()->addImage(texturePath);  // an unreadable picture logs by itself
  }
  const bool usable = texture && !texture->isPlaceholder();
  Texture* placeholder = usable ? nullptr : TextureCache::getInstance()->getPlaceholder();
  const Rect bounds = usable ? Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height) : Rect();
  int bad = 0;
  for (const auto& [name, entry] : *frames->dict()) {
    Rect rect;
    // Sheets come with either of two sets of key names; here and below, the second is tried when
    // the first is absent or not of the right type.
    const std::string rectText = entry.stringOr("frame", entry.stringOr("textureRect", ""));
    if (!parseRect(rectText, rect) || !finite(rect) || rect.size.width <= 0 || rect.size.height <= 0) {
      ++bad;
      continue;
    }
    const bool rotated = entry.boolOr("rotated", entry.boolOr("textureRotated", false));
    Vec2 offset;
    if (!parsePair(entry.stringOr("offset", entry.stringOr("spriteOffset", "{0,0}")), offset.x, offset.y) ||
        !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
      // A bad offset does not cost the frame; both parts go back to zero, as one may already have
      // been written.
      offset = Vec2();
    }
    Size source = rect.size;
    // The size test is written as a negated "greater than zero" so that a NaN fails it too. A
    // missing or bad size falls back to that of the rect.
    if (!parsePair(entry.stringOr("sourceSize", entry.stringOr("spriteSourceSize", "")), source.width, source.height) ||
        !(source.width > 0 && source.height > 0 && std::isfinite(source.width) && std::isfinite(source.height))) {
      source = rect.size;
    }
    if (!usable) {
      if (!placeholder) continue;
      const Size p = placeholder->getContentSize();
      frames_[name] = SpriteFrame::create(placeholder, Rect(0, 0, p.width, p.height), false, Vec2(), source);
      continue;
    }
    // The rect keeps the upright size, while a rotated frame lies on its side in the texture. A
    // rotated 30 by 10 frame at x 90 covers 10 across, so it fits a texture 100 wide; upright it
    // would reach 120.
    const float w = rotated ? rect.size.height : rect.size.width;
    const float h = rotated ? rect.size.width : rect.size.height;
    if (rect.getMinX() < 0 || rect.getMinY() < 0 || rect.getMinX() + w > bounds.getMaxX() ||
        rect.getMinY() + h > bounds.getMaxY()) {
      ++bad;
      continue;
    }
    // A frame of the same name from an earlier sheet is replaced.
    frames_[name] = SpriteFrame::create(texture, rect, rotated, offset, source);
  }
  if (bad > 0) {
    logError("SpriteFrameCache", "sprite sheet %s: %d frame(s) unreadable or outside %s, skipped", plist.c_str(), bad,
             texturePath.c_str());
  }
  // Must build the same key as addSpriteFramesWithFile. A false is remembered too, so a sheet
  // without its texture is not read and logged again until the cache is emptied.
  sheetsRead_[plist + '\n' + textureFile] = usable;
  return usable;
}

}  // namespace engine
