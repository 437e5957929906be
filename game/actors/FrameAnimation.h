#pragma once

#include "engine/actions/Animate.h"

// The frames "<prefix>1.png" to "<prefix><frameCount>.png" of a sheet (loaded from plist and texture), delay
// apart, as one run of an Animate. Frames the sheet lacks are left out.
engine::Animate* createFrameAnimate(const char* plist, const char* texture, const char* prefix, int frameCount,
                                    float delayPerFrame);
