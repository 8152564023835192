// Repaints and messages of metafile pictures drawn off the GUI thread.

#include "app/document/metafile_picture_reports.h"

#include <vector>

#include "VGPCore/document/streams/error_messages.h"
#include "app/clipboard/dropped_pictures.h"
#include "app/document/document_file.h"
#include "app/document/sketch_document.h"
#include "platform/drawing/emf/qt_metafile_pictures.h"

namespace vgp {

void InstallMetafilePictureReports() {
  MetafilePictures& pictures = MetafilePictures::Instance();
  pictures.SetPixelsArrivedHandler([] {
    // Pictures may be shared between documents: every open view repaints.
    for (CVGPAppDoc* document : std::vector<CVGPAppDoc*>(OpenDocuments())) document->InvalidateViews(false);
  });
  // The message a picture that cannot be read gives, naming its document.
  pictures.SetFailureHandler([](const QString& document) {
    Error_ShowText(kResultPictureUnreadable, MessageNamingFiles(kResultPictureUnreadable, {document}).toStdU16String(),
                   false);
  });
}

void RemoveMetafilePictureReports() {
  MetafilePictures& pictures = MetafilePictures::Instance();
  pictures.SetPixelsArrivedHandler(nullptr);
  pictures.SetFailureHandler(nullptr);
}

QString MetafileReportName(const CVGPAppDoc& document) {
  return document.PathName().isEmpty() ? document.Title() : document.PathName();
}

MetafileReadScope::MetafileReadScope(const QString& document)
    : read_(MetafilePictures::Instance().BeginDocument(document)) {}

MetafileReadScope::~MetafileReadScope() { End(); }

void MetafileReadScope::Abandon() {
  if (ended_) return;
  ended_ = true;
  MetafilePictures::Instance().AbandonDocument();
}

void MetafileReadScope::End() {
  if (ended_) return;
  ended_ = true;
  MetafilePictures::Instance().EndDocument();
}

void MetafileReadScope::NoteReported() { MetafilePictures::Instance().NoteReported(read_); }

}  // namespace vgp
