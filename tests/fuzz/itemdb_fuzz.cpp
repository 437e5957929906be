// Fuzz target for the item database opened from a damaged file: whatever the file holds, every query the game
// makes must return without a crash, and a file that is not a sound database must be left byte for byte as it
// was (the player's items may still be recoverable from it). A sound one may be written to, but must stay sound.
//
// The first byte picks what the rest is: even, the whole file; odd, damage done to a real item database that the
// game itself wrote at start-up (a cut, then patches of bytes), which reaches far deeper than random files do.

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

std::string gDir;
std::string gPath;
std::string gSound;  // the database the game wrote at start-up

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Stuff item(const char* name, int category, int position = -1) {
  return Stuff{-1, name, name, category, position, 1, 1};
}

// SQLite's own verdict, from a connection that cannot write.
bool sound(const std::string& path) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "pragma quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok" && sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return ok;
}

// Every query the game makes, reads and writes.
void playTheGame() {
  DataManager* dm = DataManager::getInstance();
  dm->initStuffs();
  dm->isTableExist("knapsack");
  dm->getStuffs();
  dm->getStuffByName("hat1");
  dm->getStuffsByCategory(2);
  dm->getStuffsInBag();
  dm->getStuffByNameInBag("weapon_mp5");
  dm->getStuffByIdInBag(1);
  dm->getStuffsByCategoryInBag(3);
  dm->getStuffsInBox();
  dm->getStuffByNameInBox("supply_2");
  dm->getStuffsByCategoryInBox(5);
  dm->getStuffsGameFound();
  dm->getStuffGameFoundByName("ammo1");
  dm->getStuffsGameFoundByCategory(3);
  dm->getStuffsGameFoundByPosition(101);

  dm->addStuffInBag(item("supply_2", 5));
  dm->addStuffsInBag({item("ammo1", 3), item("ammo2", 3)});
  dm->updateStuffInBag(Stuff{1, "weapon_mp5", "weapon_mp5.png", 3, 2, 3, 1});
  dm->deleteStuffInBag(2);
  dm->addStuffInBox(item("supply_1", 5));
  dm->addStuffsInBox({item("hat2", 1)});
  dm->updateStuffInBox(Stuff{1, "hat3", "hero_hat_3.png", 1, -1, 1, 1});
  dm->deleteStuffInBox(1);
  dm->addStuffGameFound(item("ammo1", 3, 102));
  dm->addStuffsGameFound({item("supply_2", 5, 103)});
  dm->updateStuffGameFound(Stuff{1, "ammo2", "ammo2.png", 3, 101, 2, 1});
  dm->deleteStuffGameFound(1);
  addDropStuff(item("hat4", 1));
  dm->updateStuff(Stuff{1, "hat1", "hero_hat_1.png", 1, -1, 1, 1});
  dm->deleteDropStuff(Stuff{2, "", "", 0, 0, 0, 0});
  dm->createBagTable();
  dm->deleteStuffsGameFound();
  dm->deleteStuffsInBox();
  dm->deleteStuffsInBag();
  dm->getStuffsInBag();
  DataManager::reset();
}

uint32_t takeNumber(const uint8_t*& p, const uint8_t* end, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes && p < end; ++i) v = v << 8 | *p++;
  return v;
}

// A cut (two bytes: how much of the file is kept, in 65536ths; 0 keeps it whole), then patches: three bytes of
// where, one of how many, and that many bytes.
std::string damaged(const uint8_t* p, const uint8_t* end) {
  std::string file = gSound;
  if (const uint32_t keep = takeNumber(p, end, 2)) file.resize(file.size() * keep / 65536);
  while (p < end && !file.empty()) {
    const size_t at = takeNumber(p, end, 3) % file.size();
    const size_t n = std::min<size_t>({takeNumber(p, end, 1) + 1u, static_cast<size_t>(end - p), file.size() - at});
    file.replace(at, n, reinterpret_cast<const char*>(p), n);
    p += n;
  }
  return file;
}

void removeFiles() {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(gPath + suffix, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : P_tmpdir;
  std::string pattern = std::string(base) + "/itemdb-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) __builtin_trap();
  gDir = pattern + "/";
  gPath = gDir + "quellmoorkeep.db";
  // The game's log lines would drown the fuzzer's.
  engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
  engine::FileUtils::getInstance()->setWritablePath(gDir);
  DataManager::reset();
  DataManager* dm = DataManager::getInstance();
  dm->initStuffs();
  for (int i = 0; i < 40; ++i) dm->addStuffInBag(item(i % 2 ? "weapon_mp5" : "supply_2", 3 + i % 3));
  dm->addStuffsInBox({item("hat5", 1), item("helm2", 1)});
  for (int i = 0; i < 20; ++i) dm->addStuffGameFound(item("ammo1", 3, 101 + i));
  DataManager::reset();
  gSound = readFile(gPath);
  if (gSound.size() < 8192 || !sound(gPath)) __builtin_trap();
  removeFiles();
  std::atexit([] {
    removeFiles();
    std::error_code ignored;
    std::filesystem::remove(gDir, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string file = data[0] % 2 == 0 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                            : damaged(data + 1, data + size);
  removeFiles();
  writeFile(gPath, file);
  const bool wasSound = sound(gPath);
  playTheGame();
  if (wasSound) {
    if (!sound(gPath)) __builtin_trap();  // the game spoilt a sound file
  } else if (readFile(gPath) != file) {
    __builtin_trap();  // the game wrote to a damaged file
  }
  return 0;
}
