#include "menus/FirstPage.h"

#include "app/DataSave.h"
#include "app/Screens.h"

using namespace engine;

Size firstUiVisibleSize;
Vec2 firstUiorigin;

Scene* FirstPage::createFirstPageScene() { return createScreenScene<FirstPage>(); }

bool FirstPage::init() {
  if (!Layer::init()) return false;
  firstUiVisibleSize = Director::getInstance()->getVisibleSize();
  firstUiorigin = Director::getInstance()->getVisibleOrigin();
  initFirstPage();
  return true;
}

void FirstPage::initFirstPage() {
  // The game's first load of the save game after launch.
  DataSave::getData();
}
