// Fuzz target for the settings store's file reader: any bytes must parse or be refused with a reason, and what
// parses must write back to a file that parses to the same values.
//
// Random bytes seldom get past the checksum, so each input is also read a second time as the body of a file
// with a header and a correct end line, which takes the fuzzer into the entry lines themselves.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace {

using Values = std::map<std::string, engine::KeyValueStore::Value>;

// The file's checksum (64-bit FNV-1a of everything before the end line).
uint64_t checksum(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string sealed(const std::string& body) {
  const std::string header = "quellmoor-settings 1\n";
  std::string file = header + body;
  if (!body.empty() && body.back() != '\n') file += '\n';
  size_t lines = 0;
  for (size_t i = header.size(); i < file.size(); ++i) lines += file[i] == '\n';
  char end[64];
  std::snprintf(end, sizeof end, "end %zu %016llx\n", lines, static_cast<unsigned long long>(checksum(file)));
  return file + end;
}

void check(const std::string& text) {
  Values values;
  std::string error;
  if (!engine::KeyValueStore::parse(text, values, error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return;
  }
  Values again;
  if (!engine::KeyValueStore::parse(engine::KeyValueStore::serialize(values), again, error)) __builtin_trap();
  if (again != values) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  check(sealed(bytes));
  return 0;
}
