// One copy per user: a second start hands its files to the first and ends;
// the program's "Settings" values read back as they were written.

#include "app/startup/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "app/startup/app_settings.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

QString UniqueName() { return QStringLiteral("quillory-test-%1").arg(QCoreApplication::applicationPid()); }

TEST(SingleInstance, ASecondStartHandsItsFilesToTheFirstAndDoesNotRun) {
  testing::EnsureWidgetApplication();
  SingleInstance first(UniqueName());
  ASSERT_TRUE(first.Claim({}));
  QStringList received;
  bool arrived = false;
  QObject::connect(&first, &SingleInstance::FilesReceived, [&](const QStringList& files) {
    received = files;
    arrived = true;
  });
  SingleInstance second(UniqueName());
  EXPECT_FALSE(second.Claim({QStringLiteral("a.vgp"), QStringLiteral("/tmp/b c.vgp")}));
  QElapsedTimer clock;
  clock.start();
  while (!arrived && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(arrived);
  EXPECT_EQ(received,
            (QStringList{QDir::current().absoluteFilePath(QStringLiteral("a.vgp")), QStringLiteral("/tmp/b c.vgp")}));
}

// The socket lies in the user's private runtime folder, where no other
// account can create it first, never in the shared temporary folder.
TEST(SingleInstance, TheDefaultSocketLiesInTheUsersRuntimeFolder) {
  testing::EnsureWidgetApplication();
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  const QString name = SingleInstance::DefaultName();
  {
    SingleInstance first;
    EXPECT_TRUE(first.Claim({}));
    EXPECT_TRUE(QFileInfo::exists(name));
    SingleInstance second;
    EXPECT_FALSE(second.Claim({}));
  }
  if (saved.isNull()) {
    qunsetenv("XDG_RUNTIME_DIR");
  } else {
    qputenv("XDG_RUNTIME_DIR", saved);
  }
  EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());
  EXPECT_FALSE(name.startsWith(QDir::tempPath() + QStringLiteral("/quillory")));
}

TEST(SingleInstance, TheFileListSurvivesItsEncoding) {
  const QStringList files{QStringLiteral("/x/图形.vgp"), QStringLiteral("/y/z.vg4")};
  EXPECT_EQ(DecodeFileList(EncodeFileList(files)), files);
  EXPECT_TRUE(DecodeFileList(EncodeFileList({})).isEmpty());
}

TEST(AppSettings, FlagsReadOneAndZeroAndKeepTheCurrentValueForAnythingElse) {
  testing::EnsureWidgetApplication();
  const QString name = QStringLiteral("TestFlag");
  QSettings().remove(QStringLiteral("Settings/TestFlag"));
  EXPECT_TRUE(GetProfileFlag(name, true));  // absent
  EXPECT_FALSE(GetProfileFlag(name, false));
  WriteProfileFlag(name, true);
  EXPECT_EQ(QSettings().value(QStringLiteral("Settings/TestFlag")).toString(), QStringLiteral("1"));
  EXPECT_TRUE(GetProfileFlag(name, false));
  WriteProfileFlag(name, false);
  EXPECT_FALSE(GetProfileFlag(name, true));
  QSettings().setValue(QStringLiteral("Settings/TestFlag"), QStringLiteral("yes"));
  EXPECT_TRUE(GetProfileFlag(name, true));
  EXPECT_FALSE(GetProfileFlag(name, false));
  QSettings().remove(QStringLiteral("Settings/TestFlag"));
}

}  // namespace
}  // namespace vgp
