/*
 * Defines the battle's shared state with its starting values and manages ownership of the nine
 * object lists. The lists start null, so createBattleObjectLists has to run before an area is
 * built, as the builders add to bgList and heroList at once.
 */
#include "battle/GameGlobals.h"

engine::Scene* scene = nullptr;
HeroObject* newhero = nullptr;
UiOfGame* gameUi = nullptr;
HRocker* rocker_move = nullptr;
engine::TouchListener* listenerDuodian = nullptr;

engine::Array* zombieList = nullptr;
engine::Array* zombieDogList = nullptr;
engine::Array* effectList = nullptr;
engine::Array* heroList = nullptr;
engine::Array* bgList = nullptr;
engine::Array* bulletList = nullptr;
engine::Array* haveFindStuffList = nullptr;
engine::Array* freeFallingList = nullptr;
engine::Array* gameLabelList = nullptr;

int scene_off_set_x = 0;
int scene_off_set_y = 0;
int max_scene_off_set_x = 0;
int fire_target_x = 0;
int fire_target_y = 0;
bool isHeroGameFire = false;
int addZombieCount = 0;
int endlessWaveNumber = 1;
int needAddNowWaveZombieNumber = 3;
int roleMoveButtonIndex = -100;
int roleFireButtonIndex = -100;
int roleKickButtonIndex = -100;

engine::Sprite* btn_reload = nullptr;
engine::Sprite* btn_kick = nullptr;
engine::Sprite* btn_big_kick = nullptr;
engine::Sprite* btn_change_weapon = nullptr;
engine::Button* btn_addLife = nullptr;
engine::Button* btn_addEnergy = nullptr;
engine::Label* label_game_medicines_number = nullptr;
engine::Label* label_game_energy_drink_number = nullptr;
CareUserPage* rateGamePageUi = nullptr;
engine::Sprite* guild_hand_sprite = nullptr;

namespace {

// Takes its own reference to the new list before giving up the old one, so passing the list
// already held would not destroy it. Either side may be null.
void replace(engine::Array*& list, engine::Array* fresh) {
  if (fresh) fresh->retain();
  if (list) list->release();
  list = fresh;
}

// Holds the addresses of the globals, so the loops below can reassign them. A list left out here
// would stay null.
engine::Array** const kLists[] = {&zombieList, &zombieDogList,     &effectList,      &heroList,     &bgList,
                                  &bulletList, &haveFindStuffList, &freeFallingList, &gameLabelList};

}  // namespace

void createBattleObjectLists() {
  for (engine::Array** list : kLists) replace(*list, engine::Array::create());
}

void releaseBattleObjectLists() {
  for (engine::Array** list : kLists) replace(*list, nullptr);
}
