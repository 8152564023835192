// The walk over the page's objects. Visit stamps number the lines during the
// pass: 0 not yet visited, 1 skipped, n + 1 written as line n.

#include "VGPCore/document/web_export/web_export.h"

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

constexpr int32_t kSkippedStamp = 1;

class ExportSketchScope {
 public:
  // The former sketch comes back through the second argument, and the destructor restores it on
  // each way out.
  explicit ExportSketchScope(Sketch* sketch) { SetCurrentSketch(sketch, &previous_); }
  ~ExportSketchScope() { SetCurrentSketch(previous_); }
  ExportSketchScope(const ExportSketchScope&) = delete;
  ExportSketchScope& operator=(const ExportSketchScope&) = delete;

 private:
  Sketch* previous_ = nullptr;
};

// The first pass clears the stamps, because the second passes over objects whose stamp is not 0.
// An object's line names its parents by their stamps, so the list order has to put parents before
// children.
int32_t WriteConstruction(WebExportWriter& writer, bool& skipped) {
  int32_t count = 0;
  for (GObj* o = writer.sketch->firstObject; o; o = o->nextInOrder) {
    o->visitStamp = 0;
    ++count;
  }
  // This is the stamp the last object gets if none is skipped: 6 for five objects.
  writer.sketch->visitStamp = count + 1;
  for (GObj* o = writer.sketch->firstObject; o; o = o->nextInOrder) {
    if (o->visitStamp != 0) continue;
    const int32_t result = WebExport_WriteObject(writer, o);
    if (result == kWebPageObjectsSkipped) {
      // The stamp also makes WebExport_WriteObject skip the children of this object, which would
      // have no line to refer to.
      o->visitStamp = kSkippedStamp;
      skipped = true;
    } else if (result != 0) {
      return result;
    } else {
      ++writer.written;
      // Line n carries stamp n + 1, so that 1 stays free for "skipped".
      o->visitStamp = writer.written + 1;
    }
  }
  return 0;
}

}  // namespace

int32_t WebExport_Write(StreamHandle stream, CoreDocument* document, std::u16string_view pageFileName) {
  if (!document || !document->currentPage) return kResultInvalidArgument;
  const ExportSketchScope scope(document->currentPage);
  WebExportWriter writer;
  writer.stream = stream;
  writer.document = document;
  writer.sketch = document->currentPage;
  writer.pageFileName = pageFileName;
  bool skipped = false;
  int32_t result = WebExport_WritePageHead(writer);
  if (result == 0) {
    writer.text += "<PARAM NAME=Construction VALUE=\"\r\n";
    result = WriteConstruction(writer, skipped);
  }
  if (result == 0) {
    writer.text += "\">\r\n";
    result = WebExport_WritePageFoot(writer);
  }
  if (result != 0) return result;
  if (!skipped) return kWebPageWritten;
  // The selection is replaced only once the whole page is written, so a failed export leaves it
  // alone.
  Selection_Clear();
  for (GObj* o = writer.sketch->firstObject; o; o = o->nextInOrder) {
    // Hidden objects stay out, so result 17 can come with an empty selection.
    if (o->visitStamp == kSkippedStamp && o->visibility == kObjectShown) Selection_Add(o);
  }
  return kWebPageObjectsSkipped;
}

}  // namespace vgp
