#pragma once

#include <string>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/GameLabelObject.h"
#include "actors/ZombieObject.h"
#include "engine/base/Random.h"
#include "engine/pictures/Texture.h"
#include "game/HeroFixture.h"

// The blood sheets of the stage.
inline constexpr const char* kSpray = "blood/blood1.png";
inline constexpr const char* kGroundBlood = "blood/groundblood.png";
inline constexpr const char* kLyingBlood = "blood/layoutblood.png";

// Which blood an effect is, by the sheet it shows once its animation has begun; "other" for anything else.
inline std::string bloodSheetOf(const EffectObject* effect) {
  const engine::Texture* texture = effect->sprite->getTexture();
  for (const char* sheet : {kSpray, kGroundBlood, kLyingBlood}) {
    if (texture && texture == engine::TextureCache::getInstance()->getTextureForKey(sheet)) return sheet;
  }
  return "other";
}

// A hero on the bare stage with enemies around it. The hero stands at x 300 facing right unless a test moves it;
// the enemies go on the same ground line.
class ZombieTest : public HeroTest {
 protected:
  static constexpr int kGround = 260;
  static constexpr int kHeroX = 300;

  void SetUp() override {
    HeroTest::SetUp();
    engine::Random::seed(9);
  }

  void TearDown() override {
    engine::Random::clearScript();
    HeroTest::TearDown();
  }

  // The stage, made with the hero holding that weapon when first asked for, scrolled by scroll_.
  testsupport::HeroStage* stage(int weapon = 1) {
    if (!stage_) {
      stage_ = makeStage(weapon, kHeroX, kGround);
      stage_->offX = scroll_;
    }
    return stage_;
  }

  // The next case of a table on a fresh stage.
  void restart() {
    if (stage_) removeStage(stage_);
    stage_ = nullptr;
    clearSounds();
    engine::Random::clearScript();
  }

  // A zombie at stage x that stays where it is put: the walk without its steps.
  ZombieObject* standingZombie(int x, int skin = 1, int life = 20) {
    ZombieObject* zombie = stage()->addZombie(x, kGround, skin);
    zombie->Zombie_Walk();
    zombie->moveSpeed = 0;
    zombie->life = life;
    return zombie;
  }

  // A still projectile whose sprite sits at screen point (x, y); the box the zombies test is then centred 18
  // units left of and 3 below that point (the sprite's lower-left corner).
  BulletObject* shoot(float x, float y, int damage) {
    BulletObject* bullet = BulletObject::create();
    bullet->InitBulletObjectFirst(stage()->scene, x, y, "bullet.png", 0, 0, false, 0, 0, damage);
    stage()->scene->addChild(bullet, 0);
    stage()->bullets->addObject(bullet);
    return bullet;
  }

  // Armour and life together: every hit on the hero takes 10 of one of them.
  static int heroPoints() { return DataSave::hero_total_armor_life + DataSave::hero_life; }

  std::vector<std::string> labelTexts() const {
    std::vector<std::string> texts;
    for (engine::Ref* object : stage_->labels->data()) {
      texts.push_back(static_cast<GameLabelObject*>(object)->label->getString());
    }
    return texts;
  }

  std::vector<FreeFallingObject*> pieces() const {
    std::vector<FreeFallingObject*> out;
    for (engine::Ref* object : stage_->pieces->data()) out.push_back(static_cast<FreeFallingObject*>(object));
    return out;
  }

  // A value of the random source that scales to r in [0, 1).
  static int randomFor(double r) { return static_cast<int>(r * static_cast<double>(engine::Random::kRange)); }

  testsupport::HeroStage* stage_ = nullptr;
  int scroll_ = 0;
};
