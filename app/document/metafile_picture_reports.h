#pragma once
// What the shell does when metafile pictures are drawn off the GUI thread:
// the views repaint when a drawing arrives, and a document whose pictures
// could not be drawn (the converter crashed, met a limit or ran out of time)
// gets one message naming it. A read of a document is marked so that its
// pictures' failures are told as its own.

#include <QString>

namespace vgp {

void InstallMetafilePictureReports();
void RemoveMetafilePictureReports();

class CVGPAppDoc;

// The name a document's metafile messages give it: its file, or its title
// while it has none.
QString MetafileReportName(const CVGPAppDoc& document);

// The pictures made while it lives belong to the named document's read (an
// open, or a paste or drop into it).
class MetafileReadScope {
 public:
  explicit MetafileReadScope(const QString& document);
  ~MetafileReadScope();
  MetafileReadScope(const MetafileReadScope&) = delete;
  MetafileReadScope& operator=(const MetafileReadScope&) = delete;
  // The read's own message was shown: a failure later adds none.
  void NoteReported();
  // The document is refused: the read ends, and the drawings of its pictures
  // with it.
  void Abandon();

 private:
  int read_ = 0;
  bool ended_ = false;
  void End();
};

}  // namespace vgp
