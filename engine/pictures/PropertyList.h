#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A value of an XML property list: the subset sprite sheets use.
struct PlistValue {
  using Dict = std::map<std::string, PlistValue>;
  using Array = std::vector<PlistValue>;
  std::variant<std::monostate, std::string, double, bool, std::shared_ptr<Dict>, std::shared_ptr<Array>> value;

  const Dict* dict() const {
    auto p = std::get_if<std::shared_ptr<Dict>>(&value);
    return p ? p->get() : nullptr;
  }
  const std::string* string() const { return std::get_if<std::string>(&value); }
  const PlistValue* find(const std::string& key) const;
  std::string stringOr(const std::string& key, const std::string& fallback) const;
  bool boolOr(const std::string& key, bool fallback) const;
};

// Parses an XML property list; false with a reason when the text is not one.
bool parsePropertyList(const std::string& text, PlistValue& out, std::string& error);

}  // namespace engine
