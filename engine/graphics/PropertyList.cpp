/*
 * Reads an XML property list into a tree of PlistValue and offers lookups with fallbacks. Parser
 * walks the text once with pos_: document checks the plist element around the content, and value
 * reads one element, calling itself for what dicts and arrays hold. A failure returns false up
 * through the calls, with the reason in error_, and document adds the byte position.
 */
#include "engine/graphics/PropertyList.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The root value has depth 0, so depth 64 is still read and 65 is refused. This bounds the
// recursion of value on hostile or broken input.
constexpr int kMaxDepth = 64;

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  bool document(PlistValue& out, std::string& error) {
    skipProlog();
    std::string tag;
    bool selfClosing = false;
    if (!openTag(tag, selfClosing) || tag != "plist") return fail(error, "no <plist> element");
    if (selfClosing) return fail(error, "empty <plist>");
    // value may fail without a reason of its own, for instance when the text ends early; the
    // general message then stands in. By that time out can already hold part of the tree.
    if (!value(out, 0)) return fail(error, error_.empty() ? "bad value" : error_);
    if (!closeTag("plist")) return fail(error, "no </plist>");
    return true;
  }

 private:
  bool fail(std::string& error, const std::string& why) {
    error = why + " near byte " + std::to_string(pos_);
    return false;
  }

  void skipSpace() {
    while (pos_ < s_.size() && std::strchr(" \t\r\n", s_[pos_])) ++pos_;
  }

  // Skips what starts with <? or <! before the first element. An unterminated piece moves pos_ to
  // the end of the text and not beyond, since compare throws when its start lies past the end.
  void skipProlog() {
    while (true) {
      skipSpace();
      if (s_.compare(pos_, 2, "<?") == 0) {
        auto e = s_.find("?>", pos_);
        pos_ = e == std::string::npos ? s_.size() : e + 2;
      } else if (s_.compare(pos_, 2, "<!") == 0) {
        auto e = s_.find('>', pos_);
        pos_ = e == std::string::npos ? s_.size() : e + 1;
      } else {
        return;
      }
    }
  }

  void skipComments() {
    while (true) {
      skipSpace();
      if (s_.compare(pos_, 4, "<!--") != 0) return;
      auto e = s_.find("-->", pos_);
      pos_ = e == std::string::npos ? s_.size() : e + 3;
    }
  }

  // Reads an opening tag and drops its attributes: <plist version="1.0"> gives "plist", and
  // <true/> gives "true" with selfClosing set. A closing tag gives false and is left in place.
  bool openTag(std::string& name, bool& selfClosing) {
    skipComments();
    if (pos_ >= s_.size() || s_[pos_] != '<' || s_.compare(pos_, 2, "</") == 0) return false;
    auto e = s_.find('>', pos_);
    if (e == std::string::npos) return false;
    std::string inside = s_.substr(pos_ + 1, e - pos_ - 1);
    pos_ = e + 1;
    selfClosing = !inside.empty() && inside.back() == '/';
    if (selfClosing) inside.pop_back();
    auto sp = inside.find_first_of(" \t\r\n");
    name = inside.substr(0, sp);
    return !name.empty();
  }

  bool peekClose() {
    skipComments();
    return s_.compare(pos_, 2, "</") == 0;
  }

  bool closeTag(const std::string& name) {
    skipComments();
    std::string want = "</" + name + ">";
    if (s_.compare(pos_, want.size(), want) != 0) return false;
    pos_ += want.size();
    return true;
  }

  // Takes the raw text up to the closing tag, spaces included, then decodes it. The 3 counts the
  // characters </ and > around the name.
  bool text(const std::string& tag, std::string& out) {
    auto e = s_.find("</" + tag + ">", pos_);
    if (e == std::string::npos) return false;
    out = unescape(s_.substr(pos_, e - pos_));
    pos_ = e + tag.size() + 3;
    return true;
  }

  // Decodes in a single pass, so &amp;lt; becomes &lt; and is not decoded again. An ampersand that
  // starts none of the five entities stays as it is.
  static std::string unescape(const std::string& in) {
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
      if (in[i] != '&') {
        out.push_back(in[i]);
        continue;
      }
      static const std::pair<const char*, char> entities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool matched = false;
      for (const auto& [name, c] : entities) {
        size_t n = std::strlen(name);
        if (in.compare(i, n, name) == 0) {
          out.push_back(c);
          // The loop's own ++i steps over the entity's last character.
          i += n - 1;
          matched = true;
          break;
        }
      }
      if (!matched) out.push_back('&');
    }
    return out;
  }

  bool value(PlistValue& out, int depth) {
    if (depth > kMaxDepth) {
      error_ = "nested too deeply";
      return false;
    }
    std::string tag;
    bool selfClosing = false;
    if (!openTag(tag, selfClosing)) return false;
    if (tag == "true" || tag == "false") {
      out.value = tag == "true";
      return selfClosing || closeTag(tag);
    }
    if (tag == "dict") {
      auto dict = std::make_shared<PlistValue::Dict>();
      out.value = dict;
      if (selfClosing) return true;
      // At the end of the text peekClose is false, but openTag then fails, so a cut-off dict ends
      // with an error and not in an endless loop.
      while (!peekClose()) {
        std::string keyTag;
        bool keyClosed = false;
        std::string key;
        if (!openTag(keyTag, keyClosed) || keyTag != "key" || keyClosed || !text("key", key)) {
          error_ = "dict entry without a key";
          return false;
        }
        PlistValue v;
        if (!value(v, depth + 1)) return false;
        (*dict)[key] = std::move(v);
      }
      return closeTag("dict");
    }
    if (tag == "array") {
      auto array = std::make_shared<PlistValue::Array>();
      out.value = array;
      if (selfClosing) return true;
      while (!peekClose()) {
        PlistValue v;
        if (!value(v, depth + 1)) return false;
        array->push_back(std::move(v));
      }
      return closeTag("array");
    }
    if (tag == "string" || tag == "integer" || tag == "real" || tag == "date" || tag == "data") {
      std::string t;
      // A self-closed element has empty text: valid for a string, but a bad number for integer and
      // real.
      if (!selfClosing && !text(tag, t)) return false;
      if (tag == "integer" || tag == "real") {
        char* end = nullptr;
        // Integers and reals both become double, so whole numbers are exact up to 2^53.
        double d = std::strtod(t.c_str(), &end);
        if (end == t.c_str()) {
          error_ = "bad number";
          return false;
        }
        out.value = d;
      } else {
        out.value = t;
      }
      return true;
    }
    error_ = "unknown element <" + tag + ">";
    return false;
  }

  // A reference, so the text must outlive the parser.
  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

// Null when this value is not a dict or lacks the key. The pointer leads into the dict and is good
// just as long as the entry is.
const PlistValue* PlistValue::find(const std::string& key) const {
  const Dict* d = dict();
  if (!d) return nullptr;
  auto it = d->find(key);
  return it == d->end() ? nullptr : &it->second;
}

// A value of another type also gives the fallback; a number is not turned into text.
std::string PlistValue::stringOr(const std::string& key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  const std::string* s = v ? v->string() : nullptr;
  return s ? *s : fallback;
}

bool PlistValue::boolOr(const std::string& key, bool fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  const bool* b = std::get_if<bool>(&v->value);
  return b ? *b : fallback;
}

// What follows </plist> is not looked at. error is written on failure alone.
bool parsePropertyList(const std::string& text, PlistValue& out, std::string& error) {
  Parser parser(text);
  return parser.document(out, error);
}

}  // namespace engine
