// Texts quoting objects that version-4 documents cannot quote: written there
// as plain captions with note 5, and left whole in the sketch.

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp::testing {
namespace {

// Genus expected for a text, checked before and after the write because a version-4 save may
// change it only while writing.
constexpr int32_t kTextGenus = 56;

class TextWriteHookTest : public ObjectRecordsTest {
 protected:
  // Builds a text at a set position with one parent, the quoted object, so the kind of that parent
  // decides how it can be written.
  GObj* QuotingText(GObj* quoted) {
    TextBlockInit init;
    init.caption = CreateAsciiTextNode(nullptr, "quoted");
    init.hasPosition = true;
    return BuildWith(kTextRow, {quoted}, &init);
  }
  // The results run parallel to the current sketch's object list, so that list must not change
  // between the write and this lookup. An object outside it gives -1.
  static int32_t ResultOf(const Written& written, const GObj* object) {
    const std::vector<GObj*> objects = ObjectsOf(CurrentSketch());
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i] == object) return written.results[i];
    }
    return -1;
  }
};

TEST_F(TextWriteHookTest, AQuoteOfAGridIsWrittenPlainIntoVersionFourAndTheTextStaysWhole) {
  const Frame frame = MakeFrame(200, 200, 40);
  GObj* text = QuotingText(frame.system);
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->constraint, kTextRow);
  ASSERT_EQ(text->genus, kTextGenus);
  // Keeps the list handle itself, so the later comparison asks for the same list and not merely an
  // equal one.
  const ListHandle parents = text->parents;

  const Written old = WriteAll(Format(kSaveVersion4));
  EXPECT_EQ(ResultOf(old, text), kResultValueChanged);
  EXPECT_EQ(text->constraint, kTextRow);
  EXPECT_EQ(text->genus, kTextGenus);
  EXPECT_EQ(text->parents, parents);
  size_t count = 0;
  EXPECT_EQ(ParentsOf(text, &count)[0], frame.system);
  // The write format is set only during a write and must be null again afterwards.
  EXPECT_EQ(RecordWriteFormat(), nullptr);

  const Written current = WriteAll(Format(kSaveCurrent));
  EXPECT_EQ(ResultOf(current, text), kResultOk);
}

TEST_F(TextWriteHookTest, AQuoteOfAPointIsWrittenAsItIs) {
  GObj* point = FreePoint(10, 20);
  GObj* text = QuotingText(point);
  ASSERT_NE(text, nullptr);
  const Written old = WriteAll(Format(kSaveVersion4));
  EXPECT_EQ(ResultOf(old, text), kResultOk);
}

}  // namespace
}  // namespace vgp::testing
