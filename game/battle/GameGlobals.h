#pragma once

#include "engine/base/Array.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchListener.h"

class HeroObject;
class UiOfGame;
class HRocker;
class CareUserPage;

// The battle scene's shared state, reached by its objects, its HUD, its joystick and its touch handlers without a
// reference to the scene. Every set-up writes it afresh.

// The engine scene of the stage being played, and the stage's parts.
extern engine::Scene* scene;
extern HeroObject* newhero;
extern UiOfGame* gameUi;
extern HRocker* rocker_move;
extern engine::TouchListener* listenerDuodian;

// Object lists of the stage being played; each set-up makes them afresh.
extern engine::Array* zombieList;
extern engine::Array* zombieDogList;
extern engine::Array* effectList;
extern engine::Array* heroList;
extern engine::Array* bgList;
extern engine::Array* bulletList;
extern engine::Array* haveFindStuffList;
extern engine::Array* freeFallingList;
extern engine::Array* gameLabelList;

// Scroll of the stage: world position plus offset is the screen position. Never above 0; y stays 0.
extern int scene_off_set_x;
extern int scene_off_set_y;
// The stage's width beyond the screen: the scroll runs from 0 down to minus this.
extern int max_scene_off_set_x;

// Where the fire finger aims (screen units) and whether it is held.
extern int fire_target_x;
extern int fire_target_y;
extern bool isHeroGameFire;

// Spawn timer in frames, the endless wave and the spawns it still owes.
extern int addZombieCount;
extern int endlessWaveNumber;
extern int needAddNowWaveZombieNumber;

// Ids of the touches holding the joystick, the fire and a kick control; any negative value is none.
extern int roleMoveButtonIndex;
extern int roleFireButtonIndex;
extern int roleKickButtonIndex;

// The battle controls, plain pictures the touch handlers hit-test, and the story scenes' supply buttons.
extern engine::Sprite* btn_reload;
extern engine::Sprite* btn_kick;
extern engine::Sprite* btn_big_kick;
extern engine::Sprite* btn_change_weapon;
extern engine::Button* btn_addLife;
extern engine::Button* btn_addEnergy;
extern engine::Label* label_game_medicines_number;
extern engine::Label* label_game_energy_drink_number;

// The rating panel shown at the door from street 1 into street 5, and street 1's guide hand.
extern CareUserPage* rateGamePageUi;
extern engine::Sprite* guild_hand_sprite;

// Gives up the previous stage's lists and makes new empty ones (kept until the next call).
void createBattleObjectLists();
// Gives the lists up, leaving them null.
void releaseBattleObjectLists();
