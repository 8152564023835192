// Object type names: separated fields with their fallback, types outside the table and the cache of the last three.

#include "VGPCore/construction/labels/object_type_names.h"

#include <gtest/gtest.h>

#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

struct FieldCase {
  const char16_t* text;
  int32_t n;
  uint16_t start;
  uint16_t length;
  bool found;
};

TEST(SeparatedField, SkipsSeparatorsAndFallsBackToTheFirstField) {
  const FieldCase cases[] = {
      {u"ab|cde|f", 0, 0, 2, true},  {u"ab|cde|f", 1, 3, 3, true}, {u"ab|cde|f", 2, 7, 1, true},
      {u"ab|cde|f", 3, 0, 2, false}, {u"ab|", 1, 3, 0, true},      {u"", 0, 0, 0, true},
      {u"", 2, 0, 0, false},         {u"x", 5, 0, 1, false},
  };
  for (const FieldCase& c : cases) {
    FieldSpan span{99, 99};
    EXPECT_EQ(FindSeparatedField(c.n, c.text, u'|', span), c.found) << c.n;
    EXPECT_EQ(span.start, c.start) << c.n;
    EXPECT_EQ(span.length, c.length) << c.n;
  }
}

class TypeNamesTest : public ::testing::Test {
 protected:
  void SetUp() override { InitTypeNameTable(); }
};

TEST_F(TypeNamesTest, ThePointHasThreeFieldsInEachForm) {
  EXPECT_EQ(TypeNameSeparator(), u'|');
  EXPECT_EQ(GetTypeNameField(4, 0, 0), u"点");
  EXPECT_EQ(GetTypeNameField(4, 0, 1), u"一个点");
  EXPECT_EQ(GetTypeNameField(4, 0, 2), u"点");
  EXPECT_EQ(GetTypeNameField(4, 1, 1), u"?");
  // The fields are the resource strings' own.
  EXPECT_EQ(GetListString(kTypeNameList, 6), u"点|一个点|点");
}

TEST_F(TypeNamesTest, AFieldBeyondTheLastAnswersTheFirst) {
  // Field 4 comes from the index, field 9 from a search: both fall back.
  EXPECT_EQ(GetTypeNameField(14, 0, 4), GetTypeNameField(14, 0, 0));
  EXPECT_EQ(GetTypeNameField(14, 0, 9), GetTypeNameField(14, 0, 0));
  EXPECT_EQ(GetTypeNameField(14, 0, 0), u"线段");
}

TEST_F(TypeNamesTest, TypesOutsideTheTableAnswerTheEmptyText) {
  char16_t out[kTypeNameFieldCapacity] = {u'x', u'y'};
  for (int32_t type : {0, 90, -1, 1000}) {
    EXPECT_EQ(GetTypeNameField(out, type, 0, 0), 0u) << type;
    EXPECT_EQ(out[0], 0) << type;
  }
  EXPECT_EQ(GetTypeNameField(4, 2, 0), u"");
  EXPECT_EQ(GetTypeNameField(89, 1, 0).empty(), false);
}

TEST_F(TypeNamesTest, TheCacheKeepsTheLastThreeAnswers) {
  const TypeNameCache& cache = TypeNameCacheState();
  GetTypeNameField(4, 0, 0);
  GetTypeNameField(14, 0, 1);
  GetTypeNameField(22, 1, 2);
  EXPECT_EQ(cache.next, 0);
  const std::u16string fourth = GetTypeNameField(12, 0, 1);
  // The first request was evicted by the fourth.
  EXPECT_EQ(cache.records[0].type, 12);
  EXPECT_EQ(cache.next, 1);
  for (const TypeNameCacheRecord& r : cache.records) EXPECT_FALSE(r.type == 4 && r.form == 0 && r.field == 0);
  // Repeating the fourth is answered from the cache: no record is filled.
  EXPECT_EQ(GetTypeNameField(12, 0, 1), fourth);
  EXPECT_EQ(cache.next, 1);
  EXPECT_EQ(std::u16string(cache.records[0].text), fourth);
  // The evicted one is loaded again into the next record.
  EXPECT_EQ(GetTypeNameField(4, 0, 0), u"点");
  EXPECT_EQ(cache.next, 2);
  EXPECT_EQ(cache.records[1].type, 4);
}

TEST_F(TypeNamesTest, StringListFieldsOfAnyItem) {
  char16_t out[kTypeNameFieldCapacity];
  EXPECT_EQ(GetStringListField(7, kTypeNameList, out, 1), 1u);
  EXPECT_EQ(std::u16string(out), u"?");
  // An item without separators is its own first field, whatever is asked.
  EXPECT_GT(GetStringListField(9, 3, out, 2), 0u);
  EXPECT_EQ(std::u16string(out), GetListString(3, 9));
  EXPECT_EQ(GetStringListField(9999, 3, out, 0), 0u);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
}  // namespace vgp
