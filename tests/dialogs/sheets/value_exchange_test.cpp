// The value exchange of a page of every kind: loading shows each slot in its
// control, what the user does there comes back on saving, and a page built
// again shows the same; refused numbers are reported in the program's words.

#include "dialogs/sheets/value_exchange.h"

#include <gtest/gtest.h>
#include <QTest>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "support/recording_host.h"
#include "value_page_fixture.h"

namespace vgp::testing {
namespace {

// The 1 and 100 are spelled out here, while the limits themselves come from ValuePage's
// constructor. Changing limitLow or limitHigh of the integer slot there makes this text stop
// matching.
const std::string kIntegerRangeMessage = "ShowErrorMessage ok [必须是数值] [请输入一个在1与100之间的值。] help 0";
const std::string kRealMessage = "ShowErrorMessage ok [必须是数值] [请键入一个合法的数字。] help 0";
const std::string kExpressionMessage = "ShowErrorMessage ok [必须是数值] [请输入一个合法的表达式。] help 0";

// A null pointer gives an empty string, so a slot without a block compares equal to one holding an
// empty text. The text must end in a zero, since its length is found by scanning.
std::u16string Owned(const DialogValue& slot) {
  const auto* text = static_cast<const char16_t*>(slot.value.pointer);
  return text ? std::u16string(text) : std::u16string();
}

// The cast only satisfies LastMfsLeaf's parameter type. The leaf's text is copied into a string,
// so the result outlives the tree.
std::u16string LeafText(const MfsNode* tree) {
  return std::u16string(MfsNodeText(LastMfsLeaf(const_cast<MfsNode*>(tree))));
}

// Most expectations are taken from p.values at the time of the call, so the same checks serve a
// first load and a rebuilt page. The real edit is absent here, and callers compare its text
// themselves.
void ExpectShows(ValuePage& p, const char* when) {
  SCOPED_TRACE(when);
  const int radio = p.values[kRadioSlot].value.integer;
  // Slot value 1 wants buttons 0 and 2 unchecked and button 1 checked.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.radios[i]->isChecked(), i == radio) << i;
  EXPECT_EQ(p.check->isChecked(), p.values[kCheckSlot].value.integer == 1);
  EXPECT_EQ(p.list->currentRow(), p.values[kListSlot].value.integer);
  EXPECT_EQ(p.label->text(), QStringLiteral("三角形的面积"));
  EXPECT_EQ(p.slider->minimum(), 10);
  EXPECT_EQ(p.slider->maximum(), 200);
  EXPECT_EQ(p.slider->value(), p.values[kSliderSlot].value.integer);
  EXPECT_EQ(p.integerEdit->text(), QString::number(p.values[kIntegerEditSlot].value.integer));
  double shown = 0.0;
  EXPECT_TRUE(p.numberField->GetValue(shown, nullptr));
  EXPECT_EQ(shown, p.values[kNumberFieldSlot].value.number);
  // Filling the field from its slot must not count as an edit by the user.
  EXPECT_FALSE(p.numberField->Changed());
  // A fatal failure here leaves only this function, so the null tree is not read below while the
  // calling test goes on.
  ASSERT_NE(p.styledButton->tree, nullptr);
  EXPECT_NE(p.styledButton->tree, p.styled) << "the button gets a copy, never the core's tree";
  EXPECT_EQ(LeafText(p.styledButton->tree), LeafText(p.styled));
  EXPECT_EQ(p.bufferEdit->text(), QString::fromUtf16(p.buffer.data()));
  EXPECT_EQ(p.combo->currentIndex(), p.values[kComboSlot].value.integer);
  EXPECT_EQ(p.ownedEdit->text().toStdU16String(), Owned(p.values[kOwnedSlot]));
  EXPECT_EQ(p.beyond->text(), QStringLiteral("unchanged"));
}

class ValueExchange : public ::testing::Test {
 protected:
  // The true passed to the context turns the exchange from control to slot. The answer is false as
  // soon as a control's content is refused, as the number field's test shows.
  bool Save(ValuePage& p) {
    ExchangeContext saving(p.page.get(), true);
    return p.page->ValidateControls(saving);
  }
  bool Load(ValuePage& p) {
    ExchangeContext loading(p.page.get(), false);
    return p.page->ValidateControls(loading);
  }
  // Goes around ValidateControls and exchanges a single slot, so what stands in the other controls
  // cannot change the answer. With reportEmpty true, an empty plain real edit is refused with a
  // message instead of accepted.
  bool SaveOne(ValuePage& p, int slot, bool reportEmpty) {
    ExchangeContext saving(p.page.get(), true);
    return ExchangeDialogItemValue(p.page->Controls(), p.values[slot], kSlotControlIds[slot], false, reportEmpty,
                                   saving);
  }
  // Calls pile up over a test, so steps that compare the whole list clear it first.
  ScopedRecordingHost host;
};

TEST_F(ValueExchange, EveryKindRoundTripsThroughItsControl) {
  ValuePage p;
  ASSERT_TRUE(Load(p));
  ExpectShows(p, "loaded");
  EXPECT_EQ(p.realEdit->text(), QStringLiteral("0.25"));
  EXPECT_EQ(p.numberField->text(), QStringLiteral("2.5"));

  // What a user does with each control.
  p.page->show();
  // Each new setting differs from the start value, such as radio 1 to 2, check 1 to 0 and slider
  // 50 to 120, so a slot that was not read back would fail its check below.
  p.radios[2]->click();
  p.check->click();
  p.list->setCurrentRow(0);
  p.slider->setValue(120);
  // Without clearing, the typed keys would join the loaded 7 and give a number above the limit of
  // 100.
  p.integerEdit->clear();
  QTest::keyClicks(p.integerEdit, "42");
  p.numberField->selectAll();
  QTest::keyClicks(p.numberField, "3+4");
  // The plain edit takes an expression too. 1/8 is exactly 0.125 in binary, so the equality check
  // below needs no tolerance.
  p.realEdit->setText(QStringLiteral("1/8"));
  p.bufferEdit->setText(QStringLiteral("hello world"));
  p.combo->setCurrentIndex(2);
  p.ownedEdit->setText(QStringLiteral("新的名字"));
  p.beyond->setText(QStringLiteral("typed over"));

  ASSERT_TRUE(Save(p));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(p.values[kRadioSlot].value.integer, 2);
  EXPECT_EQ(p.values[kCheckSlot].value.integer, 0);
  EXPECT_EQ(p.values[kListSlot].value.integer, 0);
  EXPECT_EQ(p.values[kSliderSlot].value.integer, 120);
  EXPECT_EQ(p.values[kIntegerEditSlot].value.integer, 42);
  EXPECT_EQ(p.values[kNumberFieldSlot].value.number, 7.0);
  EXPECT_EQ(p.values[kRealEditSlot].value.number, 0.125);
  EXPECT_EQ(std::u16string(p.buffer.data()), u"hello w") << "capacity 8 keeps 7 characters and the terminator";
  EXPECT_EQ(p.values[kComboSlot].value.integer, 2);
  EXPECT_EQ(Owned(p.values[kOwnedSlot]), u"新的名字");
  EXPECT_EQ(p.values[kBeyondSlot].value.integer, 12345);
  EXPECT_EQ(p.values[kLabelSlot].value.pointer, static_cast<const void*>(u"三角形的面积"))
      << "static texts are never read";

  // The page built again from the saved values shows the same.
  auto again = p.Rebuilt();
  ASSERT_TRUE(Load(*again));
  again->beyond->setText(QStringLiteral("unchanged"));
  ExpectShows(*again, "rebuilt");
  EXPECT_EQ(again->realEdit->text(), QStringLiteral("0.125"));
  // The field shows the saved result and not the typed 3+4, and it writes a whole value with one
  // decimal place.
  EXPECT_EQ(again->numberField->text(), QStringLiteral("7.0"));
}

TEST_F(ValueExchange, FlagsEnableAndShowEveryControlAndADisabledOneIsNeverRead) {
  ValuePage p;
  // A child widget counts as visible only while its parents are shown, so the isVisible checks
  // need the page on screen first.
  p.page->show();
  for (DialogValue& slot : p.values) slot.flags = kValueVisible;  // shown, disabled
  p.values[kStateSlot].flags = 0;
  ASSERT_TRUE(Load(p));
  for (QRadioButton* radio : p.radios) EXPECT_FALSE(radio->isEnabled());
  EXPECT_FALSE(p.integerEdit->isEnabled());
  EXPECT_TRUE(p.integerEdit->isVisible());
  EXPECT_FALSE(p.stateOnly->isVisible());
  EXPECT_FALSE(p.stateOnly->isEnabled());

  // Whatever stands in the disabled controls, the values keep the core's values.
  const auto before = p.values;
  // This text and the question mark below would each raise a message if parsed, so the empty call
  // list proves that neither edit was read.
  p.integerEdit->setText(QStringLiteral("zzz"));
  p.realEdit->setText(QStringLiteral("?"));
  p.radios[0]->setChecked(true);
  p.ownedEdit->setText(QStringLiteral("x"));
  p.bufferEdit->setText(QStringLiteral("x"));
  ASSERT_TRUE(Save(p));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(p.values[kIntegerEditSlot].value.integer, before[kIntegerEditSlot].value.integer);
  EXPECT_EQ(p.values[kRealEditSlot].value.number, before[kRealEditSlot].value.number);
  EXPECT_EQ(p.values[kRadioSlot].value.integer, before[kRadioSlot].value.integer);
  // The x typed in the disabled edit must not lead to a new block, so the slot stays null.
  EXPECT_EQ(p.values[kOwnedSlot].value.pointer, nullptr);
  EXPECT_EQ(std::u16string(p.buffer.data()), u"abc");

  // One enabled button is enough for the group to be read.
  p.radios[2]->setEnabled(true);
  p.radios[2]->setChecked(true);
  ExchangeContext saving(p.page.get(), true);
  // Id 1000 is the group's first button. The slot's flags still lack kValueEnabled, so this one
  // save both reads the choice, 2, and disables the button again.
  ASSERT_TRUE(ExchangeDialogItemValue(p.page->Controls(), p.values[kRadioSlot], 1000, false, true, saving));
  EXPECT_EQ(p.values[kRadioSlot].value.integer, 2);
  EXPECT_FALSE(p.radios[2]->isEnabled()) << "the flags apply to every button of the group";
}

TEST_F(ValueExchange, IntegerEditsKeepToTheirRange) {
  // The fields slot and shown are what the value and the edit must hold after the save, whether it
  // was accepted or not.
  struct Case {
    const char* typed;
    bool accepted;
    bool message;
    int32_t slot;
    const char* shown;
  };
  // Every page starts at 7 with limits 1 to 100. A readable number outside them is refused, yet
  // the nearest limit goes into slot and edit: 500 gives 100. Text that is no unsigned number
  // brings back the 7. 4294967295 still fits 32 bits, so it is clamped to 100, while 99999999999
  // does not fit and counts as unreadable. An empty edit passes and leaves the slot alone, even
  // with reportEmpty true.
  const Case cases[] = {
      {"42", true, false, 42, "42"},
      {" 42 ", true, false, 42, " 42 "},
      {"", true, false, 7, ""},
      {"500", false, true, 100, "100"},
      {"0", false, true, 1, "1"},
      {"abc", false, true, 7, "7"},
      {"-5", false, true, 7, "7"},
      {"4x", false, true, 7, "7"},
      {"99999999999", false, true, 7, "7"},  // beyond any whole number the edit can hold
      {"4294967295", false, true, 100, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh page for each case, because a refused number such as 500 changes the slot that the
    // next case expects to be 7.
    ValuePage p;
    host.calls.clear();
    p.integerEdit->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(SaveOne(p, kIntegerEditSlot, true), c.accepted);
    EXPECT_EQ(p.values[kIntegerEditSlot].value.integer, c.slot);
    EXPECT_EQ(p.integerEdit->text(), QString::fromUtf8(c.shown));
    if (c.message) {
      EXPECT_EQ(host.calls, std::vector<std::string>{kIntegerRangeMessage});
    } else {
      EXPECT_TRUE(host.calls.empty());
    }
  }
}

TEST_F(ValueExchange, PlainRealEditsReportTextsThatAreNoNumber) {
  ValuePage p;
  p.page->show();
  p.realEdit->setText(QStringLiteral("2*"));
  // Passing false for reportEmpty silences only an empty edit; an unfinished expression is still
  // reported.
  EXPECT_FALSE(SaveOne(p, kRealEditSlot, false));
  EXPECT_EQ(host.calls, std::vector<std::string>{kRealMessage});
  EXPECT_EQ(p.values[kRealEditSlot].value.number, 0.25);
  EXPECT_EQ(p.realEdit->text(), QStringLiteral("0.25")) << "the slot's value comes back";
  // The restored text is selected, so the next key typed replaces it.
  EXPECT_EQ(p.realEdit->selectedText(), QStringLiteral("0.25"));

  // Empty: silent unless asked to report it.
  host.calls.clear();
  p.realEdit->clear();
  EXPECT_TRUE(SaveOne(p, kRealEditSlot, false));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(SaveOne(p, kRealEditSlot, true));
  EXPECT_EQ(host.calls, std::vector<std::string>{kRealMessage});

  // Only 39 characters are read, as the field's buffer holds them.
  host.calls.clear();
  // The x is the 40th character. If it were read, the text would be no number and the save would
  // fail.
  p.realEdit->setText(QString(39, u'1') + QStringLiteral("x"));
  EXPECT_TRUE(SaveOne(p, kRealEditSlot, true));
  EXPECT_DOUBLE_EQ(p.values[kRealEditSlot].value.number, std::stod(std::string(39, '1')));
}

TEST_F(ValueExchange, ANumberFieldReportsItsOwnRefusalUnlessThePageIsCancelling) {
  ValuePage p;
  p.page->show();
  ASSERT_TRUE(Load(p));
  p.numberField->selectAll();
  QTest::keyClicks(p.numberField, "3+");
  EXPECT_FALSE(Save(p));
  // This slot has the same kind as the plain real edit's, but the SmartEdit control words the
  // refusal differently.
  EXPECT_EQ(host.calls, std::vector<std::string>{kExpressionMessage});
  EXPECT_EQ(p.values[kNumberFieldSlot].value.number, 2.5);

  host.calls.clear();
  p.page->SetCancelling(true);
  // Cancelling suppresses the message only. The save still fails.
  EXPECT_FALSE(Save(p));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ValueExchange, RadioGroupsAndChecks) {
  ValuePage p;
  // A value naming no button shows none checked; none checked leaves the slot.
  p.values[kRadioSlot].value.integer = 5;
  ASSERT_TRUE(Load(p));
  for (QRadioButton* radio : p.radios) EXPECT_FALSE(radio->isChecked());
  ASSERT_TRUE(SaveOne(p, kRadioSlot, true));
  EXPECT_EQ(p.values[kRadioSlot].value.integer, 5);

  // A push button in a check slot is neither set nor read.
  auto* push = new QPushButton(p.page.get());
  push->setCheckable(true);
  // Checked while the slot says 0: a load that set this button would uncheck it, and a save that
  // read it would store 1.
  push->setChecked(true);
  p.page->OwnControls().add(kSlotControlIds[kCheckSlot], push);
  p.values[kCheckSlot].value.integer = 0;
  ASSERT_TRUE(Load(p));
  EXPECT_TRUE(push->isChecked());
  ASSERT_TRUE(SaveOne(p, kCheckSlot, true));
  EXPECT_EQ(p.values[kCheckSlot].value.integer, 0);
}

TEST_F(ValueExchange, TextBuffersAreFilledWithinCapacityOnACharacterBoundary) {
  ValuePage p;
  // The capacity counts the terminator, so three units fit. The third would be the first half of
  // the surrogate pair, and a cut there would leave a broken character, so the text ends after
  // "ab".
  p.values[kBufferSlot].limitHigh = 4;
  p.bufferEdit->setText(QString::fromUtf16(u"ab\U0001D465z"));  // a pair at places 2 and 3
  ASSERT_TRUE(SaveOne(p, kBufferSlot, true));
  EXPECT_EQ(std::u16string(p.buffer.data()), u"ab");
  // A label standing in a text slot is never read back.
  auto* label = new QLabel(QStringLiteral("label"), p.page.get());
  p.page->OwnControls().add(kSlotControlIds[kBufferSlot], label);
  ASSERT_TRUE(SaveOne(p, kBufferSlot, true));
  EXPECT_EQ(std::u16string(p.buffer.data()), u"ab");
}

TEST_F(ValueExchange, OwnedTextsAreReplacedOnlyWhenChangedAndAShortageFailsCleanly) {
  ValuePage p;
  // The block has to come from CoreAlloc because the page's destructor, or a save that replaces
  // the text, hands it to the core allocator. Four units hold three characters and the terminator.
  auto* first = static_cast<char16_t*>(CoreAlloc(4 * sizeof(char16_t)));
  std::u16string_view old = u"旧名字";
  std::copy(old.begin(), old.end(), first);
  // The view covers the three characters only, so the copy above brings no terminator.
  first[3] = 0;
  p.values[kOwnedSlot].value.pointer = first;
  ASSERT_TRUE(Load(p));
  EXPECT_EQ(p.ownedEdit->text(), QStringLiteral("旧名字"));
  ASSERT_TRUE(SaveOne(p, kOwnedSlot, true));
  EXPECT_EQ(p.values[kOwnedSlot].value.pointer, first) << "an unchanged text keeps its block";

  p.ownedEdit->setText(QStringLiteral("新"));
  // Counted while the old block is live, so both later comparisons show whether a block leaked or
  // was lost.
  const int64_t live = CoreLiveBlocks();
  // Returning true refuses each allocation, whatever its size.
  SetHeapRefusalHook([](size_t) { return true; });
  const bool accepted = SaveOne(p, kOwnedSlot, true);
  // Removed before the checks, so the second save below can get its memory.
  SetHeapRefusalHook(nullptr);
  EXPECT_FALSE(accepted);
  // The old text must survive a failed save: the slot may let go of its block only once the new
  // one exists.
  EXPECT_EQ(p.values[kOwnedSlot].value.pointer, first);
  EXPECT_EQ(CoreLiveBlocks(), live);

  ASSERT_TRUE(SaveOne(p, kOwnedSlot, true));
  EXPECT_EQ(Owned(p.values[kOwnedSlot]), u"新");
  EXPECT_EQ(CoreLiveBlocks(), live) << "the old block is freed as the new one comes";
}

TEST_F(ValueExchange, MissingControlsAndIdZeroAreAccepted) {
  ValuePage p;
  ExchangeContext saving(p.page.get(), true);
  DialogValue slot;
  slot.kind = kValueInteger;
  slot.value.integer = 3;
  EXPECT_TRUE(ExchangeDialogItemValue(p.page->Controls(), slot, 0, false, true, saving));
  // No control carries id 4242. A slot without a control must not block the save, and its value
  // stays 3.
  EXPECT_TRUE(ExchangeDialogItemValue(p.page->Controls(), slot, 4242, false, true, saving));
  EXPECT_EQ(slot.value.integer, 3);
}

TEST(ReadUnsignedText, ReadsWholeNumbersOnly) {
  // An expected -1 marks a text to refuse, which is why the type is wider than the 32-bit result.
  // 4294967295 is the largest value that fits, and one more is refused. Leading spaces pass, but a
  // sign, a decimal point or an inner space does not.
  const std::pair<const char*, long long> cases[] = {
      {"0", 0},   {"17", 17},  {"  8", 8}, {"4294967295", 4294967295LL}, {"4294967296", -1}, {"", -1},
      {"+3", -1}, {"3.0", -1}, {"1 2", -1}};
  for (const auto& [text, expected] : cases) {
    uint32_t value = 0;
    const bool read = ReadUnsignedText(QString::fromUtf8(text), &value);
    EXPECT_EQ(read, expected >= 0) << text;
    if (read) {
      EXPECT_EQ(value, static_cast<uint32_t>(expected)) << text;
    }
  }
}

}  // namespace
}  // namespace vgp::testing
