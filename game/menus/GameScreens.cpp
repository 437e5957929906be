// The top of the game fills the screen table: only this folder knows every full screen.

#include "app/Screens.h"
#include "battle/GameScene.h"
#include "menus/CustomHero.h"
#include "menus/FirstPage.h"
#include "menus/HouseScene.h"
#include "menus/MapScene.h"

void registerGameScreens() {
  registerScreen(Screen::Title, &FirstPage::createFirstPageScene);
  registerScreen(Screen::HeroEditor, &CustomHero::createCustomHeroScene);
  registerScreen(Screen::CityMap, &MapScene::createMapScene);
  registerScreen(Screen::SafeHouse, &HouseScene::createHouseScene);
  registerScreen(Screen::Battle, &GameScene::createGameScene);
}
