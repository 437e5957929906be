#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/Transition.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchListener.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class TouchTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::writePng(resources_.path() + "button.png", 100, 50);
    startScene();
  }
  Scene* scene() const { return Director::getInstance()->getRunningScene(); }

  // A listener on a node that records "<name>:<phase>:<ids>".
  TouchListener* listen(Node* node, const std::string& name, std::vector<std::string>& log) {
    TouchListener* l = TouchListener::create();
    auto record = [&log, name](const char* phase) {
      return [&log, name, phase](const std::vector<Touch*>& touches, Event*) {
        std::string ids;
        for (Touch* t : touches) ids += std::to_string(t->getID());
        log.push_back(name + ":" + phase + ":" + ids);
      };
    };
    l->onTouchesBegan = record("began");
    l->onTouchesMoved = record("moved");
    l->onTouchesEnded = record("ended");
    l->onTouchesCancelled = record("cancelled");
    Director::getInstance()->getEventDispatcher()->addListener(l, node);
    return l;
  }

  Button* button(Node* parent, Vec2 at, std::vector<std::string>& log, const std::string& name) {
    Button* b = Button::create("button.png");
    b->setPosition(at);
    b->addTouchEventListener(
        [&log, name](Ref*, TouchPhase phase, Node*) {
          static const char* names[] = {"began", "moved", "ended", "cancelled"};
          log.push_back(name + ":" + names[static_cast<int>(phase)]);
        },
        b);
    parent->addChild(b);
    return b;
  }
};

}  // namespace

TEST_F(TouchTest, AButtonTakesItsTouchBeforeAnyListenerHearsIt) {
  std::vector<std::string> log;
  Node* layer = Node::create();
  scene()->addChild(layer);
  listen(layer, "layer", log);
  Button* b = button(layer, Vec2(200, 200), log, "button");
  EXPECT_EQ(b->getContentSize(), Size(100, 50));  // from the picture

  // Two fingers in one event: the one on the button goes to the button only.
  host_.touches(TouchPhase::Began, {{0, Vec2(200, 200)}, {1, Vec2(600, 300)}});
  host_.touches(TouchPhase::Moved, {{0, Vec2(210, 205)}, {1, Vec2(610, 300)}});
  host_.touches(TouchPhase::Ended, {{0, Vec2(210, 205)}, {1, Vec2(610, 300)}});
  EXPECT_EQ(log, (std::vector<std::string>{"button:began", "layer:began:1", "button:moved", "layer:moved:1",
                                           "button:ended", "layer:ended:1"}));

  // Lifted off the button: cancelled, not ended. Only ended is acted on by the game.
  log.clear();
  host_.touchBegan(3, Vec2(200, 200));
  host_.touchEnded(3, Vec2(500, 500));
  EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:cancelled"}));

  // Hidden buttons, and buttons under a hidden parent, take nothing.
  log.clear();
  layer->setVisible(false);
  host_.tap(Vec2(200, 200));
  EXPECT_EQ(log, (std::vector<std::string>{"layer:began:0", "layer:ended:0"}));
}

TEST_F(TouchTest, ButtonsHitTestThroughRotationAndScaleOfTheirAncestors) {
  std::vector<std::string> log;
  Node* holder = Node::create();
  holder->setPosition(480, 320);
  holder->setScale(2.0f, 0.5f);
  holder->setRotation(90);
  scene()->addChild(holder);
  button(holder, Vec2(0, 0), log, "b");
  // The 100 x 50 button becomes 25 wide and 200 tall on screen once turned a quarter.
  struct Probe {
    Vec2 at;
    bool hit;
  };
  const Probe probes[] = {
      {{480, 320}, true}, {{480, 410}, true}, {{480, 430}, false}, {{490, 320}, true}, {{500, 320}, false}};
  for (const Probe& p : probes) {
    log.clear();
    host_.tap(p.at);
    EXPECT_EQ(!log.empty(), p.hit) << p.at.x << "," << p.at.y;
  }
}

TEST_F(TouchTest, ListenersHearInDrawOrderTopmostFirst) {
  std::vector<std::string> log;
  Node* low = Node::create();
  Node* high = Node::create();
  Node* mid = Node::create();
  scene()->addChild(high, 10);
  scene()->addChild(low, 1);
  scene()->addChild(mid, 5);
  Node* inLow = Node::create();
  low->addChild(inLow, 100);  // high z inside a low parent is still beneath mid and high
  listen(low, "low", log);
  listen(inLow, "inLow", log);
  listen(high, "high", log);
  listen(mid, "mid", log);
  host_.touchBegan(0, Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"high:began:0", "mid:began:0", "inLow:began:0", "low:began:0"}));
}

TEST_F(TouchTest, AModalPanelTakesTouchesThatBeginInsideIt) {
  std::vector<std::string> log;
  Node* controls = Node::create();
  scene()->addChild(controls);
  listen(controls, "controls", log);
  button(controls, Vec2(100, 100), log, "under");
  Node* panel = Node::create();
  panel->setContentSize(Size(400, 400));
  scene()->addChild(panel, 100);
  TouchListener* modal = listen(panel, "panel", log);
  modal->setModal(true);
  Button* onPanel = button(panel, Vec2(300, 300), log, "onPanel");

  // Asked beforehand, the dispatcher names the same takers as the taps below find, and nobody hears the asking.
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  EXPECT_EQ(dispatcher->takerAt(Vec2(100, 100)), panel);
  EXPECT_EQ(dispatcher->takerAt(Vec2(300, 300)), onPanel);
  EXPECT_EQ(dispatcher->takerAt(Vec2(700, 500)), nullptr);
  EXPECT_TRUE(log.empty());

  host_.tap(Vec2(100, 100));  // the button beneath the panel is covered
  host_.tap(Vec2(300, 300));  // the panel's own button works
  host_.tap(Vec2(700, 500));  // outside the panel: the controls hear it
  EXPECT_EQ(log, (std::vector<std::string>{"panel:began:0", "panel:ended:0", "onPanel:began", "onPanel:ended",
                                           "controls:began:0", "controls:ended:0"}));

  // A finger that went down before the panel opened still ends where it began.
  log.clear();
  panel->setVisible(false);
  host_.touchBegan(4, Vec2(50, 50));
  panel->setVisible(true);
  host_.touchEnded(4, Vec2(50, 50));
  EXPECT_EQ(log, (std::vector<std::string>{"controls:began:4", "controls:ended:4"}));
}

TEST_F(TouchTest, AButtonMayRemoveItsOwnParentInsideItsCallback) {
  Node* panel = Node::create();
  scene()->addChild(panel);
  Button* b = Button::create("button.png");
  b->setPosition(200, 200);
  int calls = 0;
  b->addTouchEventListener(
      [&](Ref*, TouchPhase phase, Node* bound) {
        ++calls;
        if (phase == TouchPhase::Ended) bound->removeFromParent();
      },
      panel);
  panel->addChild(b);
  host_.tap(Vec2(200, 200));
  host_.step(2);  // the panel and its button are freed here; ASan watches
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  host_.tap(Vec2(200, 200));
  EXPECT_EQ(calls, 2);
}

TEST_F(TouchTest, NoTouchReachesEitherSceneDuringAWipe) {
  std::vector<std::string> log;
  Scene* outgoing = scene();
  listen(outgoing, "out", log);
  int outUpdates = 0;
  struct Counter : Node {
    int* n = nullptr;
    void update(float) override { ++*n; }
  };
  auto* oc = createAutoreleased<Counter>();
  oc->n = &outUpdates;
  outgoing->addChild(oc);
  oc->scheduleUpdate();
  RefPtr<Scene> watchOut(outgoing);

  RefPtr<Scene> incoming = Scene::create();  // held: a frame passes before it is handed over
  listen(incoming, "in", log);
  int inUpdates = 0;
  auto* ic = createAutoreleased<Counter>();
  ic->n = &inUpdates;
  incoming->addChild(ic);
  ic->scheduleUpdate();

  host_.step(1);
  EXPECT_EQ(outUpdates, 1);
  Director::getInstance()->replaceScene(TransitionRadialWipe::create(1.0f, incoming));
  // From the request on, until the wipe ends.
  host_.tap(Vec2(10, 10));
  host_.step(1);
  EXPECT_EQ(scene(), incoming.get());
  EXPECT_TRUE(Director::getInstance()->isSwitchingScene());
  host_.tap(Vec2(10, 10));
  host_.step(38);
  host_.tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(outUpdates, 1);  // frozen from the start of the wipe
  EXPECT_EQ(inUpdates, 39);  // the incoming scene runs during it
  // A second replacement asked for meanwhile is ignored.
  Director::getInstance()->replaceScene(Scene::create());
  host_.step(1);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
  EXPECT_EQ(scene(), incoming.get());
  // Released when the wipe ends: only our handle is left.
  EXPECT_EQ(watchOut->getReferenceCount(), 1u);
  EXPECT_FALSE(watchOut->isRunning());
  host_.tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"in:began:0", "in:ended:0"}));
}

TEST_F(TouchTest, APanelOwnsTheTouchesBegunInsideItAgainstWhatWasThereBeforeIt) {
  std::vector<std::string> log;
  auto modalPanel = [&](Node* parent, int z, Vec2 origin, Size size, const std::string& name) {
    Node* panel = Node::create();
    panel->setPosition(origin);
    panel->setContentSize(size);
    parent->addChild(panel, z);
    listen(panel, name, log)->setModal(true);
    return panel;
  };
  // A screen like the bag: a background panel over everything, its controls siblings drawn above it and made after.
  Node* screen = Node::create();
  scene()->addChild(screen);
  modalPanel(screen, 0, Vec2(0, 0), Size(960, 640), "back");
  button(screen, Vec2(640, 600), log, "control")->setLocalZOrder(10);
  button(screen, Vec2(200, 200), log, "loose")->setLocalZOrder(10);
  host_.tap(Vec2(640, 600));
  EXPECT_EQ(log, (std::vector<std::string>{"control:began", "control:ended"}));

  // A popup drawn high, then a panel opened after it lower down, under both controls and the popup.
  Node* popup = modalPanel(screen, 8, Vec2(300, 350), Size(200, 100), "popup");
  button(popup, Vec2(100, 50), log, "buy");
  Node* panel = modalPanel(screen, 5, Vec2(150, 150), Size(500, 500), "panel");
  button(panel, Vec2(450, 450), log, "close");  // where control lies, beneath it
  button(screen, Vec2(300, 250), log, "fresh")->setLocalZOrder(10);

  struct Probe {
    Vec2 at;
    std::vector<std::string> heard;
  };
  const Probe probes[] = {
      {{600, 600}, {"close:began", "close:ended"}},      // the panel's own button beneath an older control
      {{200, 200}, {"panel:began:0", "panel:ended:0"}},  // an older control over the panel's face
      {{670, 600}, {"control:began", "control:ended"}},  // the same control beside the panel
      {{400, 400}, {"buy:began", "buy:ended"}},          // a panel drawn above keeps its own
      {{320, 440}, {"popup:began:0", "popup:ended:0"}},  // and its face
      {{300, 250}, {"fresh:began", "fresh:ended"}},      // made after the panel opened
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(static_cast<int>(p.at.x)) + "," + std::to_string(static_cast<int>(p.at.y)));
    log.clear();
    host_.tap(p.at);
    EXPECT_EQ(log, p.heard);
  }

  // Closed, the panel owns nothing any more.
  panel->removeFromParent();
  log.clear();
  host_.tap(Vec2(200, 200));
  EXPECT_EQ(log, (std::vector<std::string>{"loose:began", "loose:ended"}));
}
