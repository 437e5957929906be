/*
 * Turns the text of a skeleton file into bones and animations that refer to bones by index, and
 * caches one result per resolved path. On a first request load hands the text to parse, which runs
 * the JSON parser and then a SkeletonReader that fills the new object in place. Bones are read
 * before animations, since keys name bones, and frame ranges are compared last. The first fault
 * travels as an exception up to read and comes back as text, so a half-filled object never reaches
 * the caller.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/skeleton/Json.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr double kMaxMagnitude = 1e6;  // positions, angles and scales beyond this are typing errors
constexpr int kMaxFrame = 1000000;
// The limit also keeps the z + 1 that Skeleton::init computes far from integer overflow.
constexpr int kMaxZ = 1000000;

// Carries the finished message from fail, however deep in the reading, to the catch in read.
struct Fault {
  std::string text;
};

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// These names double as the field names of a key in the file: readAnimation looks each channel up
// by them, so they must match its list of allowed fields.
const char* channelName(Channel channel) {
  switch (channel) {
    case Channel::Rotation: return "rotation";
    case Channel::X: return "x";
    case Channel::Y: return "y";
    case Channel::ScaleX: return "scaleX";
    case Channel::ScaleY: return "scaleY";
  }
  return "?";
}

// A linear search. The JSON parser refuses a repeated bone name under "keys", so a bone has at
// most one track and the first match is the only one.
const BoneTrack* AnimationData::trackFor(int bone) const {
  for (const BoneTrack& track : tracks) {
    if (track.bone == bone) return &track;
  }
  return nullptr;
}

// A track alone is not enough: a bone may have keys for rotation and none for x, or an empty key
// list.
bool AnimationData::keys(int bone, Channel channel) const {
  const BoneTrack* track = trackFor(bone);
  return track && !track->channels[static_cast<int>(channel)].empty();
}

int SkeletonData::findBone(std::string_view name) const {
  auto it = boneIndex_.find(std::string(name));
  return it == boneIndex_.end() ? -1 : it->second;
}

// The result points into animations_, so it is valid only while this object lives and that vector
// is unchanged.
const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
  auto it = animationIndex_.find(std::string(name));
  return it == animationIndex_.end() ? nullptr : &animations_[static_cast<size_t>(it->second)];
}

// Turns a parsed document into SkeletonData, stopping at the first fault.
class SkeletonReader {
 public:
  explicit SkeletonReader(SkeletonData& data) : data_(data) {}

  // Catches only Fault; other exceptions pass through. After false the data may be partly filled
  // and must be dropped.
  bool read(const JsonValue& root, std::string& fault) {
    try {
      readRoot(root);
      return true;
    } catch (const Fault& f) {
      fault = f.text;
      return false;
    }
  }

 private:
  // Joins place and reason, as in: bone "arm": missing field "x". An empty place, used for faults
  // of the whole document, leaves out the prefix.
  [[noreturn]] static void fail(const std::string& where, const std::string& what) {
    throw Fault{where.empty() ? what : where + ": " + what};
  }

  static std::string at(const JsonValue& v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " (line %d)", v.line());
    return buf;
  }

  // Refusing unknown fields means a misspelt optional field is reported instead of quietly taking
  // its default. A new field must be added to the caller's list before it can be read.
  static void onlyMembers(const JsonValue& object, std::initializer_list<std::string_view> allowed,
                          const std::string& where) {
    for (const auto& [name, value] : object.members()) {
      if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
        fail(where, "unknown field " + quoted(name) + at(value));
      }
    }
  }

  static const JsonValue& required(const JsonValue& object, std::string_view name, const std::string& where) {
    const JsonValue* v = object.find(name);
    if (!v) fail(where, "missing field " + quoted(name));
    return *v;
  }

  static const JsonValue& requiredOf(const JsonValue& object, std::string_view name, JsonValue::Type type,
                                     const std::string& where) {
    const JsonValue& v = required(object, name, where);
    if (v.type() != type) {
      fail(where, "field " + quoted(name) + " must be " + JsonValue::typeName(type) + at(v));
    }
    return v;
  }

  // The limit is checked on the double, before narrowing, so the cast to float cannot overflow.
  static float number(const JsonValue& v, std::string_view name, const std::string& where) {
    if (!v.isNumber()) fail(where, "field " + quoted(name) + " must be a number" + at(v));
    if (std::fabs(v.number()) > kMaxMagnitude) fail(where, "bad number in " + quoted(name) + at(v));
    return static_cast<float>(v.number());
  }

  // Only an absent field gives the fallback; an explicit null is present, is no number and
  // therefore fails.
  static float optionalNumber(const JsonValue& object, std::string_view name, float fallback,
                              const std::string& where) {
    const JsonValue* v = object.find(name);
    return v ? number(*v, name, where) : fallback;
  }

  // Both bounds are inclusive. 3.0 passes and gives 3, while 2.5 fails because its floor is 2. The
  // range check comes before the cast, since converting a double that does not fit in an int is
  // undefined.
  static int integer(const JsonValue& v, std::string_view name, int lo, int hi, const std::string& where) {
    if (!v.isNumber()) fail(where, "field " + quoted(name) + " must be a whole number" + at(v));
    const double d = v.number();
    if (d != std::floor(d) || d < lo || d > hi) {
      char range[64];
      std::snprintf(range, sizeof range, " from %d to %d", lo, hi);
      fail(where, "bad number in " + quoted(name) + ": must be a whole number" + range + at(v));
    }
    return static_cast<int>(d);
  }

  void readRoot(const JsonValue& root) {
    if (!root.isObject()) fail("", "the document must be an object");
    onlyMembers(root, {"format", "version", "comment", "bones", "animations"}, "");
    const JsonValue& format = requiredOf(root, "format", JsonValue::Type::String, "");
    if (format.string() != "vsk") fail("", "field \"format\" must be \"vsk\"");
    const JsonValue& version = required(root, "version", "");
    if (integer(version, "version", 0, kMaxFrame, "") != 1) fail("", "unsupported version" + at(version));
    // The comment's type is checked, but its text is not stored.
    if (const JsonValue* comment = root.find("comment"); comment && !comment->isString()) {
      fail("", "field \"comment\" must be a string");
    }
    const JsonValue& bones = requiredOf(root, "bones", JsonValue::Type::Array, "");
    if (bones.items().empty()) fail("", "no bones");
    for (size_t i = 0; i < bones.items().size(); ++i) readBone(bones.items()[i], i);
    const JsonValue& animations = requiredOf(root, "animations", JsonValue::Type::Array, "");
    for (size_t i = 0; i < animations.items().size(); ++i) readAnimation(animations.items()[i], i);
    checkRanges();
  }

  void readBone(const JsonValue& v, size_t index) {
    // Messages count bones from 1 until the name is known, then use the name.
    std::string where = "bone " + std::to_string(index + 1);
    if (!v.isObject()) fail(where, "must be an object" + at(v));
    onlyMembers(
        v, {"name", "parent", "x", "y", "z", "rotation", "scaleX", "scaleY", "skin", "skinX", "skinY", "skinRotation"},
        where);
    BoneData bone;
    bone.name = requiredOf(v, "name", JsonValue::Type::String, where).string();
    if (bone.name.empty()) fail(where, "empty name");
    where = "bone " + quoted(bone.name);
    if (data_.boneIndex_.count(bone.name)) fail(where, "defined twice" + at(v));
    const JsonValue& parent = required(v, "parent", where);
    if (parent.isString()) {
      // The index holds only bones already read, so a bone cannot name itself or a later one as
      // parent. Every parent index is thus smaller than the child's, which rules out cycles and
      // lets Skeleton::init build the tree in one pass.
      auto it = data_.boneIndex_.find(parent.string());
      if (it == data_.boneIndex_.end()) {
        fail(where, "unknown parent bone " + quoted(parent.string()) + " (a parent comes before its children)");
      }
      bone.parent = it->second;
    } else if (!parent.isNull()) {
      fail(where, "field \"parent\" must be a bone name or null" + at(parent));
    }
    bone.x = number(required(v, "x", where), "x", where);
    bone.y = number(required(v, "y", where), "y", where);
    bone.z = integer(required(v, "z", where), "z", -kMaxZ, kMaxZ, where);
    bone.rotation = optionalNumber(v, "rotation", 0, where);
    bone.scaleX = optionalNumber(v, "scaleX", 1, where);
    bone.scaleY = optionalNumber(v, "scaleY", 1, where);
    // An absent skin and a null one both leave bone.skin as it was constructed.
    if (const JsonValue* skin = v.find("skin")) {
      if (skin->isString()) {
        bone.skin = skin->string();
      } else if (!skin->isNull()) {
        fail(where, "field \"skin\" must be a picture name or null" + at(*skin));
      }
    }
    bone.skinX = optionalNumber(v, "skinX", 0, where);
    bone.skinY = optionalNumber(v, "skinY", 0, where);
    bone.skinRotation = optionalNumber(v, "skinRotation", 0, where);
    // The index is stored before the push, when the size equals the new bone's position, and
    // before the move, which may empty bone.name.
    data_.boneIndex_[bone.name] = static_cast<int>(data_.bones_.size());
    data_.bones_.push_back(std::move(bone));
  }

  void readAnimation(const JsonValue& v, size_t index) {
    std::string where = "animation " + std::to_string(index + 1);
    if (!v.isObject()) fail(where, "must be an object" + at(v));
    onlyMembers(v, {"name", "first", "last", "keys"}, where);
    AnimationData anim;
    anim.name = requiredOf(v, "name", JsonValue::Type::String, where).string();
    if (anim.name.empty()) fail(where, "empty name");
    where = "animation " + quoted(anim.name);
    if (data_.animationIndex_.count(anim.name)) fail(where, "defined twice" + at(v));
    anim.first = integer(required(v, "first", where), "first", 0, kMaxFrame, where);
    anim.last = integer(required(v, "last", where), "last", 0, kMaxFrame, where);
    // Equal values are allowed and give an animation of a single frame.
    if (anim.last < anim.first) fail(where, "\"last\" comes before \"first\"");
    const JsonValue& keys = requiredOf(v, "keys", JsonValue::Type::Object, where);
    for (const auto& [boneName, list] : keys.members()) {
      const std::string keyWhere = where + ", bone " + quoted(boneName);
      const int bone = data_.findBone(boneName);
      if (bone < 0) fail(where, "keys for unknown bone " + quoted(boneName) + at(list));
      if (!list.isArray()) fail(keyWhere, "keys must be an array" + at(list));
      BoneTrack track;
      track.bone = bone;
      // Starting below the lowest allowed frame lets a first key at frame 0 pass the rising check.
      int previous = -1;
      for (const JsonValue& key : list.items()) {
        if (!key.isObject()) fail(keyWhere, "a key must be an object" + at(key));
        onlyMembers(key, {"frame", "rotation", "x", "y", "scaleX", "scaleY"}, keyWhere);
        const int frame = integer(required(key, "frame", keyWhere), "frame", 0, kMaxFrame, keyWhere);
        if (!anim.contains(frame)) {
          fail(keyWhere, "key frame " + std::to_string(frame) + " lies outside the animation's frames" + at(key));
        }
        // Equal frames are refused too, so within a channel the keys are strictly ascending and no
        // frame has two values.
        if (frame <= previous) fail(keyWhere, "key frames must rise" + at(key));
        previous = frame;
        bool any = false;
        // Each channel gets its own list, holding only the keys that set it. A key with frame 5,
        // rotation 30 and x 2 appends {5, 30} to rotation and {5, 2} to x; the other three lists
        // stay as they were, so lists of one track can differ in length.
        for (int c = 0; c < kChannelCount; ++c) {
          const char* name = channelName(static_cast<Channel>(c));
          if (const JsonValue* value = key.find(name)) {
            track.channels[static_cast<size_t>(c)].push_back({frame, number(*value, name, keyWhere)});
            any = true;
          }
        }
        if (!any) fail(keyWhere, "key at frame " + std::to_string(frame) + " sets nothing" + at(key));
      }
      // An empty key array still adds a track, with no keys in any channel.
      anim.tracks.push_back(std::move(track));
    }
    data_.animationIndex_[anim.name] = static_cast<int>(data_.animations_.size());
    data_.animations_.push_back(std::move(anim));
  }

  // No two animations may share a frame. After sorting by first frame, comparing neighbours is
  // enough: while none overlap, each range ends before the next starts, so it also ends before all
  // later ones.
  void checkRanges() {
    std::vector<const AnimationData*> sorted;
    // Sorting pointers leaves animations_ in file order, which the positions in animationIndex_
    // depend on.
    for (const AnimationData& a : data_.animations_) sorted.push_back(&a);
    std::sort(sorted.begin(), sorted.end(), [](const AnimationData* a, const AnimationData* b) {
      return a->first != b->first ? a->first < b->first : a->last < b->last;
    });
    for (size_t i = 1; i < sorted.size(); ++i) {
      const AnimationData* a = sorted[i - 1];
      const AnimationData* b = sorted[i];
      // Both ends belong to a range, so 1-10 and 10-20 overlap (10 <= 10), while 1-10 and 11-20 do
      // not.
      if (b->first <= a->last) {
        char text[96];
        std::snprintf(text, sizeof text, " (%d-%d) and ", a->first, a->last);
        char text2[48];
        std::snprintf(text2, sizeof text2, " (%d-%d) overlap", b->first, b->last);
        fail("", "frame ranges of animations " + quoted(a->name) + text + quoted(b->name) + text2);
      }
    }
  }

  SkeletonData& data_;
};

namespace {

struct Cache {
  std::unordered_map<std::string, RefPtr<SkeletonData>> files;  // null: the file was refused
};

// A function-local static is built on first use, so the cache does not depend on the
// initialization order of other globals.
Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

// Logs nothing and does not touch the cache; a refusal is described in error.
SkeletonData* SkeletonData::parse(std::string_view text, const std::string& filename, std::string& error) {
  JsonValue root;
  std::string jsonError;
  if (!parseJson(text, root, jsonError)) {
    error = "malformed JSON: " + jsonError;
    return nullptr;
  }
  RefPtr<SkeletonData> data(createAutoreleased<SkeletonData>());
  if (!data) return nullptr;
  data->fileName_ = filename;
  SkeletonReader reader(*data);
  if (!reader.read(root, error)) return nullptr;
  return data.get();
}

// Same as above, but the refusal goes to the log instead of the caller.
SkeletonData* SkeletonData::parse(std::string_view text, const std::string& filename) {
  std::string error;
  SkeletonData* data = parse(text, filename, error);
  if (!data) logError("Skeleton", "skeleton file %s refused: %s", filename.c_str(), error.c_str());
  return data;
}

// Returns null for a file that is missing, unreadable or refused, and logs the reason on the first
// request only.
SkeletonData* SkeletonData::load(const std::string& filename) {
  FileUtils* files = FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(filename);
  // Keying by path lets different names that resolve to one file share its data. A missing file
  // has no path, so its name is used, with a prefix that sets it apart from paths.
  const std::string key = path.empty() ? "missing:" + filename : path;
  auto& known = cache().files;
  // A stored null counts as a hit, so a bad file is neither read nor logged again until the cache
  // is purged.
  if (auto it = known.find(key); it != known.end()) return it->second.get();
  SkeletonData* data = nullptr;
  if (path.empty()) {
    logError("Skeleton", "skeleton file %s is missing", filename.c_str());
  } else if (auto text = files->getStringFromFile(path)) {
    data = parse(*text, filename);
  } else {
    logError("Skeleton", "skeleton file %s cannot be read", filename.c_str());
  }
  // Failures are stored as well; the map's reference keeps good data alive between requests.
  known[key] = data;
  return data;
}

// Drops the remembered failures too, so the next load looks for those files again. A Skeleton
// holds its own reference to its data.
void SkeletonData::purgeCache() { cache().files.clear(); }

}  // namespace engine
