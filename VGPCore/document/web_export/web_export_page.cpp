// The fixed text around the construction: head, credit, archive check and foot.

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/document/web_export/web_export_text.h"
#include "VGPCore/text/styled/symbol_text.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// The credit sentence is said in the program's language; it is markup-free
// text, escaped here so that a translation may use any character.
constexpr uint16_t kCreditString = 1705;

void AppendCredit(std::string& out) {
  // The sentence is gathered apart from the page text so that the escaping below touches it alone
  // and leaves the tags around it intact.
  std::string sentence;
  AppendUtf8(&sentence, LoadString(kCreditString));
  out += "<P><HR SIZE=\"4\">";
  AppendHtmlEscaped(out, sentence);
  // The viewer is the archive itself: a script the page loads from beside
  // it, so that one support file serves both the check below and the live
  // page.
  out += "<SCRIPT SRC=\"wbl5.jar\"></SCRIPT><HR SIZE=\"4\"></P>\r\n";
}

// The script runs while the page is being parsed, so its warning lands just above the applet. It
// may call IsFileMissing before the definition because function declarations are hoisted. The time
// added to the address keeps a cached answer from being used. A thrown request counts as missing;
// status 0, or a browser with no request object, does not. Keep the \r\n at the end of each //
// line: without it the comment would swallow the code after it. The warning's own pieces carry
// none inside the quotes, since a script string may not span lines.
constexpr std::string_view kJarCheckScript =
    "\r\n<SCRIPT LANGUAGE=\"JavaScript\">\r\n"
    "<!--\r\n"
    "// This script checks whether the applet file wbl5.jar lies in the same folder\r\n"
    "// as this page, and says so on the page when it does not. The check may be\r\n"
    "// wrong when the APPLET element was edited to load the file from elsewhere,\r\n"
    "// or in browsers yet to come. The whole script may be deleted without harm.\r\n"
    "if (IsFileMissing(\"./wbl5.jar\"))\r\n"
    "  document.write(\"<p>This Weblet may be unusable because the applet file (wbl5.jar) appears to be missing "
    "from its proper location.\" + \" (It should be located in the same directory as this web page on the web "
    "server.)</p>\");\r\n"
    "function IsFileMissing(name) {\r\n"
    "  var agent = navigator.userAgent;\r\n"
    "  if (location.protocol == \"file:\" && (window.opera || agent.indexOf(\"Chrome/\") >= 0))\r\n"
    "    return false;\r\n"
    "  var request = null;\r\n"
    "  if (window.ActiveXObject) {\r\n"
    "    try { request = new ActiveXObject(\"MSXML2.XMLHTTP.6.0\"); } catch (e) {\r\n"
    "      try { request = new ActiveXObject(\"MSXML2.XMLHTTP.3.0\"); } catch (e2) { return false; }\r\n"
    "    }\r\n"
    "  } else if (window.XMLHttpRequest) {\r\n"
    "    request = new XMLHttpRequest();\r\n"
    "  }\r\n"
    "  if (!request) return false;\r\n"
    "  try {\r\n"
    "    var url = name + (name.indexOf(\"?\") >= 0 ? \"&\" : \"?\") + new Date().getTime();\r\n"
    "    request.open(\"HEAD\", url, false);\r\n"
    "    request.send(null);\r\n"
    "    return request.status != 200 && request.status != 0;\r\n"
    "  } catch (e) {\r\n"
    "    return true;\r\n"
    "  }\r\n"
    "}\r\n"
    "//-->\r\n"
    "</SCRIPT>\r\n";

// This goes unescaped into an HREF between double quotes, so it must not contain a double quote
// itself.
constexpr std::string_view kJavaLink = "https://openjdk.org/install/";

// The colour is packed with red in the low byte, which is the order in which the page head takes
// it apart.
uint32_t BackgroundColor(const Sketch* sketch) { return sketch->preferences.colorScheme[7]; }

void AppendTitle(WebExportWriter& writer) {
  const char16_t* own = writer.sketch->title;
  // A null title must become an empty view, because a view cannot be built from a null pointer.
  // WebPageTitle then falls back to the file name, so "a.b.htm" gives "a.b". Its result needs no
  // escaping here, as it already leaves out the characters that would break the markup.
  writer.text += WebPageTitle(own ? std::u16string_view(own) : std::u16string_view(), writer.pageFileName);
}

}  // namespace

bool WebPageMeasuresInDegrees(const Sketch* sketch) {
  return sketch->preferences.angleUnit == kAngleDegrees || sketch->preferences.angleUnit == kAngleDirectedDegrees;
}

double WebPagePixelsPerUnit(const Sketch* sketch) {
  const int32_t unit = sketch->preferences.distanceUnit;
  // Only units 1 and 2 index the table; zero, negative values and anything from 3 up give 1.0.
  return unit > 0 && unit < 3 ? CurrentSketchUnits().pixelsPerUnit[static_cast<size_t>(unit)] : 1.0;
}

// The head leaves BODY, H4 and APPLET open, and WebExport_WritePageFoot closes them, so the
// parameters of the construction have to be written between the two calls.
int32_t WebExport_WritePageHead(WebExportWriter& writer) {
  std::string& out = writer.text;
  const Sketch* sketch = writer.sketch;
  out += "<!--This file created by The Quillory 5.06-->\r\n";
  out += "<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\r\n<TITLE>";
  AppendTitle(writer);
  out += "</TITLE></HEAD><BODY>\r\n";
  AppendCredit(out);
  out += "<H4 ALIGN=CENTER>";
  // This only adds to the same buffer and returns 0 every time, so its result needs no check; a
  // write error shows up in the Flush at the end.
  WebExport_WriteJarCheckScript(writer);
  out += "<APPLET CODE=\"VGP.class\"  ARCHIVE=\"wbl5.jar\" CODEBASE=\".\" WIDTH=";
  AppendWebInteger(out, sketch->visibleRect.right - sketch->visibleRect.left);
  out += " HEIGHT=";
  AppendWebInteger(out, sketch->visibleRect.bottom - sketch->visibleRect.top);
  out += " ALIGN=CENTER>";
  out += "<PARAM NAME=MinGrammarVersion VALUE=2>\r\n";
  // Plain degrees write DirectedAngles as 0, directed degrees leave that parameter out, and any
  // other angle unit writes neither parameter.
  if (WebPageMeasuresInDegrees(sketch)) {
    out += sketch->preferences.angleUnit == kAngleDegrees
               ? "<PARAM NAME=MeasureInDegrees VALUE=1><PARAM NAME=DirectedAngles VALUE=0>\r\n"
               : "<PARAM NAME=MeasureInDegrees VALUE=1>\r\n";
  }
  out += "<PARAM NAME=PixelsPerLengthUnit VALUE=";
  AppendWebReal(out, WebPagePixelsPerUnit(sketch));
  out += ">\r\n";
  // For example, 0x00FF8040 gives BackRed 64, BackGreen 128 and BackBlue 255.
  const uint32_t back = BackgroundColor(sketch);
  out += "<PARAM NAME=BackRed VALUE=";
  AppendWebInteger(out, back & 0xFF);
  out += ">\r\n<PARAM NAME=BackGreen VALUE=";
  AppendWebInteger(out, (back >> 8) & 0xFF);
  out += ">\r\n<PARAM NAME=BackBlue VALUE=";
  AppendWebInteger(out, (back >> 16) & 0xFF);
  out += ">\r\n";
  return writer.Flush();
}

int32_t WebExport_WriteJarCheckScript(WebExportWriter& writer) {
  writer.text += kJarCheckScript;
  return 0;
}

int32_t WebExport_WritePageFoot(WebExportWriter& writer) {
  std::string& out = writer.text;
  // This sentence is still inside the APPLET element, so a browser shows it only when it does not
  // run the applet.
  out += "Please install <A HREF=\"";
  out += kJavaLink;
  out += "\">Java</A> (version 1.4 or later) to use Weblet applets.</APPLET>\r\n<P ALIGN=CENTER>";
  AppendTitle(writer);
  out += "</P></H4>\r\n</BODY>\r\n</HTML>\r\n";
  return writer.Flush();
}

int32_t WebExportWriter::Flush() {
  if (text.empty()) return 0;
  const int32_t result = Stream_Write(stream, text.data(), text.size());
  // The buffer is emptied before the result is looked at, so text whose write failed is not sent
  // again by a later Flush. A caller has to act on the failure when it is returned. Result codes
  // that are not failures are all reported as 0.
  text.clear();
  return IsFailure(result) ? result : 0;
}

}  // namespace vgp
