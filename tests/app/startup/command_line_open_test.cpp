// A document named on the command line opens in a window of its saved size,
// as one opened from the File menu does: the main window is laid out first.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "VGPCore/document/file/core_document.h"
#include "app/document/document_file.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/startup/app_settings.h"
#include "app/startup/application.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

TEST(CommandLineOpen, ADocumentNamedAtStartOpensAtItsSavedSize) {
  testing::EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("lesson.vgp"));
  QSize saved;
  {
    CVGPApp first;
    ASSERT_TRUE(first.InitInstance({}, QStringLiteral("quillory-test-open-first")));
    CChildFrame* child = first.MainFrame()->ActiveChildFrame();
    ASSERT_NE(child, nullptr);
    // A window the user sized is not maximised: the next start opens
    // documents so too.
    child->parentWidget()->showNormal();
    child->parentWidget()->resize(520, 380);
    QCoreApplication::processEvents();
    saved = child->View()->size();
    ASSERT_GE(saved.width(), 300);
    ASSERT_EQ(SaveDocumentFile(*child->Document(), path), 0);
  }
  CVGPApp second;
  ASSERT_TRUE(second.InitInstance({path}, QStringLiteral("quillory-test-open-second")));
  QCoreApplication::processEvents();
  CChildFrame* opened = second.MainFrame()->ActiveChildFrame();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->View()->size(), saved);
  testing::ForgetProgramLook();
}

// The maximised-documents setting a start reads is the state its first
// document window opens in, and the state the user leaves is written back.
TEST(CommandLineOpen, TheMaximisedDocumentsSettingIsAppliedAtStartAndKept) {
  testing::EnsureWidgetApplication();
  const bool stored = GetProfileFlag(QString::fromLatin1(kMaximizeDocuments), true);
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "not maximised");
    WriteProfileFlag(QString::fromLatin1(kMaximizeDocuments), maximised);
    bool leftMaximised = false;
    {
      CVGPApp app;
      ASSERT_TRUE(app.InitInstance({}, QStringLiteral("quillory-test-maximised")));
      QCoreApplication::processEvents();
      CChildFrame* child = app.MainFrame()->ActiveChildFrame();
      ASSERT_NE(child, nullptr);
      auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->isMaximized(), maximised);
      // The user turns it the other way before quitting.
      if (maximised) {
        window->showNormal();
      } else {
        window->showMaximized();
      }
      QCoreApplication::processEvents();
      leftMaximised = !maximised;
      app.ExitInstance();
    }
    EXPECT_EQ(GetProfileFlag(QString::fromLatin1(kMaximizeDocuments), !leftMaximised), leftMaximised);
    testing::ForgetProgramLook();
  }
  WriteProfileFlag(QString::fromLatin1(kMaximizeDocuments), stored);
}

}  // namespace
}  // namespace vgp
