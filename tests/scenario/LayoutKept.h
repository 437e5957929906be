/*
 * Holds a compile-time table of patterns in which the layout test looks up each finding on each
 * screen it visits. Screen, width and fault select the rows that may apply; the names of the
 * things that meet, and the taker where a row gives one, then decide whether a row explains the
 * finding. Rows that explain something are remembered by address during the run at one width, and
 * that width's other rows are reported at its end. The names here must therefore follow the texts
 * that the check and the test build.
 */
#pragma once

// The faults the layout check finds that the screens' own positions and depths make, whatever size the pictures
// are: each is kept, with what causes it. The check fails on a fault not listed here and on a row that no longer
// happens on a screen it names (a row for both widths must happen on both).

#include "scenario/LayoutCheck.h"

namespace layout {

// A plain aggregate filled in by position, so the field order is also the order of the values in
// kKept and in the rows the test prints for unexplained faults. No string but the last may be
// null: the patterns are turned into std::string and the taker's first character is read.
struct Kept {
  // Compared with the name given to look(). A star may also stand for nothing, so "city-map*"
  // takes in both "city-map" and "city-map-unlocked". One finding on one matching screen is enough
  // to use the row.
  const char* screen;  // a screen of the check; '*' stands for any text ("area-*")
  // The test runs once per width and counts used rows afresh, so a 0 row must find its fault in
  // both runs. A row for 960 is neither matched nor missed in the 1280 run.
  int width;           // 960 or 1280 for one screen width, 0 for both
  Fault fault;
  // For Covered this must be the thing beneath, and for LabelOverControl the label, because those
  // faults are not tried the other way round.
  const char* what;  // as the check names them, '*' standing for any text; an overlap's two in either order
  // An empty text matches only an empty name, so the OffScreen rows leave it empty, while a row
  // for two things that meet needs a name or a pattern here.
  const char* other;
  // Left empty, it is not compared at all, so a row that is to fix who gets the touch must name
  // the taker. It may be a pattern, as "tile of *" is for two bag tiles.
  const char* taker;  // for an overlap: who a touch where both lie goes to, as the touch dispatcher says
  // Written for people: neither the matching nor the failure message reads it, and the test prints
  // new rows with this text empty.
  const char* why;    // the positions or depths that cause it
};

// An inline constexpr array is one object for the whole program, so a row's address identifies it.
// The width follows from the sums in the reasons: the money '+' at w - 220 is at x 740 on a 960
// wide screen, right on the fifth column, but at 1060 on a 1280 one, so its rows say 960. Half a
// tile's diagonal is 120 x 0.8 x 1.414 / 2 = 68, so two weapon tiles 120 apart reach 136 towards
// each other at either width, and that row says 0.
inline constexpr Kept kKept[] = {
    // Hero editor.
    {"hero-editor", 0, Fault::LabelOverControl, "label \"Shaved\"", "head_big/btn_custom_style.png", "",
     "the style title is centred on its row, at (0.5W + 30 + row width / 2, 0.6H - 90), a label of the screen's own"},
    {"hero-editor", 0, Fault::LabelOverControl, "label \"Brown\"", "head_big/btn_custom_style.png", "",
     "the colour title is centred on its row, at (0.5W + 30 + row width / 2, 0.6H - 170)"},
    {"hero-editor", 0, Fault::LabelOverControl, "label \"Pale\"", "head_big/btn_custom_style.png", "",
     "the skin title is centred on its row, at (0.5W + 30 + row width / 2, 0.6H - 250)"},
    {"hero-editor", 0, Fault::Covered, "male box", "head_big/icon_right.png", "",
     "the tick is put on the chosen box's centre and drawn after it"},

    // City map.
    {"city-map*", 0, Fault::OffScreen, "block 1", "", "",
     "block 1's centre stands h1/2 + 0.03H - 70 high, so its lower edge lies 0.03H - 70 (51) below the screen's "
     "whatever its height"},
    {"city-map-unlocked", 0, Fault::OffScreen, "block 6", "", "",
     "block 6's centre stands h6/2 + 0.05H - 70 high: its lower edge lies 38 below the screen's whatever its height"},
    {"city-map", 0, Fault::Covered, "block 1", "city_block_2.png", "",
     "block 2 stands at x1 + w1/2 + w2/2 - 50, over block 1's right 50 units, and is drawn after it (locked, so only "
     "a picture here)"},
    {"city-map-unlocked", 0, Fault::Overlap, "block 1", "block 2", kScreenHandler,
     "block 2 at x1 + w1/2 + w2/2 - 50 lies over block 1's right 50 units; the map's handler tries block 1 first"},
    {"city-map-unlocked", 0, Fault::Overlap, "block 4", "block 5", kScreenHandler,
     "block 5 at x4 + w4/2 + w5/2 - 0.01W lies over block 4's right 0.01W; the handler tries 4 first"},
    {"city-map-unlocked", 0, Fault::Overlap, "block 5", "block 6", kScreenHandler,
     "block 6 at x5 + w5/2 + w6/2 - 0.01W lies over block 5's right 0.01W; the handler tries 5 first"},
    {"city-map-unlocked", 0, Fault::Overlap, "block 4", "block 7", kScreenHandler,
     "block 7 at y4 + h4/2 + h7/2 - 0.02H lies over the top 0.02H of block 4"},
    {"city-map-unlocked", 0, Fault::Overlap, "block 5", "block 7", kScreenHandler,
     "block 7 at y4 + h4/2 + h7/2 - 0.02H lies over the top 0.02H of block 5, as high as 4"},
    {"city-map-unlocked", 0, Fault::Overlap, "block 7", "block 9", kScreenHandler,
     "block 9 at y7 + h7/2 + h9/2 - 0.02H lies over the top 0.02H of block 7"},
    {"city-map*", 0, Fault::Covered, "block *'s bar", "label \"*\"", "",
     "the percentage and the bar both stand at the block's centre, the label at depth 2 over the bar's 1"},
    {"mission-panel", 0, Fault::LabelOverLabel, "label \"APPLY\"",
     "label \"Increased safety rate by 20 percent.Earn more money.\"", "",
     "the mission text (28 points, anchor (0, 0.5) at (0.03 Pw, 0.1 Ph)) and APPLY at (0.8 Pw, 0.1 Ph) share a line"},
    {"mission-panel", 0, Fault::LabelOverControl, "label \"Increased safety rate by 20 percent.Earn more money.\"",
     "btn_bg.png \"APPLY\"", "",
     "the mission text and APPLY share the line at 0.1 Ph; the text is drawn over the button"},

    // Stages and the safe house.
    {"*", 0, Fault::Covered, "ammunition icon", "label \"30 / 200\"", "",
     "the HUD's rounds counter, 36 points centred at (w - 180, h - 30), reaches 77 left for \"30 / 200\", over the "
     "icon centred 85 to its left at (w - 265, h - 30)"},
    {"area-*", 0, Fault::Covered, "door to *", "the hero", "",
     "interior doors are pieces of the battle layer, at depth 0 in the scene, so the hero (depth 380, 430 in the "
     "lobby) is drawn over the door it starts at or walks past"},
    {"street-1-at-the-car", 0, Fault::Covered, "house/btn_room_search.png", "the hero", "",
     "a search button is a child of its piece, and street 1's first car stands at depth 3, beneath the hero at 380"},
    {"street-1-at-the-car", 0, Fault::Covered, "house/btn_room_search.png", "a zombie", "",
     "the first car's search button at depth 3 is beneath the zombies (depth 300 or 640 - y)"},

    // Bag.
    {"bag-*", 0, Fault::Overlap, "tile of *", "tile of weapon_*", "tile of *",
     "a tile's 120 x 120 button lies on its picture, so on a weapon it turns 45 degrees with the picture and reaches "
     "68 units from the tile's centre at the picture's scale 0.8 (only a picture 170 or more wide, scaled to "
     "120 / width, would clear); tiles stand 120 apart"},
    {"bag-*", 0, Fault::Covered, "tile of weapon_*", "btn_equiped.png", "",
     "the equipped badge, 36 high at (tile x, tile y - 50), lies on the tile's lower part and is drawn after it"},
    {"bag-*", 0, Fault::Covered, "picture of weapon_stick_*", "btn_equiped.png", "",
     "a stick's picture stands 25 below its tile's centre at scale 0.5, turned 45 degrees, down into the equipped "
     "badge's band (68 to 32 below the centre)"},
    {"bag-*", 0, Fault::Covered, "ammunition icon *", "btn_add_3.png", "",
     "each ammunition '+' at (0.3w + 16, h - 68) (0.45w, 0.6w and 0.75w for the others) lies on its icon at "
     "(0.3w, h - 50), at depth 666 over the icon's 5"},
    {"bag-*", 960, Fault::Overlap, "btn_add_3.png", "tile of *", "btn_add_3.png",
     "the money '+' at (w - 220, 500) lies on the fifth column's first tile (740, 450) of a 960 wide screen"},
    {"bag-*", 960, Fault::Covered, "picture of *", "btn_add_3.png", "",
     "the money '+' at (w - 220, 500) lies on the fifth column's first tile (740, 450) of a 960 wide screen"},
    {"bag-*", 960, Fault::LabelOverControl, "label \"$ *\"", "tile of *", "",
     "the money at (w - 200, 500), anchored at its left, runs over the fifth column's first tile at 960 wide"},
    {"bag-*", 960, Fault::Covered, "picture of *", "label \"$ *\"", "",
     "the money at (w - 200, 500), anchored at its left, runs over the fifth column's first tile at 960 wide"},
    {"bag-*", 960, Fault::Covered, "* of *", "cash.png", "",
     "the cash icon at (w - 260, 500), scale 1.8, depth 5, over the fifth column's first tile at 960 wide"},
    {"bag-*", 960, Fault::Covered, "* of *", "the hero", "",
     "the preview hero at (w - 200, 320), depth 2, stands over the fifth column at 960 wide"},
    {"bag-detail", 960, Fault::Overlap, "btn_add_3.png", "btn_gun_close.png", "btn_gun_close.png",
     "the detail panel's close button at (0.9 pw, 0.9 ph) of the 600 x 500 panel lands at (720, 520), under the "
     "money '+' at (w - 220, 500), drawn at depth 666 over the panel's 0; the panel, opened later, keeps the touch"},
    {"bag-detail", 960, Fault::Covered, "btn_gun_close.png", "cash.png", "",
     "the detail panel's close button at (720, 520) lies under the cash icon at (w - 260, 500), depth 5 over 0"},
    {"bag-chooser", 0, Fault::Covered, "label \"CLICK HERE TO SELECT SLOT\"", "weapon_*", "",
     "the slot's weapon picture and its label both stand at the slot box's centre, the picture at depth 121 over "
     "the label's 66"},
    {"bag-chooser", 0, Fault::LabelOverControl, "label \"CLICK HERE TO SELECT SLOT\"", "emptyBigSprite.png", "",
     "the slot button stands at the slot box's centre, on its own label"},
    {"bag-ammunition", 0, Fault::Covered, "label \"Cost: *\"", "cash.png", "",
     "the cost text's 21 blanks leave its middle to the cash icon at (0.5 pw, 0.3 ph), drawn after it"},
    {"bag-ammunition", 1280, Fault::Overlap, "emptySprite.png \"Buy\"", "tile of *", "emptySprite.png \"Buy\"",
     "the Buy button, 300 x 100 at (100, 25) of the popup at scale 1.5, hangs 75 past the popup's left edge and "
     "37 below it, onto the bag's tiles beside the popup"},

    // Shops.
    {"cash-shop", 0, Fault::PastItsPicture, "label \"$ *\"", "icon_buy_money.png *", "",
     "each pack's price stands at (cw/2, -0.15 ch) of its button, below it"},
    {"weapon-shop-*", 960, Fault::OffScreen, "iterm_256_bg.png *", "", "",
     "the fourth column's tiles at x 890, 256 wide at scale 0.6, reach x 967, past a 960 wide screen"},
};

}  // namespace layout
