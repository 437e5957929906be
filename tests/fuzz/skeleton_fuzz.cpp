// Fuzz target for the skeleton file loader: any bytes must give either a checked skeleton or a refusal, never a
// crash, a hang or undefined behaviour. Built with clang's libFuzzer by scripts/fuzz, outside the main build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/SkeletonRequirements.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  {
    engine::RefPtr<engine::SkeletonData> data(engine::SkeletonData::parse(text, "fuzz.vsk", error));
    if (data) {
      // A file that loads must also stand up to the lint and to lookups of everything it names.
      for (const engine::SkeletonRequirements* req : skeleton_requirements::kAll) engine::lintSkeleton(*data, *req);
      for (const engine::AnimationData& a : data->getAnimations()) {
        if (data->findAnimation(a.name) != &a) __builtin_trap();
        engine::updatesToLastFrame(a, 0.55f);
      }
      for (const engine::BoneData& b : data->getBones()) {
        if (b.parent >= static_cast<int>(data->getBones().size())) __builtin_trap();
      }
    } else if (error.empty()) {
      __builtin_trap();  // a refusal always says why
    }
  }
  engine::AutoreleasePool::instance().drain();
  return 0;
}
