#include "actors/GameLabelObject.h"

#include "engine/scene/Actions.h"

using namespace engine;

// The fade calls back into the label object; it must not outlive it.
GameLabelObject::~GameLabelObject() {
  for (Node* child : getChildren()) child->stopAllActions();
}

void GameLabelObject::initGameLabel(const char* text, int x, int y, int vx, int vy, int spareValue, int offX,
                                    int offY) {
  worldX = x;
  worldY = y;
  velocityX = vx;
  velocityY = vy;
  spare = spareValue;
  // The text goes in as it is: a percent sign in it is no format.
  label = Label::createWithTTF(text ? text : "", "font/font.ttf", 36);
  label->setTextColor(Color3B{198, 38, 38});
  label->setPosition(static_cast<float>(x + offX), static_cast<float>(y + offY));
  addChild(label, 66);
  label->runAction(
      Sequence::create(FadeOut::create(5.0f), CallFuncN::create([this](Node* node) { removeLabelObject(node); })));
}

void GameLabelObject::removeLabelObject(Node*) { isFinished = true; }
