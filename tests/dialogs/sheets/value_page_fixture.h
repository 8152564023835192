/*
 * Builds a real property page over an array of slot values, with controls registered under the ids
 * that the slots map to. The constructor fills the slots first, then creates the page over them
 * and adds the controls; nothing is shown in the controls until a test loads the page. Tests
 * change controls or slots and run the exchange between them. The page works on the arrays inside
 * ValuePage, so the object has to stay where it was built, and a second page is made through
 * Rebuilt, which gives it its own buffer, tree and owned text.
 */
#pragma once
// A property page holding one control of every value kind, over an array of
// values as the core would hand it: the fixture of the exchange tests.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <array>
#include <memory>

#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "dialogs/sheets/dialog_value.h"
#include "dialogs/sheets/prop_page.h"
#include "dialogs/widgets/smart_edit.h"
#include "dialogs/widgets/styled_text_receiver.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {

// A button that shows a styled-text tree, as the styled-text button does.
class TreeButton : public QPushButton, public StyledTextReceiver {
 public:
  using QPushButton::QPushButton;
  ~TreeButton() override { FreeMfsNode(tree); }
  // Takes ownership of the given tree, which the caller must not free. The held tree is freed
  // first, so the two must be different trees.
  void SetStyledText(MfsNode* given) override {
    FreeMfsNode(tree);
    tree = given;
  }
  MfsNode* tree = nullptr;
};

// Slot indices of the page.
enum ValueSlot {
  kRadioSlot,
  kCheckSlot,
  kListSlot,
  kStateSlot,
  kLabelSlot,
  kSliderSlot,
  kIntegerEditSlot,
  kNumberFieldSlot,
  kRealEditSlot,
  kStyledSlot,
  kBufferSlot,
  kState9Slot,
  kState10Slot,
  kState11Slot,
  kComboSlot,
  kState13Slot,
  kState14Slot,
  kOwnedSlot,
  kBeyondSlot,  // kind 16: nothing moves
  kSlotCount
};

// Control ids by slot; the radio group takes 1000 to 1002.
inline constexpr std::array<int, kSlotCount> kSlotControlIds = {
    1000, 1010, 1020, 1030, 1040, 1050, 1051, 1060, 1061, 1070, 1080, 1090, 1100, 1110, 1120, 1130, 1140, 1150, 1160};
// Counts the terminator, so at most 7 characters fit.
inline constexpr int kBufferCapacity = 8;

// The first argument is ignored. An index outside the slots gives 0, the id that the exchange
// accepts without touching a control.
inline int SlotControlId(int, int slot) { return slot >= 0 && slot < kSlotCount ? kSlotControlIds[slot] : 0; }

struct ValuePage {
  ValuePage();
  ~ValuePage();

  std::array<DialogValue, kSlotCount> values{};
  std::array<char16_t, kBufferCapacity> buffer{};
  MfsNode* styled = nullptr;  // the core's tree of the styled slot
  // Declared after values and buffer, so it is destroyed before the arrays it works on.
  std::unique_ptr<VGPPropPage> page;

  // These pointers do not own their widgets. The page does, as their Qt parent.
  std::array<QRadioButton*, 3> radios{};
  QCheckBox* check = nullptr;
  QListWidget* list = nullptr;
  QPushButton* stateOnly = nullptr;
  QLabel* label = nullptr;
  QSlider* slider = nullptr;
  QLineEdit* integerEdit = nullptr;
  SmartEdit* numberField = nullptr;
  QLineEdit* realEdit = nullptr;
  TreeButton* styledButton = nullptr;
  QLineEdit* bufferEdit = nullptr;
  QComboBox* combo = nullptr;
  QLineEdit* ownedEdit = nullptr;
  QLabel* beyond = nullptr;

  // A second page over the same values (the page built again).
  std::unique_ptr<ValuePage> Rebuilt() const;
};

namespace fixture {

// The page becomes the widget's parent and deletes it later. Changing the parent hides a widget,
// so controls are added before the page is shown.
template <class T>
inline T* Add(VGPPropPage& page, int id, T* widget) {
  widget->setParent(&page);
  page.OwnControls().add(id, widget);
  return widget;
}

// Value and limits stay as they were.
inline void SetSlot(DialogValue& slot, int32_t kind) {
  slot.kind = kind;
  slot.flags = kValueEnabled | kValueVisible;
}

}  // namespace fixture

inline ValuePage::ValuePage() {
  // Qt widgets need an application object first.
  EnsureWidgetApplication();
  const int kinds[kSlotCount] = {0, 1, 2, 3, 4, 5, 5, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (int i = 0; i < kSlotCount; ++i) fixture::SetSlot(values[i], kinds[i]);
  values[kRadioSlot].value.integer = 1;
  // The index of the last button, so the group covers ids 1000 to 1002.
  values[kRadioSlot].limitHigh = 2;
  values[kCheckSlot].value.integer = 1;
  values[kListSlot].value.integer = 2;
  // The cast only fits the slot's pointer type. The text is a literal and must not be written to
  // or freed.
  values[kLabelSlot].value.pointer = const_cast<char16_t*>(u"三角形的面积");
  values[kSliderSlot].value.integer = 50;
  values[kSliderSlot].limitLow = 10;
  values[kSliderSlot].limitHigh = 200;
  values[kIntegerEditSlot].value.integer = 7;
  values[kIntegerEditSlot].limitLow = 1;
  values[kIntegerEditSlot].limitHigh = 100;
  values[kNumberFieldSlot].value.number = 2.5;
  values[kRealEditSlot].value.number = 0.25;
  styled = TypedTextToMfs(u"ab", nullptr, true);
  values[kStyledSlot].value.pointer = styled;
  std::u16string_view start = u"abc";
  // Copies three characters; the terminator is the zero that the buffer was initialized with.
  std::copy(start.begin(), start.end(), buffer.begin());
  values[kBufferSlot].value.pointer = buffer.data();
  values[kBufferSlot].limitHigh = kBufferCapacity;
  values[kComboSlot].value.integer = 1;
  values[kOwnedSlot].value.pointer = nullptr;
  values[kBeyondSlot].value.integer = 12345;

  page = std::make_unique<VGPPropPage>(0, 0, values.data(), nullptr, &SlotControlId, 0, kSlotCount);
  for (int i = 0; i < 3; ++i) radios[i] = fixture::Add(*page, 1000 + i, new QRadioButton(QStringLiteral("r")));
  check = fixture::Add(*page, 1010, new QCheckBox(QStringLiteral("c")));
  list = fixture::Add(*page, 1020, new QListWidget);
  list->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
  stateOnly = fixture::Add(*page, 1030, new QPushButton(QStringLiteral("s")));
  label = fixture::Add(*page, 1040, new QLabel);
  slider = fixture::Add(*page, 1050, new QSlider(Qt::Horizontal));
  integerEdit = fixture::Add(*page, 1051, new QLineEdit);
  numberField = fixture::Add(*page, 1060, new SmartEdit(nullptr, nullptr, false));
  realEdit = fixture::Add(*page, 1061, new QLineEdit);
  styledButton = fixture::Add(*page, 1070, new TreeButton);
  bufferEdit = fixture::Add(*page, 1080, new QLineEdit);
  for (int id : {1090, 1100, 1110, 1130, 1140}) fixture::Add(*page, id, new QPushButton(QStringLiteral("s")));
  combo = fixture::Add(*page, 1120, new QComboBox);
  combo->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
  ownedEdit = fixture::Add(*page, 1150, new QLineEdit);
  beyond = fixture::Add(*page, 1160, new QLabel(QStringLiteral("unchanged")));
}

// The owned slot is read at this moment, so a block that a save put there is the one freed. Any
// text placed in it must therefore come from CoreAlloc.
inline ValuePage::~ValuePage() {
  FreeMfsNode(styled);
  CoreFree(values[kOwnedSlot].value.pointer);
}

inline std::unique_ptr<ValuePage> ValuePage::Rebuilt() const {
  auto again = std::make_unique<ValuePage>();
  // This also copies three pointers that belong to the first page. All three are replaced below,
  // or both pages would share a buffer and free the same tree and text.
  again->values = values;
  again->buffer = buffer;
  again->values[kBufferSlot].value.pointer = again->buffer.data();
  // Each page owns its copy of the owned text, as the core would hand it.
  again->values[kOwnedSlot].value.pointer = nullptr;
  if (auto* text = static_cast<const char16_t*>(values[kOwnedSlot].value.pointer)) {
    // Four characters and the terminator make 5 units, or 10 bytes.
    const size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
    auto* copy = static_cast<char16_t*>(CoreAlloc(bytes));
    std::memcpy(copy, text, bytes);
    again->values[kOwnedSlot].value.pointer = copy;
  }
  // The constructor made a tree of its own, which must go before the member is overwritten.
  FreeMfsNode(again->styled);
  again->styled = CloneMfsTree(styled);
  again->values[kStyledSlot].value.pointer = again->styled;
  return again;
}

}  // namespace vgp::testing
