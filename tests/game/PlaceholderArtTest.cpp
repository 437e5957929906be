// The placeholder pictures as the game needs them to look: holders stay invisible, pictures the game tints stay
// light (and grey where it tints them with a colour), translucent washes keep their alpha, the game's captions
// stand out from the pictures they are written on, the streets have a road to walk on under a sky the HUD reads
// on, and the pack comes out the same, byte for byte, every time it is made.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/PackFiles.h"
#include "support/TestSupport.h"
#include "tools/resgen/Manifest.h"

namespace fs = std::filesystem;
using packfiles::kPack;
using packfiles::kSource;
using packfiles::manifest;
using packfiles::SurfacePtr;
using resgen::Entry;
using resgen::Kind;

namespace {

struct Rgb {
  int r, g, b;
};

SurfacePtr load(const std::string& name) { return packfiles::loadRgba(kPack + name); }

const uint8_t* at(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// WCAG's relative luminance and contrast ratio.
double luminance(int r, int g, int b) {
  auto lin = [](int c) {
    double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrast(Rgb a, const uint8_t* p) {
  double la = luminance(a.r, a.g, a.b), lb = luminance(p[0], p[1], p[2]);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of a picture's pixels in a box (shares of its width and height, from the top left) against which text
// of the colour reads at a contrast of at least 4.5 : 1, and the worst ratio met.
struct Reading {
  double share = 0, worst = 100;
};

Reading reading(const SDL_Surface* s, Rgb text, double x0, double y0, double x1, double y1) {
  Reading r;
  int n = 0, ok = 0;
  for (int y = int(y0 * s->h); y < int(y1 * s->h); ++y) {
    for (int x = int(x0 * s->w); x < int(x1 * s->w); ++x) {
      const uint8_t* p = at(s, x, y);
      if (p[3] < 255) continue;  // the game's own background shows there, not this picture
      const double c = contrast(text, p);
      r.worst = std::min(r.worst, c);
      ok += c >= 4.5;
      ++n;
    }
  }
  r.share = n ? double(ok) / n : 0;
  return r;
}

class PlaceholderArt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(manifest().empty()) << "tools/resgen/manifest.txt is missing or has faults";
    ASSERT_TRUE(fs::is_directory(kPack)) << kPack << " was not generated (target `resources`)";
  }
};

// Pictures the game tints with a colour (skin, hair, clothes, a room's wall and floor): grey, so the colour shows
// as itself. Every other tinted picture is only dimmed by the hero's distance.
constexpr const char* kColourTinted[] = {
    "hero_head_male_1_color_0.png",
    "hero_head_female_1_color_0.png",
    "head_big/female_head_1_color_0.png",
    "hero_male_hair_styal_",
    "hero_female_hair_styal_",
    "head_big/male_hair_styal_",
    "head_big/female_hair_styal_",
    "hero_skin/hero_clother_",
    "hero_skin/hero_big_arm_",
    "hero_skin/hero_little_arm_",
    "house/house_wall.png",
    "house/ground_1.png",
    "house/lobby_1.png",
};

bool colourTinted(const std::string& name) {
  if (name.find("_front.png") != std::string::npos) return false;  // the fringe is never tinted
  for (const char* p : kColourTinted)
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

}  // namespace

TEST_F(PlaceholderArt, HoldersAreInvisibleAndWallsOpenOverTheirFloor) {
  int clear = 0, floors = 0;
  for (const auto& e : manifest()) {
    if (e.kind != Kind::Picture || (!e.clear && e.floor == 0)) continue;
    SCOPED_TRACE(e.name);
    SurfacePtr s = load(e.name);
    ASSERT_TRUE(s);
    int opaqueBelow = 0, opaqueAbove = 0, seen = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint8_t a = at(s.get(), x, y)[3];
        if (e.clear) seen += a != 0;
        if (e.floor > 0 && y >= s->h - e.floor) opaqueBelow += a != 0;
        if (e.floor > 0 && y == s->h - e.floor - 1) opaqueAbove += a == 255;
      }
    if (e.clear) {
      ++clear;
      EXPECT_EQ(seen, 0) << "a holder or tap area must not show";
    }
    if (e.floor > 0) {
      ++floors;
      EXPECT_EQ(opaqueBelow, 0) << "the floor lies beneath the bottom " << e.floor << " rows";
      EXPECT_EQ(opaqueAbove, s->w) << "the wall reaches down to the floor line";
    }
  }
  EXPECT_GE(clear, 2);
  EXPECT_GE(floors, 1);
}

TEST_F(PlaceholderArt, TintedPicturesStayLightAndColourTintedOnesGrey) {
  int colour = 0, dimmed = 0;
  for (const auto& e : manifest()) {
    if (e.kind != Kind::Picture || !e.tint) continue;
    SCOPED_TRACE(e.name);
    SurfacePtr s = load(e.name);
    ASSERT_TRUE(s);
    double sum = 0, spread = 0;
    int n = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint8_t* p = at(s.get(), x, y);
        if (p[3] < 255) continue;
        sum += (p[0] + p[1] + p[2]) / 3.0;
        spread += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        ++n;
      }
    ASSERT_GT(n, 0) << "nothing to tint";
    if (colourTinted(e.name)) {
      ++colour;
      // Light grey with shading: the skin, hair or cloth colour multiplies it and shows as itself.
      EXPECT_GE(sum / n, 180) << "too dark for its tint to show";
      EXPECT_LE(spread / n, 4) << "a colour of its own would change the tint";
    } else {
      ++dimmed;
      // Dimmed to 216 or 67 by the hero's distance, and lit to 255 when near: light enough for that to show.
      EXPECT_GE(sum / n, 125) << "too dark for the distance tint to show";
    }
  }
  EXPECT_GE(colour, 50);
  EXPECT_GE(dimmed, 20);
}

TEST_F(PlaceholderArt, TranslucentPicturesKeepTheirAlpha) {
  int checked = 0;
  for (const auto& e : manifest()) {
    if (e.kind != Kind::Picture || !e.color || e.color->a == 255) continue;
    SCOPED_TRACE(e.name);
    SurfacePtr s = load(e.name);
    ASSERT_TRUE(s);
    int most = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) most = std::max<int>(most, at(s.get(), x, y)[3]);
    // Never more opaque than the manifest says, and visible at all.
    EXPECT_LE(most, e.color->a + 1);
    EXPECT_GE(most, e.color->a / 2);
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

// Where the game writes its captions, and in which colours; boxes are shares of the picture from its top left.
TEST_F(PlaceholderArt, CaptionsStandOutFromThePicturesTheyAreWrittenOn) {
  constexpr Rgb kGold{238, 217, 100}, kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGrey{116, 116, 113};
  struct Case {
    const char* picture;
    Rgb text;
    double x0, y0, x1, y1;
    const char* what;
  } cases[] = {
      {"mode_bg.png", kGold, 0.12, 0.18, 0.88, 0.82, "STORY"},
      {"mode_bg.png", kWhite, 0.12, 0.18, 0.88, 0.82, "ENDLESS Mode"},
      {"head_big/btn_next.png", kWhite, 0.1, 0.2, 0.8, 0.8, "Next"},
      {"head_big/btn_next.png", kGold, 0.1, 0.2, 0.8, 0.8, "RESTART and OK"},
      {"btn_bg.png", kGold, 0.15, 0.2, 0.85, 0.8, "USE, DROP, TAKE, APPLY"},
      {"button3.png", kWhite, 0.15, 0.2, 0.85, 0.8, "Buy"},
      {"button3.png", kGold, 0.15, 0.2, 0.85, 0.8, "the watch offer's OK"},
      {"head_big/btn_custom_style.png", kBlack, 0.25, 0.15, 0.75, 0.85, "a style, colour or skin name"},
      {"mission_kuang.png", kWhite, 0.25, 0.2, 0.8, 0.8, "a street name"},
      {"mission_kuang_choosed.png", kWhite, 0.25, 0.2, 0.8, 0.8, "a street name"},
      {"mission_kuang_no.png", kWhite, 0.25, 0.2, 0.8, 0.8, "a street name"},
      // The editor's grey captions, right of the preview, and its instruction above it (the 960 middle of 1440).
      {"head_big/custom_bg.jpg", kGrey, 445 / 1440.0, 180 / 640.0, 995 / 1440.0, 205 / 640.0, "the instruction"},
      {"head_big/custom_bg.jpg", kGrey, 745 / 1440.0, 236 / 640.0, 1020 / 1440.0, 484 / 640.0, "Male, Hair..."},
      {"npc_mask.jpg", Rgb{71, 81, 97}, 0.05, 0.45, 0.95, 0.55, "the item's name"},
      {"npc_mask.jpg", kGold, 0.2, 0.3, 0.8, 0.4, "the price"},
      {"npc_mask.jpg", kGold, 0.3, 0.58, 0.6, 0.76, "the figures"},
      {"iterm_256_bg.png", kGold, 0.12, 0.12, 0.88, 0.28, "a tile's name"},
      {"iterm_256_bg.png", kGold, 0.2, 0.35, 0.8, 0.65, "the watch offer's amount"},
      {"quest_bg.png", kGold, 0.05, 0.03, 0.3, 0.13, "the money"},
      {"bag_bg.png", kGold, 0.79, 0.19, 0.95, 0.25, "the bag's money"},
      {"bag_bg.png", kWhite, 0.38, 0.05, 0.9, 0.11, "the reserves"},
      {"weapon_detail_bg_2.png", Rgb{206, 210, 205}, 0.05, 0.08, 0.95, 0.92, "CLICK HERE TO SELECT SLOT"},
      {"weapon_detail_bg_2.png", kWhite, 0.05, 0.08, 0.6, 0.3, "the slot's weapon"},
      {"map_begin_ui.png", kWhite, 0.04, 0.86, 0.8, 0.94, "the mission text"},
      {"money_shop_bg.png", kGold, 0.08, 0.78, 0.92, 0.9, "the packs' prices"},
      {"icon_buy_money.png", kGold, 0.15, 0.73, 0.85, 0.87, "a pack's amount"},
      {"game_ui/buy_ammo_bg.png", kGold, 0.48, 0.4, 0.75, 0.6, "the rounds bought"},
      {"game_ui/buy_ammo_bg.png", kGold, 0.22, 0.65, 0.9, 0.75, "the cost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + ": " + c.what);
    SurfacePtr s = load(c.picture);
    ASSERT_TRUE(s);
    const Reading r = reading(s.get(), c.text, c.x0, c.y0, c.x1, c.y1);
    EXPECT_GE(r.share, 0.995) << "worst contrast " << r.worst;
  }
  // Captions the game places in units from a picture's bottom left corner, whatever its size: a box about the
  // caption's centre.
  struct Placed {
    const char* picture;
    Rgb text;
    double x, y, halfWidth, halfHeight;
    const char* what;
  } placed[] = {
      {"btn_stick_attack.png", kWhite, 60, 50, 40, 22, "a supply's count, \"× 0\" at 56 points"},
      {"game_ui/buy_ammo_bg.png", kGold, 100, 25, 22, 11, "Buy"},
  };
  for (const auto& c : placed) {
    SCOPED_TRACE(std::string(c.picture) + ": " + c.what);
    SurfacePtr s = load(c.picture);
    ASSERT_TRUE(s);
    const double w = s->w, h = s->h;
    const Reading r = reading(s.get(), c.text, (c.x - c.halfWidth) / w, (h - c.y - c.halfHeight) / h,
                              (c.x + c.halfWidth) / w, (h - c.y + c.halfHeight) / h);
    EXPECT_GE(r.share, 0.995) << "worst contrast " << r.worst;
  }
}

TEST_F(PlaceholderArt, StreetsHaveARoadUnderTheHeroAndASkyTheHudReadsOn) {
  int streets = 0;
  for (const auto& e : manifest()) {
    if (e.kind != Kind::Picture || e.name.rfind("map", 0) != 0 || e.name.find('_') == std::string::npos ||
        e.name.find(".jpg") == std::string::npos || e.name == "map_main.jpg")
      continue;
    SCOPED_TRACE(e.name);
    SurfacePtr s = load(e.name);
    ASSERT_TRUE(s);
    ++streets;
    // The hero stands at y 260 with its feet 148 units lower: about 530 rows down a 640-tall street. There, and
    // about 30 rows either way (down to the lane line), the road runs the whole width: grey, each row of nearly
    // one shade.
    const double k = s->h / 640.0;
    for (int y = int(500 * k); y <= int(544 * k); y += 4) {
      std::vector<int> shades;
      int grey = 0;
      for (int x = 0; x < s->w; ++x) {
        const uint8_t* p = at(s.get(), x, y);
        shades.push_back((p[0] + p[1] + p[2]) / 3);
        grey += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) <= 24;
      }
      std::nth_element(shades.begin(), shades.begin() + shades.size() / 2, shades.end());
      const int median = shades[shades.size() / 2];
      const long even =
          std::count_if(shades.begin(), shades.end(), [median](int v) { return std::abs(v - median) <= 20; });
      EXPECT_GE(even, 0.9 * s->w) << "row " << y << " is not one road";
      EXPECT_GE(grey, 0.9 * s->w) << "row " << y << " is not grey";
    }
    // The HUD writes its white figures over the top rows.
    EXPECT_GE(reading(s.get(), {255, 255, 255}, 0, 12 / 640.0, 1, 48 / 640.0).share, 0.995);
  }
  EXPECT_EQ(streets, 6);
  // Indoors the same figures lie over the ceiling.
  for (const char* room : {"house/house_wall.png", "house/lobby_1.png"}) {
    SCOPED_TRACE(room);
    SurfacePtr s = load(room);
    ASSERT_TRUE(s);
    EXPECT_GE(reading(s.get(), {255, 255, 255}, 0, 12 / 640.0, 1, 48 / 640.0).share, 0.995);
  }
}

TEST_F(PlaceholderArt, TheSameManifestMakesTheSameBytes) {
  testsupport::TempDir dir;
  const std::string resgen = std::string(QM_BUILD_DIR) + "/tools/resgen/resgen";
  auto make = [&](const std::string& out) {
    const std::string command = "'" + resgen + "' --manifest '" + kSource + "tools/resgen/manifest.txt' --out '" + out +
                                "' --skeletons '" + kSource + "res' > /dev/null";
    return std::system(command.c_str());
  };
  ASSERT_EQ(make(dir.path() + "a"), 0);
  ASSERT_EQ(make(dir.path() + "b"), 0);
  int files = 0;
  for (const auto& f : fs::recursive_directory_iterator(dir.path() + "a")) {
    if (!f.is_regular_file()) continue;
    const std::string rel = fs::relative(f.path(), dir.path() + "a").generic_string();
    EXPECT_EQ(testsupport::readFile(f.path().string()), testsupport::readFile(dir.path() + "b/" + rel)) << rel;
    ++files;
  }
  EXPECT_GT(files, 500);
}
