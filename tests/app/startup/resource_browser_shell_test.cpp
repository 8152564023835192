// The resource browser as a link to a collection opens it in the program:
// an entry whose document cannot be read is told and leaves the browser
// open for another choice; one that opens closes it.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "app/document/document_file.h"
#include "app/modal_dialogs.h"
#include "app/shell_fixture.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/resources/resource_browser_dialog.h"
#include "platform/bridge/host_bridge.h"

namespace vgp::testing {
namespace {

class ResourceBrowserShell : public ShellTest {};

TEST_F(ResourceBrowserShell, AnEntryWhoseDocumentIsMissingIsToldAndLeavesTheBrowserOpen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString present = folder.filePath(QStringLiteral("present.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), present), 0);
  QFile collection(folder.filePath(QStringLiteral("lessons.rdb")));
  ASSERT_TRUE(collection.open(QIODevice::WriteOnly));
  collection.write(
      "[CollectionInfo]\nDescription=Lessons\n"
      "[Document]\nURL=missing.vgp\nPrimaryDescription=Missing\n"
      "[Document]\nURL=present.vgp\nPrimaryDescription=Present\n");
  collection.close();
  // Each message that comes up is noted and closed, as the user would.
  QStringList messages;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&messages] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || qobject_cast<CRDBDialog*>(modal)) return;
    QString text;
    for (const QLabel* label : modal->findChildren<QLabel*>()) text += label->text();
    messages.append(text);
    modal->close();
  });
  closer.start(20);
  const qsizetype windows = frame_->Workspace()->subWindowList().size();
  bool stayedOpen = false;
  QStringList toldWhileOpen;
  WhenShown<CRDBDialog>([&](CRDBDialog& browser) {
    auto choose = [&](int row) {
      browser.List()->clearSelection();
      browser.List()->item(row)->setSelected(true);
      qobject_cast<QPushButton*>(browser.control(kIdOk))->click();
      Settle();
    };
    choose(0);
    stayedOpen = browser.isVisible() && OpenBrowser() == &browser;
    toldWhileOpen = messages;
    if (!stayedOpen) return;
    choose(1);
    // A choice that opened nothing would leave the browser up: close it so
    // that the test fails instead of waiting.
    if (browser.isVisible()) browser.reject();
  });
  const int result = Host().OpenLink(nullptr, QUrl::fromLocalFile(collection.fileName()).toString().toStdU16String());
  Settle();
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(toldWhileOpen.size(), 1);
  EXPECT_TRUE(toldWhileOpen.front().contains(QStringLiteral("missing.vgp"))) << toldWhileOpen.front().toStdString();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(frame_->Workspace()->subWindowList().size(), windows + 1);
  ASSERT_NE(frame_->ActiveDocument(), nullptr);
  EXPECT_EQ(frame_->ActiveDocument()->PathName(), present);
  EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

}  // namespace
}  // namespace vgp::testing
