#include "engine/skeleton/Json.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>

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

namespace {

// The library's events carry no position; this iterator tells how far its lexer has read, so that each value
// can be given the line and column it starts at.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* p, const char** readTo) : p_(p), readTo_(readTo) {}
  reference operator*() const { return *p_; }
  CountingIterator& operator++() {
    *readTo_ = ++p_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return p_ == other.p_; }
  bool operator!=(const CountingIterator& other) const { return p_ != other.p_; }

 private:
  const char* p_;
  const char** readTo_;
};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

std::string printable(char c) {
  if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) return std::string(1, c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
  return buf;
}

}  // namespace

// Builds JsonValues from the library's SAX events, refusing what the library allows but we do not: a member name
// given twice, nesting deeper than kJsonMaxDepth, a number with a leading zero.
class JsonParser final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit JsonParser(std::string_view text) : text_(text), readTo_(text.data()) {}

  bool parseDocument(JsonValue& out, std::string& error) {
    root_ = &out;
    const char* first = text_.data();
    CountingIterator begin(first, &readTo_);
    CountingIterator end(first + text_.size(), &readTo_);
    const bool ok = nlohmann::json::sax_parse(begin, end, this);
    if (ok && error_.empty()) return true;
    error = error_.empty() ? "not a JSON document" : error_;
    return false;
  }

  bool null() override {
    scalar(JsonValue::Type::Null, 4);
    return true;
  }
  bool boolean(bool value) override {
    scalar(JsonValue::Type::Bool, value ? 4 : 5).bool_ = value;
    return true;
  }
  bool number_integer(number_integer_t value) override { return number(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return number(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) override { return number(value); }
  bool string(string_t& value) override {
    place(JsonValue::Type::String, stringStart()).string_ = std::move(value);
    return true;
  }
  bool binary(binary_t&) override { return fail(consumed(), "unexpected binary value"); }

  bool start_object(std::size_t) override { return open(JsonValue::Type::Object); }
  bool key(string_t& name) override {
    for (const auto& member : open_.back()->members_) {
      if (member.first == name) return fail(stringStart(), "member \"" + name + "\" appears twice");
    }
    key_ = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(JsonValue::Type::Array); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& ex) override {
    // The library counts the end of the input as one more character read.
    if (position > text_.size()) return failAtEnd();
    const size_t at = position > 0 ? position - 1 : 0;
    if (ex.id == 406) return fail(at + 1 - std::min(token.size(), at + 1), "bad number: " + token + " is out of range");
    if (done_) return fail(at, "unexpected text after the end of the document");
    return fail(at, libraryText(ex.what()));
  }

 private:
  size_t consumed() const { return static_cast<size_t>(readTo_ - text_.data()); }

  // A string's closing quote is the last byte read; its opening quote is the first unescaped one before it.
  size_t stringStart() const {
    size_t i = consumed() - 1;
    while (i > 0) {
      --i;
      if (text_[i] != '"') continue;
      size_t slashes = 0;
      while (i > slashes && text_[i - 1 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 0) return i;
    }
    return 0;
  }

  bool number(double value) {
    // The lexer reads one byte past a number, except at the end of the text.
    size_t end = consumed();
    if (!(end == text_.size() && end > 0 && isNumberChar(text_[end - 1]))) --end;
    size_t start = end;
    while (start > 0 && isNumberChar(text_[start - 1])) --start;
    // Only a leading zero stops a number right before a digit.
    if (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') return fail(end, "bad number: leading zero");
    place(JsonValue::Type::Number, start).number_ = value;
    return true;
  }

  JsonValue& scalar(JsonValue::Type type, size_t length) {
    const size_t end = consumed();
    return place(type, end >= length ? end - length : 0);
  }

  // Puts a new value where the document is: the root, the next item of an array or the member just named.
  JsonValue& place(JsonValue::Type type, size_t start) {
    JsonValue* v = nullptr;
    if (open_.empty()) {
      v = root_;
      done_ = type != JsonValue::Type::Object && type != JsonValue::Type::Array;
    } else if (open_.back()->type_ == JsonValue::Type::Array) {
      v = &open_.back()->items_.emplace_back();
    } else {
      v = &open_.back()->members_.emplace_back(std::move(key_), JsonValue()).second;
    }
    v->type_ = type;
    locate(start, v->line_, v->column_);
    return *v;
  }

  bool open(JsonValue::Type type) {
    const size_t start = consumed() - 1;
    if (static_cast<int>(open_.size()) >= kJsonMaxDepth) return fail(start, "nesting is too deep");
    // Items of an open container are only added while it is the innermost, so these pointers stay valid.
    open_.push_back(&place(type, start));
    return true;
  }

  bool close() {
    open_.pop_back();
    done_ = open_.empty();
    return true;
  }

  bool fail(size_t at, const std::string& what) {
    if (error_.empty()) {
      int line = 0;
      int column = 0;
      locate(at, line, column);
      char where[64];
      std::snprintf(where, sizeof where, "line %d, column %d: ", line, column);
      error_ = where + what;
    }
    return false;
  }

  bool failAtEnd() {
    const char* inside = open_.empty()                                   ? "the document"
                         : open_.back()->type_ == JsonValue::Type::Array ? "an array"
                                                                         : "an object";
    return fail(text_.size(), std::string("the file ends inside ") + inside + " (truncated?)");
  }

  // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." without its prefixes,
  // since our own line and column go in front.
  std::string libraryText(const std::string& what) const {
    std::string_view s = what;
    if (auto bracket = s.find("] "); bracket != std::string_view::npos) s.remove_prefix(bracket + 2);
    if (s.rfind("parse error", 0) == 0) {
      if (auto colon = s.find(": "); colon != std::string_view::npos) s.remove_prefix(colon + 2);
    }
    std::string out;
    for (char c : s) out += printable(c);
    return out;
  }

  // Line and column (from 1) of a byte; asked for in rising order nearly always, so it walks on from the last.
  void locate(size_t at, int& line, int& column) {
    at = std::min(at, text_.size());
    if (at < cursor_) {
      cursor_ = 0;
      line_ = 1;
      column_ = 1;
    }
    for (; cursor_ < at; ++cursor_) {
      if (text_[cursor_] == '\n') {
        ++line_;
        column_ = 1;
      } else {
        ++column_;
      }
    }
    line = line_;
    column = column_;
  }

  std::string_view text_;
  const char* readTo_;
  JsonValue* root_ = nullptr;
  std::vector<JsonValue*> open_;
  std::string key_;
  bool done_ = false;
  std::string error_;
  size_t cursor_ = 0;
  int line_ = 1;
  int column_ = 1;
};

bool parseJson(std::string_view text, JsonValue& out, std::string& error) {
  out = JsonValue();
  JsonParser parser(text);
  return parser.parseDocument(out, error);
}

}  // namespace engine
