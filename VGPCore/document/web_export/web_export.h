#pragma once
// Saving a sketch page as a web page that shows the construction live: the page
// text, its construction parameter with one line per object, and the support
// file that the page loads beside it.

#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct CoreDocument;
struct GObj;
struct Sketch;
struct WebExportRow;

// Results of the export and of the save that copies the archive after it.
inline constexpr int32_t kWebPageWritten = 16;
inline constexpr int32_t kWebPageObjectsSkipped = 17;
inline constexpr int32_t kWebPageArchiveMissing = 18;
inline constexpr int32_t kWebPageSkippedArchiveMissing = 19;

// Writes the document's current page as a web page into the stream. 16 when
// every object was written, 17 when some were skipped (the shown ones among
// them are then the selection), else the first write failure or 100. The
// current sketch is what it was before on every path.
int32_t WebExport_Write(StreamHandle stream, CoreDocument* document, std::u16string_view pageFileName);

// The state of one export. Output gathers in `text` and goes to the stream in
// large pieces; a failed piece ends the export.
struct WebExportWriter {
  StreamHandle stream = 0;
  CoreDocument* document = nullptr;
  Sketch* sketch = nullptr;
  std::u16string_view pageFileName;
  int32_t written = 0;
  GObj* object = nullptr;
  bool fullFormat = false;
  const WebExportRow* row = nullptr;
  int32_t listItems = 0;
  size_t cursorWords = 0;  // 32-bit words of the parameter block already read
  std::string text;

  int32_t Flush();
  // Sends what has gathered once it is large, so memory stays small.
  int32_t FlushWhenLarge() { return text.size() >= (1u << 16) ? Flush() : 0; }
  void Item() {
    if (listItems++ > 0) text += ',';
  }
};

// The units the page measures in, which its head names: degrees for either
// unit of degrees, and the pixels of one unit of length (1 for pixels).
bool WebPageMeasuresInDegrees(const Sketch* sketch);
double WebPagePixelsPerUnit(const Sketch* sketch);

int32_t WebExport_WritePageHead(WebExportWriter& writer);
int32_t WebExport_WritePageFoot(WebExportWriter& writer);
int32_t WebExport_WriteJarCheckScript(WebExportWriter& writer);
// 17 when the object has no line (it is then skipped), 0, or a failure.
int32_t WebExport_WriteObject(WebExportWriter& writer, GObj* object);
const WebExportRow* WebExport_FindRow(const GObj* object);
int32_t WebExport_WriteArguments(WebExportWriter& writer);
int32_t WebExport_WriteArgument(WebExportWriter& writer, int32_t code);
int32_t WebExport_WriteFormat(WebExportWriter& writer);
void WebExport_WriteColor(WebExportWriter& writer, uint32_t rgb);

}  // namespace vgp
