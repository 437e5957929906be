#include "battle/GameGlobals.h"

engine::Array* bulletList = nullptr;
engine::Array* effectList = nullptr;
engine::Array* freeFallingList = nullptr;
engine::Array* gameLabelList = nullptr;

int scene_off_set_x = 0;
int scene_off_set_y = 0;

namespace {

void replace(engine::Array*& list, engine::Array* fresh) {
  if (fresh) fresh->retain();
  if (list) list->release();
  list = fresh;
}

}  // namespace

void createBattleObjectLists() {
  replace(effectList, engine::Array::create());
  replace(bulletList, engine::Array::create());
  replace(freeFallingList, engine::Array::create());
  replace(gameLabelList, engine::Array::create());
}

void releaseBattleObjectLists() {
  replace(effectList, nullptr);
  replace(bulletList, nullptr);
  replace(freeFallingList, nullptr);
  replace(gameLabelList, nullptr);
}
