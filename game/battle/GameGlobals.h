#pragma once

#include "engine/core/Array.h"

// The battle scene's shared state that its objects reach without a reference to the scene.

// Object lists of the stage being played; each set-up makes them afresh.
extern engine::Array* bulletList;
extern engine::Array* effectList;
extern engine::Array* freeFallingList;
extern engine::Array* gameLabelList;

// Scroll of the stage: world position plus offset is the screen position. Never above 0; y stays 0.
extern int scene_off_set_x;
extern int scene_off_set_y;

// Gives up the previous stage's lists and makes new empty ones (kept until the next call).
void createBattleObjectLists();
// Gives the lists up, leaving them null.
void releaseBattleObjectLists();
