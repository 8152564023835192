// Closing a document's window: a modified document asks whether to save,
// Cancel keeps the window and its changes, No closes without saving; a saved
// document closes without a question.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class DocumentClose : public ShellTest {
 protected:
  // Answers the next save question with the given button; counts questions.
  void AnswerNextQuestion(QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      ++questions_;
      prompt_ = box->text();
      box->button(answer)->click();
    });
  }
  int questions_ = 0;
  QString prompt_;
};

TEST_F(DocumentClose, AModifiedDocumentAsksAndCancelKeepsItsWindow) {
  QMdiSubWindow* window = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(window, nullptr);
  Document()->SetModifiedFlag(true);

  AnswerNextQuestion(QMessageBox::Cancel);
  EXPECT_FALSE(window->close());
  Settle();
  EXPECT_EQ(questions_, 1);
  EXPECT_TRUE(prompt_.contains(Document()->Title())) << prompt_.toStdString();
  ASSERT_EQ(frame_->Workspace()->subWindowList().size(), 1);
  EXPECT_TRUE(Document()->IsModified());

  AnswerNextQuestion(QMessageBox::No);
  EXPECT_TRUE(window->close());
  Settle();
  EXPECT_EQ(questions_, 2);
  EXPECT_TRUE(frame_->Workspace()->subWindowList().isEmpty());
}

TEST_F(DocumentClose, AnUnmodifiedDocumentClosesWithoutAQuestion) {
  QMdiSubWindow* window = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(Document()->IsModified());
  AnswerNextQuestion(QMessageBox::Cancel);
  EXPECT_TRUE(window->close());
  Settle();
  EXPECT_EQ(questions_, 0);
  EXPECT_TRUE(frame_->Workspace()->subWindowList().isEmpty());
}

// Ctrl+W is the Close item's key alone: the document window's own close
// action gives it up, so the key is no ambiguous shortcut and closes.
TEST_F(DocumentClose, CtrlWClosesTheFrontDocument) {
  CChildFrame* second = frame_->OnFileNew();
  ASSERT_NE(second, nullptr);
  Settle();
  ASSERT_EQ(frame_->Workspace()->subWindowList().size(), 2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  second->View()->setFocus();
  QTest::keyClick(second->View(), Qt::Key_W, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(frame_->Workspace()->subWindowList().size(), 1);
  EXPECT_EQ(frame_->Workspace()->subWindowList().front()->widget(), child_);
  QTest::keyClick(child_->View(), Qt::Key_W, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(frame_->Workspace()->subWindowList().isEmpty());
}

}  // namespace
}  // namespace vgp::testing
