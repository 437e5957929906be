// Loot items: the pick-up rules by name with the refreshed reserve and the save, and a killed zombie's hat
// dropped on the stage, stepped by real frames through its fall and bounces and caught by a real tap.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "game/LootFixture.h"

using namespace engine;

namespace {

// Does with dropped loot what the battle scene's update does: one tick of every item a frame, and collected items
// taken out of the list and the scene. It keeps what the first item looked like after each of its ticks.
class DropDriver : public Node {
 public:
  struct Frame {
    Vec2 picture;
    float rotation;
    int worldX, worldY, velocityX, velocityY, fallTicks;
    bool isFalling;
    Vec2 catchButton;
  };

  static DropDriver* create() { return createAutoreleased<DropDriver>(); }
  bool init() override {
    items = Array::create();
    return true;
  }

  void update(float) override {
    for (size_t i = 0; i < items->count(); ++i) {
      RefPtr<StuffObject> item = static_cast<StuffObject*>(items->objectAtIndex(i));
      item->UpdateStuffFallingObject(getScene(), offX, offY);
      if (i == 0) {
        frames.push_back({item->stuffSprite->getPosition(), item->stuffSprite->getRotation(), item->worldX,
                          item->worldY, item->velocityX, item->velocityY, item->fallTicks, item->isFalling,
                          item->catchButton->getPosition()});
      }
      if (item->isCollected) {
        items->removeObjectAtIndex(i);
        item->removeFromParent();
      }
    }
  }

  // A hat as a killed zombie drops it: at the zombie's stage position, falling, with its glow.
  StuffObject* dropHat(int x, int y, int vx, int vy) {
    StuffObject* item = StuffObject::create();
    item->initStuffObject(1, "hat3", "hero_hat_3.png", 1, 1, 1);
    getScene()->addChild(item, 2001);
    item->AddEffectAnimationStuffObject(0, 0, "house/effect_36.plist", "house/effect_36.png", "effect_36_", 20, true,
                                        false, 1, 0.05f, false, 0, 0);
    item->isFalling = true;
    item->worldX = x;
    item->worldY = y;
    item->velocityX = vx;
    item->velocityY = vy;
    items->addObject(item);
    return item;
  }

  RefPtr<Array> items;
  int offX = 0;
  int offY = 0;
  std::vector<Frame> frames;
};

class LootDropTest : public LootTest {
 protected:
  void SetUp() override {
    LootTest::SetUp();
    driver_ = DropDriver::create();
    runningScene()->addChild(driver_);
    driver_->scheduleUpdate();
  }

  DropDriver* driver_ = nullptr;
};

}  // namespace

TEST_F(LootTest, PickUpRulesByName) {
  // A found row with the id a dropped hat carries: picking the hat up leaves it alone.
  ASSERT_TRUE(DataManager::getInstance()->addStuffGameFound(row("ammo3", "supply_9.png", 3, 201, 10)));
  const std::vector<std::string> foundBefore = describe(DataManager::getInstance()->getStuffsGameFound());

  struct Case {
    const char* name;
    const char* pic;
    int category, position, number;
    int ammo1, ammo2, ammo3, ammo4, money, medicines, drinks;  // what each counter gains
    bool bagRow;
  };
  const Case cases[] = {
      {"ammo1", "supply_7.png", 3, 102, 100, 100, 0, 0, 0, 0, 0, 0, false},
      {"ammo2", "icon_ammo_2.png", 3, 601, 30, 0, 30, 0, 0, 0, 0, 0, false},
      {"ammo3", "supply_9.png", 3, 201, 10, 0, 0, 10, 0, 0, 0, 0, false},
      {"ammo4", "icon_ammo_4.png", 3, 701, 40, 0, 0, 0, 40, 0, 0, 0, false},
      {"money", "supply_1.png", 4, 101, 50, 0, 0, 0, 0, 50, 0, 0, false},
      {"supply_2", "supply_2.png", 5, 101, 5, 0, 0, 0, 0, 0, 1, 0, true},
      {"supply_6", "supply_6.png", 5, 101, 3, 0, 0, 0, 0, 0, 0, 1, true},
      {"hat3", "hero_hat_3.png", 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, true},
      {"weapon_mossberg", "weapon_mossberg.png", 3, 102, 3, 0, 0, 0, 0, 0, 0, 0, true},
      {"hero_clother_2_color_6", "hero_clother_2_color_6.png", 2, 101, 1, 0, 0, 0, 0, 0, 0, 0, true},
  };
  int* counters[] = {&DataSave::ammo_1_number,      &DataSave::ammo_2_number, &DataSave::ammo_3_number,
                     &DataSave::ammo_4_number,      &DataSave::money,         &DataSave::medicines_number,
                     &DataSave::energy_drink_number};
  const char* keys[] = {"ammo_1_number", "ammo_2_number",    "ammo_3_number",      "ammo_4_number",
                        "money",         "medicines_number", "energy_drink_number"};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int before[7];
    for (int k = 0; k < 7; ++k) before[k] = *counters[k];
    std::vector<std::string> expectedBag = bag();
    if (c.bagRow) expectedBag.push_back(describe(row(c.name, c.pic, c.category, c.position, c.number)));

    RefPtr<StuffObject> item = StuffObject::create();
    item->initStuffObject(1, c.name, c.pic, c.position, c.category, c.number);
    EXPECT_FALSE(item->isCollected);
    item->addGanmeFoundToBag();

    EXPECT_TRUE(item->isCollected);
    const int gained[7] = {c.ammo1, c.ammo2, c.ammo3, c.ammo4, c.money, c.medicines, c.drinks};
    const auto saved = stored();
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(*counters[k] - before[k], gained[k]) << keys[k];
      EXPECT_EQ(std::get<int>(saved.at(keys[k])), *counters[k]) << keys[k] << " saved";
    }
    EXPECT_EQ(bag(), expectedBag);
  }
  EXPECT_EQ(describe(DataManager::getInstance()->getStuffsGameFound()), foundBefore);
}

TEST_F(LootTest, APickUpRefreshesTheReserveOfTheGunInHandOnly) {
  struct Case {
    int first, second, slot;
    int expected;  // the reserve in hand after the pick-up
  };
  constexpr int kUntouched = 7;
  const Case cases[] = {
      {1, 101, 1, 11},          {2, 101, 1, 11},          {8, 101, 1, 11},       {11, 101, 1, 11},
      {12, 101, 1, 11},         {101, 16, 2, 22},         {61, 101, 1, 33},      {101, 62, 2, 33},
      {17, 101, 1, 44},         {18, 101, 1, 44},         {31, 101, 1, 44},      {101, 8, 1, kUntouched},
      {51, 101, 1, kUntouched}, {16, 101, 2, kUntouched}, {0, 0, 1, kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << ", second " << c.second << ", slot " << c.slot);
    DataSave::ammo_1_number = 11;
    DataSave::ammo_2_number = 22;
    DataSave::ammo_3_number = 33;
    DataSave::ammo_4_number = 44;
    DataSave::ammo_5_number = 55;
    DataSave::nowUse_weapon_ammoNumber = kUntouched;
    DataSave::hero_firstWeapon_type = c.first;
    DataSave::hero_secondWeapon_type = c.second;
    DataSave::hero_nowUse_first_or_second = c.slot;

    // Not ammunition: the refresh follows every pick-up.
    RefPtr<StuffObject> item = StuffObject::create();
    item->initStuffObject(1, "hero_clother_2_color_3", "hero_clother_2_color_3.png", 401, 2, 1);
    item->addGanmeFoundToBag();

    EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, c.expected);
    EXPECT_EQ(storedInt("nowUse_weapon_ammoNumber"), c.expected);
  }
}

TEST_F(LootDropTest, ADroppedHatFallsAndBouncesUntilItsUpwardSpeedIsFourOrLess) {
  struct Bounce {
    int frame;  // since the drop
    int worldX, worldY, velocityX, velocityY;
  };
  struct Case {
    const char* what;
    int x, y, vx, vy, offX;
    std::vector<Bounce> bounces;  // the last one comes to rest
    float rotation;               // the upward speeds of every tick added up
  };
  const std::vector<Case> cases = {
      {"thrown right on a scrolled stage",
       500,
       300,
       3,
       15,
       -100,
       {{24, 572, 95, 1, 12}, {36, 584, 97, 0, 7}, {43, 584, 97, 0, 4}},
       553},
      // Its second arc dips below 100 on its first tick already: it bounces only once six ticks have passed.
      {"thrown left", 300, 200, -5, 10, 0, {{17, 215, 86, -2, 8}, {23, 203, 98, -1, 3}}, 218},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver_->frames.clear();
    driver_->offX = c.offX;
    StuffObject* item = driver_->dropHat(c.x, c.y, c.vx, c.vy);
    const int restFrame = c.bounces.back().frame;
    step(restFrame + 1);
    ASSERT_EQ(driver_->frames.size(), static_cast<size_t>(restFrame + 1));

    std::vector<int> bounceFrames;
    for (size_t f = 0; f < driver_->frames.size(); ++f) {
      const DropDriver::Frame& frame = driver_->frames[f];
      if (frame.isFalling || f + 1 == static_cast<size_t>(restFrame)) {
        EXPECT_EQ(frame.catchButton, Vec2(60, 100)) << "frame " << f + 1;
      }
      if (frame.fallTicks == 0 && f + 1 <= static_cast<size_t>(restFrame)) bounceFrames.push_back(f + 1);
    }
    std::vector<int> expectedFrames;
    for (const Bounce& b : c.bounces) expectedFrames.push_back(b.frame);
    EXPECT_EQ(bounceFrames, expectedFrames);

    for (const Bounce& b : c.bounces) {
      SCOPED_TRACE(testing::Message() << "bounce at frame " << b.frame);
      const DropDriver::Frame& frame = driver_->frames[b.frame - 1];
      EXPECT_LT(frame.picture.y, 100);
      EXPECT_EQ(frame.worldX, b.worldX);
      EXPECT_EQ(frame.worldY, b.worldY);
      EXPECT_EQ(frame.velocityX, b.velocityX);
      EXPECT_EQ(frame.velocityY, b.velocityY);
      EXPECT_EQ(frame.isFalling, b.frame != restFrame);
    }
    EXPECT_FLOAT_EQ(driver_->frames[restFrame - 1].rotation, c.rotation);

    // At rest it lies where it landed, its catch button 100 above it, and both follow the scroll.
    const Bounce& rest = c.bounces.back();
    const DropDriver::Frame& still = driver_->frames.back();
    EXPECT_FALSE(still.isFalling);
    EXPECT_EQ(still.picture, Vec2(static_cast<float>(rest.worldX + c.offX), static_cast<float>(rest.worldY)));
    EXPECT_EQ(still.catchButton, still.picture + Vec2(0, 100));
    driver_->offX = c.offX - 40;
    step();
    EXPECT_EQ(item->stuffSprite->getPosition(), still.picture - Vec2(40, 0));
    EXPECT_EQ(item->catchButton->getPosition(), still.catchButton - Vec2(40, 0));
    EXPECT_EQ(item->worldX, rest.worldX);

    item->removeFromParent();
    driver_->items->removeAllObjects();
  }
}

TEST_F(LootDropTest, ARestingHatIsCaughtOnceByATapOnItsCatchButtonAndItsIconFliesOff) {
  StuffObject* item = driver_->dropHat(500, 300, 3, 15);
  driver_->offX = -100;
  RefPtr<StuffObject> hold(item);
  step(44);
  ASSERT_FALSE(item->isFalling);
  const Vec2 lying = item->stuffSprite->getPosition();

  // Only the end of a touch acts.
  item->btnCatchThisStuffCallback(item->catchButton, TouchPhase::Began, item->catchButton);
  EXPECT_TRUE(soundsPlayed().empty());
  // Money changed in memory only: the pick-up's save writes it.
  DataSave::money = 77;

  host_.tap(centreOf(item->catchButton));
  // A second tap, and a second call, before the battle scene has removed it.
  host_.tap(centreOf(item->catchButton));
  item->btnCatchThisStuffCallback(item->catchButton, TouchPhase::Ended, item->catchButton);

  EXPECT_TRUE(item->isCollected);
  EXPECT_EQ(bag(), (std::vector<std::string>{"hat3 hero_hat_3.png 1 1 1 1"}));
  EXPECT_EQ(storedInt("money"), 77);
  const std::vector<AudioCall> sounds = audio_->callsNamed("playEffect");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].file, "sound/interfacePage2.mp3");
  EXPECT_FALSE(sounds[0].loop);
  EXPECT_EQ(sounds[0].pitch, 1.0f);
  EXPECT_EQ(sounds[0].pan, 0.0f);
  EXPECT_EQ(sounds[0].gain, 1.0f);

  const std::vector<Sprite*> icons = spritesShowing(runningScene(), "hero_hat_3.png");
  ASSERT_EQ(icons.size(), 1u);
  RefPtr<Sprite> icon = icons[0];
  EXPECT_EQ(icon->getLocalZOrder(), 1410065407);
  EXPECT_EQ(icon->getPosition(), lying);

  // The battle scene takes the item away at its next update; the icon flies on to (600, 300), then to the money
  // counter, shrinking, and goes.
  step();
  EXPECT_EQ(item->getParent(), nullptr);
  EXPECT_EQ(driver_->items->count(), 0u);
  hold.reset();
  std::vector<Vec2> path;
  float lastScale = 0;
  for (int f = 0; f < 200 && icon->getParent(); ++f) {
    path.push_back(icon->getPosition());
    lastScale = icon->getScale();
    step();
  }
  EXPECT_EQ(icon->getParent(), nullptr);
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](const Vec2& p) {
    return std::abs(p.x - 600) < 0.01f && std::abs(p.y - 300) < 0.01f;
  })) << "never at (600, 300)";
  EXPECT_NEAR(path.back().x, 380, 20);
  EXPECT_NEAR(path.back().y, 600, 20);
  EXPECT_LT(lastScale, 0.7f);
  EXPECT_EQ(bag().size(), 1u);
}
