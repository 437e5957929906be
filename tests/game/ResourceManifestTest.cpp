// The placeholder pack against its manifest, and the game's sources against the pack: every resource the game
// names must be in the pack, so that no screen meets a missing picture or sound.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/PackFiles.h"
#include "tools/resgen/Manifest.h"

namespace fs = std::filesystem;
using packfiles::kPack;
using packfiles::kSource;
using packfiles::loadRgba;
using packfiles::manifest;
using packfiles::SurfacePtr;
using resgen::Entry;
using resgen::Kind;

namespace {

// Reads in binary mode, so that copied files can be compared byte for byte. A file that cannot be
// opened gives an empty string, just like an empty file.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The first entry of that name, or null. The pointer stays good for the whole run, because
// manifest() returns a static vector that is never changed.
const Entry* find(const std::string& name) {
  for (const auto& e : manifest())
    if (e.name == name) return &e;
  return nullptr;
}

// Needs a surface of four bytes per pixel in the order red, green, blue, alpha, as loadRgba makes
// it. Rows are stepped by the pitch, which may be larger than four times the width. Nothing checks
// the coordinates.
resgen::Rgba pixel(SDL_Surface* s, int x, int y) {
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return resgen::Rgba{p[0], p[1], p[2], p[3]};
}

// --- A small XML reader: enough to prove a property list well formed and to walk its dictionaries. ---

struct XmlNode {
  // The text gathers all characters directly inside the element, including line breaks between its
  // children. Entities such as &amp; are left as written.
  std::string name, text;
  std::vector<XmlNode> children;
};

// Keeps the open elements on a stack. An opening tag pushes a node, and its closing tag pops it
// and hangs it on the node below. For <a><b>x</b></a> the b is hung on a, then a on the bottom
// node. On failure it returns false with a reason in error and leaves root alone.
bool parseXml(const std::string& s, XmlNode* root, std::string* error) {
  // The bottom node stands for the document itself. It has no name and is never popped.
  std::vector<XmlNode> stack(1);
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      // Without a further '<', the rest of the text is taken and i becomes npos, which ends the
      // loop.
      size_t next = s.find('<', i);
      stack.back().text += s.substr(i, next - i);
      i = next;
      continue;
    }
    // Must come before the test for "<!", which would match a comment too and end it at the first
    // '>' inside it.
    if (s.compare(i, 4, "<!--") == 0) {
      size_t end = s.find("-->", i);
      if (end == std::string::npos) return *error = "unclosed comment", false;
      i = end + 3;
      continue;
    }
    if (s.compare(i, 2, "<?") == 0 || s.compare(i, 2, "<!") == 0) {
      size_t end = s.find('>', i);
      if (end == std::string::npos) return *error = "unclosed declaration", false;
      i = end + 1;
      continue;
    }
    size_t end = s.find('>', i);
    if (end == std::string::npos) return *error = "unclosed tag", false;
    std::string tag = s.substr(i + 1, end - i - 1);
    i = end + 1;
    if (!tag.empty() && tag[0] == '/') {
      std::string name = tag.substr(1);
      // With only the bottom node left there is nothing to close. Otherwise the name must be that
      // of the innermost open element, so <a><b></a></b> is refused.
      if (stack.size() < 2 || stack.back().name != name) return *error = "unexpected </" + name + ">", false;
      // Moved out before the pop, which destroys the node on the stack.
      XmlNode done = std::move(stack.back());
      stack.pop_back();
      stack.back().children.push_back(std::move(done));
      continue;
    }
    // An element such as <false/> has no content, so it goes straight to its parent without being
    // pushed.
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    XmlNode n;
    // Attributes are dropped: plist version="1.0" becomes plist. Without a space the whole tag is
    // the name.
    n.name = tag.substr(0, tag.find(' '));
    if (n.name.empty()) return *error = "empty tag", false;
    if (selfClosing)
      stack.back().children.push_back(std::move(n));
    else
      stack.push_back(std::move(n));
  }
  // Anything still open at the end is an element without its closing tag.
  if (stack.size() != 1) return *error = "unclosed <" + stack.back().name + ">", false;
  if (stack[0].children.size() != 1) return *error = "expected one root element", false;
  *root = std::move(stack[0].children[0]);
  return true;
}

// A plist dictionary: alternating <key> and value elements.
std::vector<std::pair<std::string, const XmlNode*>> dictItems(const XmlNode& dict) {
  // The pointers lead into the given dictionary, which must outlive the list.
  std::vector<std::pair<std::string, const XmlNode*>> items;
  // Steps over pairs, and a last key without a value is left out. A pair that does not start with
  // a key element is skipped.
  for (size_t i = 0; i + 1 < dict.children.size(); i += 2)
    if (dict.children[i].name == "key") items.emplace_back(dict.children[i].text, &dict.children[i + 1]);
  return items;
}

// The value of the first matching key, or null, so callers have to check before they use it.
const XmlNode* dictValue(const XmlNode& dict, const std::string& key) {
  for (const auto& [k, v] : dictItems(dict))
    if (k == key) return v;
  return nullptr;
}

// --- String literals of C++ sources, with comments, character literals and raw strings understood. ---

std::vector<std::string> stringLiterals(const std::string& src) {
  // Goes through the source once, with i always at the start of the next token. Comments are
  // tested before quotes, so a name inside a comment is not taken for a literal. A comment or raw
  // string that never ends stops the scan, and what was found so far is returned.
  std::vector<std::string> out;
  size_t i = 0, n = src.size();
  while (i < n) {
    char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' && (i == 0 || !isalnum(uint8_t(src[i - 1])))) {
      size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      // The characters between the quote and the bracket belong to the end mark: R"x(text)x" is
      // closed only by )x", so quotes and brackets inside the text do no harm.
      std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      size_t end = src.find(close, open);
      if (end == std::string::npos) break;
      out.push_back(src.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (c == '"' || c == '\'') {
      // Character literals take the same path but are not kept. Without that, the quote in '"'
      // would open a string and turn everything after it inside out.
      std::string lit;
      ++i;
      while (i < n && src[i] != c) {
        // The backslash is copied together with the character after it, so an escaped quote does
        // not end the literal. Escapes stay as written in the source: \n is kept as two
        // characters.
        if (src[i] == '\\' && i + 1 < n) {
          lit += src[i];
          ++i;
        }
        lit += src[i++];
      }
      ++i;
      if (c == '"') out.push_back(lit);
    } else {
      ++i;
    }
  }
  return out;
}

bool hasResourceEnding(const std::string& s) {
  // At least one character other than a space, quote, slash or dot must stand before the ending.
  // So "house/wall.png" and "hero_hat_%d.png" count, while ".png" alone and texts with spaces do
  // not.
  static const std::regex ending(R"(^[^\s"]*[^\s"/.]\.(png|jpg|plist|mp3|wav|ogg|ttf|vsk)$)");
  return std::regex_match(s, ending);
}

// A printf pattern ("hero_hat_%d.png") as a regular expression over file names.
std::regex patternRegex(const std::string& p) {
  // Meant for a match of the whole name. Each conversion becomes a group of characters it could
  // print, and everything else is taken literally.
  std::string rx;
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '%' && i + 1 < p.size()) {
      // Skips flags, width and precision, so %02d is treated like %d.
      size_t j = i + 1;
      while (j < p.size() && std::string("-+ 0#.0123456789").find(p[j]) != std::string::npos) ++j;
      // %% stands for a plain percent sign. Whole numbers match digits with an optional minus, and
      // any other conversion, such as %s, matches any text, even none.
      if (j < p.size() && p[j] == '%')
        rx += "%";
      else if (j < p.size() && (p[j] == 'd' || p[j] == 'i' || p[j] == 'u'))
        rx += "-?[0-9]+";
      else
        rx += ".*";
      // Stops on the conversion letter, which the loop's own step then passes.
      i = j;
    } else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
      // Without the backslash the dot in ".png" would match any character.
      rx += '\\';
      rx += c;
    } else {
      rx += c;
    }
  }
  return std::regex(rx);
}

// Every file of the pack by its name under res/, and every frame name its sheets declare.
std::set<std::string> packNames() {
  // Files and frames share one set, because a name in the sources may mean either.
  std::set<std::string> names;
  if (fs::is_directory(kPack))
    for (const auto& d : fs::recursive_directory_iterator(kPack))
      if (d.is_regular_file()) names.insert(fs::relative(d.path(), kPack).generic_string());
  for (const auto& e : manifest())
    if (e.kind == Kind::Sheet)
      for (const auto& f : e.frameNames()) names.insert(f);
  return names;
}

std::vector<fs::path> gameSources() {
  std::vector<fs::path> files;
  for (const auto& d : fs::recursive_directory_iterator(kSource + "game")) {
    auto ext = d.path().extension();
    if (d.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(d.path());
  }
  // Directories are walked in no fixed order. Sorting makes the reports the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// Code points of a UTF-8 string (escape sequences of the source are left as they are: plain ASCII).
std::vector<uint32_t> codePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    uint8_t c = uint8_t(s[i]);
    // The top bits of the first byte give the length: 110 means two bytes, 1110 three and 11110
    // four. Anything else, including a stray continuation byte, counts as one.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // The mask strips the length bits. For "×", the bytes C3 97: C3 & 1F is 3, and 3 shifted by 6
    // with the low six bits of 97 (17 in hex) gives D7.
    uint32_t cp = len == 1 ? c : c & (0x7f >> len);
    // The second condition keeps a sequence cut off at the end of the string from reading past it.
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// A fatal failure in SetUp keeps the test body from running, so the cases below may count on a
// filled manifest and an existing pack folder.
class ResourcePack : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(manifest().empty()) << "tools/resgen/manifest.txt is missing or has faults";
    ASSERT_TRUE(fs::is_directory(kPack)) << kPack << " was not generated (target `resources`)";
  }
};

}  // namespace

// The last group runs fastest, so male_1 and male_2 come before female_1. An empty alternative is
// allowed, as in {,_lock}, but an open or reversed range, nested groups and unmatched braces are
// not.
TEST(ResourceManifest, ExpandsBraceGroups) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;  // empty: malformed
  } cases[] = {
      {"firstbg.png", {"firstbg.png"}},
      {"hero_hat_{1..3}.png", {"hero_hat_1.png", "hero_hat_2.png", "hero_hat_3.png"}},
      {"city_block_1{,_lock}.png", {"city_block_1.png", "city_block_1_lock.png"}},
      {"{male,female}_{1..2}_front.png",
       {"male_1_front.png", "male_2_front.png", "female_1_front.png", "female_2_front.png"}},
      {"sound/use_{bandage,food,}.mp3", {"sound/use_bandage.mp3", "sound/use_food.mp3", "sound/use_.mp3"}},
      {"a_{1..}.png", {}},
      {"a_{3..1}.png", {}},
      {"a_{x}.png", {}},
      {"a_{1..2.png", {}},
      {"a_1}.png", {}},
      {"a_{{1..2}}.png", {}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(resgen::expandBraces(c.pattern, &error), c.names) << c.pattern;
    // An error must be given exactly when no names come back.
    EXPECT_EQ(error.empty(), !c.names.empty()) << c.pattern << ": " << error;
  }
}

TEST(ResourceManifest, ReportsEveryFaultyLineAndKeepsTheGoodOnes) {
  const std::string text =
      "# comment line\n"
      "picture ok.png 10x20 tint   # a good line\n"
      "pictur typo.png 10x10\n"
      "picture nosize.png\n"
      "picture wrong.mp3 10x10\n"
      "sheet fx.plist 20x20 prefix=fx_\n"
      "sound beep.mp3 fast\n"
      "picture tinted.png 10x10 color=300,0,0\n"
      "picture ok.png 5x5\n"
      "picture ../escape.png 5x5\n"
      "font font/font.ttf\n"
      "picture wall.png 10x10 floor=10\n"
      "sheet blood/b.plist 8x8 prefix=b_0 count=2\n"
      "music sound/m.mp3 2s\n";
  resgen::ParseResult r = resgen::parseManifest(text);
  std::vector<int> faultyLines;
  for (const auto& e : r.errors) faultyLines.push_back(std::stoi(e.substr(5)));
  // Each message starts with a word and a space, five characters in all, then the line number.
  // stoi stops at the first character that is not a digit.
  EXPECT_EQ(faultyLines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_EQ(r.entries.size(), 3u);
  EXPECT_EQ(r.entries[0].name, "ok.png");
  EXPECT_TRUE(r.entries[0].tint);
  // The texture takes the sheet's folder and name, with .png in place of .plist.
  EXPECT_EQ(r.entries[1].texture, "blood/b.png");
  // The number is put straight after the prefix and counts from 1: b_0 gives b_01 and b_02.
  EXPECT_EQ(r.entries[1].frameNames(), (std::vector<std::string>{"b_01.png", "b_02.png"}));
  EXPECT_EQ(r.entries[2].kind, Kind::Music);
  EXPECT_DOUBLE_EQ(r.entries[2].seconds, 2.0);
}

TEST_F(ResourcePack, EveryManifestEntryWasWritten) {
  auto parsed = resgen::loadManifest(kSource + "tools/resgen/manifest.txt");
  ASSERT_TRUE(parsed.has_value());
  for (const auto& e : parsed->errors) ADD_FAILURE() << "manifest " << e;
  // Collects all names before failing, so one run shows how many files are missing. An empty file
  // counts as missing.
  std::vector<std::string> missing;
  for (const auto& e : manifest())
    for (const auto& f : e.files())
      if (!fs::is_regular_file(kPack + f) || fs::file_size(kPack + f) == 0) missing.push_back(f);
  // The message is put together only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first: " << missing.front();
  // Authored skeleton files are copied as they are.
  if (fs::is_directory(kSource + "res")) {
    for (const auto& d : fs::directory_iterator(kSource + "res")) {
      if (d.path().extension() == ".vsk") {
        // The files land at the top of the pack under their own names.
        EXPECT_EQ(readFile(kPack + d.path().filename().string()), readFile(d.path().string())) << d.path();
      }
    }
  }
}

// What the pictures look like beyond their size is PlaceholderArtTest's.
TEST_F(ResourcePack, PicturesLoadAtTheirManifestSize) {
  int checked = 0;
  for (const auto& e : manifest()) {
    if (e.kind != Kind::Picture) continue;
    SurfacePtr s = loadRgba(kPack + e.name);
    ASSERT_TRUE(s) << e.name << ": " << IMG_GetError();
    ++checked;
    EXPECT_EQ(s->w, e.width) << e.name;
    EXPECT_EQ(s->h, e.height) << e.name;
  }
  // Keeps the case from passing on a manifest with hardly any pictures.
  EXPECT_GT(checked, 400);
}

// Reads each sheet's property list the way a loader would, then holds it against three things: its
// manifest entry, the size of the real texture, and the other frames of the same sheet.
TEST_F(ResourcePack, SheetsListTheirFramesInsideTheirTexture) {
  int sheets = 0;
  for (const auto& e : manifest()) {
    if (e.kind != Kind::Sheet) continue;
    ++sheets;
    SCOPED_TRACE(e.name);
    XmlNode root;
    std::string error;
    ASSERT_TRUE(parseXml(readFile(kPack + e.name), &root, &error)) << error;
    ASSERT_EQ(root.name, "plist");
    ASSERT_EQ(root.children.size(), 1u);
    const XmlNode& top = root.children[0];
    ASSERT_EQ(top.name, "dict");
    const XmlNode* frames = dictValue(top, "frames");
    const XmlNode* meta = dictValue(top, "metadata");
    // Stops here because both pointers are followed below.
    ASSERT_TRUE(frames && meta);
    const XmlNode* tex = dictValue(*meta, "textureFileName");
    const XmlNode* size = dictValue(*meta, "size");
    ASSERT_TRUE(tex && size);
    // The sheet gives the bare file name, while the manifest entry may carry a folder.
    EXPECT_EQ(fs::path(e.texture).filename().string(), tex->text);
    SurfacePtr t = loadRgba(kPack + e.texture);
    ASSERT_TRUE(t) << e.texture << ": " << IMG_GetError();
    int tw = 0, th = 0;
    ASSERT_EQ(std::sscanf(size->text.c_str(), "{%d,%d}", &tw, &th), 2);
    EXPECT_EQ(t->w, tw);
    EXPECT_EQ(t->h, th);

    std::vector<std::string> names;
    std::vector<SDL_Rect> rects;
    for (const auto& [name, frame] : dictItems(*frames)) {
      names.push_back(name);
      const XmlNode* f = dictValue(*frame, "frame");
      const XmlNode* rotated = dictValue(*frame, "rotated");
      ASSERT_TRUE(f && rotated && dictValue(*frame, "sourceSize") && dictValue(*frame, "offset")) << name;
      // A true or false in a property list is the element's name, not its text. Frames must not be
      // rotated, so that their width and height can be compared directly below.
      EXPECT_EQ(rotated->name, "false") << name;
      SDL_Rect r{};
      // The text has the form {{x,y},{width,height}}, and all four numbers must be read.
      ASSERT_EQ(std::sscanf(f->text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h), 4) << name;
      EXPECT_EQ(r.w, e.width) << name;
      EXPECT_EQ(r.h, e.height) << name;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= tw && r.y + r.h <= th) << name << " lies outside the texture";
      // Compared with every earlier frame of the sheet. Frames that only touch along an edge do
      // not intersect.
      for (const auto& o : rects) EXPECT_FALSE(SDL_HasIntersection(&o, &r)) << name << " overlaps another frame";
      rects.push_back(r);
      // A frame is drawn where it says it is.
      if (r.x + r.w <= t->w && r.y + r.h <= t->h) {
        // Only the centre pixel is looked at, and anything but full transparency will do.
        EXPECT_GT(pixel(t.get(), r.x + r.w / 2, r.y + r.h / 2).a, 0) << name;
      }
    }
    // The order counts as well as the names.
    EXPECT_EQ(names, e.frameNames());
  }
  EXPECT_GE(sheets, 6);
}

// Gathers the characters of every string literal in the game's sources, whether it is shown on
// screen or not, and asks the font for each one.
TEST_F(ResourcePack, FontCoversEveryCharacterTheTextsUse) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont((kPack + "font/font.ttf").c_str(), 24);
  ASSERT_TRUE(font) << TTF_GetError();
  // These two are always asked for, whatever the scan of the sources turns up, and so is printable
  // ASCII from 0x20 to 0x7e.
  std::set<uint32_t> needed = {0xD7 /* the supply counts' "×" */, 0xFF0C /* the editor's full-width comma */};
  for (uint32_t c = 0x20; c < 0x7f; ++c) needed.insert(c);
  for (const auto& file : gameSources())
    for (const auto& lit : stringLiterals(readFile(file.string())))
      for (uint32_t cp : codePoints(lit))
        if (cp >= 0x20) needed.insert(cp);
  std::vector<uint32_t> missing;
  for (uint32_t cp : needed)
    if (!TTF_GlyphIsProvided32(font, cp)) missing.push_back(cp);
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph, the first U+" << std::hex
                               << (missing.empty() ? 0 : missing.front());
  // The font has to be closed while the library is still running.
  TTF_CloseFont(font);
  TTF_Quit();
}

// Opens the mixer and loads the files through it, so what counts is what the decoder finds and not
// what the name claims. Sounds are loaded twice, as a chunk for their length and as music for
// their type. Music entries are loaded only as music.
TEST_F(ResourcePack, SoundsDecodeAsTheirEndingSays) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  int flags = Mix_Init(MIX_INIT_MP3);
  EXPECT_TRUE(flags & MIX_INIT_MP3) << "SDL_mixer cannot decode MP3: " << Mix_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
  // Loaded chunks are converted to the mixer's output format, so the rate has to come from that
  // format. At 44100 Hz, two channels and 16 bits it is 176400 bytes a second, and a chunk of
  // 352800 bytes lasts 2 seconds.
  const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  int sounds = 0;
  for (const auto& e : manifest()) {
    if (e.kind != Kind::Sound && e.kind != Kind::Music) continue;
    ++sounds;
    std::string path = kPack + e.name;
    bool mp3 = e.name.substr(e.name.size() - 4) == ".mp3";
    if (e.kind == Kind::Sound) {
      Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
      EXPECT_TRUE(chunk) << e.name << ": " << Mix_GetError();
      if (chunk) {
        // The length follows the manifest, within the encoder's padding.
        double seconds = double(chunk->alen) / bytesPerSecond;
        EXPECT_NEAR(seconds, e.seconds, 0.08) << e.name;
        Mix_FreeChunk(chunk);
      }
    }
    // Music is picked by the file's ending, so an .mp3 must really be MP3.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    EXPECT_TRUE(music) << e.name << ": " << Mix_GetError();
    if (music) {
      // Any ending other than .mp3 is expected to hold WAV data.
      EXPECT_EQ(Mix_GetMusicType(music), mp3 ? MUS_MP3 : MUS_WAV) << e.name;
      Mix_FreeMusic(music);
    }
  }
  EXPECT_GT(sounds, 50);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The sizes the game's behaviour depends on, as the manifest records them.
TEST_F(ResourcePack, SizesThatDriveBehaviour) {
  // For a sheet this is the size of one frame. A missing name is reported and gives 0 x 0, so the
  // case goes on, but comparisons with an upper limit would then pass by themselves.
  auto size = [](const std::string& name) {
    const Entry* e = find(name);
    EXPECT_TRUE(e) << name << " is not in the manifest";
    return e ? SDL_Point{e->width, e->height} : SDL_Point{0, 0};
  };
  const int W = 960, H = 640;
  // Streets: the door at 4880 lies inside the stage and the fixed return offset -3750 inside its scroll range.
  for (const char* street : {"map1", "map2", "map3"}) {
    // A street is two pictures side by side. The first check asks for 5030 in all and the second
    // for 960 + 3750 = 4710, so the first is the stricter one.
    int width = size(std::string(street) + "_1.jpg").x + size(std::string(street) + "_2.jpg").x;
    EXPECT_GE(width, 4880 + 150) << street;
    EXPECT_GE(width - W, 3750) << street;
  }
  // Interiors: 1600 wide; the wall is see-through exactly where the floor lies.
  EXPECT_EQ(size("house/ground_1.png").x, 1600);
  EXPECT_EQ(size("house/house_wall.png").x, 1600);
  // The next line follows this pointer, so the case stops if the entry is missing.
  ASSERT_TRUE(find("house/house_wall.png"));
  EXPECT_EQ(find("house/house_wall.png")->floor, size("house/ground_1.png").y);
  // The glow is scaled by width / 200 and height / 60 to cover its picture.
  EXPECT_EQ(size("house/effect_36.plist").x, 200);
  EXPECT_EQ(size("house/effect_36.plist").y, 60);
  // The chooser's two slot buttons (emptyBigSprite at 1.5 high) stand 0.4 of its height apart.
  EXPECT_LE(size("emptyBigSprite.png").y * 1.5, 0.4 * size("choose_weapon_bg.png").y);
  // With the height fixed at 640, the check above leaves 0.4 x 640 = 256 between the buttons, so
  // emptyBigSprite may be at most 170 high.
  EXPECT_EQ(size("choose_weapon_bg.png").y, H);
  // Search items stand 150 apart; their detail buttons (emptyBigSprite at 0.8) are easy to hit and do not overlap.
  EXPECT_GE(size("emptyBigSprite.png").x, 100);
  // Together with the line above, this keeps the width between 100 and 187.
  EXPECT_LE(size("emptyBigSprite.png").x * 0.8, 150);
  // The search panel fits the screen at scale 1 (the mission panel).
  EXPECT_LE(size("map_begin_ui.png").x, W);
  EXPECT_LE(size("map_begin_ui.png").y, H);
  // Panels fit the design screen and hold their controls.
  for (const char* panel : {"money_shop_bg.png", "npc_mask.jpg", "user_ui/suggest_bg.png", "detail_bg.png",
                            "game_ui/gamefailed_bg.png", "game_ui/next_arean_bg.png"}) {
    EXPECT_LE(size(panel).x, W) << panel;
    EXPECT_LE(size(panel).y, H) << panel;
  }
  // The icon is centred at 610, so half of its width must still fit to the right of that.
  EXPECT_GE(size("money_shop_bg.png").x, 610 + size("icon_buy_money.png").x / 2);
  EXPECT_GE(size("user_ui/suggest_bg.png").x * 0.15, size("user_ui/star_bg.png").x);
  // The red flash is drawn unscaled at the centre: wider than any window of up to 3:1.
  EXPECT_GE(size("hitbg.png").x, 3 * H);
  EXPECT_GE(size("hitbg.png").y, H);
  // The joystick's radius (2.5 x the base's width) leaves room past the 120 units that start running.
  EXPECT_GE(2.5 * size("Direction_bt2.png").x, 150);
  // Projectiles' hit boxes: a bullet a few units tall and some tens long; a flame frame about 16 x 16.
  EXPECT_LE(size("bullet.png").y, 10);
  EXPECT_GE(size("bullet.png").x, 20);
  EXPECT_LE(size("bullet.png").x, 80);
  EXPECT_EQ(size("flame.plist").x, 16);
  EXPECT_EQ(size("flame.plist").y, 16);
  // A bar's background and foregrounds share one width.
  for (const char* fg : {"icon/pro_bg_hp.png", "icon/pro_bg_hungry.png"})
    EXPECT_EQ(size(fg).x, size("icon/life_bg.png").x) << fg;
  for (const char* fg : {"xuetiao/xuetiao_01.png", "xuetiao/xuetiao_02.png", "xuetiao/xuetiao_03.png"})
    EXPECT_EQ(size(fg).x, size("xuetiao/xuetiao_xia.png").x) << fg;
  // Each overlay of a city block covers its block.
  for (int n = 1; n <= 9; ++n)
    for (const char* band : {"_lock", "_yellow", "_green"}) {
      std::string block = "city_block_" + std::to_string(n);
      EXPECT_EQ(size(block + band + ".png").x, size(block + ".png").x) << block << band;
      EXPECT_EQ(size(block + band + ".png").y, size(block + ".png").y) << block << band;
    }
}

// The map lays its nine blocks out from their own sizes; the sizes must make that layout fill the map, with every
// block reachable by a tap (block 1 first, then 2 to 9 in order).
TEST_F(ResourcePack, CityBlocksFillTheMap) {
  // Repeats the map's layout with x and y as the centres of the blocks, counted from the bottom
  // left. Index 0 is unused, so that block n sits at index n.
  const double W = 960, H = 640;
  double w[10], h[10], x[10], y[10];
  for (int n = 1; n <= 9; ++n) {
    const Entry* e = find("city_block_" + std::to_string(n) + ".png");
    ASSERT_TRUE(e);
    w[n] = e->width;
    h[n] = e->height;
  }
  // Places are worked out from those of earlier blocks, so the order of these lines matters. The
  // left edge of block 1 comes to 0.02 x 960 = 19.2.
  x[1] = w[1] / 2 + 0.02 * W;
  // The bottom edge comes to 19.2 - 70 = -50.8, so the lowest row hangs partly off the screen.
  // That is why the bottom edges are not checked below, only the centres.
  y[1] = h[1] / 2 + 0.03 * H - 70;
  // Block 2 reaches 50 units into block 1. Overlaps like this are why the tap check further down
  // is needed.
  x[2] = x[1] + w[1] / 2 + w[2] / 2 - 50;
  y[2] = h[1] / 2 + 0.03 * H - 70;
  x[3] = w[3] / 2 + 0.05 * W;
  y[3] = y[1] + h[1] / 2 + h[3] / 2 + 0.01 * H;
  x[4] = x[2] + w[2] / 2 + w[4] / 2;
  y[4] = h[1] / 2 + 0.05 * H - 70;
  x[5] = x[4] + w[4] / 2 + w[5] / 2 - 0.01 * W;
  y[5] = h[1] / 2 + 0.05 * H - 70;
  x[6] = x[5] + w[5] / 2 + w[6] / 2 - 0.01 * W;
  y[6] = h[6] / 2 + 0.05 * H - 70;
  x[7] = x[3] + w[3] / 2 + w[7] / 2 + 0.02 * W;
  y[7] = y[4] + h[4] / 2 + h[7] / 2 - 0.02 * H;
  x[8] = x[7] + w[7] / 2 + w[8] / 2;
  y[8] = y[5] + h[5] / 2 + h[8] / 2;
  x[9] = x[7];
  y[9] = y[7] + h[7] / 2 + h[9] / 2 - 0.02 * H;
  ASSERT_TRUE(find("xuetiao/xuetiao_xia.png"));
  const int barWidth = find("xuetiao/xuetiao_xia.png")->width;
  // The edges count as inside, so a point on a shared edge belongs to both blocks.
  auto inside = [&](int n, double px, double py) {
    return std::abs(px - x[n]) <= w[n] / 2 && std::abs(py - y[n]) <= h[n] / 2;
  };
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("block " + std::to_string(n));
    EXPECT_GE(x[n] - w[n] / 2, 0);
    EXPECT_LE(x[n] + w[n] / 2, W);
    EXPECT_LE(y[n] + h[n] / 2, H);
    EXPECT_GE(y[n], 0);  // its centre, where its bar and label sit, is on screen
    // The first block that contains the point wins, as with a tap. If an earlier block covered the
    // centre of a later one, the later one could not be picked there.
    int picked = 0;
    for (int m : {1, 2, 3, 4, 5, 6, 7, 8, 9})
      if (inside(m, x[n], y[n])) {
        picked = m;
        break;
      }
    EXPECT_EQ(picked, n) << "a tap on its centre picks another block";
    EXPECT_GE(w[n], 2 * barWidth) << "the safety bar (scale 2) fits on the block";
  }
  // Tries a grid of points 8 units apart, 120 x 80 = 9600 in all, of which at least 7680 must lie
  // on a block. The break keeps a point on two blocks from counting twice.
  int covered = 0, total = 0;
  for (int py = 0; py < H; py += 8)
    for (int px = 0; px < W; px += 8) {
      ++total;
      for (int n = 1; n <= 9; ++n)
        if (inside(n, px, py)) {
          ++covered;
          break;
        }
    }
  EXPECT_GE(double(covered) / total, 0.8) << "the blocks leave much of the map empty";
}

// Every resource the game's code names (and every picture a skeleton file names) is in the pack. Names built
// with %d or %s must match at least one file.
TEST_F(ResourcePack, GameSourcesNameOnlyResourcesThePackHolds) {
  std::set<std::string> names = packNames();
  std::vector<std::string> missing;
  int literals = 0;
  // Literals that do not look like resource names are passed over. A name without a percent sign
  // must be in the pack exactly, folder included. One with a percent sign needs only a single
  // match, so a gap in a numbered series is not noticed here.
  auto check = [&](const std::string& lit, const std::string& where) {
    if (!hasResourceEnding(lit)) return;
    ++literals;
    if (lit.find('%') == std::string::npos) {
      if (!names.count(lit)) missing.push_back(where + ": \"" + lit + "\"");
      return;
    }
    // Built once for each pattern and then tried on every name.
    std::regex rx = patternRegex(lit);
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, rx); }))
      missing.push_back(where + ": \"" + lit + "\" matches no file");
  };
  for (const auto& file : gameSources())
    for (const auto& lit : stringLiterals(readFile(file.string()))) check(lit, fs::relative(file, kSource).string());
  if (fs::is_directory(kSource + "res"))
    for (const auto& d : fs::directory_iterator(kSource + "res"))
      if (d.path().extension() == ".vsk")
        for (const auto& lit : stringLiterals(readFile(d.path().string())))
          check(lit, fs::relative(d.path(), kSource).string());
  // Lists every missing name with the file that uses it, so one run shows them all.
  std::string list;
  for (const auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " resources named but not in the pack:" << list;
  // Puts the number of checked literals into the test report. Nothing is asserted about it.
  RecordProperty("resource_literals", literals);
}

// Tests the scanner and the name filter together on a small source. Without this, a scanner that
// found nothing would let the check above pass in silence.
TEST(ResourceNames, FindsResourceLiteralsInSource) {
  const std::string src =
      "// \"commented.png\"\n"
      "/* \"block.png\" */\n"
      "auto a = \"hero_hat_%d.png\"; char q = '\"'; auto b = \"shadow.png\";\n"
      "auto c = R\"x(raw \"quoted\" text)x\"; auto d = \"esc\\\"aped.mp3\"; auto e = \".png\";\n";
  std::vector<std::string> found;
  for (const auto& lit : stringLiterals(src))
    if (hasResourceEnding(lit)) found.push_back(lit);
  // The names in comments are never read as literals. The raw string, the name with an escaped
  // quote and the bare ".png" are read, but the filter turns them down.
  EXPECT_EQ(found, (std::vector<std::string>{"hero_hat_%d.png", "shadow.png"}));
  EXPECT_TRUE(std::regex_match("hero_hat_12.png", patternRegex("hero_hat_%d.png")));
  // %d matches digits only, so "1_front" does not fit in its place.
  EXPECT_FALSE(std::regex_match("hero_hat_1_front.png", patternRegex("hero_hat_%d.png")));
  EXPECT_TRUE(std::regex_match("effect_36_7.png", patternRegex("%s%d.png")));
  // The pattern becomes digits, a plain percent sign and ".png".
  EXPECT_TRUE(std::regex_match("100%.png", patternRegex("%d%%.png")));
}
