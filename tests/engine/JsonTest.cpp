/*
 * Checks parseJson from three sides: the exact message for malformed text, the content and
 * positions kept from valid text, and the nesting limit. A failed parse returns false and puts
 * position and cause into the error string. A successful one builds a tree of JsonValue nodes that
 * report the line and column where they start, counted from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/Json.h"

using namespace engine;

TEST(JsonTest, FaultsNameTheirLineColumnAndCause) {
  struct Case {
    const char* text;
    const char* error;  // the whole message, position first
  };
  // The reported column depends on the fault. Truncated text gives the place after its last
  // character: the second line " 2" ends in column 2, so 3 is reported. A number out of range or a
  // repeated member gives the start of that token, and a leading zero gives the digit after it,
  // column 7 in [0, -01].
  const Case cases[] = {
      {"", "line 1, column 1: the file ends inside the document (truncated?)"},
      {"{\"a\": [1,\n 2", "line 2, column 3: the file ends inside an array (truncated?)"},
      {"{\"a\": \"unclosed", "line 1, column 16: the file ends inside an object (truncated?)"},
      {"{\"a\": 1,\n \"a\": 2}", "line 2, column 2: member \"a\" appears twice"},
      {"[0, -01]", "line 1, column 7: bad number: leading zero"},
      {"[1,\n  -2e400]", "line 2, column 3: bad number: -2e400 is out of range"},
      {"{} {}", "line 1, column 4: unexpected text after the end of the document"},
      {"[1,]", "line 1, column 4: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
      {"[\"\\udc00\"]",
       "line 1, column 8: syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow "
       "U+D800..U+DBFF; last read: '\"\\udc00'"},
      {"[\"\xff\"]",
       "line 1, column 3: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: "
       "'\"\\xff'"},
      {"{\"a\": nul}",
       "line 1, column 10: syntax error while parsing value - invalid literal; last read: '\"a\": nul}'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JsonValue value;
    std::string error;
    EXPECT_FALSE(parseJson(c.text, value, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(JsonTest, ValuesKeepFileOrderTypesAndWhereTheyStart) {
  const std::string text =
      "{\n"
      "  \"n\": -0.5e1, \"big\": 18446744073709551616,\n"
      "  \"s\": \"q\\\"\\u00e9\\ud83d\\ude00\", \"list\": [true, false, null],\n"
      "  \"empty\": {}\n"
      "}";
  JsonValue root;
  std::string error;
  ASSERT_TRUE(parseJson(text, root, error)) << error;
  ASSERT_EQ(root.members().size(), 5u);
  const char* order[] = {"n", "big", "s", "list", "empty"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(root.members()[i].first, order[i]);
  EXPECT_EQ(root.find("n")->number(), -5.0);
  // This is 2 to the power of 64, one more than an unsigned 64-bit integer can hold, yet exact as
  // a double.
  EXPECT_EQ(root.find("big")->number(), 18446744073709551616.0);
  // The surrogate pair d83d de00 has to be joined into the single code point U+1F600, four bytes
  // in UTF-8, not encoded as two halves.
  EXPECT_EQ(root.find("s")->string(), "q\"\xc3\xa9\xf0\x9f\x98\x80");
  const JsonValue& list = *root.find("list");
  ASSERT_EQ(list.items().size(), 3u);
  EXPECT_TRUE(list.items()[0].boolValue());
  EXPECT_TRUE(list.items()[1].isBool());
  EXPECT_TRUE(list.items()[2].isNull());
  EXPECT_TRUE(root.find("empty")->isObject());
  EXPECT_EQ(root.find("missing"), nullptr);

  struct Where {
    const JsonValue* value;
    int line, column;
  };
  const Where where[] = {{&root, 1, 1},          {root.find("n"), 2, 8},    {root.find("big"), 2, 23},
                         {root.find("s"), 3, 8}, {&list.items()[2], 3, 55}, {root.find("empty"), 4, 12}};
  for (const Where& w : where) {
    EXPECT_EQ(w.value->line(), w.line);
    EXPECT_EQ(w.value->column(), w.column);
  }
}

TEST(JsonTest, NestingDeeperThanTheLimitIsRefused) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  JsonValue value;
  std::string error;
  EXPECT_TRUE(parseJson(nested(kJsonMaxDepth), value, error)) << error;
  EXPECT_FALSE(parseJson(nested(kJsonMaxDepth + 1), value, error));
  // Each bracket opens one level and takes one column, so the first refused bracket stands at the
  // limit plus one. The literal 65 has to follow any change of kJsonMaxDepth.
  EXPECT_EQ(error, "line 1, column 65: nesting is too deep");
  // Far deeper input fails the same way, without exhausting the stack.
  EXPECT_FALSE(parseJson(std::string(1000000, '['), value, error));
  EXPECT_EQ(error, "line 1, column 65: nesting is too deep");
}
