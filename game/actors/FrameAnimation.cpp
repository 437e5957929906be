/*
 * Loads a sheet, collects its numbered frames into one Animate, and runs that on a node in one of
 * three ways. The sheet must enter the shared cache before the names are looked up. A looped run
 * does not use finish.
 */
#include "actors/FrameAnimation.h"

#include <cstdio>
#include <vector>

#include "engine/pictures/SpriteFrame.h"
#include "engine/scene/Actions.h"

using namespace engine;

Animate* createFrameAnimate(const char* plist, const char* texture, const char* prefix, int frameCount,
                            float delayPerFrame) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(plist ? plist : "", texture ? texture : "");
  std::vector<SpriteFrame*> frames;
  for (int n = 1; n <= frameCount; ++n) {
    char name[256];
    std::snprintf(name, sizeof name, "%s%d.png", prefix ? prefix : "", n);
    if (SpriteFrame* frame = cache->getSpriteFrameByName(name)) frames.push_back(frame);
  }
  return Animate::create(Animation::create(frames, delayPerFrame));
}

void runFrameAnimation(Node* node, Animate* animate, bool loopForever, bool fadeOut, FiniteTimeAction* finish) {
  if (loopForever) {
    node->runAction(RepeatForever::create(animate));
  } else if (fadeOut) {
    // Two separate actions run side by side; finish waits for the fade, so a 2 s animation still
    // finishes after 30 s.
    node->runAction(animate);
    node->runAction(Sequence::create(FadeOut::create(30.0f), finish));
  } else {
    node->runAction(Sequence::create(animate, finish));
  }
}
