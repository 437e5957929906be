// libFuzzer target for the property-list reader: any bytes must parse or fail cleanly, and a parsed value must
// be safe to walk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/pictures/PropertyList.h"

namespace {

size_t walk(const engine::PlistValue& v, int depth) {
  size_t n = 1;
  if (depth > 200) return n;
  if (const auto* d = v.dict()) {
    for (const auto& [key, child] : *d) n += key.size() + walk(child, depth + 1);
  }
  if (const auto* a = std::get_if<std::shared_ptr<engine::PlistValue::Array>>(&v.value)) {
    for (const auto& child : **a) n += walk(child, depth + 1);
  }
  if (const auto* s = v.string()) n += s->size();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PlistValue root;
  std::string error;
  if (engine::parsePropertyList(text, root, error)) {
    walk(root, 0);
    if (const engine::PlistValue* frames = root.find("frames")) walk(*frames, 0);
    (void)root.stringOr("metadata", "");
    (void)root.boolOr("rotated", false);
  }
  return 0;
}
