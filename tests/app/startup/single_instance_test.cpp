// One copy per user: a second start hands its files to the first and ends;
// the program's "Settings" values read back as they were written.

#include "app/startup/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <mutex>
#include <optional>

#include "app/document/file_name_bytes.h"
#include "app/startup/app_settings.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

QString UniqueName() { return QStringLiteral("quillory-test-%1").arg(QCoreApplication::applicationPid()); }

// A running copy on a thread of its own, as the running program is a process
// of its own: it answers while the start under test waits.
class RunningCopy {
 public:
  // earlier: a copy of the version before the hand-over by lengths, which
  // greets with nothing and reads whatever comes until the start hangs up.
  // busy: the copy says a modal window of it waits for an answer.
  RunningCopy(const QString& name, bool earlier, bool busy = false) {
    context_.moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        &context_,
        [this, name, earlier, busy] {
          if (earlier) {
            auto* server = new QLocalServer;
            QLocalServer::removeServer(name);
            server->listen(name);
            QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
              QLocalSocket* socket = server->nextPendingConnection();
              QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
                Arrive(DecodeAsEarlier(socket->readAll()));
                socket->deleteLater();
              });
            });
            owned_.reset(server);
          } else {
            auto* copy = new SingleInstance(name);
            copy->SetBusyProbe([busy] { return busy; });
            copy->Claim({});
            QObject::connect(copy, &SingleInstance::FilesReceived, copy,
                             [this](const QStringList& files) { Arrive(files); });
            owned_.reset(copy);
          }
        },
        Qt::BlockingQueuedConnection);
  }
  ~RunningCopy() {
    QMetaObject::invokeMethod(
        &context_, [this] { owned_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }

  // The names the copy received, once they came within three seconds.
  std::optional<QStringList> Received() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (received_) return received_;
      }
      QThread::msleep(10);
    }
    return std::nullopt;
  }

 private:
  void Arrive(const QStringList& files) {
    const std::lock_guard<std::mutex> lock(mutex_);
    received_ = files;
  }
  // How the earlier version read a hand-over: every line a name.
  static QStringList DecodeAsEarlier(const QByteArray& message) {
    QStringList files;
    for (const QByteArray& line : message.split('\n')) {
      if (!line.isEmpty()) files.append(PathFromSystemBytes(line));
    }
    return files;
  }

  QThread thread_;
  QObject context_;
  std::unique_ptr<QObject> owned_;
  std::mutex mutex_;
  std::optional<QStringList> received_;
};

TEST(SingleInstance, ASecondStartHandsItsFilesToTheFirstAndDoesNotRun) {
  testing::EnsureWidgetApplication();
  RunningCopy first(UniqueName(), false);
  SingleInstance second(UniqueName());
  EXPECT_FALSE(second.Claim({QStringLiteral("a.vgp"), QStringLiteral("/tmp/b c.vgp")}));
  EXPECT_EQ(first.Received(),
            (QStringList{QDir::current().absoluteFilePath(QStringLiteral("a.vgp")), QStringLiteral("/tmp/b c.vgp")}));
}

// While the running copy waits for an answer in a modal window, a start asks
// whether to run a second copy: yes runs one and leaves the running copy's
// name to it, no hands the files over as ever. An idle copy asks nothing.
TEST(SingleInstance, AStartAsksToRunASecondCopyOnlyWhileTheRunningOneIsBusy) {
  testing::EnsureWidgetApplication();
  const struct {
    bool busy;
    bool yes;
    bool asked;
    bool runs;
  } cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "busy " << c.busy << ", yes " << c.yes);
    RunningCopy first(UniqueName(), false, c.busy);
    SingleInstance second(UniqueName());
    bool asked = false;
    const bool runs = second.Claim({QStringLiteral("/tmp/a.vgp")}, [&] {
      asked = true;
      return c.yes;
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(runs, c.runs);
    const std::optional<QStringList> received = first.Received();
    ASSERT_TRUE(received.has_value()) << "the running copy comes to the front";
    EXPECT_EQ(*received, c.runs ? QStringList{} : QStringList{QStringLiteral("/tmp/a.vgp")});
    // The running copy keeps its name: a third start still reaches it.
    QLocalSocket third;
    third.connectToServer(UniqueName());
    EXPECT_TRUE(third.waitForConnected(500));
  }
}

// Any name the system allows arrives as one name: a line break, odd bytes and
// blanks included.
TEST(SingleInstance, ANameWithALineBreakArrivesWhole) {
  testing::EnsureWidgetApplication();
  RunningCopy first(UniqueName(), false);
  SingleInstance second(UniqueName());
  const QStringList files{QStringLiteral("/tmp/第一\n第二.vgp"), QStringLiteral("/tmp/\n"),
                          PathFromSystemBytes(QByteArray("/tmp/odd\xff\nname.vgp")), QStringLiteral("/tmp/x y.vgp")};
  EXPECT_FALSE(second.Claim(files));
  EXPECT_EQ(first.Received(), files);
}

// A running copy of the earlier version greets with nothing: it is handed the
// names one a line as it reads them, and a name with a line break, which it
// would take for two, is not handed to it at all.
TEST(SingleInstance, ACopyOfTheEarlierVersionGetsTheNamesItCanReadAndNoHalves) {
  testing::EnsureWidgetApplication();
  RunningCopy first(UniqueName(), true);
  SingleInstance second(UniqueName());
  EXPECT_FALSE(second.Claim({QStringLiteral("/tmp/a\nb.vgp"), QStringLiteral("/tmp/c.vgp")}));
  EXPECT_EQ(first.Received(), QStringList{QStringLiteral("/tmp/c.vgp")});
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
  const QStringList cases[] = {
      {},
      {QStringLiteral("/x/图形.vgp"), QStringLiteral("/y/z.vg4")},
      {QStringLiteral("/a\nb.vgp"), QStringLiteral("/\n/\n\n.vgp"), QStringLiteral("/c\r.vgp")},
      {PathFromSystemBytes(QByteArray("/bytes\xfe\xff.vgp")), QStringLiteral("/ lead and trail ")},
  };
  for (const QStringList& files : cases)
    EXPECT_EQ(DecodeFileList(EncodeFileList(files)), files) << files.join(u'|').toStdString();
  // What a start of the earlier version sends reads as it always did.
  EXPECT_EQ(DecodeFileList("/p/q.vgp\n/r s.vgp\n"),
            (QStringList{QStringLiteral("/p/q.vgp"), QStringLiteral("/r s.vgp")}));
  QStringList left;
  EXPECT_EQ(EncodeFileListByLines({QStringLiteral("/a\nb"), QStringLiteral("/c")}, &left), QByteArray("/c\n"));
  EXPECT_EQ(left, QStringList{QStringLiteral("/a\nb")});
}

// A hand-over cut short, damaged, or of a version this program does not know
// names no file at all, never a part of one.
TEST(SingleInstance, ADamagedOrUnknownHandOverNamesNoFile) {
  const QByteArray whole = EncodeFileList({QStringLiteral("/tmp/a.vgp"), QStringLiteral("/tmp/b.vgp")});
  ASSERT_EQ(DecodeFileList(whole).size(), 2);
  QByteArray zeroLength = HandOverGreeting();
  zeroLength.append(4, '\0');
  QByteArray tooLong = HandOverGreeting() + QByteArray("\xff\xff\x00\x00/tmp/a.vgp");
  QByteArray newer = whole;
  newer.replace(HandOverGreeting(), QByteArray("quillory-files 3\n"));
  const QByteArray cases[] = {whole.chopped(1),
                              whole.chopped(11),
                              whole.left(whole.size() - 12),
                              zeroLength,
                              tooLong,
                              newer,
                              QByteArray("quillory-files 2"),
                              QByteArray("quillory-files x\n")};
  for (const QByteArray& message : cases) EXPECT_TRUE(DecodeFileList(message).isEmpty()) << message.toStdString();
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
