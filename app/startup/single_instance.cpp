// The local socket that keeps one copy of the program running per user.

#include "app/startup/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cstdio>

#include "app/document/file_name_bytes.h"

namespace vgp {

namespace {
constexpr int kConnectTimeoutMs = 500;
constexpr int kWriteTimeoutMs = 2000;
// How long a start waits for the running copy's greeting; a copy busy for
// longer is handed the names as an earlier version would be.
constexpr int kGreetingTimeoutMs = 2000;
constexpr char kHandOverName[] = "quillory-files ";
constexpr int kHandOverVersion = 2;
constexpr qsizetype kLengthBytes = 4;

// The version a greeting or the first line of a hand-over names; 0 when the
// line is none.
int HandOverVersionOf(const QByteArray& line) {
  if (!line.startsWith(kHandOverName) || !line.endsWith('\n')) return 0;
  bool ok = false;
  const int version = line.mid(qsizetype(sizeof kHandOverName) - 1).chopped(1).toInt(&ok);
  return ok && version > 0 ? version : 0;
}

constexpr char kBusyLine[] = "busy\n";
constexpr char kIdleLine[] = "idle\n";

// The next line from the running copy within what is left of the time; empty
// when none came.
QByteArray ReadLineWithin(QLocalSocket& socket, const QElapsedTimer& clock) {
  while (!socket.canReadLine()) {
    const qint64 left = kGreetingTimeoutMs - clock.elapsed();
    if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left))) return {};
  }
  return socket.readLine();
}

// The running copy's greeting: its version, 0 when none came (a copy of an
// earlier version, or one too busy to answer), and whether it said it is
// busy with a modal window.
int ReadGreeting(QLocalSocket& socket, bool& busy) {
  QElapsedTimer clock;
  clock.start();
  busy = false;
  const int version = HandOverVersionOf(ReadLineWithin(socket, clock));
  if (version >= kHandOverVersion) busy = ReadLineWithin(socket, clock) == kBusyLine;
  return version;
}

QStringList DecodeByLengths(const QByteArray& body) {
  QStringList files;
  qsizetype at = 0;
  while (at < body.size()) {
    if (body.size() - at < kLengthBytes) return {};
    const auto* p = reinterpret_cast<const uchar*>(body.constData() + at);
    const quint32 length = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    at += kLengthBytes;
    if (length == 0 || length > quint32(body.size() - at)) return {};
    files.append(PathFromSystemBytes(body.mid(at, qsizetype(length))));
    at += qsizetype(length);
  }
  return files;
}

}  // namespace

QByteArray HandOverGreeting() { return kHandOverName + QByteArray::number(kHandOverVersion) + '\n'; }

QByteArray EncodeFileList(const QStringList& files) {
  QByteArray message = HandOverGreeting();
  for (const QString& file : files) {
    // By their bytes, so that a name that is not UTF-8 arrives whole.
    const QByteArray bytes = SystemBytesOf(AbsolutePathOf(file));
    if (bytes.isEmpty()) continue;
    const auto length = static_cast<quint32>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8) message += static_cast<char>((length >> shift) & 0xFF);
    message += bytes;
  }
  return message;
}

QByteArray EncodeFileListByLines(const QStringList& files, QStringList* left) {
  QByteArray message;
  for (const QString& file : files) {
    const QByteArray bytes = SystemBytesOf(AbsolutePathOf(file));
    if (bytes.contains('\n')) {
      if (left) left->append(file);
      continue;
    }
    message += bytes;
    message += '\n';
  }
  return message;
}

QStringList DecodeFileList(const QByteArray& message) {
  const qsizetype lineEnd = message.indexOf('\n');
  if (message.startsWith(kHandOverName)) {
    // A hand-over by lengths: its own version only, and whole or not at all.
    if (lineEnd < 0 || HandOverVersionOf(message.left(lineEnd + 1)) != kHandOverVersion) return {};
    return DecodeByLengths(message.mid(lineEnd + 1));
  }
  // An earlier version's start: absolute names, one a line.
  QStringList files;
  for (const QByteArray& line : message.split('\n')) {
    if (!line.isEmpty()) files.append(PathFromSystemBytes(line));
  }
  return files;
}

QString SingleInstance::DefaultName() {
  // The user's own runtime folder (XDG_RUNTIME_DIR, which only the user may
  // enter; Qt makes a private one when the session gives none): a name in
  // the shared temporary folder could be taken by another account first.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = QDir::home().dirName();
    return QStringLiteral("quillory-") + user;
  }
  return QDir(folder).filePath(QStringLiteral("quillory.instance"));
}

SingleInstance::SingleInstance(QString name) : name_(name.isEmpty() ? DefaultName() : std::move(name)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() { server_.close(); }

bool SingleInstance::Claim(const QStringList& files, const std::function<bool()>& runSecondCopy) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (socket.waitForConnected(kConnectTimeoutMs)) {
    bool busy = false;
    const int version = ReadGreeting(socket, busy);
    // The running copy waits for an answer in a modal window: the user may
    // rather run a copy of its own, which leaves the running one's name to it.
    if (busy && runSecondCopy && runSecondCopy()) {
      socket.disconnectFromServer();
      return true;
    }
    if (version >= kHandOverVersion) {
      socket.write(EncodeFileList(files));
    } else {
      QStringList left;
      socket.write(EncodeFileListByLines(files, &left));
      for (const QString& file : left) {
        std::fprintf(stderr, "quillory: the running copy cannot take a name with a line break: %s\n",
                     ReadablePath(file).toLocal8Bit().constData());
      }
    }
    socket.flush();
    socket.waitForBytesWritten(kWriteTimeoutMs);
    socket.disconnectFromServer();
    return false;
  }
  // Nobody answers: a socket left by a copy that crashed is taken over.
  QLocalServer::removeServer(name_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // When even that fails this copy runs without the rule rather than not at all.
  server_.listen(name_);
  return true;
}

void SingleInstance::OnConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // The greeting tells a later start that names may go by their lengths,
    // and whether a modal window here waits for an answer.
    const bool busy = busy_ ? busy_() : QApplication::activeModalWidget() != nullptr;
    socket->write(HandOverGreeting() + (busy ? kBusyLine : kIdleLine));
    socket->flush();
    connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
      const QStringList files = DecodeFileList(socket->readAll());
      socket->deleteLater();
      emit FilesReceived(files);
    });
  }
}

}  // namespace vgp
