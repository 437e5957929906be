/*
 * Feeds property list texts to parsePropertyList and checks both outcomes: the value tree it fills
 * in, and the message it leaves when it refuses. The first test walks one accepted document down
 * from the root by key. The second runs a table of faulty texts, then one nested far too deep.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/pictures/PropertyList.h"

using namespace engine;

namespace {

const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

}  // namespace

TEST(PropertyListTest, ReadsWhatSheetToolsWrite) {
  // A prolog with its DOCTYPE, comments anywhere, the predefined and numeric entities, CDATA, and every kind of
  // value a sheet uses.
  const std::string text = kHead +
                           "<!-- written by a packer -->\n"
                           "<plist version=\"1.0\">\n"
                           "  <dict>\n"
                           "    <key>frames</key>\n"
                           "    <dict>\n"
                           "      <!-- one frame -->\n"
                           "      <key>a&amp;b&#46;png</key>\n"
                           "      <dict>\n"
                           "        <key>frame</key><string>{{0,0},{8,<!-- split -->8}}</string>\n"
                           "        <key>rotated</key><true/>\n"
                           "        <key>note</key><string>&lt;&gt;&quot;&apos;&#x41;&#66;<![CDATA[<raw>]]></string>\n"
                           "        <key>blank</key><string> </string>\n"
                           "        <key>empty</key><string/>\n"
                           "      </dict>\n"
                           "    </dict>\n"
                           "    <key>metadata</key>\n"
                           "    <dict><key>format</key><integer>3</integer><key>scale</key><real>0.5</real>\n"
                           "      <key>sizes</key><array><string>1</string><false/></array></dict>\n"
                           "  </dict>\n"
                           "</plist>\n";
  PlistValue root;
  std::string error;
  ASSERT_TRUE(parsePropertyList(text, root, error)) << error;
  const PlistValue* frames = root.find("frames");
  ASSERT_NE(frames, nullptr);
  // The lookup uses the decoded key: &amp; gives & and &#46; gives the full stop.
  const PlistValue* frame = frames->find("a&b.png");
  ASSERT_NE(frame, nullptr);
  // The comment inside the string splits its text in two, and the pieces must be joined:
  // "{{0,0},{8," and "8}}".
  EXPECT_EQ(frame->stringOr("frame", ""), "{{0,0},{8,8}}");
  EXPECT_TRUE(frame->boolOr("rotated", false));
  // Named entities give <>"', then hexadecimal 41 is A, decimal 66 is B, and the CDATA part keeps
  // its angle brackets as text.
  EXPECT_EQ(frame->stringOr("note", ""), "<>\"'AB<raw>");
  // A lone space must survive untrimmed, and an empty element must still count as a string; the
  // fallback "?" would show up if either were lost.
  EXPECT_EQ(frame->stringOr("blank", "?"), " ");
  EXPECT_EQ(frame->stringOr("empty", "?"), "");
  const PlistValue* meta = root.find("metadata");
  ASSERT_NE(meta, nullptr);
  // Integer and real elements are both held as double; std::get throws if the value has another
  // type.
  EXPECT_EQ(std::get<double>(meta->find("format")->value), 3.0);
  EXPECT_EQ(std::get<double>(meta->find("scale")->value), 0.5);
  const auto& sizes = *std::get<std::shared_ptr<PlistValue::Array>>(meta->find("sizes")->value);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(*sizes[0].string(), "1");
  EXPECT_FALSE(std::get<bool>(sizes[1].value));
}

TEST(PropertyListTest, FaultsAreRefusedWithWhereAndWhy) {
  struct Case {
    const char* label;
    std::string text;
    const char* error;
  };
  const std::string sheet = kHead + "<plist version=\"1.0\">\n<dict><key>frames</key><dict/></dict>\n</plist>\n";
  // Positions count from 1 and, for an element, point at its name just after the bracket: in the
  // unknown element case <plist> fills columns 1 to 7, the bracket is 8 and "set" starts at 9.
  // Stray text is reported at its first character.
  const Case cases[] = {
      {"empty", "", "line 1, column 1: No document element found"},
      {"truncated", sheet.substr(0, sheet.size() - 10), "line 4, column 37: Start-end tags mismatch"},
      {"other root", kHead + "<dict/>", "no <plist> element"},
      {"two values", "<plist><dict/>\n<dict/></plist>", "line 1, column 2: <plist> must hold one value, not 2"},
      {"no value", "<plist> </plist>", "line 1, column 2: <plist> must hold one value, not 0"},
      {"entry without key", "<plist><dict>\n<string>x</string></dict></plist>",
       "line 2, column 2: dict entry without a key"},
      {"key without value", "<plist><dict><key>k</key></dict></plist>", "line 1, column 15: key \"k\" has no value"},
      {"stray text", "<plist><dict>oops<key>k</key><true/></dict></plist>",
       "line 1, column 14: stray text inside <dict>"},
      {"element in a string", "<plist><string>a<b/></string></plist>",
       "line 1, column 18: element <b> inside <string>"},
      {"bad number", "<plist><array><real>x1</real></array></plist>", "line 1, column 16: bad number \"x1\""},
      {"unknown element", "<plist><set/></plist>", "line 1, column 9: unknown element <set>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PlistValue root;
    std::string error;
    EXPECT_FALSE(parsePropertyList(c.text, root, error));
    // The whole message is compared, so rewording or moving a reported position breaks this test.
    EXPECT_EQ(error, c.error);
  }

  // Nesting is limited, so that a hostile file cannot exhaust the stack.
  std::string deep = "<plist>";
  for (int i = 0; i < 1000; ++i) deep += "<array>";
  // Every array is closed again, leaving depth as the fault to report.
  for (int i = 0; i < 1000; ++i) deep += "</array>";
  deep += "</plist>";
  PlistValue root;
  std::string error;
  EXPECT_FALSE(parsePropertyList(deep, root, error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}
