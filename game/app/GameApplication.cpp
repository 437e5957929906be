/*
 * Sets up the engine at launch, shows the title page, and halts the frame loop while the app is in
 * the background.
 */
#include "app/GameApplication.h"

#include "app/Screens.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
  GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  attrs.multisamplingCount = 0;
  Application::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  // A view that already exists is kept; the 960 by 640 one is only made when there is none.
  if (!director->getView()) director->setView(View::create("Quellmoor", Rect(0, 0, 960, 640), 1.0f));
  director->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FixedHeight);
  director->setDisplayStats(false);
  // The whole simulation counts in frames of this interval.
  director->setAnimationInterval(0.025);
  // Added before the title page is built, so that its files can be found under res.
  FileUtils::getInstance()->addSearchPath("res");
  director->runWithScene(createScreen(Screen::Title));
  return true;
}

// The simulation counts frames, so it stands still until startAnimation.
void GameApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
