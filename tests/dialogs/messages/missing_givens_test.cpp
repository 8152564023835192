// The missing-givens dialog: the core's explanation shown, the dialog grown to
// hold it, and kind 20 run through the host bridge's table.

#include "dialogs/messages/missing_givens_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "../framework/dialog_fixture.h"
#include "VGPCore/interaction/custom_tools/tool_apply.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp {
namespace {

using MissingGivensTest = testing::DialogTest;

struct Seen {
  QSize size;
  QRect explanation, ok, help;
  QString text;
  int needed = 0;  // the height the text needs at the area's width
  bool styled = false;
  int textWidth = 0;  // the widest line of the wrapped text
};

QString ShownText(QWidget* explanation) {
  if (auto* styled = qobject_cast<CMfsButton*>(explanation)) return styled->PlainText();
  if (auto* label = qobject_cast<QLabel*>(explanation)) return label->text();
  return QString();
}

Seen RunWith(const std::u16string& message, bool* answer) {
  MissingGivensRecord record;
  record.message = message;
  record.missingCount = 1;
  Seen seen;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CMissingGivens*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = {dialog->size(),
            dialog->Explanation()->geometry(),
            dialog->control(kIdOk)->geometry(),
            dialog->control(kIdHelp)->geometry(),
            ShownText(dialog->Explanation()),
            dialog->Explanation()->heightForWidth(dialog->Explanation()->width())};
    if (auto* styled = qobject_cast<CMfsButton*>(dialog->Explanation())) {
      seen.styled = true;
      seen.textWidth = styled->ContentSizeAtWidth(styled->width()).width();
    }
    qobject_cast<QPushButton*>(dialog->control(kIdOk))->click();
  });
  const DialogKindRunner* runner = FindDialogKind(kDialogMissingGivens);
  EXPECT_NE(runner, nullptr);
  *answer = runner && (*runner)(0, nullptr, &record, 0);
  return seen;
}

TEST_F(MissingGivensTest, TheExplanationShowsAsTextAndContinueAnswersOk) {
  RegisterDialogs();
  bool answer = false;
  const Seen seen = RunWith(u"<H<T'无法应用工具“'><T'A'><T'”。'>>", &answer);
  UnregisterDialogs();
  EXPECT_TRUE(answer);
  // The program's styled-text button shows it, not a plain label.
  EXPECT_TRUE(seen.styled);
  EXPECT_EQ(seen.text, QStringLiteral("无法应用工具“A”。"));
  EXPECT_EQ(FindDialogKind(kDialogMissingGivens), nullptr);
}

TEST_F(MissingGivensTest, ALongExplanationGrowsTheDialogAndMovesTheButtonsDown) {
  RegisterDialogs();
  bool answer = false;
  const Seen small = RunWith(u"<T'短'>", &answer);
  std::u16string many = u"<T'";
  for (int i = 0; i < 30; ++i) many += u"在当前页面中找不到假设的点。";
  many += u"'>";
  const Seen large = RunWith(many, &answer);
  UnregisterDialogs();
  const int grown = large.size.height() - small.size.height();
  EXPECT_GT(grown, 0);
  EXPECT_EQ(large.size.width(), small.size.width());
  EXPECT_EQ(large.explanation.height() - small.explanation.height(), grown);
  EXPECT_EQ(large.ok.top() - small.ok.top(), grown);
  EXPECT_EQ(large.help.top() - small.help.top(), grown);
  EXPECT_EQ(large.ok.left(), small.ok.left());
  // The whole text fits the grown area, and no more than that was added; the
  // Chinese text, which has no spaces, wraps inside the area's width.
  EXPECT_EQ(large.explanation.height(), large.needed);
  ASSERT_TRUE(large.styled);
  EXPECT_GT(large.textWidth, 0);
  EXPECT_LE(large.textWidth, large.explanation.width());
}

}  // namespace
}  // namespace vgp
