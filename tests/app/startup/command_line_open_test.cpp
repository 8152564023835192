// A document named on the command line opens in a window of its saved size,
// as one opened from the File menu does: the main window is laid out first.

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "VGPCore/document/file/core_document.h"
#include "app/document/document_file.h"
#include "app/document/file_name_bytes.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/startup/app_settings.h"
#include "app/startup/application.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "support/byte_named_files.h"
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

// A file manager hands the program the names' bytes, and a name need not be
// UTF-8 (GBK from zip files made on Chinese systems, Latin-1, stray bytes):
// each such document opens from the arguments, its window is titled
// readably, and saving writes the very file, under no other name.
TEST(CommandLineOpen, DocumentsNamedByBytesThatAreNotUtf8OpenFromTheArguments) {
  testing::EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString lesson = dir.filePath(QStringLiteral("lesson.vgp"));
  {
    CVGPApp first;
    ASSERT_TRUE(first.InitInstance({}, QStringLiteral("quillory-test-bytes-first")));
    CChildFrame* child = first.MainFrame()->ActiveChildFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(SaveDocumentFile(*child->Document(), lesson), 0);
  }
  QFile source(lesson);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray contents = source.readAll();
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  const std::vector<std::pair<QByteArray, QString>> names = {
      {"gbk-\xd6\xd0\xce\xc4.vgp", QString::fromUtf16(u"gbk-\u4e2d\u6587.vgp")},
      {"caf\xe9.vgp", QString::fromUtf16(u"caf\u00e9.vgp")},
      {"x\xff.vgp", QString::fromUtf16(u"x\u00ff.vgp")},
  };
  std::vector<QByteArray> paths;
  std::vector<const char*> argv = {"quillory"};
  testing::ByteNamedFiles files;
  for (const auto& name : names) {
    paths.push_back(folder + name.first);
    ASSERT_TRUE(files.Write(paths.back(), contents));
  }
  for (const QByteArray& path : paths) argv.push_back(path.constData());
  // A name that cannot be opened would say so in a message box; none may
  // come, and one that comes is closed so that the test ends.
  QStringList messages;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&messages] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      messages.append(box ? box->text() : modal->windowTitle());
      modal->close();
    }
  });
  closer.start(50);
  CVGPApp second;
  ASSERT_TRUE(second.InitInstance(ArgumentsFromBytes(static_cast<int>(argv.size()), argv.data()),
                                  QStringLiteral("quillory-test-bytes-second")));
  QCoreApplication::processEvents();
  closer.stop();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
  const QList<QMdiSubWindow*> windows = second.MainFrame()->Workspace()->subWindowList();
  ASSERT_EQ(windows.size(), static_cast<qsizetype>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    auto* frame = qobject_cast<CChildFrame*>(windows[static_cast<qsizetype>(i)]->widget());
    ASSERT_NE(frame, nullptr);
    CVGPAppDoc* document = frame->Document();
    EXPECT_EQ(document->Title(), names[i].second);
    EXPECT_EQ(SystemBytesOf(document->PathName()), paths[i]);
    EXPECT_TRUE(document->saveableInPlace);
    ASSERT_EQ(SaveDocumentFile(*document, document->PathName()), 0);
  }
  // The saves wrote the files themselves: no file of another name appeared.
  // (Qt lists no name that is not UTF-8, so the folder is read directly.)
  std::vector<std::string> entries;
  if (DIR* folderStream = ::opendir(QFile::encodeName(dir.path()).constData())) {
    while (const dirent* entry = ::readdir(folderStream)) {
      if (entry->d_name[0] != '.') entries.emplace_back(entry->d_name);
    }
    ::closedir(folderStream);
  }
  EXPECT_EQ(entries.size(), names.size() + 1);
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
