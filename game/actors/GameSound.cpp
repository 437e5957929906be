#include "actors/GameSound.h"

namespace {

std::vector<std::string>& played() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void playGameEffect(const char* file) {
  if (!file) return;
  played().emplace_back(file);
}

const std::vector<std::string>& playedGameEffects() { return played(); }

void clearPlayedGameEffects() { played().clear(); }
