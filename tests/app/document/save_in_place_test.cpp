// Save of a document whose file cannot be written where it is (a read-only
// file, folder or disk) asks for another name, and says why first.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "app/shell_fixture.h"
#include "support/shown_messages.h"

namespace vgp::testing {
namespace {

class SaveInPlace : public ShellTest {};

TEST_F(SaveInPlace, ASaveThatCannotWriteTheFileSaysWhyBeforeAskingForAName) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("locked.vgp"));
  ASSERT_TRUE(frame_->DoSave(Document(), path, true));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  file.close();
  // As a document opened from a read-only file, folder or disk is: tests
  // run as root, who may write anything but a read-only mount.
  Document()->saveableInPlace = false;
  Document()->SetModifiedFlag(true);
  QString text;

  std::vector<std::string> events;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&events] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      events.push_back("name asked");
      dialog->reject();
    }
  });
  poll.start(10);
  {
    ShownMessages messages([&events] { events.push_back("message"); });
    EXPECT_FALSE(frame_->DoFileSave(Document()));
    ASSERT_EQ(messages.texts.size(), 1u);
    text = QString::fromStdU16String(messages.texts.front());
  }
  poll.stop();

  EXPECT_EQ(events, (std::vector<std::string>{"message", "name asked"}));
  EXPECT_TRUE(text.contains(QString::fromStdU16String(Error_MessageText(kResultAccessDenied)))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("locked.vgp"))) << text.toStdString();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), saved);
  EXPECT_TRUE(Document()->IsModified());
}

}  // namespace
}  // namespace vgp::testing
