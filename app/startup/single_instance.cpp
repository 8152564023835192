// The local socket that keeps one copy of the program running per user.

#include "app/startup/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include "app/document/file_name_bytes.h"

namespace vgp {

namespace {
constexpr int kConnectTimeoutMs = 500;
constexpr int kWriteTimeoutMs = 2000;
}  // namespace

QByteArray EncodeFileList(const QStringList& files) {
  QByteArray message;
  for (const QString& file : files) {
    // By their bytes, so that a name that is not UTF-8 arrives whole.
    message += SystemBytesOf(AbsolutePathOf(file));
    message += '\n';
  }
  return message;
}

QStringList DecodeFileList(const QByteArray& message) {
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

bool SingleInstance::Claim(const QStringList& files) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (socket.waitForConnected(kConnectTimeoutMs)) {
    socket.write(EncodeFileList(files));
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
    connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
      const QStringList files = DecodeFileList(socket->readAll());
      socket->deleteLater();
      emit FilesReceived(files);
    });
  }
}

}  // namespace vgp
