// Older objects that this generation can only rebuild in a nearer form: texts
// whose wrap width no known field holds, and the older platform's styles.
// Each is kept (never dropped) and the open's outcome names what was
// simplified. The documents are laid out field by field, in both byte
// orders, by the test's own writer of the older generations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/legacy/legacy_fixture.h"
#include "VGPCore/document/legacy/older_generation_writer.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp::testing {
namespace {

using namespace older;

class LegacySimplifiedTest : public OlderDocumentTest {};

TEST_F(LegacySimplifiedTest, TextsOpenUnwrappedAndTheUserIsTold) {
  for (const bool big : {false, true}) {
    OldObject text;
    text.cls = kClassText;
    text.genus = 0;
    text.x = 50;
    text.y = 60;
    text.data = TextData("Hello there");
    EXPECT_EQ(OpenOld(Document({text}, big)), 0) << big;
    ASSERT_EQ(OpenedObjects().size(), 1u) << big;
    const TextObject* made = TextObjectOf(OpenedObjects()[0]);
    ASSERT_NE(made, nullptr) << big;
    EXPECT_NE(PrintMfs(made->caption).find(u"Hello there"), std::u16string::npos) << big;
    EXPECT_TRUE(simplified_ & legacy_simplified::kTextWrapWidth) << big;
    SetCurrentSketch(sketch_);
  }
}

TEST_F(LegacySimplifiedTest, TheOlderPlatformsStylesAreKeptAsStoredAndNamed) {
  const std::vector<OldObject> objects = {OldFreePoint(100, 100, "A")};
  EXPECT_EQ(OpenOld(Document(objects, true)), 0);
  ASSERT_EQ(OpenedObjects().size(), 1u);
  EXPECT_EQ(OpenedObjects()[0]->appearance.fields[kStyleSize], 12) << "the stored size";
  EXPECT_EQ(simplified_, legacy_simplified::kOlderPlatformStyles);
  SetCurrentSketch(sketch_);
  EXPECT_EQ(OpenOld(Document(objects, false)), 0);
  EXPECT_EQ(simplified_, 0u) << "a native file's styles are today's";
}

}  // namespace
}  // namespace vgp::testing
