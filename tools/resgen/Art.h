#pragma once

// What each placeholder picture shows, chosen by its name, and the drawers of each family. A picture reads as
// its kind without its name: body parts as limbs, heads and torsos; guns as their silhouettes; backdrops as a
// street or a room; buttons with a pictogram; effects as blots and flashes.

#include <string>

#include "Canvas.h"
#include "Manifest.h"

namespace resgen {

enum class Art {
  Flat,  // a plain fill in the manifest's colour (translucent washes over other pictures)
  // The hero's body (tinted ones light grey, so the editor's choices show).
  HeadSide,
  FaceSide,
  HairSide,
  FringeSide,
  HeadFront,
  FaceFront,
  HairFront,
  FringeFront,
  Torso,
  UpperSleeve,
  LowerSleeve,
  Thigh,
  Shin,
  Shoe,
  // What the hero wears or carries.
  Hat,
  Helmet,
  ShirtItem,
  Backpack,
  FuelTank,
  // Zombies and dogs, in their skins' colours.
  ZombieHead,
  ZombieTorso,
  ZombieUpperArm,
  ZombieForearm,
  ZombieThigh,
  ZombieShin,
  ZombieHand,
  ZombieFoot,
  DogHead,
  DogJaw,
  DogBody,
  DogTail,
  DogUpperLeg,
  DogLowerLeg,
  // Weapons: param is the model (Gun) or the melee number (0: from the name).
  Gun,
  Melee,
  Magazine,
  Handguard,
  // Backdrops.
  Street,
  RoomWall,
  Lobby,
  Floor,
  TitleBackdrop,
  EditorBackdrop,
  MapBackdrop,
  CityBlock,
  Portrait,
  // Scenery pieces.
  Car,
  Bed,
  Furniture,
  Crate,
  Rug,
  Shelf,
  Lamp,
  Window,
  Door,
  SideDoor,
  CeilingHole,
  // Controls and windows: param is a Glyph (Button, DoorTip), a PlateKind, a PanelKind or an IconKind.
  Button,
  DoorTip,
  Plate,
  Panel,
  Tile,
  ShopTile,
  BarTrough,
  BarFill,
  Tag,
  FilterTab,
  ChoiceBox,
  Icon,
  // Effects.
  Shadow,
  Flash,
  Dust,
  Bullet,
  Trail,
  Shell,
  Glow,
  Smoke,
  Flame,
  Blood,
};

// Pictograms on buttons.
enum class Glyph {
  ArrowRight,
  ArrowLeft,
  DoorOut,
  Run,
  Reload,
  Kick,
  BigKick,
  Switch,
  Fist,
  Knob,
  JoystickBase,
  Plus,
  Bag,
  House,
  Close,
  Search,
  Shop,
  Chest,
  Model,
  Ok,
  No,
  Next,
};

// Plates that carry the game's captions: dark, so gold and white text reads on them.
enum class PlateKind { Mode, Wide, Row, Box, BoxChosen, BoxOff, Header, Supply };

// Windows; each has its own bands where the game writes on it.
enum class PanelKind {
  Mission,
  Detail,
  Chooser,
  Slot,
  AmmoPopup,
  ShopDetail,
  WatchTip,
  CashShop,
  CashCard,
  GameOver,
  NextArea,
  Rating,
  Thanks,
  RewardTip,
  Bag,
  Shop,
};

enum class IconKind {
  Cash,
  Life,
  Armour,
  Power,
  Ammo,
  FlameFuel,
  Bandage,
  Medkit,
  Food,
  Snack,
  Water,
  EnergyDrink,
  AmmoBox,
  Critical,
  Lucky,
  Damage,
  StarOn,
  StarOff,
  Lock,
  CashPile,
  Tick,
  GuideHand,
  Grab,
};

// One line of the table in ArtRules.cpp: the pictures whose names match get this drawing.
struct Rule {
  const char* pattern;  // '*' stands for any run of characters
  Art art;
  int param = 0;
};

// The first rule whose pattern matches the name, or null.
const Rule* classify(const std::string& name);

// What a picture's name says: its file name without folder and ending, the last number in it (0 if none), and
// whether it is a female one; param is the rule's.
struct Subject {
  const Entry& e;
  std::string base;
  int number;
  bool female;
  int param;
};

Subject subjectOf(const Entry& e, const Rule& rule);

// The families' drawers; each draws the whole picture on a transparent canvas of the entry's size.
void drawBody(Canvas& c, Art art, const Subject& s);
void drawWear(Canvas& c, Art art, const Subject& s);
void drawZombie(Canvas& c, Art art, const Subject& s);
void drawWeapon(Canvas& c, Art art, const Subject& s);
void drawBackdrop(Canvas& c, Art art, const Subject& s);
void drawScenery(Canvas& c, Art art, const Subject& s);
void drawControl(Canvas& c, Art art, const Subject& s);
void drawIcon(Canvas& c, const Subject& s);
void drawEffect(Canvas& c, Art art, const Subject& s, int frame, int frames);

// Shared by several families.
void drawGlyph(Canvas& c, Glyph g, double cx, double cy, double size, Ink ink);
void drawIconAt(Canvas& c, IconKind k, double x, double y, double w, double h, int variant);
// A gun or melee weapon fitted into the box, muzzle or head to the right.
void drawGunModel(Canvas& c, int model, double x, double y, double w, double h);
void drawMeleeModel(Canvas& c, int number, double x, double y, double w, double h);
// Hats 1 to 12 and helmets 1 to 7, brim along the bottom of the box.
void drawHeadgear(Canvas& c, bool helmet, int number, double x, double y, double w, double h);

// A light glossy button plate (round or rounded) with a rim, in the colour given.
void buttonPlate(Canvas& c, double x, double y, double w, double h, Ink base, bool round);

}  // namespace resgen
