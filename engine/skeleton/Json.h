#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A parsed JSON value. Objects keep their members in file order; a repeated member name is a parse error, so a
// lookup is never ambiguous.
class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }

  bool boolValue() const { return bool_; }
  double number() const { return number_; }
  const std::string& string() const { return string_; }
  const std::vector<JsonValue>& items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
  // The member of that name, or null when absent or when this is no object.
  const JsonValue* find(std::string_view name) const;

  // Where the value starts in the text, for messages.
  int line() const { return line_; }
  int column() const { return column_; }

  static const char* typeName(Type type);

 private:
  friend class JsonParser;
  Type type_ = Type::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
  int line_ = 0;
  int column_ = 0;
};

// Parses a whole document (RFC 8259: one value, whitespace around it). Numbers must be finite doubles; nesting
// deeper than kMaxDepth is refused so that hostile input cannot exhaust the stack. On failure returns false and
// sets error to "line L, column C: what was wrong".
bool parseJson(std::string_view text, JsonValue& out, std::string& error);

constexpr int kJsonMaxDepth = 64;

}  // namespace engine
