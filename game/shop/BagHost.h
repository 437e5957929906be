#pragma once

class HeroObject;

// What the bag and the cash shop ask of the node they were opened over when it is the HUD, which lies a floor
// above them: the HUD raised DataSave::isHasOpenBag for them, and it knows the hero of the screen it serves.
class BagHost {
 public:
  // The hero the HUD was last refreshed with, or null.
  virtual HeroObject* stageHero() const = 0;

 protected:
  ~BagHost() = default;
};
