#pragma once

#include "actors/EffectObject.h"
#include "engine/base/Array.h"
#include "engine/scene/Node.h"

// What the enemies leave on the stage when they are hurt: floating damage figures and blood.
namespace stage_effects {

// One of the blood sheets: frames "<prefix><n>.png", n = 1 to frames, 0.05 s each; with fadeOut the stain fades
// over 30 s while it plays.
struct Blood {
  const char* plist;
  const char* texture;
  const char* prefix;
  int frames;
  bool fadeOut;
};

inline constexpr Blood kBloodSpray{"blood/blood1.plist", "blood/blood1.png", "blood1_0", 6, false};
inline constexpr Blood kGroundBlood{"blood/groundblood.plist", "blood/groundblood.png", "groundblood", 7, true};
inline constexpr Blood kLyingBlood{"blood/layoutblood.plist", "blood/layoutblood.png", "layoutblood", 5, true};
inline constexpr float kBloodFrameDelay = 0.05f;

// Depth of the floating labels in the scene: above everything of the stage.
inline constexpr int kLabelZ = 999999999;

// "- <damage>" drifting up from a random point up to `spread` units above and right of the stage position
// (worldX, worldY); added to the scene and the label list.
void addDamageLabel(engine::Node* scene, engine::Array* gameLabelList, int damage, int spread, int worldX, int worldY,
                    int offX, int offY);

// A frame-animation effect at screen point (x, y) that keeps its stage position: a child of parent at depth z and
// in the effect list, which places it by the scroll every frame.
EffectObject* addEffect(engine::Node* parent, int z, engine::Array* effectList, float x, float y, const char* plist,
                        const char* texture, const char* prefix, int frameCount, bool loopForever, bool flipX,
                        float scale, float delayPerFrame, bool fadeOut, int offX, int offY);

}  // namespace stage_effects
