// skeleton-lint FILE...: checks each skeleton file against the game's requirements for a file of that name.
// Prints one line per problem and exits non-zero when any file is refused, unknown or short of something.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "actors/SkeletonRequirements.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLint.h"

namespace {

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// 0 when the file is sound.
int lintFile(const std::string& path) {
  const std::string name = baseName(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  engine::RefPtr<engine::SkeletonData> data(engine::SkeletonData::parse(text.str(), name, error));
  if (!data) {
    std::fprintf(stderr, "%s: refused: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  for (const engine::SkeletonRequirements* req : skeleton_requirements::kAll) {
    if (name != req->file) continue;
    const auto problems = engine::lintSkeleton(*data, *req);
    for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    return problems.empty() ? 0 : 1;
  }
  std::fprintf(stderr, "%s: no skeleton of that name is known to the game\n", path.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skeleton-lint FILE.vsk...\n");
    return 2;
  }
  int failed = 0;
  for (int i = 1; i < argc; ++i) failed += lintFile(argv[i]);
  engine::AutoreleasePool::instance().drain();
  if (failed) std::fprintf(stderr, "skeleton-lint: %d file(s) fall short\n", failed);
  return failed ? 1 : 0;
}
