#pragma once

#include "engine/base/Array.h"
#include "engine/base/Types.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

class StuffObject;

// One picture of a stage that scrolls with the world: a backdrop, a wall, furniture, a door, a ceiling-trap hole
// or a search point with its loot and search panel. The owner places it every frame at its stage position plus
// the scroll, tints it and removes it once finished.
class BgObject : public engine::Node {
 public:
  static BgObject* create() { return engine::createAutoreleased<BgObject>(); }
  BgObject();
  ~BgObject() override;

  void initBgObjectFirst(float x, float y, const char* picture);
  // The piece as a frame animation; the scene and array arguments are not used. Nothing calls it.
  void initAnimationBgObject(engine::Node* scene, engine::Array* list, float x, float y, const char* plist,
                             const char* texture, const char* prefix, int frameCount, bool loopForever, bool flipX,
                             float scale, float delayPerFrame, bool fadeOut, int offX, int offY);
  // End of a one-shot animation; data is the piece.
  static void removeBgObjectSprite(engine::Node* node, void* data);
  // A glow (or a one-shot animation) on the picture; only the sheet, prefix, count, loop, delay and fade are used.
  void addEffectAnimationTipObject(float x, float y, const char* plist, const char* texture, const char* prefix,
                                   int frameCount, bool loopForever, bool flipX, float scale, float delayPerFrame,
                                   bool fadeOut, int offX, int offY);
  // The hidden search button of a search point; its panels and flying icons go into scene.
  void AddSearchButton(engine::Node* scene);

  void btnOpenSearchPointCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnCloseSearchPointCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnThisStuffClicktCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* item);
  void btnTakeThisStuffCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* item);
  void btnCloseThisStuffClicktCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnTakeAllCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void takeStuffToMiddle(engine::Node* node);
  void takeStuffToBag(engine::Node* node);
  // Removes the open panel (with its detail view) and leaves the items parentless.
  void closeSearchPanel();

  engine::Sprite* sprite = nullptr;
  engine::Sprite* tipSprite = nullptr;
  engine::Sprite* searchPanel = nullptr;
  engine::Sprite* detailPanel = nullptr;
  engine::Node* hostScene = nullptr;
  engine::Button* searchButton = nullptr;
  int sceneryKind = 0;  // 0 plain, 1 street backdrop, 101 ceiling trap, 666 search point, 999 door
  int doorTargetScene = 0;
  int trapZombieCount = 0;
  bool isTrapFired = false;
  float worldX = 0;
  float worldY = 0;
  bool isFinished = false;
  engine::Array* searchItems = nullptr;

 private:
  // The search panel, its close, TAKE ALL and item buttons; rebuilt after TAKE at a lower depth without TAKE ALL.
  void buildSearchPanel(int z, int closeZ, bool withTakeAll);
  void closeDetailPanel();
  // The taken item's icon flying from `from` toward the HUD.
  void flyStuffIcon(StuffObject* item, const engine::Vec2& from);
  // An item of this point, or null (logged) for anything else.
  StuffObject* searchItemOf(engine::Node* node, const char* action) const;

  // The open panels stay alive while the fields point at them, whoever else lets go of them.
  engine::RefPtr<engine::Sprite> searchPanelHold;
  engine::RefPtr<engine::Sprite> detailPanelHold;
};

// The visible size, as the last piece made saw it.
extern engine::Size bgObjectVisibleSize;
