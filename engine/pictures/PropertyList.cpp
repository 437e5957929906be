/*
 * Turns property-list text into a tree of PlistValue in two passes: pugixml parses the XML, then
 * Reader walks its elements recursively. An element out of place throws a Fault with its node,
 * which parsePropertyList catches and reports by line and column. The caller gets either the whole
 * tree or an empty value with a reason. Lookups on the finished tree give null or the fallback
 * when the key or the type does not match.
 */
#include "engine/pictures/PropertyList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Bounds the recursion in Reader::value, so that a deeply nested file ends in an error and not in
// an exhausted stack. The outermost value has depth 0, so depth 64 still passes and 65 is refused.
constexpr int kMaxDepth = 64;

// Its node points into the pugi document, so it must be caught while that document is alive.
struct Fault {
  pugi::xml_node node;
  std::string what;
};

// Line and column (from 1) of a byte of the text.
std::string where(const std::string& text, ptrdiff_t offset) {
  // A negative offset means the position is unknown; the message then goes without a prefix.
  if (offset < 0) return "";
  const size_t end = std::min(static_cast<size_t>(offset), text.size());
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) + ": ";
}

// An empty string counts as blank too, as strspn then stops at the terminator at once.
bool blank(const char* s) { return s[std::strspn(s, " \t\r\n")] == '\0'; }

// Turns the parsed XML into values; throws a Fault at the first element that is not a property-list value.
class Reader {
 public:
  void value(pugi::xml_node node, PlistValue& out, int depth) {
    if (depth > kMaxDepth) throw Fault{node, "nested too deeply"};
    const std::string_view tag = node.name();
    if (tag == "true" || tag == "false") {
      out.value = tag == "true";
    } else if (tag == "dict") {
      auto dict = std::make_shared<PlistValue::Dict>();
      out.value = dict;
      const std::vector<pugi::xml_node> children = elements(node);
      // Keys sit at even places and their values right after them, so an odd count leaves the last
      // key without a value.
      for (size_t i = 0; i < children.size(); i += 2) {
        if (std::string_view(children[i].name()) != "key") throw Fault{children[i], "dict entry without a key"};
        const std::string key = text(children[i]);
        if (i + 1 == children.size()) throw Fault{children[i], "key \"" + key + "\" has no value"};
        // Built aside and moved in once complete; when a key is repeated, the later value replaces
        // the earlier one.
        PlistValue v;
        value(children[i + 1], v, depth + 1);
        (*dict)[key] = std::move(v);
      }
    } else if (tag == "array") {
      auto array = std::make_shared<PlistValue::Array>();
      out.value = array;
      for (pugi::xml_node child : elements(node)) {
        // Filled in place: the nested call only writes inside this element and does not grow this
        // array, so the reference from back() stays valid.
        array->emplace_back();
        value(child, array->back(), depth + 1);
      }
    } else if (tag == "integer" || tag == "real") {
      const std::string t = text(node);
      char* end = nullptr;
      const double d = std::strtod(t.c_str(), &end);
      // strtod leaves end at the start when it reads no number, as with an empty element.
      if (end == t.c_str()) throw Fault{node, "bad number \"" + t + "\""};
      out.value = d;
    } else if (tag == "string" || tag == "date" || tag == "data") {
      // Dates stay as written, and data stays in its encoded text form.
      out.value = text(node);
    } else {
      throw Fault{node, "unknown element <" + std::string(tag) + ">"};
    }
  }

  // The element children of a dict, an array or the plist; text between them is refused, blanks aside.
  static std::vector<pugi::xml_node> elements(pugi::xml_node node) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) {
        // Comments and other kinds of node match neither branch and are passed over.
        out.push_back(child);
      } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && !blank(child.value())) {
        throw Fault{child, "stray text inside <" + std::string(node.name()) + ">"};
      }
    }
    return out;
  }

  // The whole text of a key or a string: comments may split it into pieces, and CDATA sections count.
  static std::string text(pugi::xml_node node) {
    std::string out;
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        out += child.value();
      } else if (child.type() == pugi::node_element) {
        throw Fault{child, "element <" + std::string(child.name()) + "> inside <" + node.name() + ">"};
      }
    }
    return out;
  }
};

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
  const Dict* d = dict();
  if (!d) return nullptr;
  auto it = d->find(key);
  return it == d->end() ? nullptr : &it->second;
}

// A value of another type counts as absent: for a key that holds an integer, the fallback is
// returned.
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

bool parsePropertyList(const std::string& text, PlistValue& out, std::string& error) {
  out = PlistValue();
  pugi::xml_document doc;
  // Whitespace alone is kept where it is all an element holds, so that a string of blanks stays one.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!parsed) {
    error = where(text, parsed.offset) + parsed.description();
    return false;
  }
  const pugi::xml_node root = doc.document_element();
  // An empty document has a null root, whose name is "", so it ends here as well.
  if (std::string_view(root.name()) != "plist") {
    error = "no <plist> element";
    return false;
  }
  try {
    const std::vector<pugi::xml_node> values = Reader::elements(root);
    if (values.size() != 1) throw Fault{root, "<plist> must hold one value, not " + std::to_string(values.size())};
    Reader().value(values[0], out, 0);
  } catch (const Fault& f) {
    // The document is still in scope here, so the fault's node can be asked for its offset.
    // Clearing out then drops the values read before the fault.
    error = where(text, f.node.offset_debug()) + f.what;
    out = PlistValue();
    return false;
  }
  return true;
}

}  // namespace engine
