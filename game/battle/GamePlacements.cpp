// The scripted cast of each story area: zombies, dogs and ceiling traps, each guarded by its saved flag.

#include "battle/GameScene.h"

// Scripted zombies and ceiling traps belong to the story's areas; the arena places none.
void GameScene::ininZombieStage() {}
