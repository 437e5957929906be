#pragma once

#include "engine/display/Animate.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

// The frames "<prefix>1.png" to "<prefix><frameCount>.png" of a sheet (loaded from plist and texture), delay
// apart, as one run of an Animate. Frames the sheet lacks are left out.
engine::Animate* createFrameAnimate(const char* plist, const char* texture, const char* prefix, int frameCount,
                                    float delayPerFrame);

// Runs the animation on node: for ever, or once and then finish, or once while the node fades out over 30 s and
// then finish.
void runFrameAnimation(engine::Node* node, engine::Animate* animate, bool loopForever, bool fadeOut,
                       engine::FiniteTimeAction* finish);
