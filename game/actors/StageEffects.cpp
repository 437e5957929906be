/*
 * Each function creates an object, hangs it under a node to be drawn and enters it in the caller's
 * list, so both the tree and the list refer to it.
 */
#include "actors/StageEffects.h"

#include <cstdio>

#include "actors/GameLabelObject.h"
#include "engine/base/Random.h"

using namespace engine;

namespace stage_effects {

void addDamageLabel(Node* scene, Array* gameLabelList, int damage, int spread, int worldX, int worldY, int offX,
                    int offY) {
  char text[32];
  std::snprintf(text, sizeof text, "- %d", damage);
  // x is drawn first.
  const int x = static_cast<int>(Random::unit() * spread + worldX);
  // Two separate statements fix the order of the draws, which C++ leaves open between function
  // arguments. With spread 30 and worldY 200, a draw of 0.5 gives 215.
  const int y = static_cast<int>(Random::unit() * spread + worldY);
  GameLabelObject* label = GameLabelObject::create();
  label->initGameLabel(text, x, y, 0, 3, 1, offX, offY);
  scene->addChild(label, kLabelZ);
  gameLabelList->addObject(label);
}

EffectObject* addEffect(Node* parent, int z, Array* effectList, float x, float y, const char* plist,
                        const char* texture, const char* prefix, int frameCount, bool loopForever, bool flipX,
                        float scale, float delayPerFrame, bool fadeOut, int offX, int offY) {
  EffectObject* effect = EffectObject::create();
  // Taking the scroll off turns the screen point into a stage position: x 500 with offX -200
  // becomes 700.
  effect->initAnimationEffectObject(nullptr, nullptr, x - static_cast<float>(offX), y - static_cast<float>(offY), plist,
                                    texture, prefix, frameCount, loopForever, flipX, scale, delayPerFrame, fadeOut,
                                    offX, offY);
  parent->addChild(effect, z);
  effectList->addObject(effect);
  return effect;
}

}  // namespace stage_effects
