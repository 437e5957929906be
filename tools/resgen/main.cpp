// resgen: writes the placeholder resource pack from the manifest.
//
//   resgen --manifest tools/resgen/manifest.txt --out build/res [--skeletons res] [--skeleton F.vsk]... [--jobs N]
//
// --skeletons copies every .vsk file of a folder, --skeleton one file. The build names each file, so that adding
// or removing one changes the command and so regenerates the pack.
// The pack is written beside the output directory first and swapped in only when every file was written, so a
// failed run never leaves half a pack behind.

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Manifest.h"
#include "Pictures.h"
#include "Sounds.h"

namespace fs = std::filesystem;
using namespace resgen;

namespace {

// Turns a manifest into a folder of resource files, spreading the drawing, synthesizing and
// copying over several threads. The main function parses the options, loads the manifest and
// creates every folder, and the workers then take entries from a cost-sorted list and hand each to
// one function that writes its files. The workers share an atomic index and an error list behind a
// mutex, while each keeps its own font cache. Skeleton files are copied after the workers have
// joined, and an error from any step up to there discards the staging folder.
struct Options {
  std::string manifest, out;
  std::vector<fs::path> skeletons;
  int jobs = 0;
};

// Returns false on an unknown option or a missing value, which leads to the usage text. A repeated
// --manifest, --out or --jobs replaces the earlier value, while skeleton paths add up.
bool parseArgs(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* dst) {
      if (i + 1 >= argc) return false;
      *dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--manifest") {
      if (!value(&o->manifest)) return false;
    } else if (a == "--out") {
      if (!value(&o->out)) return false;
    } else if (a == "--skeletons") {
      if (!value(&v)) return false;
      std::error_code ec;
      // A path that is not a folder adds nothing and is no error, so the option can name a folder
      // that does not exist yet.
      if (fs::is_directory(v, ec))
        for (const auto& d : fs::directory_iterator(v, ec))
          if (d.is_regular_file() && d.path().extension() == ".vsk") o->skeletons.push_back(d.path());
    } else if (a == "--skeleton") {
      if (!value(&v)) return false;
      o->skeletons.emplace_back(v);
    } else if (a == "--jobs") {
      // Digits only, so "-2" and "4x" are refused. 0 passes and means the same as leaving the
      // option out.
      if (!value(&v) || v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return false;
      o->jobs = std::stoi(v);
    } else {
      return false;
    }
  }
  return !o->manifest.empty() && !o->out.empty();
}

// Rough cost, so that the largest pictures start first and the threads finish together.
long cost(const Entry& e) {
  // The unit is roughly one pixel: a sheet of ten 64x64 frames costs 40960, and a two second sound
  // 400000, as much as an 800x500 picture. Only the start order depends on these numbers.
  switch (e.kind) {
    case Kind::Picture: return long(e.width) * e.height;
    case Kind::Sheet: return long(e.width) * e.height * e.count;
    case Kind::Sound:
    case Kind::Music: return long(e.seconds * 200000);
    case Kind::Font: return 1;
  }
  return 1;
}

// Runs on several threads at once, so the font cache passed in must belong to the calling thread.
// The target's folder must already exist. Returns "" on success.
std::string make(const Entry& e, const fs::path& dir, FontCache& fonts) {
  fs::path target = dir / e.name;
  switch (e.kind) {
    case Kind::Picture: {
      SDL_Surface* s = drawPicture(e, fonts);
      if (!s) return "cannot make a surface for " + e.name + ": " + SDL_GetError();
      std::string err = savePicture(s, target.string());
      SDL_FreeSurface(s);
      return err;
    }
    case Kind::Sheet: {
      std::string plist;
      // A sheet yields two files: the image under the texture name and the plist under the entry's
      // own name. The plist is written only once the image has been saved.
      SDL_Surface* s = drawSheet(e, fonts, &plist);
      if (!s) return "cannot make a surface for " + e.texture + ": " + SDL_GetError();
      std::string err = savePicture(s, (dir / e.texture).string());
      SDL_FreeSurface(s);
      if (!err.empty()) return err;
      std::ofstream f(target, std::ios::binary);
      f << plist;
      if (!f) return "cannot write " + target.string();
      return "";
    }
    case Kind::Font: {
      std::error_code ec;
      fs::copy_file(e.from, target, fs::copy_options::overwrite_existing, ec);
      if (ec) return "cannot copy the font " + e.from + ": " + ec.message();
      return "";
    }
    case Kind::Sound:
    case Kind::Music: return writeSound(synthesize(e), target.string());
  }
  return "unknown kind";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, &opt)) {
    std::fprintf(stderr, "usage: resgen --manifest FILE --out DIR [--skeletons DIR] [--skeleton FILE]... [--jobs N]\n");
    // Wrong usage exits with 2, every later failure with 1.
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  auto parsed = loadManifest(opt.manifest);
  if (!parsed) {
    std::fprintf(stderr, "resgen: cannot read %s\n", opt.manifest.c_str());
    return 1;
  }
  if (!parsed->errors.empty()) {
    // Skips the first four characters of each message, so this offset must change together with
    // the message format of loadManifest.
    for (const auto& e : parsed->errors) std::fprintf(stderr, "%s:%s\n", opt.manifest.c_str(), e.c_str() + 4);
    return 1;
  }
  std::vector<Entry> entries = parsed->entries;

  // The font every label is written with is the pack's own font.
  std::string fontPath;
  for (const auto& e : entries)
    if (e.kind == Kind::Font && fontPath.empty()) fontPath = e.from;
  if (fontPath.empty()) {
    std::fprintf(stderr, "resgen: the manifest names no font\n");
    return 1;
  }

  fs::path out = fs::absolute(opt.out).lexically_normal();
  // A sibling of the output, build/res.new for build/res, because a rename cannot move a folder to
  // another file system.
  fs::path staging = out.string() + ".new";
  std::error_code ec;
  // Files left by an interrupted run would otherwise end up in the new pack.
  fs::remove_all(staging, ec);
  fs::create_directories(staging, ec);
  if (ec) {
    std::fprintf(stderr, "resgen: cannot create %s: %s\n", staging.c_str(), ec.message().c_str());
    return 1;
  }
  // Folders first, from this thread, so that the workers never race to create one.
  std::set<fs::path> dirs;
  for (const auto& e : entries)
    for (const auto& f : e.files()) dirs.insert((staging / f).parent_path());
  for (const auto& d : dirs) {
    fs::create_directories(d, ec);
    if (ec) {
      std::fprintf(stderr, "resgen: cannot create %s: %s\n", d.c_str(), ec.message().c_str());
      return 1;
    }
  }

  if (TTF_Init() != 0) {
    std::fprintf(stderr, "resgen: SDL_ttf: %s\n", TTF_GetError());
    return 1;
  }
  int imgFlags = IMG_INIT_PNG | IMG_INIT_JPG;
  // IMG_Init returns the formats it has ready, so both bits must be present.
  if ((IMG_Init(imgFlags) & imgFlags) != imgFlags) {
    std::fprintf(stderr, "resgen: SDL_image lacks PNG or JPEG: %s\n", IMG_GetError());
    return 1;
  }

  std::vector<const Entry*> order;
  // These pointers lead into entries, which must not grow or be reordered from here on.
  for (const auto& e : entries) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return cost(*a) > cost(*b); });

  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
  int jobs = opt.jobs > 0 ? opt.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  jobs = std::min<int>(jobs, int(order.size()));
  std::atomic<size_t> next{0};
  std::mutex errorLock;
  std::vector<std::string> errors;
  auto work = [&]() {
    FontCache fonts(fontPath);
    // fetch_add hands each index to exactly one thread. With three entries and two jobs, 0, 1 and
    // 2 are worked on, and 3 and 4 end the two loops. A failed entry does not stop the rest, so
    // one run reports all failures.
    for (size_t i; (i = next.fetch_add(1)) < order.size();) {
      std::string err = make(*order[i], staging, fonts);
      if (!err.empty()) {
        std::lock_guard<std::mutex> g(errorLock);
        errors.push_back(opt.manifest + ":" + std::to_string(order[i]->line) + ": " + err);
      }
    }
  };
  std::vector<std::thread> threads;
  // Counts from 1 because the main thread works too: four jobs start three threads.
  for (int t = 1; t < jobs; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();

  // Authored skeleton files go in as they are; there may be none yet.
  int skeletons = 0;
  // Holds skeleton names as well once they are accepted, so a/x.vsk and b/x.vsk clash just as a
  // manifest file and a skeleton do.
  std::set<std::string> declared;
  for (const auto& e : entries)
    for (const auto& f : e.files()) declared.insert(f);
  for (const auto& path : opt.skeletons) {
    std::string name = path.filename().string();
    if (path.extension() != ".vsk") {
      errors.push_back(path.string() + ": not a skeleton file (.vsk)");
    } else if (!declared.insert(name).second) {
      errors.push_back(path.string() + ": " + name + " is already in the pack");
    } else {
      fs::copy_file(path, staging / name, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        errors.push_back("cannot copy " + path.string() + ": " + ec.message());
      } else {
        ++skeletons;
      }
    }
  }

  IMG_Quit();
  TTF_Quit();

  if (!errors.empty()) {
    std::sort(errors.begin(), errors.end());
    for (const auto& e : errors) std::fprintf(stderr, "resgen: %s\n", e.c_str());
    fs::remove_all(staging, ec);
    return 1;
  }

  // A missing folder is no error here, which covers the first run. The old pack has to go first,
  // since a rename cannot replace a folder that has files in it.
  fs::remove_all(out, ec);
  if (ec) {
    std::fprintf(stderr, "resgen: cannot remove the old pack %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  fs::rename(staging, out, ec);
  if (ec) {
    std::fprintf(stderr, "resgen: cannot move the pack into %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  int counts[5] = {0, 0, 0, 0, 0};
  // Indexed by the value of the kind, so a new kind needs a larger array.
  for (const auto& e : entries) ++counts[int(e.kind)];
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "resgen: %d pictures, %d sheets, %d fonts, %d sounds, %d music, %d skeletons into %s in %.1f s (%d jobs)\n",
      counts[int(Kind::Picture)], counts[int(Kind::Sheet)], counts[int(Kind::Font)], counts[int(Kind::Sound)],
      counts[int(Kind::Music)], skeletons, out.c_str(), secs, jobs);
  return 0;
}
