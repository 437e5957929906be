#pragma once

// What a player would see wrong on the running screen: controls that leave the screen, controls that lie on one
// another (and which of them a touch there goes to, as the touch dispatcher says), labels that run past their
// picture or over another label or control, and labels and controls hidden under a picture drawn over them.

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace layout {

enum class Fault {
  OffScreen,         // a touchable control or shown picture partly outside the screen (scenery that scrolls with
                     // the stage aside)
  Overlap,           // two touchable controls whose touch areas meet; taker says who gets a touch there
  PastItsPicture,    // a label or picture that runs past the picture it lies on (a bag tile's frame counts)
  LabelOverLabel,    // two labels that meet
  LabelOverControl,  // a label lying on a touchable control it does not belong to
  Covered,           // a label, touchable control or shown picture with a picture drawn over it (or, on a shown
                     // picture, a control or label)
};

const char* nameOf(Fault fault);

struct Finding {
  Fault fault;
  std::string what;   // the control, label or picture at fault (for Covered, the one beneath)
  std::string other;  // the control, label or picture it meets; empty for OffScreen
  std::string taker;  // for Overlap: the control a touch where both lie goes to, or the screen's own handler
  bool operator<(const Finding& o) const;
};

// A picture under the name the reports give it.
struct Named {
  std::string name;
  const engine::Node* node;
};

// What the check needs to know of a screen beyond its buttons and labels, which it finds by itself.
struct Screen {
  // The pictures its own touch handler hit-tests by their boxes, as controls.
  std::vector<Named> hitPictures;
  // Pictures that show the player something (a bar, an icon, an item), which nothing may hide or push off.
  std::vector<Named> shownPictures;
};

// The screen's own handler, as an Overlap's taker: a touch that no button or panel takes goes to it.
inline constexpr const char* kScreenHandler = "the screen's touch handler";

// Every fault on the running scene as it stands, each once.
std::vector<Finding> check(const Screen& screen);

std::string describe(const Finding& finding);

}  // namespace layout
