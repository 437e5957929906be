/*
 * Turns manifest text into a list of entries and supplies the name hash that derived colours and
 * pitches come from. parseManifest strips comments, splits each line into words, reads the kind,
 * then the size or duration, then the options into one template entry; expandBraces then turns the
 * name pattern into one copy of that entry per name. A fault drops the line, or just the one name,
 * adds a message and lets parsing go on, so a result can hold both entries and errors.
 */
#pragma once

// The placeholder pack's manifest: one resource a line. Shared by the generator and the tests, so both read the
// same names. The format is described in tools/resgen/README.md.

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace resgen {

enum class Kind { Picture, Sheet, Font, Sound, Music };

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Entry {
  Kind kind = Kind::Picture;
  std::string name;           // path under res/
  int width = 0, height = 0;  // pictures: the picture; sheets: one frame
  bool tint = false;          // the game tints it: light grey so the tint shows
  bool clear = false;         // fully transparent holder or tap area
  int floor = 0;              // rows at the bottom left transparent (a wall over a floor)
  std::optional<Rgba> color;  // fixed fill instead of one derived from the name
  // Sheets.
  std::string prefix;
  int count = 0;
  std::string texture;  // the atlas picture, next to the property list
  // Sounds and music.
  double seconds = 0;
  // Fonts.
  std::string from;
  // The manifest line, counted from 1; all entries expanded from one line share it.
  int line = 0;

  // Frame names of a sheet: prefix + n + ".png" for n = 1 .. count.
  std::vector<std::string> frameNames() const {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(prefix + std::to_string(n) + ".png");
    return names;
  }
  // Every file this entry puts into the pack.
  std::vector<std::string> files() const {
    // A sheet claims two files, so the duplicate check in parseManifest covers its texture as well
    // as its property list.
    if (kind == Kind::Sheet) return {name, texture};
    return {name};
  }
};

struct ParseResult {
  std::vector<Entry> entries;
  std::vector<std::string> errors;  // "line N: ..." for each bad line
};

// A stable hash of a resource name: each name gets its own colour and pitch.
inline uint32_t fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  // Reading the bytes as unsigned keeps those above 127 from being sign-extended, so the hash does
  // not depend on the platform's char.
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

inline const char* kindName(Kind k) {
  switch (k) {
    case Kind::Picture: return "picture";
    case Kind::Sheet: return "sheet";
    case Kind::Font: return "font";
    case Kind::Sound: return "sound";
    case Kind::Music: return "music";
  }
  return "?";
}

// Brace expansion as a shell does it: "a_{1..3}.png" gives a_1.png .. a_3.png, "b{,_x}.png" gives b.png and
// b_x.png; several groups multiply, left to right. A malformed group is an error (empty result, message set).
inline std::vector<std::string> expandBraces(const std::string& pattern, std::string* error = nullptr) {
  size_t open = pattern.find('{');
  if (open == std::string::npos) {
    if (pattern.find('}') != std::string::npos) {
      if (error) *error = "unmatched '}' in " + pattern;
      return {};
    }
    // The recursion ends here. An empty tail still gives a list of one empty string, so the
    // product at the end keeps its items.
    return {pattern};
  }
  size_t close = pattern.find('}', open);
  // A second '{' before the first '}' would be a nested group, which is refused. With no second
  // '{', find gives npos, which is not below close.
  if (close == std::string::npos || pattern.find('{', open + 1) < close) {
    if (error) *error = "unmatched '{' in " + pattern;
    return {};
  }
  std::string body = pattern.substr(open + 1, close - open - 1);
  std::vector<std::string> items;
  size_t dots = body.find("..");
  // A comma takes precedence over dots: {1..3,x} is a list of the two items "1..3" and "x".
  if (dots != std::string::npos && body.find(',') == std::string::npos) {
    std::string a = body.substr(0, dots), b = body.substr(dots + 2);
    auto isNumber = [](const std::string& s) {
      // At most eight digits, so stoi cannot overflow an int.
      return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 9;
    };
    if (!isNumber(a) || !isNumber(b) || std::stoi(a) > std::stoi(b)) {
      if (error) *error = "bad range {" + body + "} in " + pattern;
      return {};
    }
    // The numbers are printed afresh, so leading zeros are lost: {08..10} gives 8, 9 and 10.
    for (int i = std::stoi(a); i <= std::stoi(b); ++i) items.push_back(std::to_string(i));
  } else if (body.find(',') != std::string::npos) {
    std::string item;
    std::istringstream in(body);
    while (std::getline(in, item, ',')) items.push_back(item);
    // getline yields nothing after a trailing comma, so the empty last item of {_x,} has to be
    // added by hand. A leading empty item, as in {,_x}, comes out of the loop itself.
    if (body.back() == ',') items.push_back("");
  } else {
    if (error) *error = "a group needs a range or a list: {" + body + "} in " + pattern;
    return {};
  }
  std::vector<std::string> out;
  std::string head = pattern.substr(0, open);
  std::vector<std::string> tails = expandBraces(pattern.substr(close + 1), error);
  // Only a malformed later group gives an empty list, and the inner call has already set the
  // message.
  if (tails.empty()) return {};
  // The rightmost group varies fastest: {a,b}{1..2} gives a1, a2, b1, b2.
  for (const auto& item : items)
    for (const auto& tail : tails) out.push_back(head + item + tail);
  return out;
}

namespace detail {

// Splits at the first 'x' and lets only digits through to stoi: "64x32" gives 64 and 32, while
// "64x32x2" fails because its second part is "32x2". Five digits at most keep stoi in range. The
// outputs are already written when the final check for 1 to 8192 fails, so use them only on true.
inline bool parseSize(const std::string& s, int* w, int* h) {
  size_t x = s.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
  std::string a = s.substr(0, x), b = s.substr(x + 1);
  if (a.find_first_not_of("0123456789") != std::string::npos) return false;
  if (b.find_first_not_of("0123456789") != std::string::npos) return false;
  if (a.size() > 5 || b.size() > 5) return false;
  *w = std::stoi(a);
  *h = std::stoi(b);
  return *w > 0 && *h > 0 && *w <= 8192 && *h <= 8192;
}

// Takes a plain decimal with an 's' after it, above 0 and up to 60. Signs and exponents are
// refused by the character test, and at least one digit is required because stod would throw on a
// lone point.
inline bool parseSeconds(const std::string& s, double* out) {
  if (s.size() < 2 || s.back() != 's') return false;
  std::string n = s.substr(0, s.size() - 1);
  if (n.find_first_not_of("0123456789.") != std::string::npos || n.find_first_of("0123456789") == std::string::npos)
    return false;
  *out = std::stod(n);
  return *out > 0 && *out <= 60;
}

// Each part has one to three digits and is at most 255, so the narrowing casts lose nothing. Three
// parts get alpha 255. out is written only on success.
inline bool parseColor(const std::string& s, Rgba* out) {
  std::vector<int> v;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, ',')) {
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    v.push_back(std::stoi(part));
    if (v.back() > 255) return false;
  }
  if (v.size() != 3 && v.size() != 4) return false;
  *out = Rgba{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v.size() == 4 ? v[3] : 255)};
  return true;
}

// The length test has to come first: with a tail longer than s, the unsigned subtraction would
// wrap.
inline bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Refuses a leading slash, a backslash and any "..", so that a name appended to a folder points
// below it. The test for ".." is plain text, so "a..b" is refused too.
inline bool safeName(const std::string& n) {
  if (n.empty() || n[0] == '/' || n.find("..") != std::string::npos || n.find('\\') != std::string::npos) return false;
  return n.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./") == std::string::npos;
}

}  // namespace detail

// Parses manifest text. Every line is checked; all faults are reported, each with its line number.
inline ParseResult parseManifest(const std::string& text) {
  ParseResult result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Files claimed so far across all lines and kinds, so a picture that has the path of a sheet's
  // texture is caught as well.
  std::set<std::string> seen;
  auto fail = [&](const std::string& msg) { result.errors.push_back("line " + std::to_string(lineNo) + ": " + msg); };
  while (std::getline(in, raw)) {
    ++lineNo;
    // '#' starts a comment anywhere in a line, so no name or option value can contain one.
    size_t hash = raw.find('#');
    std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    if (w.size() < 2) {
      fail("expected a kind and a name");
      continue;
    }
    Entry e;
    e.line = lineNo;
    const std::string& kind = w[0];
    if (kind == "picture")
      e.kind = Kind::Picture;
    else if (kind == "sheet")
      e.kind = Kind::Sheet;
    else if (kind == "font")
      e.kind = Kind::Font;
    else if (kind == "sound")
      e.kind = Kind::Sound;
    else if (kind == "music")
      e.kind = Kind::Music;
    else {
      fail("unknown kind '" + kind + "'");
      continue;
    }
    // Faults in options only clear this flag, so the remaining options of the line are still
    // checked and reported. Other faults leave the line at once.
    bool ok = true;
    size_t next = 2;
    if (e.kind == Kind::Picture || e.kind == Kind::Sheet) {
      if (w.size() < 3 || !detail::parseSize(w[2], &e.width, &e.height)) {
        fail("expected a size WxH after the name");
        continue;
      }
      next = 3;
    } else if (e.kind == Kind::Sound || e.kind == Kind::Music) {
      if (w.size() < 3 || !detail::parseSeconds(w[2], &e.seconds)) {
        fail("expected a duration such as 0.25s after the name");
        continue;
      }
      next = 3;
    }
    // Kept apart from the entry because the default texture depends on each expanded name. If
    // texture= is given and the line expands to two sheets, both claim the same file and the
    // second is reported as a duplicate.
    std::string textureOpt;
    for (size_t i = next; i < w.size(); ++i) {
      const std::string& opt = w[i];
      size_t eq = opt.find('=');
      // Without '=', eq is npos: the key is then the whole word and the value is empty.
      std::string key = opt.substr(0, eq), value = eq == std::string::npos ? "" : opt.substr(eq + 1);
      bool isPic = e.kind == Kind::Picture || e.kind == Kind::Sheet;
      if (opt == "tint" && isPic)
        e.tint = true;
      else if (opt == "clear" && e.kind == Kind::Picture)
        e.clear = true;
      else if (key == "floor" && e.kind == Kind::Picture && eq != std::string::npos &&
               value.find_first_not_of("0123456789") == std::string::npos && !value.empty() && value.size() < 5)
        e.floor = std::stoi(value);
      else if (key == "color" && isPic && eq != std::string::npos) {
        Rgba c;
        if (!detail::parseColor(value, &c)) {
          fail("bad colour '" + value + "' (R,G,B or R,G,B,A)");
          ok = false;
        }
        e.color = c;
      } else if (key == "prefix" && e.kind == Kind::Sheet && eq != std::string::npos)
        e.prefix = value;
      else if (key == "count" && e.kind == Kind::Sheet && !value.empty() && value.size() < 4 &&
               value.find_first_not_of("0123456789") == std::string::npos)
        e.count = std::stoi(value);
      else if (key == "texture" && e.kind == Kind::Sheet && !value.empty())
        textureOpt = value;
      else if (key == "from" && e.kind == Kind::Font && !value.empty())
        e.from = value;
      else {
        // A known option with an unusable value lands here too: count=1000 has four digits, so a
        // sheet can have at most 999 frames.
        fail("option '" + opt + "' does not apply to a " + kind);
        ok = false;
      }
    }
    if (!ok) continue;
    // count=0 parses but must stop here, because drawSheet divides by a column count that would be
    // 0.
    if (e.kind == Kind::Sheet && (e.prefix.empty() || e.count < 1)) {
      fail("a sheet needs prefix= and count=");
      continue;
    }
    if (e.kind == Kind::Font && e.from.empty()) {
      fail("a font needs from=PATH");
      continue;
    }
    // Kinds without a size have height 0 and floor 0, and the second test lets them pass. For a
    // picture this leaves at least one row above the floor.
    if (e.floor >= e.height && e.floor > 0) {
      fail("floor must be below the picture's height");
      continue;
    }
    std::string err;
    std::vector<std::string> names = expandBraces(w[1], &err);
    if (names.empty()) {
      fail(err.empty() ? "bad name '" + w[1] + "'" : err);
      continue;
    }
    // From here each name stands alone: a bad one is reported and skipped while the others still
    // become entries.
    for (const auto& n : names) {
      Entry x = e;
      x.name = n;
      if (!detail::safeName(n)) {
        fail("bad name '" + n + "'");
        continue;
      }
      bool extOk = true;
      switch (x.kind) {
        case Kind::Picture: extOk = detail::endsWith(n, ".png") || detail::endsWith(n, ".jpg"); break;
        case Kind::Sheet: extOk = detail::endsWith(n, ".plist"); break;
        case Kind::Font: extOk = detail::endsWith(n, ".ttf"); break;
        case Kind::Sound:
        case Kind::Music: extOk = detail::endsWith(n, ".mp3") || detail::endsWith(n, ".wav"); break;
      }
      if (!extOk) {
        fail("'" + n + "' has no file ending a " + std::string(kindName(x.kind)) + " can be written as");
        continue;
      }
      if (x.kind == Kind::Sheet) {
        if (!textureOpt.empty()) {
          x.texture = textureOpt;
        } else {
          // The ending check above guarantees the six characters of ".plist", so "ui/a.plist"
          // gives "ui/a.png".
          x.texture = n.substr(0, n.size() - 6) + ".png";
        }
        if (!detail::safeName(x.texture) || !detail::endsWith(x.texture, ".png")) {
          fail("bad texture name '" + x.texture + "'");
          continue;
        }
      }
      bool dup = false;
      // The loop does not stop at the first clash, so both files of a sheet can be reported. A
      // file new to the set stays claimed even when its entry is dropped.
      for (const auto& f : x.files()) {
        if (!seen.insert(f).second) {
          fail("'" + f + "' is declared twice");
          dup = true;
        }
      }
      if (!dup) result.entries.push_back(x);
    }
  }
  return result;
}

// nullopt means only that the file could not be opened; faults in its text are in the result's
// errors. Binary mode may leave carriage returns in, which the word splitting drops as whitespace.
inline std::optional<ParseResult> loadManifest(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  return parseManifest(s.str());
}

}  // namespace resgen
