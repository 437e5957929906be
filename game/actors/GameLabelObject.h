#pragma once

#include "engine/display/Label.h"
#include "engine/scene/Node.h"

// A floating text of the stage (damage, "Cash +1", the wave number): the battle scene drifts it by its velocity
// every frame and removes it once its 5 s fade has ended.
class GameLabelObject : public engine::Node {
 public:
  static GameLabelObject* create() { return engine::createAutoreleased<GameLabelObject>(); }
  ~GameLabelObject() override;

  // A red text at stage position (x, y), drawn at (x + offX, y + offY), fading out over 5 s.
  void initGameLabel(const char* text, int x, int y, int vx, int vy, int spare, int offX, int offY);
  // End of the fade.
  void removeLabelObject(engine::Node* node);

  bool isFinished = false;
  int worldX = 0;
  int worldY = 0;
  int velocityX = 0;
  int velocityY = 0;
  int spare = 1;
  engine::Label* label = nullptr;
};
