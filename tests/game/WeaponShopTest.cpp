/*
 * Drives a weapon shop through simulated taps and checks what the player would see, hear, own and
 * have left to spend. Hand-written tables hold the tabs and items; each test opens a shop over a
 * saved amount of cash, shows a tab, opens a tile's detail and buys or closes. Results are read
 * from the nodes on screen, the in-memory money, the save game, the bag's rows, and the recorded
 * sounds and log. A tile's content depends on the tab last shown, so the tab has to be tapped
 * before its tile. Tests that open several shops in a loop empty the bag first and remove the shop
 * last.
 */
#include <sqlite3.h>

#include <string>
#include <vector>

#include "app/NativeCallbacks.h"
#include "engine/scene/TouchListener.h"
#include "game/WeaponShopFixture.h"
#include "shop/MoneyBuyShopScene.h"

using namespace engine;
using testsupport::near;
using testsupport::WeaponShopTest;

namespace {

// Played by a tab press and also by a detail opening, so a count of this sound mixes both unless
// the recorder is cleared between them.
constexpr const char* kTabSound = "sound/openBag.mp3";
constexpr const char* kBuySound = "sound/sound_achievementUnlocked.mp3";

// One tab and how many tiles it fills, counted from tile 1. With 3 tiles, tiles 1 to 3 must be
// visible and 4 to 8 hidden.
struct TabCase {
  const char* name;
  const char* button;
  int tiles;
};

// Tabs in the order of the column on screen.
const TabCase kTabCases[] = {
    {"melee", "btn_stick.png", 8}, {"pistols", "btn_pistol.png", 4}, {"shotguns", "btn_shotgun.png", 4},
    {"smgs", "btn_mp5.png", 3},    {"rifles", "btn_rifle.png", 4},   {"helmets", "btn_helm.png", 7},
};

// One item as it appears in three places: on its tile, in its detail panel and as a row in the
// bag. The texts are compared whole, so the "$ " of a price and the leading blank of both figures
// are part of the expected value.
struct ItemCase {
  int tag;
  const char* tabButton;
  // Counted from 1 within the item's own tab, as tile() expects; it is not an index into
  // itemSlots.
  int tile;
  const char* picture;
  const char* caption;  // null: none
  // Title in the detail panel. It may differ from the caption on the tile: tag 634 reads "Cricket
  // bat" there and "Softball bat" here.
  const char* name;
  // Prices rise evenly within a group. Guns cost 568 + 368 * (tag - 601), so 613 gives 568 + 12 *
  // 368 = 4984; helmets use the same step from tag 101, and melee weapons cost 998 + 698 * (tag -
  // 631).
  const char* price;
  const char* figure1;
  const char* figure2;
  // Name of the row a purchase adds; the row's picture is this name plus ".png". When it is null
  // the detail must have no Buy button, and the category and number of the case go unread.
  const char* bagName;  // null: not sold
  int category;
  int number;
};

// The catalogue as a player reads it, written out by hand.
const ItemCase kItemCases[] = {
    {631, "btn_stick.png", 1, "stick_1.png", "Baseball Bat", "Baseball bat", "$ 998", " 7", " 1.1", "weapon_stick_1", 3,
     1},
    {632, "btn_stick.png", 2, "stick_2.png", "Riot stick", "Police riot stick", "$ 1696", " 9", " 1.7",
     "weapon_stick_2", 3, 1},
    {633, "btn_stick.png", 3, "stick_3.png", "Short knife", "Kitchen knife", "$ 2394", " 11", " 2.3", "weapon_stick_3",
     3, 1},
    {634, "btn_stick.png", 4, "stick_4.png", "Cricket bat", "Softball bat", "$ 3092", " 14", " 2.9", "weapon_stick_4",
     3, 1},
    {635, "btn_stick.png", 5, "stick_5.png", "Machete", "Machete", "$ 3790", " 16", " 3.5", "weapon_stick_5", 3, 1},
    {636, "btn_stick.png", 6, "stick_6.png", "Nail stick", "Super big stick", "$ 4488", " 18", " 4.1", "weapon_stick_6",
     3, 1},
    {637, "btn_stick.png", 7, "stick_7.png", "Strong crowbar", "Crowbar", "$ 5186", " 21", " 4.7", "weapon_stick_7", 3,
     1},
    {638, "btn_stick.png", 8, "stick_8.png", "Sledge hammer", "Invincible sledgehammer", "$ 5884", " 23", " 5.3",
     "weapon_stick_8", 3, 1},
    {601, "btn_pistol.png", 1, "bag_right_show_weapon_1.png", nullptr, "Self defense revolver", "$ 568", " 8", " 0.5",
     nullptr, 0, 0},
    {602, "btn_pistol.png", 2, "bag_right_show_weapon_2.png", nullptr, "Glock GmbH", "$ 936", " 9", " 0.7", nullptr, 0,
     0},
    {603, "btn_pistol.png", 3, "bag_right_show_weapon_3.png", "Colt Anaconda", "Colt Anaconda", "$ 1304", " 10", " 0.9",
     "weapon_magnum", 3, 6},
    {604, "btn_pistol.png", 4, "bag_right_show_weapon_4.png", "Desert Eagle", "Desert Eagle", "$ 1672", " 11", " 1.1",
     "weapon_deagle", 3, 7},
    {606, "btn_shotgun.png", 1, "bag_right_show_weapon_6.png", nullptr, "Old shotgun", "$ 2408", " 12", " 1.5", nullptr,
     0, 0},
    {608, "btn_shotgun.png", 2, "bag_right_show_weapon_8.png", nullptr, "Ithaca Model 37", "$ 3144", " 14", " 1.9",
     nullptr, 0, 0},
    {610, "btn_shotgun.png", 3, "bag_right_show_weapon_10.png", "Mossberg", "Remington m870", "$ 3880", " 16", " 2.3",
     nullptr, 0, 0},
    {613, "btn_shotgun.png", 4, "bag_right_show_weapon_13.png", "AA-12", "SPAS-12", "$ 4984", " 18", " 2.9",
     "weapon_aa12", 3, 12},
    {605, "btn_mp5.png", 1, "bag_right_show_weapon_5.png", "UZI", "UZI", "$ 2040", " 12", " 1.3", "weapon_mac10", 3,
     20},
    {607, "btn_mp5.png", 2, "bag_right_show_weapon_7.png", "Mp5", "MP5", "$ 2776", " 13", " 1.7", "weapon_mp5", 3, 25},
    {609, "btn_mp5.png", 3, "bag_right_show_weapon_9.png", "Vector", "Vector", "$ 3512", " 15", " 2.1", "weapon_vector",
     3, 25},
    {611, "btn_rifle.png", 1, "bag_right_show_weapon_11.png", "HK416", "M416", "$ 4248", " 16", " 2.5", "weapon_hk416",
     3, 30},
    {612, "btn_rifle.png", 2, "bag_right_show_weapon_12.png", nullptr, "SCAR", "$ 4616", " 17", " 2.7", nullptr, 0, 0},
    {614, "btn_rifle.png", 3, "bag_right_show_weapon_14.png", "AK47", "AKM", "$ 5352", " 19", " 3.1", "weapon_ak47", 3,
     30},
    {615, "btn_rifle.png", 4, "bag_right_show_weapon_15.png", "M249", "M249", "$ 5720", " 20", " 3.3", "weapon_m249", 3,
     200},
    {101, "btn_helm.png", 1, "hero_helm_1.png", "HELM1", "HELM1", "$ 568", " 88", " 20.5", "hero_helm_1", 1, 100},
    {102, "btn_helm.png", 2, "hero_helm_2.png", "HELM1", "HELM1", "$ 936", " 89", " 20.7", "hero_helm_2", 1, 150},
    {103, "btn_helm.png", 3, "hero_helm_3.png", "HELM1", "HELM1", "$ 1304", " 90", " 20.9", "hero_helm_3", 1, 300},
    {104, "btn_helm.png", 4, "hero_helm_4.png", "HELM1", "HELM1", "$ 1672", " 91", " 21.1", "hero_helm_4", 1, 400},
    {105, "btn_helm.png", 5, "hero_helm_5.png", "HELM1", "HELM1", "$ 2040", " 92", " 21.3", "hero_helm_5", 1, 500},
    {106, "btn_helm.png", 6, "hero_helm_6.png", "HELM1", "HELM1", "$ 2408", " 92", " 21.5", "hero_helm_6", 1, 600},
    {107, "btn_helm.png", 7, "hero_helm_7.png", "HELM1", "HELM1", "$ 2776", " 93", " 21.7", "hero_helm_7", 1, 700},
};

// Skips the "$ " in front of the digits: "$ 998" gives 998. A price text without that
// two-character prefix would lose its first digits.
int priceOf(const ItemCase& c) { return std::stoi(std::string(c.price).substr(2)); }

// Finds a case by tag with a linear search; the tags in the table are unique, so the first match
// is the only one.
const ItemCase& itemCase(int tag) {
  for (const ItemCase& c : kItemCases) {
    if (c.tag == tag) return c;
  }
  // Marks the test as failed but does not stop it. The first row is returned just so that the
  // reference has something to refer to.
  ADD_FAILURE() << "no case for " << tag;
  return kItemCases[0];
}

// Builds a row in the form bagRows() returns: the id is -1 because that helper clears ids, and the
// last value, the rarity, is 1. Purchases are expected at position 100.
Stuff bagRow(const char* name, const char* pic, int category, int position, int number) {
  return Stuff{-1, name, pic, category, position, number, 1};
}

// A statement on the item database through a connection of its own.
void sql(const std::string& path, const std::string& statement) {
  // The ASSERT leaves this helper only, not the calling test, which goes on with the database
  // unchanged by the statement.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // SQLite allocates the error text, so it is printed before sqlite3_free releases it. On success
  // it stays null, which sqlite3_free accepts.
  EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Adds whole player actions to the fixture. Their ASSERTs end the helper but not the test that
// called it, so each step checks again what it depends on.
class WeaponShopPlay : public WeaponShopTest {
 protected:
  // Shows an item's tab and opens its detail by real taps.
  void openDetail(int tag) {
    // The tag check between the two taps confirms that the tab really changed the tiles. Otherwise
    // the second tap could open the item that another tab keeps in the same place.
    const ItemCase& c = itemCase(tag);
    tap(tabButton(c.tabButton));
    ASSERT_EQ(tile(c.tile)->getTag(), tag);
    tap(tile(c.tile));
    ASSERT_NE(shop_->detailPanel, nullptr);
  }
  void buy(int tag) {
    openDetail(tag);
    // If openDetail gave up without a panel, buyButton() finds no children and returns null, and
    // the next check stops here. Visibility is checked separately because buyButton() also returns
    // a hidden button, as an owned weapon has.
    Button* buy = buyButton();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->isVisible());
    tap(buy);
  }
  // Counts icons rather than answering yes or no, since two bag rows of one item put two icons on
  // its tile. It reads the tab shown at the moment.
  size_t ownedIconsOn(int tileNumber) const { return spritesShowing(tile(tileNumber), "icon_owned.png").size(); }
  size_t ownedIconsInDetail() const { return spritesShowing(shop_->detailPanel, "icon_owned.png").size(); }
  std::string dbPath() const { return writable_.path() + "quellmoorkeep.db"; }
};

TEST_F(WeaponShopPlay, TheScreenOpensOnTheMeleeListWithTheStoredMoney) {
  openShop(1234);
  // openShop() leaves -12345 in the field after saving, so 1234 can only have come back from the
  // save game.
  EXPECT_EQ(DataSave::money, 1234) << "the shop reloads the save game";
  EXPECT_FALSE(shop_->isWatchTipOpen);
  ASSERT_NE(shop_->background, nullptr);
  EXPECT_TRUE(shows(shop_->background, "quest_bg.png"));
  EXPECT_EQ(shop_->background->getContentSize(), Size(960, 640));
  EXPECT_EQ(shop_->moneyLabel->getString(), "$ 1234");
  EXPECT_TRUE(near(at(shop_->moneyLabel), Vec2(50, 590)));
  EXPECT_EQ(shop_->moneyLabel->getAnchorPoint(), Vec2(0, 0.5f));
  const Size close = shop_->closeButton->getContentSize();
  // The centre sits 0.6 of the button's size plus a margin from the right and top edges. A button
  // 100 wide would have its centre at x = 960 - 60 - 10 = 890.
  EXPECT_TRUE(near(at(shop_->closeButton), Vec2(960 - 0.6f * close.width - 10, 640 - 0.6f * close.height - 60)));
  const Vec2 tileCentres[8] = {{350, 440}, {530, 440}, {710, 440}, {890, 440},
                               {350, 240}, {530, 240}, {710, 240}, {890, 240}};
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(near(at(tile(i)), tileCentres[i - 1]));
    EXPECT_TRUE(tile(i)->isVisible());
    // Melee tags run from 631 to 638, so tile i carries 630 + i. This is what shows that the melee
    // list is the one on display.
    EXPECT_EQ(tile(i)->getTag(), 630 + i);
  }
  const float tabYs[6] = {520, 440, 360, 280, 200, 120};
  for (int i = 0; i < 6; ++i) {
    Button* tab = tabButton(kTabCases[i].button);
    ASSERT_NE(tab, nullptr) << kTabCases[i].name;
    EXPECT_TRUE(near(at(tab), Vec2(120, tabYs[i]))) << kTabCases[i].name;
  }
  EXPECT_EQ(soundsPlayed(kTabSound), 0u) << "building the screen is silent";
}

// Every item of every tab, reached through the shop's own tabs and tiles: its tile, its detail and what buying
// it writes into the bag.
TEST_F(WeaponShopPlay, EveryItemOfTheCatalogueThroughItsTabAndTile) {
  // Enough for everything on sale: the 24 items with a bag row cost 70840 together, which leaves
  // 129160 at the end.
  int money = 200000;
  openShop(money);
  std::vector<Stuff> expectedBag;
  // Visits the tabs once before anything is bought. The counts go down and up again (8, 4, 4, 3,
  // 4, 7), so tiles have to be hidden and also brought back.
  for (const TabCase& t : kTabCases) {
    SCOPED_TRACE(t.name);
    tap(tabButton(t.button));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(tile(i)->isVisible(), i <= t.tiles) << "tile " << i;
  }
  for (const ItemCase& c : kItemCases) {
    SCOPED_TRACE(c.tag);
    tap(tabButton(c.tabButton));
    Button* slot = tile(c.tile);
    // The checks on this tile and its picture are ASSERTs because the next steps take element 0 of
    // the matches and tap the slot.
    ASSERT_EQ(slot->getTag(), c.tag);
    ASSERT_EQ(spritesShowing(slot, c.picture).size(), 1u);
    const Sprite* tilePicture = spritesShowing(slot, c.picture)[0];
    // True for melee weapons (631 to 638) and helmets (101 to 107), whose pictures are smaller and
    // sit lower, at y 103. Guns (601 to 615) keep full scale at y 128.
    const bool lowered = c.tag > 630 || c.tag < 600;
    EXPECT_EQ(tilePicture->getScale(), lowered ? 0.9f : 1.0f);
    EXPECT_EQ(tilePicture->getPosition(), Vec2(128, lowered ? 103 : 128));
    EXPECT_EQ(textsOf(slot), c.caption ? std::vector<std::string>{c.caption} : std::vector<std::string>{});
    EXPECT_EQ(ownedIconsOn(c.tile), 0u);

    tap(slot);
    Sprite* panel = shop_->detailPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), shop_);
    EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
    EXPECT_EQ(spritesShowing(panel, c.picture).size(), 1u);
    // Compares the panel's own labels in drawing order, so a swapped price and figure fails too.
    // The "Buy" text belongs to the button and is checked there.
    EXPECT_EQ(textsOf(panel), (std::vector<std::string>{c.name, c.price, c.figure1, c.figure2}));
    EXPECT_EQ(spritesShowing(panel, c.tag > 630 ? "icon_damage_1.png" : "icon_critical.png").size(), 1u);
    EXPECT_EQ(spritesShowing(panel, "icon_lucky.png").size(), 1u);
    EXPECT_EQ(ownedIconsInDetail(), 0u);

    Button* buy = buyButton();
    // Six of the 30 items take this branch. They are closed again and skipped, so the expected
    // money and bag stay as they were.
    if (!c.bagName) {
      EXPECT_EQ(buy, nullptr) << "an item without a bag row is not sold";
      tap(detailCloseButton());
      EXPECT_EQ(shop_->detailPanel, nullptr);
      EXPECT_EQ(panelsOnScreen(), 0u);
      continue;
    }
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getTag(), c.tag);
    EXPECT_EQ(textsOf(buy), std::vector<std::string>{"Buy"});
    tap(buy);
    money -= priceOf(c);
    // Rows are added in buying order, which matches bagRows(), sorted by id. The whole bag is
    // compared after each purchase, so a change to an earlier row would show at once.
    expectedBag.push_back(bagRow(c.bagName, (std::string(c.bagName) + ".png").c_str(), c.category, 100, c.number));
    EXPECT_EQ(bagRows(), expectedBag);
    EXPECT_EQ(DataSave::money, money);
    EXPECT_EQ(shop_->moneyLabel->getString(), "$ " + std::to_string(money));
    EXPECT_EQ(shop_->detailPanel, nullptr);
    EXPECT_EQ(panelsOnScreen(), 0u);
    EXPECT_EQ(tile(c.tile)->getTag(), c.tag) << "the item's tab is shown again";
    EXPECT_EQ(ownedIconsOn(c.tile), 1u);
  }
  // The field and the label were compared after each purchase; here the value on disk must have
  // kept pace with them.
  EXPECT_EQ(storedMoney(), money);
  EXPECT_EQ(expectedBag.size(), 24u);
}

TEST_F(WeaponShopPlay, TheTabSoundPlaysOnEveryTabPressAndNotOnTheRefreshAfterAPurchase) {
  openShop(10000);
  tap(tabButton("btn_pistol.png"));
  tap(tabButton("btn_pistol.png"));
  // Two presses on the same tab give two sounds, so pressing the tab already shown is not ignored.
  EXPECT_EQ(soundsPlayed(kTabSound), 2u) << "the tab shown already is rebuilt with its sound";
  EXPECT_EQ(tile(1)->getTag(), 601);
  tap(tile(4));
  EXPECT_EQ(soundsPlayed(kTabSound), 3u) << "a detail opens with the same sound";
  // Drops the three sounds counted so far, so that the zero below speaks for the purchase alone,
  // although it refreshes the tiles.
  audio_->clear();
  tap(buyButton());
  EXPECT_EQ(soundsPlayed(kBuySound), 1u);
  EXPECT_EQ(soundsPlayed(kTabSound), 0u);
  // 1672 is the price of the Desert Eagle, the item on pistol tile 4.
  EXPECT_EQ(log_.count("needMoney   =1672"), 1u);
}

TEST_F(WeaponShopPlay, CashEqualToThePriceBuysAndOneBelowOpensTheCashShopInstead) {
  struct Case {
    int tag;
    int money;
    bool buys;
  };
  // The pair for tag 615 sits on either side of its price: 5720 buys and 5719 does not. The other
  // two repeat the edge for a melee weapon at exactly 998 and a helmet at one below 568.
  const Case cases[] = {{615, 5720, true}, {615, 5719, false}, {631, 998, true}, {101, 567, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tag) + " with " + std::to_string(c.money));
    ASSERT_TRUE(DataManager::getInstance()->deleteStuffsInBag());
    openShop(c.money);
    openDetail(c.tag);
    Sprite* panel = shop_->detailPanel;
    // Needed between rounds as well: without it the purchase of the first case would still be
    // counted in the third.
    audio_->clear();
    tap(buyButton());
    const ItemCase& item = itemCase(c.tag);
    const std::vector<MoneyBuyShopScene*> cashShops = childrenOf<MoneyBuyShopScene>(shop_);
    if (c.buys) {
      // Both buying cases hold exactly the price, so nothing is left.
      EXPECT_EQ(DataSave::money, 0);
      EXPECT_EQ(storedMoney(), 0);
      EXPECT_EQ(shop_->moneyLabel->getString(), "$ 0");
      EXPECT_EQ(bagRows(), (std::vector<Stuff>{bagRow(item.bagName, (std::string(item.bagName) + ".png").c_str(),
                                                      item.category, 100, item.number)}));
      EXPECT_EQ(ownedIconsOn(item.tile), 1u);
      EXPECT_TRUE(cashShops.empty());
      EXPECT_EQ(soundsPlayed(kBuySound), 1u);
    } else {
      ASSERT_EQ(cashShops.size(), 1u);
      EXPECT_EQ(cashShops[0]->getLocalZOrder(), 88888889);
      EXPECT_EQ(cashShops[0]->getPosition(), Vec2(480, 320));
      EXPECT_EQ(DataSave::money, c.money);
      EXPECT_EQ(storedMoney(), c.money);
      EXPECT_EQ(shop_->moneyLabel->getString(), "$ " + std::to_string(c.money));
      EXPECT_TRUE(bagRows().empty());
      // A refused purchase must leave the very same panel open, not a new one showing the same
      // item.
      EXPECT_EQ(shop_->detailPanel, panel);
      EXPECT_EQ(panelsOnScreen(), 1u);
      EXPECT_EQ(soundsPlayed(kBuySound), 0u);
    }
    // The next round lays its own shop over the scene, so this one is taken out first. shop_ keeps
    // the old address until openShop() sets it again.
    shop_->removeFromParent();
    host_.step(1);
  }
}

// A bag that refuses the row takes no money; once it takes rows again the same Buy works.
TEST_F(WeaponShopPlay, AFailedBagWriteTakesNothingAndLeavesTheDetailOpen) {
  openShop(10000);
  // The trigger aborts inserts into the bag's table and nothing else, so bagRows() can still read
  // it. It is part of the database schema and therefore also binds the game's own connection.
  sql(dbPath(), "create trigger refuse before insert on knapsack begin select raise(abort, 'refused'); end");
  openDetail(613);
  Sprite* panel = shop_->detailPanel;
  audio_->clear();
  tap(buyButton());
  EXPECT_EQ(DataSave::money, 10000);
  EXPECT_EQ(storedMoney(), 10000);
  EXPECT_EQ(shop_->moneyLabel->getString(), "$ 10000");
  EXPECT_TRUE(bagRows().empty());
  EXPECT_EQ(shop_->detailPanel, panel);
  EXPECT_EQ(panelsOnScreen(), 1u);
  EXPECT_EQ(soundsPlayed(kBuySound), 0u);
  EXPECT_EQ(log_.count("could not put weapon_aa12 into the bag"), 1u);

  sql(dbPath(), "drop trigger refuse");
  // The panel was left open by the failed attempt, so Buy is pressed again without opening the
  // detail anew. The price is taken once for the two attempts: 10000 - 4984 = 5016.
  tap(buyButton());
  EXPECT_EQ(DataSave::money, 10000 - 4984);
  EXPECT_EQ(storedMoney(), 10000 - 4984);
  EXPECT_EQ(bagRows(), (std::vector<Stuff>{bagRow("weapon_aa12", "weapon_aa12.png", 3, 100, 12)}));
  EXPECT_EQ(shop_->detailPanel, nullptr);
}

// What the bag already holds shows as owned: weapons lose their Buy, helmets keep it.
TEST_F(WeaponShopPlay, OwnedItemsShowTheOwnedIconOnTileAndDetail) {
  // The two counts are the owned icons expected on the tile and in the detail; buy says whether a
  // visible Buy button is expected there.
  struct Case {
    const char* what;
    std::vector<Stuff> rows;
    int tag;
    size_t onTile;
    size_t inDetail;
    bool buy;
  };
  // The row's position makes no difference (1, 2 and 100 all count), but its category does: the
  // same knife under category 5 is not owned. The mossberg shows as owned on its tile although the
  // shop does not sell it.
  const Case cases[] = {
      {"a melee weapon in the bag", {bagRow("weapon_stick_3", "weapon_stick_3.png", 3, 1, 1)}, 633, 1, 1, false},
      {"a melee weapon in a slot", {bagRow("weapon_stick_3", "weapon_stick_3.png", 3, 2, 1)}, 633, 1, 1, false},
      {"a gun just bought", {bagRow("weapon_aa12", "weapon_aa12.png", 3, 100, 12)}, 613, 1, 1, false},
      {"two rows of one gun",
       {bagRow("weapon_mp5", "weapon_mp5.png", 3, 1, 25), bagRow("weapon_mp5", "weapon_mp5.png", 3, 2, 25)},
       607,
       2,
       2,
       false},
      {"the picture under another category",
       {bagRow("weapon_stick_3", "weapon_stick_3.png", 5, 1, 1)},
       633,
       0,
       0,
       true},
      {"a helmet", {bagRow("hero_helm_3", "hero_helm_3.png", 1, 1, 300)}, 103, 1, 0, true},
      {"the bag's mossberg", {bagRow("weapon_mossberg", "weapon_mossberg.png", 3, 1, 8)}, 610, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(DataManager::getInstance()->deleteStuffsInBag());
    // The rows go in before the shop opens, and the tab is tapped afterwards so that the tiles are
    // filled with the bag in this state.
    for (const Stuff& row : c.rows) ASSERT_TRUE(DataManager::getInstance()->addStuffInBag(row));
    openShop(100000);
    const ItemCase& item = itemCase(c.tag);
    tap(tabButton(item.tabButton));
    EXPECT_EQ(ownedIconsOn(item.tile), c.onTile);
    for (Sprite* icon : spritesShowing(tile(item.tile), "icon_owned.png")) {
      EXPECT_EQ(icon->getContentSize(), Size(256, 50));
      EXPECT_EQ(icon->getPosition(), Vec2(128, 128));
    }
    tap(tile(item.tile));
    EXPECT_EQ(ownedIconsInDetail(), c.inDetail);
    Button* buy = buyButton();
    // False both for a missing button and for a hidden one. The branch below separates them: tag
    // 610 has no button to tap, while an owned weapon has a hidden one.
    EXPECT_EQ(buy && buy->isVisible(), c.buy);
    if (buy && !c.buy) {
      // Where the hidden Buy lies, the panel takes the tap and nothing is bought.
      tap(buy);
      EXPECT_EQ(bagRows().size(), c.rows.size());
      EXPECT_EQ(DataSave::money, 100000);
    }
    shop_->removeFromParent();
    host_.step(1);
  }
}

TEST_F(WeaponShopPlay, AHelmetCanBeBoughtAgainAndAgain) {
  openShop(3000);
  // The first purchase must not take the Buy button away, since buy() insists on a visible one the
  // second time.
  buy(103);
  buy(103);
  EXPECT_EQ(bagRows(), (std::vector<Stuff>{bagRow("hero_helm_3", "hero_helm_3.png", 1, 100, 300),
                                           bagRow("hero_helm_3", "hero_helm_3.png", 1, 100, 300)}));
  EXPECT_EQ(DataSave::money, 3000 - 2 * 1304);
  EXPECT_EQ(storedMoney(), 3000 - 2 * 1304);
  // Each of the two rows adds an icon to the tile, while the detail of a helmet shows none.
  EXPECT_EQ(ownedIconsOn(3), 2u);
  tap(tile(3));
  ASSERT_NE(buyButton(), nullptr);
  EXPECT_TRUE(buyButton()->isVisible());
  EXPECT_EQ(ownedIconsInDetail(), 0u);
  // Short of a third: the cash shop, and the bag keeps two.
  tap(buyButton());
  // 3000 - 2 * 1304 leaves 392, less than the 1304 a third helmet costs.
  EXPECT_EQ(childrenOf<MoneyBuyShopScene>(shop_).size(), 1u);
  EXPECT_EQ(bagRows().size(), 2u);
}

// A purchase from another tab's refresh brings the bought item's tab back on the tiles.
TEST_F(WeaponShopPlay, BuyingRefreshesTheItemsOwnTab) {
  openShop(100000);
  openDetail(613);
  // The pistol tab lies beside the open panel and still fills the tiles beneath it.
  tap(tabButton("btn_pistol.png"));
  EXPECT_EQ(tile(1)->getTag(), 601);
  ASSERT_NE(shop_->detailPanel, nullptr);
  tap(buyButton());
  // Shotguns and pistols both fill four tiles, so visibility alone cannot tell the tabs apart. The
  // tag on tile 4 does: 613 for the bought shotgun, 604 had the pistols stayed.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(tile(i)->isVisible(), i <= 4) << i;
  EXPECT_EQ(tile(4)->getTag(), 613);
  EXPECT_EQ(ownedIconsOn(4), 1u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ownedIconsOn(i), 0u) << i;
  EXPECT_EQ(textsOf(tile(4)), std::vector<std::string>{"AA-12"});
}

TEST_F(WeaponShopPlay, HiddenTilesAndTilesUnderAnOpenDetailTakeNoTaps) {
  openShop(100000);
  tap(tabButton("btn_pistol.png"));
  audio_->clear();
  // Pistols fill tiles 1 to 4, so 5 to 8 are hidden but still have a position to tap. Opening a
  // detail would play the tab sound, so the silence checked afterwards confirms that none opened.
  for (int i = 5; i <= 8; ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(tile(i)->isVisible());
    tap(tile(i));
    EXPECT_EQ(shop_->detailPanel, nullptr);
  }
  EXPECT_EQ(soundsPlayed(kTabSound), 0u);

  tap(tile(1));
  // Held, so a panel taken away cannot leave its address to the next one.
  const RefPtr<Sprite> first(shop_->detailPanel);
  ASSERT_NE(first.get(), nullptr);
  EXPECT_EQ(textsOf(first.get())[0], "Self defense revolver");
  // Tiles 2 and 3 lie under the panel: it takes their taps.
  tap(tile(2));
  tap(tile(3));
  EXPECT_EQ(shop_->detailPanel, first.get());
  EXPECT_EQ(panelsOnScreen(), 1u);
  EXPECT_EQ(textsOf(first.get())[0], "Self defense revolver");
  // Tile 4 lies beside it: its detail takes the place of the open one.
  tap(tile(4));
  ASSERT_NE(shop_->detailPanel, nullptr);
  EXPECT_NE(shop_->detailPanel, first.get());
  // The replaced panel must have left the tree, not just been covered by the new one.
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(panelsOnScreen(), 1u);
  EXPECT_EQ(textsOf(shop_->detailPanel)[0], "Desert Eagle");
  tap(detailCloseButton());
  EXPECT_EQ(shop_->detailPanel, nullptr);
  EXPECT_EQ(panelsOnScreen(), 0u);
  // With the panel gone the tiles answer again.
  tap(tile(2));
  ASSERT_NE(shop_->detailPanel, nullptr);
  EXPECT_EQ(textsOf(shop_->detailPanel)[0], "Glock GmbH");
}

// The screen beneath the shop hears nothing of what the shop is tapped with.
TEST_F(WeaponShopPlay, NothingBeneathTheShopHearsItsTouches) {
  // Both counters are captured by reference, so no touch may be sent to the scene once the test
  // body has ended.
  int heard = 0;
  int pressed = 0;
  Node* stage = Node::create();
  stage->setContentSize(Size(960, 640));
  scene()->addChild(stage, 0);
  TouchListener* listener = TouchListener::create();
  listener->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) { heard += touches.size(); };
  Director::getInstance()->getEventDispatcher()->addListener(listener, stage);
  Button* control = Button::create("btn_shop.png");
  control->setPosition(480, 320);
  stage->addChild(control);
  // Counts finished presses only, while the listener on the stage counts touches as they begin.
  control->addTouchEventListener([&](Ref*, TouchPhase type, Node*) { pressed += type == TouchPhase::Ended; });

  openShop(100);
  // The middle of the screen, where the control lies, is tapped with the shop bare, with a detail
  // open and with the watch tip open, so each layer has to keep the touch to itself.
  tap(Vec2(480, 320));
  tap(Vec2(20, 20));
  tap(tile(1));
  tap(Vec2(480, 320));
  shop_->showWeaponShopWatchAdUi();
  tap(Vec2(480, 320));
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(pressed, 0);

  shop_->removeFromParent();
  host_.step(1);
  tap(Vec2(480, 320));
  // Shows that the zeros above were the shop's doing and not those of a control that could not be
  // pressed at all.
  EXPECT_EQ(pressed, 1) << "the control works again once the shop is gone";
}

TEST_F(WeaponShopPlay, TheWatchTipOpensOncePaysAtOnceOnOkAndClosesWithoutPaying) {
  openShop(50);
  shop_->showWeaponShopWatchAdUi();
  // The second call comes while the tip is open and must not add another one.
  shop_->showWeaponShopWatchAdUi();
  EXPECT_TRUE(shop_->isWatchTipOpen);
  std::vector<Sprite*> tips = spritesShowing(shop_, "watchtip_bg.png");
  ASSERT_EQ(tips.size(), 1u);
  Sprite* tip = tips[0];
  EXPECT_EQ(tip->getLocalZOrder(), 999999);
  EXPECT_EQ(tip->getPosition(), Vec2(480, 320));
  EXPECT_EQ(tip->getScale(), 1.2f);
  ASSERT_EQ(spritesShowing(tip, "iterm_256_bg.png").size(), 1u);
  EXPECT_EQ(textsOf(spritesShowing(tip, "iterm_256_bg.png")[0]), std::vector<std::string>{"$ 100"});
  Button* ok = nullptr;
  Button* close = nullptr;
  for (Button* b : childrenOf<Button>(tip)) {
    if (shows(b, "button3.png")) ok = b;
    if (shows(b, "btn_close_quest.png")) close = b;
  }
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(textsOf(ok), std::vector<std::string>{"OK"});

  tap(ok);
  EXPECT_FALSE(shop_->isWatchTipOpen);
  // OK pays the 100 shown on the tip straight away, 50 + 100, before any reward is reported.
  EXPECT_EQ(DataSave::money, 150);
  EXPECT_EQ(storedMoney(), 150);
  EXPECT_EQ(shop_->moneyLabel->getString(), "$ 150");
  EXPECT_TRUE(spritesShowing(shop_, "watchtip_bg.png").empty());

  // The Java side's reward adds its own 100 later; the open shop's label keeps what it showed.
  NativeCallbacks::rewardInShopDone();
  EXPECT_EQ(storedMoney(), 250);
  EXPECT_EQ(shop_->moneyLabel->getString(), "$ 150");

  shop_->showWeaponShopWatchAdUi();
  tips = spritesShowing(shop_, "watchtip_bg.png");
  ASSERT_EQ(tips.size(), 1u);
  // The earlier pointer belongs to a tip that is gone. Clearing it makes the check below fail if
  // the new tip has no close button.
  close = nullptr;
  for (Button* b : childrenOf<Button>(tips[0])) {
    if (shows(b, "btn_close_quest.png")) close = b;
  }
  ASSERT_NE(close, nullptr);
  tap(close);
  EXPECT_FALSE(shop_->isWatchTipOpen);
  EXPECT_TRUE(spritesShowing(shop_, "watchtip_bg.png").empty());
  // Still 250, the amount after the reward: closing the tip adds nothing.
  EXPECT_EQ(DataSave::money, 250);
  EXPECT_EQ(storedMoney(), 250);
  // Closing has to clear the open state, or this call would be ignored like the second one at the
  // start.
  shop_->showWeaponShopWatchAdUi();
  EXPECT_EQ(spritesShowing(shop_, "watchtip_bg.png").size(), 1u);
}

TEST_F(WeaponShopPlay, TheCloseButtonRemovesTheShop) {
  openShop(100);
  openDetail(631);
  // Pressed while a detail is open, so the panel must not cover the close button.
  tap(shop_->closeButton);
  EXPECT_TRUE(childrenOf<WeaponShop>(scene()).empty());
  // The shop has left the scene, so the pointer is dropped before two more frames run without it.
  shop_ = nullptr;
  host_.step(2);
}

// A tag the shop does not sell still opens a detail: named as the first pistol, priced as a gun, not for sale.
TEST_F(WeaponShopPlay, ADetailForATagOutsideTheCatalogue) {
  openShop(100000);
  // Starts the log afresh so that the counts below cover this one call.
  log_.clear();
  shop_->showWeaponDetail(616);
  ASSERT_NE(shop_->detailPanel, nullptr);
  // The price and second figure continue the gun series past its last item: 568 + 15 * 368 = 6088
  // and 0.5 + 15 * 0.2 = 3.5. The picture's number follows the tag as well, 616 - 600 = 16.
  EXPECT_EQ(textsOf(shop_->detailPanel), (std::vector<std::string>{"Self defense revolver", "$ 6088", " 20", " 3.5"}));
  EXPECT_EQ(spritesShowing(shop_->detailPanel, "bag_right_show_weapon_16.png").size(), 1u);
  EXPECT_EQ(buyButton(), nullptr);
  EXPECT_EQ(log_.count("no shop item has the tag 616"), 1u);
  // The pack has no picture for an item that does not exist.
  EXPECT_EQ(log_.count("missing picture"), 1u);
  // Removes the two messages this test provoked before the fixture is torn down.
  log_.clear();
}

}  // namespace
