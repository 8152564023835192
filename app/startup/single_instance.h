#pragma once
// One running copy per user: the first start listens on a local socket named
// for the user; a second start hands its file names to the first through it
// and ends, and the first opens them and comes to the front.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vgp {

class SingleInstance final : public QObject {
  Q_OBJECT
 public:
  // name: the socket's name; empty takes the program's name for this user.
  explicit SingleInstance(QString name = QString());
  ~SingleInstance() override;

  // True when this is the first copy (it listens from now on); false when
  // another copy took the files.
  bool Claim(const QStringList& files);
  static QString DefaultName();

 signals:
  // A later start asked this copy to open these files (none: just come to the front).
  void FilesReceived(const QStringList& files);

 private:
  void OnConnection();

  QString name_;
  QLocalServer server_;
};

// The message a second start sends: the absolute file names, one per line.
QByteArray EncodeFileList(const QStringList& files);
QStringList DecodeFileList(const QByteArray& message);

}  // namespace vgp
