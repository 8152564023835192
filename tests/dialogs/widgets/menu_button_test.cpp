// The menu button's face and arrow pixel by pixel, its own pop-up (title,
// separators, command numbers, the choice reported), the owner asked when it
// has no items, the press taken on the way down and by the access key, and
// the button put over a dialog's button.

#include "dialogs/widgets/menu_button.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/framework/control_mnemonics.h"
#include "dialogs/widgets/dialog_controls.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

const QColor kFace(200, 200, 200);
const QColor kLight(250, 250, 240);
const QColor kShadow(100, 100, 100);
const QColor kGrey(130, 130, 130);
const QColor kText(0, 0, 0);

QPalette TestPalette() {
  QPalette palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Button, kFace);
    palette.setColor(group, QPalette::Light, kLight);
    palette.setColor(group, QPalette::Dark, kShadow);
    palette.setColor(group, QPalette::ButtonText, group == QPalette::Disabled ? kGrey : kText);
  }
  return palette;
}

QImage Face(int width, int height, bool focused, bool enabled, const QString& text, int arrow) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  QFont font = QApplication::font();
  font.setPixelSize(12);
  painter.setFont(font);
  DrawMenuButtonFace(painter, image.rect(), focused, enabled, text, arrow, TestPalette());
  painter.end();
  return image;
}

QImage Arrow(int width, int height, bool active) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kFace);
  QPainter painter(&image);
  DrawMenuButtonArrow(painter, image.rect(), active, TestPalette());
  painter.end();
  return image;
}

// Pixels of the columns [fromX, toX) and rows [top, bottom) that are not the face colour.
int CountOther(const QImage& image, int fromX, int toX, int top, int bottom, QRgb face) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = fromX; x < toX; ++x) n += image.pixel(x, y) != face ? 1 : 0;
  return n;
}

int CountColour(const QImage& image, int fromX, int toX, int top, int bottom, QRgb colour) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = fromX; x < toX; ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  return n;
}

class MenuButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    MenuButtonPressed() = false;
  }
  void TearDown() override { MenuButtonPressed() = false; }

  // Runs the check on the pop-up once it is open, then closes it with a key.
  static void OnPopup(const std::function<void(QMenu*)>& check) {
    QTimer::singleShot(50, [check] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) {
        ADD_FAILURE() << "no pop-up";
        return;
      }
      check(menu);
      if (menu->isVisible()) menu->close();
    });
  }
};

TEST_F(MenuButtonTest, TheFaceIsARaisedDoubleEdgeOnTheButtonColour) {
  const QImage image = Face(60, 30, false, true, QString(), kMenuButtonArrowWidth);
  struct Pixel {
    int x, y;
    QColor colour;
  };
  const Pixel pixels[] = {
      {0, 0, kFace},       {59, 29, kFace},                       // the face's own border
      {1, 1, kLight},      {30, 1, kLight},     {1, 15, kLight},  // outer edge, top and left
      {58, 1, Qt::black},  {58, 15, Qt::black}, {58, 28, Qt::black}, {1, 28, Qt::black},
      {30, 28, Qt::black}, {2, 2, kFace},       {30, 2, kFace},      {2, 15, kFace},  // inner edge, top and left
      {57, 2, kShadow},    {57, 27, kShadow},   {2, 27, kShadow},                     // inner edge, right and bottom
      {10, 15, kFace},     {40, 15, kFace},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(QColor(image.pixel(p.x, p.y)), p.colour) << p.x << "," << p.y;
}

TEST_F(MenuButtonTest, WithTheFocusTheEdgesStopShortInsideABlackFrameAndAFocusRectangle) {
  const QImage image = Face(60, 30, true, true, QString(), kMenuButtonArrowWidth);
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(59, 29)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(30, 29)), QColor(Qt::black));
  // The outer edge's right is at 57 now, the inner's at 56; 58 is the face.
  EXPECT_EQ(QColor(image.pixel(57, 15)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(56, 15)), kShadow);
  EXPECT_EQ(QColor(image.pixel(58, 15)), kFace);
  EXPECT_EQ(QColor(image.pixel(30, 26)), kShadow);
  EXPECT_EQ(QColor(image.pixel(30, 27)), QColor(Qt::black));
  // The focus rectangle, four pixels in, dotted: black and face alternate.
  const int dots = CountColour(image, 4, 5, 6, 24, QColor(Qt::black).rgb());
  EXPECT_GE(dots, 8);
  EXPECT_LE(dots, 10);
  EXPECT_EQ(CountColour(image, 5, 6, 6, 24, QColor(Qt::black).rgb()), 0);
  // Without the focus there is neither.
  const QImage plain = Face(60, 30, false, true, QString(), kMenuButtonArrowWidth);
  EXPECT_EQ(CountColour(plain, 3, 6, 3, 27, QColor(Qt::black).rgb()), 0);
}

TEST_F(MenuButtonTest, TheTextStartsTwentyPixelsInAndLeavesTheArrowItsRoom) {
  const QString text(60, u'n');
  const QImage image = Face(80, 30, false, true, text, kMenuButtonArrowWidth);
  const QRgb face = kFace.rgb();
  // The inner edge is column 77; the text room ends there less the arrow's 22: 55.
  EXPECT_EQ(CountOther(image, 3, 20, 3, 27, face), 0);
  EXPECT_EQ(CountOther(image, 55, 77, 3, 27, face), 0);
  EXPECT_EQ(CountOther(image, 20, 55, 3, 4, face), 0);
  EXPECT_GT(CountOther(image, 20, 55, 4, 27, face), 20);
  // The end ellipsis fills the room instead of stopping at a whole letter far short.
  int rightmost = 0;
  for (int y = 4; y < 27; ++y)
    for (int x = 20; x < 55; ++x)
      if (image.pixel(x, y) != face) rightmost = std::max(rightmost, x);
  EXPECT_GT(rightmost, 44);
  // Without an arrow the text runs to the inner edge.
  const QImage wide = Face(80, 30, false, true, text, 0);
  EXPECT_GT(CountOther(wide, 56, 77, 4, 27, face), 0);
  // A text room no wider than the arrow keeps all of it: 40 wide leaves 18.
  const QImage narrow = Face(40, 30, false, true, QStringLiteral("MMMM"), kMenuButtonArrowWidth);
  EXPECT_GT(CountOther(narrow, 20, 37, 4, 27, face), 0);
}

TEST_F(MenuButtonTest, DisabledTextIsEmbossedWhiteUnderGrey) {
  // Lighter than the face only where the white copy shows; darker where the
  // grey one lies; never the enabled text's black.
  auto count = [](const QImage& image, auto test) {
    int n = 0;
    for (int y = 4; y < 28; ++y)
      for (int x = 20; x < 56; ++x) n += test(QColor(image.pixel(x, y))) ? 1 : 0;
    return n;
  };
  const auto lighter = [](const QColor& c) { return c.red() > kFace.red(); };
  const auto darker = [](const QColor& c) { return c.red() < kFace.red(); };
  const auto black = [](const QColor& c) { return c == QColor(Qt::black); };
  const QImage image = Face(80, 30, false, false, QStringLiteral("MMM"), kMenuButtonArrowWidth);
  EXPECT_GT(count(image, lighter), 0);
  EXPECT_GT(count(image, darker), 0);
  EXPECT_EQ(count(image, black), 0);
  const QImage enabled = Face(80, 30, false, true, QStringLiteral("MMM"), kMenuButtonArrowWidth);
  EXPECT_EQ(count(enabled, lighter), 0);
  EXPECT_GT(count(enabled, black), 0);
}

TEST_F(MenuButtonTest, TheArrowHangsFromFifteenToSevenPixelsLeftOfTheRightEdge) {
  struct ArrowCase {
    int width;
    int apexX;  // the right edge less 11, moved when the button is narrower than 22
  };
  const ArrowCase cases[] = {{60, 49}, {22, 11}, {12, 6}, {13, 6}};
  for (const ArrowCase& c : cases) {
    QImage exact(c.width, 30, QImage::Format_RGB32);
    exact.fill(kFace);
    {
      QPainter painter(&exact);
      DrawMenuButtonArrow(painter, exact.rect(), true, TestPalette());
    }
    const QRgb black = QColor(Qt::black).rgb();
    if (c.apexX < c.width) {
      EXPECT_EQ(exact.pixel(c.apexX, 9), black) << c.width;
      EXPECT_EQ(exact.pixel(c.apexX, 7), kFace.rgb()) << c.width;
      EXPECT_EQ(exact.pixel(c.apexX, 13), kFace.rgb()) << c.width;
    }
    // Eight pixels across at the top, nothing beyond.
    int across = 0;
    for (int x = 0; x < c.width; ++x) across += exact.pixel(x, 8) == black ? 1 : 0;
    EXPECT_GE(across, 7) << c.width;
    EXPECT_LE(across, 8) << c.width;
    EXPECT_EQ(CountColour(exact, 0, c.width, 0, 8, black), 0) << c.width;
    EXPECT_EQ(CountColour(exact, 0, c.width, 13, 30, black), 0) << c.width;
  }
  const QImage inactive = Arrow(60, 30, false);
  EXPECT_EQ(CountColour(inactive, 0, 60, 0, 30, QColor(Qt::black).rgb()), 0);
  EXPECT_EQ(QColor(inactive.pixel(46, 8)), kGrey);
  EXPECT_EQ(QColor(inactive.pixel(50, 10)), QColor(Qt::white));
}

TEST_F(MenuButtonTest, TheButtonPaintsItsArrowBlackOnlyWhenEnabledAndActive) {
  CMenuButton button;
  button.SetCaption(QStringLiteral("目标：无"));
  button.resize(120, 28);
  const QRgb black = QColor(Qt::black).rgb();
  auto arrowPixel = [&] { return button.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(109, 9); };
  EXPECT_EQ(arrowPixel(), black);
  button.SetArrowActive(false);
  EXPECT_NE(arrowPixel(), black);
  button.SetArrowActive(true);
  button.setEnabled(false);
  EXPECT_NE(arrowPixel(), black);
}

TEST_F(MenuButtonTest, TheOwnPopupHasTheTitleASeparatorAndNumberedItems) {
  QWidget window;
  window.resize(300, 200);
  auto* button = new CMenuButton(&window);
  button->setGeometry(10, 10, 150, 28);
  button->SetCaption(QStringLiteral("速度(&S)"));
  button->SetItems({QStringLiteral("慢速"), QStringLiteral("-"), QStringLiteral("快速"), QStringLiteral("其它…")},
                   1000);
  window.show();
  QSignalSpy chosen(button, &CMenuButton::CommandChosen);
  QSignalSpy requested(button, &CMenuButton::MenuRequested);
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  bool pressedMeanwhile = false;
  OnPopup([&](QMenu* menu) {
    pressedMeanwhile = MenuButtonPressed();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("速度(&S)"));
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->data().toInt(), 1000);
    EXPECT_TRUE(actions[3]->isSeparator());
    // The separator took 1001.
    EXPECT_EQ(actions[4]->data().toInt(), 1002);
    EXPECT_EQ(actions[5]->data().toInt(), 1003);
    menu->setActiveAction(actions[4]);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_TRUE(pressedMeanwhile);
  EXPECT_FALSE(MenuButtonPressed());
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), 1002);
  EXPECT_EQ(requested.count(), 0);
  // The press was the whole of it: no click follows the release.
  EXPECT_EQ(clicked.count(), 0);

  // Closed without a choice, nothing is reported.
  OnPopup([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(chosen.count(), 1);
}

TEST_F(MenuButtonTest, TheTitleShowsAtMostEightyUnitsCutAtACharacter) {
  CMenuButton button;
  button.SetCaption(QString(79, u'x') + QString::fromUtf16(u"\U0001F600 and more"));
  button.SetItems({QStringLiteral("a")}, 1);
  button.resize(100, 28);
  button.show();
  QString title;
  OnPopup([&](QMenu* menu) {
    title = menu->actions().value(0)->text();
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  button.Press();
  EXPECT_EQ(title, QString(79, u'x'));
}

TEST_F(MenuButtonTest, WithoutItemsTheOwnerIsAskedForTheControlsCommand) {
  QDialog dialog;
  dialog.resize(300, 200);
  auto* button = new CMenuButton(&dialog);
  button->setGeometry(10, 10, 150, 28);
  button->SetCaption(QStringLiteral("父对象(&P)"));
  button->SetControlId(1015);
  dialog.show();
  EXPECT_EQ(button->Mnemonic(), QChar(u'P'));
  std::vector<int> commands;
  std::vector<bool> flags;
  QObject::connect(button, &CMenuButton::MenuRequested, [&](int command) {
    commands.push_back(command);
    flags.push_back(MenuButtonPressed());
  });
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
  // Another mouse button does nothing.
  QTest::mouseClick(button, Qt::RightButton, {}, QPoint(20, 10));
  // Space on the focused button and the access key press it too.
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_TRUE(TriggerPlainMnemonic(&dialog, QChar(u'p')));
  ASSERT_EQ(commands.size(), 3u);
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i], 3015);
    EXPECT_TRUE(flags[i]);
  }
  EXPECT_FALSE(MenuButtonPressed());
}

TEST_F(MenuButtonTest, AttachingPutsAMenuButtonInTheDialogButtonsPlace) {
  QWidget dialog;
  auto* old = new QPushButton(QStringLiteral("子对象(&C)"), &dialog);
  old->setGeometry(12, 40, 120, 26);
  old->setEnabled(false);
  auto* edit = new QLineEdit(&dialog);
  auto* label = new QLabel(QStringLiteral("速度为(&S)："), &dialog);
  label->setBuddy(old);
  ControlTable controls;
  controls.add(1016, old);
  controls.add(1017, edit);
  CMenuButton* button = AttachMenuButton(controls, 1016);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(controls.control(1016), button);
  EXPECT_EQ(label->buddy(), button) << "the label's access key leads to the menu button";
  EXPECT_EQ(button->parentWidget(), &dialog);
  EXPECT_EQ(button->geometry(), QRect(12, 40, 120, 26));
  EXPECT_EQ(button->text(), QStringLiteral("子对象(&C)"));
  EXPECT_EQ(button->Mnemonic(), QChar(u'C'));
  EXPECT_EQ(button->ControlId(), 1016);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(old->isHidden());
  // Attaching again answers the same button; an edit is no button.
  EXPECT_EQ(AttachMenuButton(controls, 1016), button);
  EXPECT_EQ(AttachMenuButton(controls, 1017), nullptr);
  EXPECT_EQ(AttachMenuButton(controls, 1018), nullptr);
  QSignalSpy requested(button, &CMenuButton::MenuRequested);
  button->setEnabled(true);
  button->Press();
  ASSERT_EQ(requested.count(), 1);
  EXPECT_EQ(requested.at(0).at(0).toInt(), 3016);
}

}  // namespace
}  // namespace vgp
