/*
 * Exercises the settings store at two levels: the byte format through serialize and parse, and the
 * files through commit, flush and reopen. The newest save lies at the store path, the one before
 * it in a .prev file beside it. Tests damage, remove or block these files, then check which
 * generation loads, what is set aside under a .bad- name and how many log lines appear.
 * StoreSandbox supplies a directory for the files, while PowerCutFileOps replaces the file
 * operations where errors must be injected.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "support/PowerCutFileOps.h"
#include "support/StoreSandbox.h"

namespace {

using engine::KeyValueStore;
using Values = std::map<std::string, KeyValueStore::Value>;
using testsupport::StoreSandbox;

// Strings that a line-based format can trip over.
const std::vector<std::string>& awkwardStrings() {
  // Some entries imitate lines of the format itself, so a raw line break in a value could pass for
  // the end of the file. The entry with a NUL inside is given its length of 10, because a plain
  // literal would stop after "nul".
  static const std::vector<std::string> strings = {
      "",
      " ",
      "  leading and trailing  ",
      "say \"hi\" and 'bye'",
      "line 1\nline 2\n",
      "\r\n",
      "\n",
      "\\",
      "\\n is not a newline",
      "ends with a backslash\\",
      "\\s\\\\s",
      "tab\there",
      "end 3 0123456789abcdef",
      "\nend 0 0000000000000000\n",
      "quellmoor-settings 1\n",
      "i key 5",
      "Grüße aus Quellmoor — 武器 🧟",
      std::string("nul\0inside", 10),
      std::string("\xff\xfe\x80", 3),
      std::string(70000, 'x'),
  };
  return strings;
}

Values awkwardValues() {
  Values values;
  const auto& strings = awkwardStrings();
  for (size_t i = 0; i < strings.size(); ++i) {
    // The index becomes part of the key, and the reopen test reads "string 4" by name, so an entry
    // inserted before the fifth one breaks that test.
    values["string " + std::to_string(i)] = strings[i];
    values[strings[i]] = static_cast<int>(i);  // the same texts as keys
  }
  // INT_MIN has no positive counterpart in int, which catches a reader that parses the digits
  // first and negates afterwards.
  values["int min"] = INT_MIN;
  values["int max"] = INT_MAX;
  values["zero"] = 0;
  values["minus one"] = -1;
  values["yes"] = true;
  values["no"] = false;
  return values;
}

// A small store in three distinct generations.
Values generation(int n) {
  // From one number to the next all three values change, so a mix of two neighbouring generations
  // equals neither. For example, 2 gives n = 2, even = true and a name starting with "gen 2".
  return {{"n", n}, {"even", n % 2 == 0}, {"name", "gen " + std::to_string(n) + "\n\"quoted\""}};
}

// Sets the given keys and removes none. Generations share the same three keys, so filling in a
// later one fully replaces the earlier one.
void fill(KeyValueStore& store, const Values& values) {
  for (const auto& [key, value] : values) {
    // get_if returns null when another type is held, so at most one of the three setters runs per
    // entry.
    if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
    if (const bool* b = std::get_if<bool>(&value)) store.setBool(key, *b);
    if (const std::string* s = std::get_if<std::string>(&value)) store.setString(key, *s);
  }
}

// ASSERT cannot be used in a function that returns a value, so after a failed parse the caller
// still receives whatever is in out.
Values parsed(const std::string& bytes) {
  Values out;
  std::string error;
  EXPECT_TRUE(KeyValueStore::parse(bytes, out, error)) << error;
  return out;
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

TEST(KeyValueStoreFormat, AwkwardKeysAndStringsSurviveSerializeAndParse) {
  const Values values = awkwardValues();
  EXPECT_EQ(parsed(KeyValueStore::serialize(values)), values);
  // An empty store still has a form that parses, unlike a file of zero bytes, which the next test
  // expects to be refused.
  EXPECT_EQ(parsed(KeyValueStore::serialize({})), Values{});
}

// A file cut short anywhere must never load as a smaller store, and a damaged byte must never load as other values.
TEST(KeyValueStoreFormat, TruncatedOrDamagedBytesNeverLoadAsOtherValues) {
  const Values values = generation(7);
  const std::string bytes = KeyValueStore::serialize(values);
  // Covers lengths from 0 to one byte short of the whole, so a file lacking just its last byte
  // must be refused too.
  for (size_t len = 0; len < bytes.size(); ++len) {
    Values out;
    std::string error;
    EXPECT_FALSE(KeyValueStore::parse(bytes.substr(0, len), out, error)) << "prefix of " << len << " bytes";
  }
  for (size_t pos = 0; pos < bytes.size(); ++pos) {
    // 0x01 turns the digit 7 into 6, 0x20 swaps the case of a letter, 0x80 moves an ASCII byte out
    // of ASCII and 0xff inverts every bit.
    for (unsigned char mask : {0x01, 0x20, 0x80, 0xff}) {
      std::string damaged = bytes;
      damaged[pos] = static_cast<char>(damaged[pos] ^ mask);
      Values out;
      std::string error;
      // Damage may go unreported as long as the values come out unchanged.
      if (KeyValueStore::parse(damaged, out, error)) {
        EXPECT_EQ(out, values) << "byte " << pos << " xor " << int(mask) << " loaded other values";
      }
    }
  }
}

TEST(KeyValueStoreFiles, CommittedValuesReopenAndUncommittedOnesDoNot) {
  StoreSandbox sandbox;
  KeyValueStore* store = KeyValueStore::getInstance();
  ASSERT_EQ(store->path(), sandbox.storePath());
  EXPECT_EQ(store->getInt("missing", 42), 42);
  EXPECT_FALSE(exists(sandbox.storePath())) << "opening must not write";

  const Values values = awkwardValues();
  fill(*store, values);
  ASSERT_TRUE(store->commit());
  // Reads see this change at once, but the snapshot committed above still holds 0 for the key.
  store->setInt("zero", 99);
  store->setString("late", "never committed");
  EXPECT_EQ(store->getInt("zero", 0), 99);

  // Nothing has waited for the flush yet, so destroying the store has to finish the pending write
  // itself, without saving the two later changes.
  KeyValueStore::destroyInstance();
  store = KeyValueStore::getInstance();
  EXPECT_EQ(store->values(), values);
  EXPECT_EQ(store->getInt("int min", 0), INT_MIN);
  EXPECT_EQ(store->getBool("yes", false), true);
  EXPECT_EQ(store->getString("string 4", ""), "line 1\nline 2\n");
  // A key read as another type than it was stored with gives the default.
  EXPECT_EQ(store->getBool("zero", true), true);
  EXPECT_EQ(store->getString("int max", "d"), "d");
  EXPECT_EQ(store->getInt("yes", -5), -5);
  EXPECT_TRUE(sandbox.lines().empty());
}

TEST(KeyValueStoreFiles, CommitKeepsThePreviousGenerationBesideTheCurrentOne) {
  StoreSandbox sandbox;
  KeyValueStore store(sandbox.storePath());
  const std::string prev = sandbox.storePath() + ".prev";
  for (int n = 1; n <= 4; ++n) {
    fill(store, generation(n));
    ASSERT_TRUE(store.commit());
    // Without this wait a newer snapshot could replace one still queued, and .prev would no longer
    // be exactly one number behind.
    store.waitForFlush();
    EXPECT_EQ(parsed(StoreSandbox::readFile(sandbox.storePath())), generation(n));
    // The first save has no predecessor to keep. After the last round the current file holds 4 and
    // .prev holds 3.
    if (n > 1) {
      EXPECT_EQ(parsed(StoreSandbox::readFile(prev)), generation(n - 1));
    }
  }
  EXPECT_TRUE(sandbox.lines().empty());
}

// One way to spoil a file: apply takes the whole contents and returns the damaged bytes, and name
// labels the failure trace.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};

const std::vector<Damage>& damages() {
  static const std::vector<Damage> list = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"cut in half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
      {"last byte missing", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
      {"end line missing", [](const std::string& s) { return s.substr(0, s.rfind("end ")); }},
      {"value changed",
       [](const std::string& s) {
         std::string d = s;
         // Steps over the four characters "i n " to the digit. Generation 2 then reads as 3: the
         // line stays well formed, so its syntax alone cannot reveal the damage.
         d[d.find("i n ") + 4] ^= 0x01;
         return d;
       }},
      {"not a save", [](const std::string&) { return std::string("<html>not a save</html>\n"); }},
  };
  return list;
}

// Writes generations 1 and 2 through the store, both flushed, so the previous file holds generation 1.
void writeTwoGenerations(const std::string& path) {
  // Being local, the store is destroyed before the caller starts to change the files.
  KeyValueStore store(path);
  fill(store, generation(1));
  ASSERT_TRUE(store.commit());
  store.waitForFlush();
  fill(store, generation(2));
  ASSERT_TRUE(store.commit());
  store.waitForFlush();
}

TEST(KeyValueStoreFiles, DamagedCurrentFileIsSetAsideAndThePreviousGenerationLoads) {
  for (const Damage& damage : damages()) {
    SCOPED_TRACE(damage.name);
    // A new sandbox for each damage keeps set-aside files and log lines of one round out of the
    // counts of the next.
    StoreSandbox sandbox;
    const std::string path = sandbox.storePath();
    writeTwoGenerations(path);
    const std::string damaged = damage.apply(StoreSandbox::readFile(path));
    StoreSandbox::writeFile(path, damaged);
    sandbox.clearLines();

    {
      KeyValueStore store(path);
      EXPECT_EQ(store.values(), generation(1));
      auto lines = sandbox.lines();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
      EXPECT_EQ(lines[0].tag, "KeyValueStore");
      EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
      // Loading has already moved the damaged file away, so the path stays empty until the next
      // commit.
      EXPECT_FALSE(exists(path));
      EXPECT_EQ(parsed(StoreSandbox::readFile(path + ".prev")), generation(1));

      // The game goes on saving; the set-aside file stays as it was.
      fill(store, generation(3));
      ASSERT_TRUE(store.commit());
      store.waitForFlush();
      // A second save makes the store rotate its files again, which would expose a set-aside copy
      // that still used one of their names.
      fill(store, generation(4));
      ASSERT_TRUE(store.commit());
      store.waitForFlush();
    }
    auto bad = sandbox.filesStartingWith("settings.kv.bad-");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(StoreSandbox::readFile(sandbox.dir() + bad[0]), damaged);

    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.values(), generation(4));
    EXPECT_EQ(sandbox.lines().size(), 1u) << "a whole file loads quietly";
  }
}

TEST(KeyValueStoreFiles, BothGenerationsDamagedStartFromDefaultsAndKeepBothFiles) {
  StoreSandbox sandbox;
  const std::string path = sandbox.storePath();
  writeTwoGenerations(path);
  const std::string current = StoreSandbox::readFile(path).substr(0, 20);
  const std::string previous = "garbage\n";
  StoreSandbox::writeFile(path, current);
  StoreSandbox::writeFile(path + ".prev", previous);
  sandbox.clearLines();

  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.values().empty());
    // One line covers both damaged files together.
    EXPECT_EQ(sandbox.lines().size(), 1u);
    // Three saves pass through both file names, so the damaged contents survive only if they were
    // moved to other names.
    for (int n = 5; n <= 7; ++n) {
      fill(store, generation(n));
      ASSERT_TRUE(store.commit());
      store.waitForFlush();
    }
  }
  auto badCurrent = sandbox.filesStartingWith("settings.kv.bad-");
  auto badPrevious = sandbox.filesStartingWith("settings.kv.prev.bad-");
  ASSERT_EQ(badCurrent.size(), 1u);
  ASSERT_EQ(badPrevious.size(), 1u);
  EXPECT_EQ(StoreSandbox::readFile(sandbox.dir() + badCurrent[0]), current);
  EXPECT_EQ(StoreSandbox::readFile(sandbox.dir() + badPrevious[0]), previous);
  EXPECT_EQ(KeyValueStore(path).values(), generation(7));
  EXPECT_EQ(sandbox.lines().size(), 1u);
}

// After a set-aside the game may be killed before its next save: the previous generation is then the newest.
TEST(KeyValueStoreFiles, MissingCurrentFileLoadsThePreviousGeneration) {
  StoreSandbox sandbox;
  const std::string path = sandbox.storePath();
  StoreSandbox::writeFile(path + ".prev", KeyValueStore::serialize(generation(3)));
  {
    KeyValueStore store(path);
    EXPECT_EQ(store.values(), generation(3));
    // A current file that is merely absent is not damage, so falling back to .prev logs nothing.
    EXPECT_TRUE(sandbox.lines().empty());
  }

  // Has a first line and one value but no end line, so it must count as cut short and not load as
  // a smaller store.
  StoreSandbox::writeFile(path + ".prev", "quellmoor-settings 1\ni n 3\n");
  KeyValueStore store(path);
  EXPECT_TRUE(store.values().empty());
  EXPECT_EQ(sandbox.lines().size(), 1u);
  ASSERT_EQ(sandbox.filesStartingWith("settings.kv.prev.bad-").size(), 1u);
}

TEST(KeyValueStoreFiles, SaveThatCannotBeWrittenFailsWithOneLineAndKeepsTheValues) {
  StoreSandbox sandbox;
  // The missing directory makes every write attempt fail.
  KeyValueStore store(sandbox.dir() + "no such directory/settings.kv");
  store.setInt("money", 250);
  // The result is left unchecked, because the failure may not be known until the write has run.
  // waitForFlush reports it reliably.
  store.commit();
  EXPECT_FALSE(store.waitForFlush());
  EXPECT_FALSE(store.commit()) << "the last write failed";
  EXPECT_FALSE(store.waitForFlush());
  // Several calls have reported the failure by now, but it is logged once.
  EXPECT_EQ(sandbox.lines().size(), 1u);
  EXPECT_EQ(store.getInt("money", 0), 250);
}

// A write that failed is not forgotten: the flush when the game goes to the background or quits tries it again.
TEST(KeyValueStoreFiles, FailedWriteIsTriedAgainByTheNextFlush) {
  // Locals are destroyed in reverse order, so the capture outlives the store and its last writes.
  testsupport::LogCapture log;
  auto disk = std::make_shared<testsupport::PowerCutFileOps>();
  KeyValueStore store("/data/settings.kv", disk);
  fill(store, generation(1));
  disk->cut(testsupport::PowerCutFileOps::Loss::Unsynced);  // every operation fails until the power is back
  store.commit();
  EXPECT_FALSE(store.waitForFlush());
  EXPECT_EQ(log.problems().size(), 1u);

  disk->powerOn();
  // No new commit comes before this, so the wait itself has to write the values left over from the
  // failed attempt.
  EXPECT_TRUE(store.waitForFlush());
  // A missing file becomes an empty string, which parse refuses, so the test fails cleanly instead
  // of reading an empty optional.
  EXPECT_EQ(parsed(disk->durableContents("/data/settings.kv").value_or("")), generation(1));
  EXPECT_TRUE(store.commit());
}

// A read error says nothing about the bytes: it is tried again, and only an error that lasts counts as damage
// (set aside, the previous generation loaded, one line).
TEST(KeyValueStoreFiles, ReadErrorsAreRetriedBeforeTheFileCountsAsDamaged) {
  struct Case {
    const char* name;
    int error;
    int failures;
    bool loadsCurrent;
  };
  // Four failures must still end in a successful load, so the store has to make at least five
  // attempts. The count of 1000 is there to outlast the retries.
  const Case cases[] = {
      {"permission, once", EACCES, 1, true},
      {"I/O error, twice", EIO, 2, true},
      {"too many open files, four times", EMFILE, 4, true},
      {"I/O error that lasts", EIO, 1000, false},
  };
  const std::string path = "/data/settings.kv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    auto disk = std::make_shared<testsupport::PowerCutFileOps>();
    disk->putSynced(path, KeyValueStore::serialize(generation(2)));
    disk->putSynced(path + ".prev", KeyValueStore::serialize(generation(1)));
    // Has to be arranged before the store is built, because the constructor already reads the
    // file.
    disk->failReads(path, c.error, c.failures);

    KeyValueStore store(path, disk);
    const auto lines = log.entries();
    ASSERT_EQ(lines.size(), 1u);
    // The one line must carry the system's text for the error, whether the read recovered or not.
    EXPECT_NE(lines[0].text.find(std::strerror(c.error)), std::string::npos) << lines[0].text;
    if (c.loadsCurrent) {
      EXPECT_EQ(store.values(), generation(2));
      // A read that recovers is logged as a warning and leaves the file in place. An error that
      // lasts is logged as an error, and the file moves aside.
      EXPECT_EQ(lines[0].level, engine::LogLevel::Warn);
      EXPECT_TRUE(disk->contents(path).has_value()) << "a readable file was set aside";
    } else {
      EXPECT_EQ(store.values(), generation(1));
      EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
      EXPECT_FALSE(disk->contents(path).has_value());
      EXPECT_NE(lines[0].text.find("kept as " + path + ".bad-"), std::string::npos) << lines[0].text;
    }
  }
}

}  // namespace
