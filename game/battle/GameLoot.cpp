// This visit's loot: the found items of the story's areas, written once per save game.

#include "battle/GameScene.h"

// Loot is seeded in the story's areas only; the arena has none.
void GameScene::initDataStage() {}
