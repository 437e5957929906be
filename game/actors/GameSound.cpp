/*
 * Plays a named sound effect and ignores a null name.
 */
#include "actors/GameSound.h"

#include "engine/audio/Audio.h"

void playGameEffect(const char* file) {
  if (file) engine::Audio::getInstance()->playEffect(file);
}
