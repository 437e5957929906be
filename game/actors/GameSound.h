#pragma once

// A one-shot sound effect at normal pitch, centre pan and full gain: how the game's objects make their noises.
void playGameEffect(const char* file);
