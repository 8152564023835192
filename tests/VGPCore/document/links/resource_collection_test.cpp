// Reading resource collections, their items' locations and what can be opened.

#include "VGPCore/document/links/resource_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/document/links/ini_reader.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_test_support.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::Utf8;

class Collections : public testing::StreamTableTest {
 protected:
  // Feeds the text through a memory stream, as if it had been read from the given location. The
  // location supplies the base that relative URLs are joined to.
  int32_t Load(std::string_view text, std::u16string_view location = u"http://x.org/lib/index.rdb") {
    StreamHandle h = Over(std::vector<uint8_t>(text.begin(), text.end()));
    const int32_t result = LoadResourceCollection(collection, h, location);
    // The stream is gone before a test looks at the collection, so what is checked must stand on
    // its own.
    Stream_CloseMemory(h);
    return result;
  }
  // Shared by all loads within one test, so a load has to replace what the last one left instead
  // of adding to it.
  ResourceCollection collection;
};

TEST_F(Collections, ItemsTitlesAndTheirFields) {
  // The text mixes all three line endings (CR LF, LF and a lone CR), spaces around keys and
  // values, an unknown section and an unknown key. The unknown parts are passed over without
  // failing the load.
  ASSERT_EQ(Load("; a comment line\r\n"
                 "[CollectionInfo]\r\n"
                 "Description = \"Samples\\tall\"\r\n"
                 "[Document]\n"
                 "URL=a.vgp\n"
                 "PrimaryDescription=First = one\n"
                 "SecondaryDescription=line\\none\n"
                 "Filename=../../etc/a.vgp\n"
                 "[Other]\n"
                 "URL=ignored\n"
                 "[Document]\r"
                 "  URL  =  https://y.org/page  \r"
                 "Unknown=1\r"
                 "[Document]\n"
                 "URL=sub/more.rdb"),  // no line break after the last line
            0);
  // The quotes around the value are removed, and the file's backslash and t become a tab in front
  // of "all".
  EXPECT_EQ(Utf8(collection.title), "Samples\tall");
  ASSERT_EQ(collection.items.size(), 3u);
  const ResourceItem& a = collection.items[0];
  // The first equals sign ends the key; later ones belong to the value.
  EXPECT_EQ(Utf8(a.primaryDescription), "First = one");
  // The file's backslash and n end up as CR LF here. IniReader_Unescape alone gives a bare LF, so
  // the CR is added on top of it for this field.
  EXPECT_EQ(Utf8(a.secondaryDescription.value()), "line\r\none");
  EXPECT_EQ(Utf8(a.fileName.value()), "a.vgp");  // never a path out of the download folder
  EXPECT_EQ(a.linkType, 8);
  const ResourceItem& b = collection.items[1];
  EXPECT_EQ(Utf8(b.primaryDescription), "https://y.org/page");  // the location stands in
  EXPECT_FALSE(b.secondaryDescription);
  EXPECT_FALSE(b.fileName);
  EXPECT_EQ(b.linkType, 6);
  EXPECT_EQ(collection.items[2].linkType, 9);
  // The base is the collection's own location up to and including its last slash, without
  // index.rdb.
  EXPECT_EQ(Utf8(collection.base.value()), "http://x.org/lib/");
  const char* locations[] = {"http://x.org/lib/a.vgp", "https://y.org/page", "http://x.org/lib/sub/more.rdb"};
  // Kind 0 is a document, 1 a web page and 2 another collection, matching link types 8, 6 and 9
  // above.
  const int32_t kinds[] = {0, 1, 2};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Utf8(ResourceItem_Location(collection, i)), locations[i]);
    EXPECT_EQ(ResourceItem_LinkType(collection, i), collection.items[i].linkType);
    EXPECT_EQ(ResourceItem_Kind(collection, i), kinds[i]);
  }
}

TEST_F(Collections, FailuresLeaveNothingAndCarryTheirCodes) {
  const struct {
    const char* what;
    std::string text;
    int32_t result;
  } cases[] = {
      {"empty", "", kResultNotACollection},
      {"only comments", "hello\n[Other]\nx=1\n", kResultNotACollection},
      {"first item without URL", "[Document]\nPrimaryDescription=a\n[Document]\nURL=b\n", kResultCollectionSyntax},
      {"last item without URL", "[Document]\nURL=a\n[Document]\n", kResultCollectionSyntax},
      {"key given twice", "[Document]\nURL=a\nURL=b\n", kResultCollectionSyntax},
      {"title given twice", "[CollectionInfo]\nDescription=a\nDescription=b\n", kResultCollectionSyntax},
      {"line over the cap", "[Document]\nURL=" + std::string(kIniLineByteLimit, 'a') + "\n", kResultCollectionSyntax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Planted so that a failing load has something to clear. Without it, a load that returned
    // early and touched nothing would pass as well.
    collection.title = u"stale";
    // An input with no known section is not a collection, while a known section with a missing or
    // doubled key is a syntax error. In the last case "URL=" puts the line four bytes over the
    // limit.
    EXPECT_EQ(Load(c.text), c.result);
    EXPECT_TRUE(collection.title.empty());
    EXPECT_TRUE(collection.items.empty());
    EXPECT_FALSE(collection.base);
  }
}

TEST_F(Collections, ATitleAloneIsAnEmptyCollectionAndItemsAloneGetTheDefaultTitle) {
  // A title is enough to count as a collection, so this returns 0 and not kResultNotACollection,
  // although it has no items.
  ASSERT_EQ(Load("[CollectionInfo]\nDescription=Only a title\n"), 0);
  EXPECT_EQ(Utf8(collection.title), "Only a title");
  EXPECT_TRUE(collection.items.empty());
  // Loaded over the previous collection: its title must give way to the default one and not be
  // carried over.
  ASSERT_EQ(Load("[Document]\nURL=a\n"), 0);
  EXPECT_EQ(Utf8(collection.title), "未命名资源集");
  // A repeated info section discards the title read so far.
  ASSERT_EQ(Load("[CollectionInfo]\nDescription=Old\n[CollectionInfo]\n[Document]\nURL=a\n"), 0);
  EXPECT_EQ(Utf8(collection.title), "未命名资源集");
}

TEST_F(Collections, RelativeLocationsJoinTheBaseOnlyWhenThereIsOne) {
  const std::string text = "[Document]\nURL=/docs/a.vgp\n[Document]\nURL=file:///tmp/b.vgp\n";
  // This location has no folder part, so there is no base and relative URLs stay as written.
  ASSERT_EQ(Load(text, u"index.rdb"), 0);
  EXPECT_FALSE(collection.base);
  EXPECT_EQ(Utf8(ResourceItem_Location(collection, 0)), "/docs/a.vgp");
  ASSERT_EQ(Load(text, u"file:///srv/lib/index.rdb"), 0);
  // A leading slash does not lead back to the root: /docs/a.vgp is placed below the base folder,
  // with one slash at the seam.
  EXPECT_EQ(Utf8(ResourceItem_Location(collection, 0)), "file:///srv/lib/docs/a.vgp");
  // A location with a scheme of its own is left alone, whatever the base is.
  EXPECT_EQ(Utf8(ResourceItem_Location(collection, 1)), "file:///tmp/b.vgp");
  EXPECT_EQ(collection.items[0].linkType, 8);  // from the joined location, not the bare one
}

TEST_F(Collections, ManyItemsAreAllKept) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "[Document]\nURL=d" + std::to_string(i) + ".vgp\n";
  ASSERT_EQ(Load(text), 0);
  ASSERT_EQ(collection.items.size(), 200u);
  // The item keeps its location as written. Joining with the base happens when
  // ResourceItem_Location is asked.
  EXPECT_EQ(Utf8(collection.items[199].location), "d199.vgp");
}

TEST_F(Collections, OpeningNeedsOneCollectionAloneOrSomeOtherItem) {
  // Items 0 and 1 are collections, 2 is a document and 3 a web page. One item that is not a
  // collection makes a selection openable; otherwise it must be exactly one collection, so {0, 1}
  // fails while {0, 1, 3} passes.
  ASSERT_EQ(Load("[Document]\nURL=a.rdb\n[Document]\nURL=b.rdb\n[Document]\nURL=c.vgp\n[Document]\nURL=d.html\n"), 0);
  const struct {
    std::vector<size_t> selected;
    bool canOpen;
  } cases[] = {
      {{}, false}, {{0}, true}, {{0, 1}, false}, {{0, 2}, true}, {{3}, true}, {{2, 3}, true}, {{0, 1, 3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected));
    EXPECT_EQ(ResourceItems_CanOpen(collection, c.selected), c.canOpen);
  }
}

TEST(ResourceFileNames, OnlyTheBaseNameIsKept) {
  const struct {
    std::u16string_view given;
    // Both kinds of slash separate folders. What follows the last one is kept unless it is empty,
    // "." or "..", which name no file and give no value.
    std::optional<std::u16string_view> kept;
  } cases[] = {
      {u"a.vgp", u"a.vgp"},    {u"../../a.vgp", u"a.vgp"}, {u"C:\\x\\b.vgp", u"b.vgp"}, {u"/etc/passwd", u"passwd"},
      {u"dir/", std::nullopt}, {u"..", std::nullopt},      {u"x/.", std::nullopt},      {u"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.given));
    EXPECT_EQ(ResourceFileBaseName(c.given), c.kept);
  }
}

TEST(IniValues, TrimAndUnescape) {
  // Blanks, tabs and line breaks go from both ends, while the space between a and b stays.
  EXPECT_EQ(IniReader_Trim(u" \t a b \r\n"), u"a b");
  const struct {
    std::u16string_view in;
    std::u16string_view out;
  } cases[] = {
      {u"a\\tb", u"a\tb"},  {u"\\a\\b\\f\\n\\r\\v", u"\a\b\f\n\r\v"}, {u"\\\\x\\q", u"\\xq"}, {u"end\\", u"end"},
      {u"plain", u"plain"},
  };
  for (const auto& c : cases) {
    // Unescaping works in place, so each case needs its own copy. A doubled backslash gives one,
    // and the x after it is not read as an escape; an unknown escape such as \q loses its
    // backslash, as does a lone one at the end.
    std::u16string text(c.in);
    IniReader_Unescape(text);
    EXPECT_EQ(text, c.out) << Utf8(c.in);
  }
}

}  // namespace
}  // namespace vgp
