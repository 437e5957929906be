#pragma once

#include <string>
#include <vector>

// Sound effects of the light objects go through here, so that they reach the engine's audio in one place.
// Until the audio backend is in, a call is only recorded.

// A one-shot effect at normal pitch, centre pan and full gain.
void playGameEffect(const char* file);

// Every effect asked for since the last clear, oldest first.
const std::vector<std::string>& playedGameEffects();
void clearPlayedGameEffects();
