#pragma once

#include <string>

namespace engine {
class HeadlessHost;
}

namespace soak {

// Everything the game keeps in this process given up, as a killed process loses it: scenes, object lists, caches,
// the open store and item database, and the save game in memory.
void shutDownGame();

// A phone ending the game in the background and the player starting it again: shut down, then launched anew over
// the same writable directory and resources, with the save game, the globals the soak reads and the game's random
// numbers as a new process has them. False if the game did not launch.
bool relaunchGame(engine::HeadlessHost& host, const std::string& writable);

}  // namespace soak
