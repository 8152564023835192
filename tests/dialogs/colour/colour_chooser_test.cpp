// The colour chooser: seeded with the colour and the program's custom
// colours, the toolkit's own dialog with its title and Help button, the
// chosen colour answered on OK only, and edited custom colours kept.

#include "dialogs/colour/colour_chooser.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "VGPCore/base/colour_utils.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

// Drives ChooseCustomColor through a callback that plays the user: it gets the open QColorDialog,
// reads or changes it, and ends it with accept or reject. The tests then check the colour passed
// by reference, the core's custom colour table or the calls the recording host collected. Both
// that table and QColorDialog's custom colours are shared by the whole process, so the fixture
// saves the two sets before a test and writes them back afterwards; otherwise one test's colours
// would seed the next.
class ColourChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    saved_ = CustomColorTable();
    for (int i = 0; i < kCustomColorCount; ++i) savedDialog_[static_cast<size_t>(i)] = QColorDialog::customColor(i);
  }
  void TearDown() override {
    CustomColorTable() = saved_;
    for (int i = 0; i < kCustomColorCount; ++i) QColorDialog::setCustomColor(i, savedDialog_[static_cast<size_t>(i)]);
  }
  std::array<ColorRef, kCustomColorCount> saved_{};
  std::array<QColor, kCustomColorCount> savedDialog_{};
  testing::ScopedRecordingHost host_;
};

TEST_F(ColourChooserTest, TheDialogIsSeededAndAnswersTheChosenColourOnOk) {
  CustomColorTable()[5] = MakeColorRef(1, 2, 3);
  uint32_t colour = MakeColorRef(255, 128, 0);
  bool seenNonNative = false;
  QColor seed;
  QColor custom5;
  QString title;
  QString help;
  // The callback reads the seed before it sets a new colour, as currentColor() would otherwise
  // answer 10, 20, 30.
  const bool chosen = ChooseCustomColor(colour, nullptr, [&](QColorDialog* dialog) {
    seenNonNative = dialog->testOption(QColorDialog::DontUseNativeDialog);
    seed = dialog->currentColor();
    custom5 = QColorDialog::customColor(5);
    title = dialog->windowTitle();
    if (auto* button = dialog->findChild<QPushButton*>(QStringLiteral("help"))) help = button->text();
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
  });
  EXPECT_TRUE(chosen);
  EXPECT_TRUE(seenNonNative);
  EXPECT_EQ(seed, QColor(255, 128, 0));
  EXPECT_EQ(custom5, QColor(1, 2, 3));
  EXPECT_EQ(title, QStringLiteral("颜色选择器"));
  EXPECT_EQ(help, QStringLiteral("帮助(&H)"));
  EXPECT_EQ(colour, MakeColorRef(10, 20, 30));
}

TEST_F(ColourChooserTest, CancelledTheColourStaysButEditedCustomColoursAreKept) {
  uint32_t colour = MakeColorRef(0, 0, 255);
  const bool chosen = ChooseCustomColor(colour, nullptr, [](QColorDialog* dialog) {
    // This changes only the toolkit's static list; finding the colour in CustomColorTable() after
    // the reject shows that the chooser copies the list back on Cancel too.
    QColorDialog::setCustomColor(15, QColor(7, 8, 9));
    dialog->setCurrentColor(Qt::white);
    dialog->reject();
  });
  EXPECT_FALSE(chosen);
  EXPECT_EQ(colour, MakeColorRef(0, 0, 255));
  EXPECT_EQ(CustomColorTable()[15], MakeColorRef(7, 8, 9));
}

TEST_F(ColourChooserTest, HelpOpensTheChoosersTopicAndLeavesTheDialogOpen) {
  uint32_t colour = 0;
  bool stillOpen = false;
  ChooseCustomColor(colour, nullptr, [&](QColorDialog* dialog) {
    if (auto* button = dialog->findChild<QPushButton*>(QStringLiteral("help"))) button->click();
    // Visibility must be read before the reject below, which hides the dialog whatever Help did.
    stillOpen = dialog->isVisible();
    dialog->reject();
  });
  EXPECT_TRUE(stillOpen);
  // rfind with position 0 matches only at the start of the string, so this counts calls that begin
  // with "OpenLink ".
  const auto opened = std::count_if(host_.calls.begin(), host_.calls.end(),
                                    [](const std::string& call) { return call.rfind("OpenLink ", 0) == 0; });
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace vgp
