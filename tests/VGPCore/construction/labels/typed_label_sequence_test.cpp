// The run of labels handed out from a typed start label: letters, subscripts,
// carries, primes, and the state the run keeps.

#include "VGPCore/construction/labels/typed_label_sequence.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace vgp {
namespace {

std::vector<std::u16string> LabelsFrom(std::u16string start, int count) {
  std::vector<std::u16string> labels;
  std::u16string label;
  for (int i = 0; i < count; ++i) {
    NextSequenceLabel(start, label);
    labels.push_back(label);
  }
  return labels;
}

struct SequenceCase {
  const char16_t* start;
  std::vector<std::u16string> labels;
};

TEST(TypedLabelSequenceTest, LabelsCountOnFromTheStartLabel) {
  const SequenceCase cases[] = {
      {u"A", {u"A", u"B", u"C", u"D"}},
      {u"X", {u"X", u"Y", u"Z", u"Z1", u"Z2"}},
      {u"y", {u"y", u"z", u"z1", u"z2"}},
      {u"P[1]", {u"P[1]", u"P[2]"}},
      {u"P[8]", {u"P[8]", u"P[9]", u"P[10]", u"P[11]"}},
      {u"A9", {u"A9", u"A10", u"A11"}},
      {u"9", {u"9", u"10", u"11"}},
      {u"99", {u"99", u"100", u"101"}},
      {u"B199", {u"B199", u"B200"}},
      // A label that does not end in a letter or digit first gets a number.
      {u"A'", {u"A'1", u"A'2", u"A'3"}},
      {u"Q[a']", {u"Q[a'1]", u"Q[a'2]"}},
      // Letters of other scripts go on with a number, as Z does.
      {u"\u03b1", {u"\u03b1", u"\u03b11", u"\u03b12"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(LabelsFrom(cases[i].start, static_cast<int>(cases[i].labels.size())), cases[i].labels) << "case " << i;
  }
}

TEST(TypedLabelSequenceTest, TheStateKeepsTheMarkerBeforeTheClosingSubscripts) {
  std::u16string state = u"P[a[2]]";
  std::u16string label;
  NextSequenceLabel(state, label);
  EXPECT_EQ(label, u"P[a[2]]");
  EXPECT_EQ(state, u"=P[a[3{...}]]");
  // A state that already is one goes on from where it stands.
  NextSequenceLabel(state, label);
  EXPECT_EQ(label, u"P[a[3]]");
  EXPECT_EQ(state, u"=P[a[4{...}]]");
}

TEST(TypedLabelSequenceTest, ABlankStartCountsFromOneAndLongRunsStayWithinTheLimit) {
  EXPECT_EQ(LabelsFrom(u"", 2), (std::vector<std::u16string>{u"1", u"2"}));
  std::u16string state(kLabelSequenceLimit, u'9');
  std::u16string label;
  NextSequenceLabel(state, label);
  EXPECT_LE(label.size(), kLabelSequenceLimit);
  EXPECT_LE(state.size(), kLabelSequenceLimit);
  NextSequenceLabel(state, label);
  EXPECT_LE(label.size(), kLabelSequenceLimit);
  // A pair cut at the limit is not cut in half.
  std::u16string pairs = u"A";
  while (pairs.size() < kLabelSequenceLimit + 2) pairs += u"\U0001D44E";
  NextSequenceLabel(pairs, label);
  ASSERT_FALSE(label.empty());
  EXPECT_FALSE(label.back() >= 0xD800 && label.back() <= 0xDBFF);
}

TEST(TypedLabelSequenceTest, BlankTextIsEmptyOrSpacesOnly) {
  EXPECT_TRUE(IsBlankLabelText(u""));
  EXPECT_TRUE(IsBlankLabelText(u"   "));
  EXPECT_FALSE(IsBlankLabelText(u" A "));
}

}  // namespace
}  // namespace vgp
