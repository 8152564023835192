#pragma once
// One running copy per user: the first start listens on a local socket named
// for the user; a second start hands its file names to the first through it
// and ends, and the first opens them and comes to the front.
//
// The hand-over: the running copy greets each connection with the line
// "quillory-files 2\n"; a start that reads it sends that line followed by each
// name as its length (4 bytes, little-endian) and its bytes, so that any name
// the system allows, a line break in it too, arrives whole. A running copy of
// an earlier version greets with nothing and reads names one a line: it gets
// them so, and a name with a line break in it is not handed to it at all
// rather than arriving as two. After its greeting the running copy says
// "busy\n" while a modal window of it waits for an answer, "idle\n" otherwise.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace vgp {

class SingleInstance final : public QObject {
  Q_OBJECT
 public:
  // name: the socket's name; empty takes the program's name for this user.
  explicit SingleInstance(QString name = QString());
  ~SingleInstance() override;

  // True when this is the first copy (it listens from now on); false when
  // another copy took the files. While the running copy is busy with a modal
  // window, runSecondCopy (when given) is asked whether this start runs as a
  // copy of its own instead: it then answers true and leaves the running
  // copy's name alone.
  bool Claim(const QStringList& files, const std::function<bool()>& runSecondCopy = {});
  // What tells this copy that a modal window of it waits for an answer; by
  // default whether the application has one.
  void SetBusyProbe(std::function<bool()> probe) { busy_ = std::move(probe); }
  static QString DefaultName();

 signals:
  // A later start asked this copy to open these files (none: just come to the front).
  void FilesReceived(const QStringList& files);

 private:
  void OnConnection();

  QString name_;
  QLocalServer server_;
  std::function<bool()> busy_;
};

// The greeting, and the first line of a hand-over by lengths.
QByteArray HandOverGreeting();
// The hand-over by lengths of the absolute file names.
QByteArray EncodeFileList(const QStringList& files);
// The hand-over an earlier version reads: the absolute names one a line;
// names it would split are left out and listed in left.
QByteArray EncodeFileListByLines(const QStringList& files, QStringList* left = nullptr);
// Either hand-over. A hand-over by lengths that is cut short or damaged, or
// of a version this program does not know, names no file: the copy only
// comes to the front.
QStringList DecodeFileList(const QByteArray& message);

}  // namespace vgp
