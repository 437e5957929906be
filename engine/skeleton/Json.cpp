#include "engine/skeleton/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

const JsonValue* JsonValue::find(std::string_view name) const {
  for (const auto& [key, value] : members_) {
    if (key == name) return &value;
  }
  return nullptr;
}

const char* JsonValue::typeName(Type type) {
  switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "a boolean";
    case Type::Number: return "a number";
    case Type::String: return "a string";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
  }
  return "?";
}

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  bool parseDocument(JsonValue& out, std::string& error) {
    skipSpace();
    if (!parseValue(out, 0)) {
      error = error_;
      return false;
    }
    skipSpace();
    if (pos_ != text_.size()) {
      fail("unexpected text after the end of the document");
      error = error_;
      return false;
    }
    return true;
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  void advance() {
    if (atEnd()) return;
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }

  bool fail(const std::string& what) {
    if (error_.empty()) {
      char where[64];
      std::snprintf(where, sizeof where, "line %d, column %d: ", line_, column_);
      error_ = where + what;
    }
    return false;
  }

  bool failAtEnd(const char* inside) { return fail(std::string("the file ends inside ") + inside + " (truncated?)"); }

  void skipSpace() {
    while (!atEnd()) {
      char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      advance();
    }
  }

  bool expectWord(std::string_view word) {
    for (char c : word) {
      if (atEnd()) return failAtEnd("a literal");
      if (peek() != c) return fail("unknown word; expected a value");
      advance();
    }
    return true;
  }

  bool parseValue(JsonValue& out, int depth) {
    out.line_ = line_;
    out.column_ = column_;
    if (atEnd()) return failAtEnd("the document");
    switch (peek()) {
      case '{': return parseObject(out, depth + 1);
      case '[': return parseArray(out, depth + 1);
      case '"': out.type_ = JsonValue::Type::String; return parseString(out.string_);
      case 't':
        out.type_ = JsonValue::Type::Bool;
        out.bool_ = true;
        return expectWord("true");
      case 'f':
        out.type_ = JsonValue::Type::Bool;
        out.bool_ = false;
        return expectWord("false");
      case 'n': out.type_ = JsonValue::Type::Null; return expectWord("null");
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber(out);
        return fail(std::string("unexpected character '") + printable(peek()) + "'; expected a value");
    }
  }

  static std::string printable(char c) {
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) return std::string(1, c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
    return buf;
  }

  bool parseObject(JsonValue& out, int depth) {
    if (depth > kJsonMaxDepth) return fail("nesting is too deep");
    out.type_ = JsonValue::Type::Object;
    advance();  // '{'
    skipSpace();
    if (peek() == '}') {
      advance();
      return true;
    }
    for (;;) {
      skipSpace();
      if (atEnd()) return failAtEnd("an object");
      if (peek() != '"') return fail("expected a member name in double quotes");
      std::string name;
      if (!parseString(name)) return false;
      for (const auto& member : out.members_) {
        if (member.first == name) return fail("member \"" + name + "\" appears twice");
      }
      skipSpace();
      if (atEnd()) return failAtEnd("an object");
      if (peek() != ':') return fail("expected ':' after a member name");
      advance();
      skipSpace();
      out.members_.emplace_back(std::move(name), JsonValue());
      if (!parseValue(out.members_.back().second, depth)) return false;
      skipSpace();
      if (atEnd()) return failAtEnd("an object");
      if (peek() == ',') {
        advance();
        continue;
      }
      if (peek() == '}') {
        advance();
        return true;
      }
      return fail("expected ',' or '}' in an object");
    }
  }

  bool parseArray(JsonValue& out, int depth) {
    if (depth > kJsonMaxDepth) return fail("nesting is too deep");
    out.type_ = JsonValue::Type::Array;
    advance();  // '['
    skipSpace();
    if (peek() == ']') {
      advance();
      return true;
    }
    for (;;) {
      skipSpace();
      out.items_.emplace_back();
      if (!parseValue(out.items_.back(), depth)) return false;
      skipSpace();
      if (atEnd()) return failAtEnd("an array");
      if (peek() == ',') {
        advance();
        continue;
      }
      if (peek() == ']') {
        advance();
        return true;
      }
      return fail("expected ',' or ']' in an array");
    }
  }

  static void appendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool parseHex4(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      if (atEnd()) return failAtEnd("a string");
      char c = peek();
      uint32_t digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        return fail("bad \\u escape in a string");
      }
      out = out * 16 + digit;
      advance();
    }
    return true;
  }

  bool parseString(std::string& out) {
    advance();  // opening quote
    for (;;) {
      if (atEnd()) return failAtEnd("a string");
      const unsigned char c = static_cast<unsigned char>(peek());
      if (c == '"') {
        advance();
        return true;
      }
      if (c < 0x20) return fail("control character inside a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        advance();
        continue;
      }
      advance();
      if (atEnd()) return failAtEnd("a string");
      const char e = peek();
      advance();
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!parseHex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by its low half.
            if (peek() != '\\') return fail("lone surrogate in a \\u escape");
            advance();
            if (peek() != 'u') return fail("lone surrogate in a \\u escape");
            advance();
            uint32_t low;
            if (!parseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate in a \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return fail("lone surrogate in a \\u escape");
          }
          appendUtf8(out, cp);
          break;
        }
        default: return fail(std::string("unknown escape '\\") + printable(e) + "' in a string");
      }
    }
  }

  bool parseNumber(JsonValue& out) {
    // Check the strict JSON grammar first; from_chars alone would accept forms JSON does not.
    const size_t start = pos_;
    auto digits = [&]() {
      size_t n = 0;
      while (!atEnd() && peek() >= '0' && peek() <= '9') {
        advance();
        ++n;
      }
      return n;
    };
    if (peek() == '-') advance();
    if (atEnd()) return failAtEnd("a number");
    if (peek() == '0') {
      advance();
      if (!atEnd() && peek() >= '0' && peek() <= '9') return fail("bad number: leading zero");
    } else if (digits() == 0) {
      return fail("bad number: expected a digit");
    }
    if (peek() == '.') {
      advance();
      if (atEnd()) return failAtEnd("a number");
      if (digits() == 0) return fail("bad number: expected a digit after '.'");
    }
    if (peek() == 'e' || peek() == 'E') {
      advance();
      if (peek() == '+' || peek() == '-') advance();
      if (atEnd()) return failAtEnd("a number");
      if (digits() == 0) return fail("bad number: expected a digit in the exponent");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    double value = 0;
    auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
      return fail("bad number: " + std::string(first, last) + " is out of range");
    }
    out.type_ = JsonValue::Type::Number;
    out.number_ = value;
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  std::string error_;
};

bool parseJson(std::string_view text, JsonValue& out, std::string& error) {
  out = JsonValue();
  JsonParser parser(text);
  return parser.parseDocument(out, error);
}

}  // namespace engine
