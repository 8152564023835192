// The label-run sample: five labels styled as the sketch shows labels.

#include "VGPCore/text/captions/label_sequence_caption.h"

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp::testing {
namespace {

using LabelSequenceCaptionTest = MfsTest;

std::string Plain(const MfsNode* tree) { return tree ? PrintMfsPlainText(tree, 0) : std::string("<none>"); }

TEST_F(LabelSequenceCaptionTest, TheSampleShowsTheFirstFiveLabelsOfTheRun) {
  Tree sample(BuildLabelSequenceCaption(u"P[8]"));
  ASSERT_NE(sample, nullptr);
  const std::string plain = Plain(sample.get());
  EXPECT_NE(plain.find("示例："), std::string::npos) << plain;
  // Subscripts are styled as such, so the plain text shows them without brackets
  // or with them; either way every label's counter is there, in order.
  size_t at = 0;
  for (const char* counter : {"8", "9", "10", "11", "12"}) {
    const size_t found = plain.find(counter, at);
    ASSERT_NE(found, std::string::npos) << plain << " lacks " << counter;
    at = found + 1;
  }
  EXPECT_EQ(plain.find("13"), std::string::npos) << plain;
  EXPECT_NE(plain.find("…"), std::string::npos) << plain;
}

TEST_F(LabelSequenceCaptionTest, ABlankStartShowsTheEmptySample) {
  for (const char16_t* blank : {u"", u"   "}) {
    Tree sample(BuildLabelSequenceCaption(blank));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(Plain(sample.get()), "");
  }
}

TEST_F(LabelSequenceCaptionTest, LettersRunThroughTheAlphabetWithSeparators) {
  Tree sample(BuildLabelSequenceCaption(u"X"));
  ASSERT_NE(sample, nullptr);
  const std::string plain = Plain(sample.get());
  EXPECT_NE(plain.find("X， Y， Z， Z1， Z2"), std::string::npos) << plain;
}

}  // namespace
}  // namespace vgp::testing
