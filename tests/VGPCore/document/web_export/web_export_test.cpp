// The web page of a sketch: the whole page of an empty sketch against a page
// written by hand, and the construction lines of one small sketch per family
// of objects against lines written by hand; skipping, selection, numbering,
// quoting, titles and failing streams.

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/document/web_export/web_export_table.h"
#include "VGPCore/document/web_export/web_export_text.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/objects/free_value.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/value_colors.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

// TearDown clears the reuse comparison of this class, so the number must match the class the value
// kinds register under.
constexpr int32_t kValueReuseClass = 14;
// Colours hold red in the low byte, then green, then blue, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr uint32_t kRed = 0x0000FF;

// Reads an expected page from the golden directory in binary mode, so that no platform changes its
// line ends on the way. A file that can't be opened gives an empty string, and the comparison with
// the page then fails.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(VGP_TESTS_SOURCE_DIR) + "/VGPCore/document/web_export/golden/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The pages are kept with plain line ends; the writer ends every line with CR LF.
  std::string crlf;
  // A golden file saved with CR LF would come out here with CR CR LF and match no page, so the
  // files must keep bare LF.
  for (const char c : text.str()) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// Does for expected text in the source what ReadGolden does for files: literals are written with a
// bare \n, and each one gains the \r the writer puts there.
std::string Crlf(std::string_view lines) {
  std::string out;
  for (const char c : lines) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Builds small sketches, exports them to a memory stream and hands the page back as text. A test
// first creates its objects, then calls MakePage, then Export. Objects are numbered in the page in
// the order they were created, including those created inline as arguments, so the numbers in the
// expected lines depend on the order of the statements.
class WebExportTest : public DocumentTest {
 protected:
  // The visible rectangle starts at (10,20) and is 640 by 480. Coordinates in the page count from
  // its corner, so an object at (130,105) is expected as (120,85). Changing the rectangle changes
  // nearly every expected line below.
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterValueKinds();
    RegisterTextKind();
    sketch_->visibleRect = Rect16{10, 20, 650, 500};
  }
  // The documents are destroyed while the value and colour routines are still in place; only then
  // are the routines set to null. The parameter series is reset too, so that parameters made in
  // one test don't affect those of the next. The base class comes last.
  void TearDown() override {
    DestroyDocuments();
    SetObjectValueReader(nullptr);
    SetReuseComparison(kValueReuseClass, nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    ResetParameterSeries();
    InstallObjectKindServices(nullptr);
    DocumentTest::TearDown();
  }

  // An object of the ordinary look: width, pattern and size that write nothing.
  static GObj* Plain(GObj* object, uint32_t color = kRed) {
    // These three values are the defaults for line width, line pattern and point size. The tests
    // below show what others write: width 0, 2 and 3 give hairline, mediumLine and thick, pattern
    // 0 and 1 give dotted and dashed, point size 0 and 2 give dot and mediumPoint. The object is
    // written to at once, so it must not be null.
    object->style[0] = 1;
    object->style[1] = 2;
    object->style[2] = 1;
    object->color = color;
    object->traced = 0;
    return object;
  }
  // A free point in sketch coordinates, before the window's corner is subtracted.
  GObj* P(double x, double y) { return Plain(FreePoint(x, y)); }

  // The result starts at -1, so a value that was not set by the export stands out. The
  // construction is the part of the page between the parameter's opening quote and its closing
  // one.
  struct Exported {
    int32_t result = -1;
    std::string page;
    std::string construction;
  };
  // Writes the document to a fresh memory stream and cuts the construction out of the page. The
  // file name matters only to tests that look at the title. The result is returned rather than
  // checked, so that tests of skipped objects and refused rows can use this too.
  Exported Export(std::u16string_view name = u"page.htm") {
    Exported out;
    StreamHandle stream = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, stream), 0);
    out.result = WebExport_Write(stream, document_, name);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(stream, bytes), 0);
    out.page.assign(bytes.begin(), bytes.end());
    // The line break after the opening quote belongs to the marker, so the construction starts
    // directly with "{1}" and is empty for an empty sketch.
    const std::string open = "<PARAM NAME=Construction VALUE=\"\r\n";
    const size_t from = out.page.find(open);
    const size_t to = out.page.find("\">\r\nPlease install");
    // If either marker is missing, the construction stays empty, which looks the same as an empty
    // sketch. Tests that expect an empty construction should therefore look at the whole page as
    // well.
    if (from != std::string::npos && to != std::string::npos) {
      out.construction = out.page.substr(from + open.size(), to - from - open.size());
    }
    return out;
  }
};

TEST_F(WebExportTest, AnEmptySketchGivesThePageWrittenByHand) {
  MakePage();
  // The head of the page depends on both units and on colour 7 of the scheme, the background. They
  // are fixed here so that the golden page doesn't depend on the default preferences.
  document_->currentPage->preferences.angleUnit = 0;
  document_->currentPage->preferences.distanceUnit = 0;
  document_->currentPage->preferences.colorScheme[7] = 0xFFFFFF;
  const Exported page = Export(u"My Sketch.htm");
  EXPECT_EQ(page.result, kWebPageWritten);
  EXPECT_EQ(page.page, ReadGolden("empty.htm"));
  EXPECT_EQ(page.construction, "");
}

TEST_F(WebExportTest, TheHeadFollowsTheUnitsAndTheBackground) {
  struct Case {
    int32_t angleUnit;
    int32_t distanceUnit;
    uint32_t background;
    std::string lines;
  };
  // Distance unit 0 is pixels with a factor of 1, unit 1 centimetres with 96 / 2.54 = 37.7953,
  // unit 2 inches with 96. Angle unit 0 writes no angle parameter, 2 writes MeasureInDegrees, and
  // 1 adds DirectedAngles on the same line. The background 0x030201 has three different bytes, so
  // swapped channels would show.
  const Case cases[] = {
      {0, 0, 0xFFFFFF,
       "<PARAM NAME=PixelsPerLengthUnit VALUE=1>\n<PARAM NAME=BackRed VALUE=255>\n<PARAM NAME=BackGreen "
       "VALUE=255>\n<PARAM NAME=BackBlue VALUE=255>\n"},
      {1, 1, 0x030201,
       "<PARAM NAME=MeasureInDegrees VALUE=1><PARAM NAME=DirectedAngles VALUE=0>\n<PARAM NAME=PixelsPerLengthUnit "
       "VALUE=37.7953>\n<PARAM NAME=BackRed VALUE=1>\n<PARAM NAME=BackGreen VALUE=2>\n<PARAM NAME=BackBlue "
       "VALUE=3>\n"},
      {2, 2, 0x00FF00,
       "<PARAM NAME=MeasureInDegrees VALUE=1>\n<PARAM NAME=PixelsPerLengthUnit VALUE=96>\n<PARAM NAME=BackRed "
       "VALUE=0>\n<PARAM NAME=BackGreen VALUE=255>\n<PARAM NAME=BackBlue VALUE=0>\n"},
  };
  MakePage();
  Sketch* page = document_->currentPage;
  for (const Case& c : cases) {
    // The same page is exported again with other preferences, so nothing from an earlier export
    // may be kept.
    page->preferences.angleUnit = c.angleUnit;
    page->preferences.distanceUnit = c.distanceUnit;
    page->preferences.colorScheme[7] = c.background;
    const std::string text = Export().page;
    // The expected text runs from the end of the applet tag to the construction parameter, so an
    // extra or missing line between them fails the search.
    const std::string expected =
        Crlf("ALIGN=CENTER><PARAM NAME=MinGrammarVersion VALUE=2>\n" + c.lines + "<PARAM NAME=Construction");
    EXPECT_NE(text.find(expected), std::string::npos) << c.angleUnit << "\n" << text;
    EXPECT_NE(text.find("WIDTH=640 HEIGHT=480 ALIGN=CENTER>"), std::string::npos);
  }
}

TEST_F(WebExportTest, PointsAsWrittenByHand) {
  GObj* a = P(130, 105);
  ASSERT_EQ(StoreLabelText(a->label, u"A"), 0);
  a->label.shown = 1;
  GObj* fixed = P(10.5, 20.25);
  // Clearing this flag turns the keyword from Point into FixedPoint. The coordinates 10.5 and
  // 20.25 become 0.5 and 0.25, which checks that fractions survive the shift. Being hidden, the
  // point loses its colour and writes only that it is hidden.
  fixed->handlesFlag = 0;
  fixed->visibility = kObjectHiddenByUser;
  GObj* big = P(210, 120);
  // One step away from pure red is enough to lose the name: the page gets color(254,0,0).
  big->color = 0x0000FE;
  big->style[2] = 2;
  // This point lies left of and above the window's corner. It is still written, with the negative
  // coordinates (-10,-20).
  GObj* dot = P(0, 0);
  dot->style[2] = 0;
  dot->color = 0xFF00FF;
  dot->traced = 1;
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  EXPECT_EQ(page.construction, Crlf("{1} Point(120,85)[label('A'),red];\n"
                                    "{2} FixedPoint(0.5,0.25)[hidden];\n"
                                    "{3} Point(200,100)[color(254,0,0),mediumPoint];\n"
                                    "{4} Point(-10,-20)[magenta,traced,dot];\n"));
}

TEST_F(WebExportTest, StraightsCirclesAndConstructedPointsAsWrittenByHand) {
  GObj* a = P(110, 120);
  GObj* b = P(210, 120);
  GObj* c = P(110, 220);
  // A segment, ray or line writes its second parent first, so Segment(a, b) is expected as
  // Segment(2,1). A circle keeps its order: Circle(a, b) is Circle(1,2), centre first.
  GObj* ab = Plain(Segment(a, b));
  ab->style[0] = 3;
  ab->style[1] = 1;
  Plain(Build(kMidpointRow, {ab}));
  GObj* ray = Plain(Ray(a, c));
  ray->style[0] = 0;
  ray->style[1] = 0;
  GObj* line = Plain(Line(b, c), 0xFFFFFF);
  line->style[0] = 2;
  GObj* circle = Plain(Circle(a, b));
  // The sketch's y axis points down and the page's points up, so the angle 1.0 on the circle is
  // written as -1.
  Plain(OnPath(circle, 1.0));
  Plain(Build(kReflectionRow, {c, line}));
  (void)ray;
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  EXPECT_EQ(page.construction, Crlf("{1} Point(100,100)[red];\n"
                                    "{2} Point(200,100)[red];\n"
                                    "{3} Point(100,200)[red];\n"
                                    "{4} Segment(2,1)[red,thick,dashed];\n"
                                    "{5} Midpoint(4)[red];\n"
                                    "{6} Ray(3,1)[red,hairline,dotted];\n"
                                    "{7} Line(3,2)[white,mediumLine];\n"
                                    "{8} Circle(1,2)[red];\n"
                                    "{9} Point on object(8,-1)[red];\n"
                                    "{10} Reflection(3,7)[red];\n"));
}

// Names the window shows on objects other than points come with the
// label's top-left corner from the window's, so that the page draws them
// where the user sees them; a point's name keeps its short form, and a
// hidden object's name, which the window does not show, is left out. A
// subscript the sketch draws lowered is written as a subscript character.
TEST_F(WebExportTest, EveryShownNameIsWrittenAndOthersButPointsCarryTheirPlace) {
  GObj* a = P(110, 120);
  GObj* b = P(210, 120);
  ASSERT_EQ(StoreLabelText(a->label, u"A"), 0);
  a->label.shown = 1;
  GObj* ab = Plain(Segment(a, b));
  GObj* circle = Plain(Circle(a, b));
  GObj* hidden = Plain(Line(a, b));
  const struct {
    GObj* object;
    const char16_t* name;
    SketchPoint offset;
  } named[] = {{ab, u"j", {30, -18}}, {circle, u"c[1]", {-5, 4}}, {hidden, u"m", {0, 0}}};
  // The names are given as offsets from each object's bounds. The third object gets a shown name
  // as well, so that only its being hidden can keep the name out of the page.
  for (const auto& n : named) {
    ASSERT_EQ(StoreLabelText(n.object->label, n.name), 0);
    n.object->label.shown = 1;
    n.object->labelPosition = n.offset;
    n.object->labelWidth = 9;
    n.object->labelHeight = 16;
  }
  hidden->visibility = kObjectHiddenByUser;
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  // Works out the label's corner from the object's own bounds, so the test doesn't depend on how
  // bounds are computed. With bounds.left at 110 and an offset of 30, x is 110 + 30 - 10 = 130. It
  // is called after the export, when the bounds are the ones the writer saw.
  const auto at = [](const GObj* o) {
    return std::to_string(o->bounds.left + o->labelPosition.x - 10) + "," +
           std::to_string(o->bounds.top + o->labelPosition.y - 20);
  };
  EXPECT_EQ(page.construction, Crlf("{1} Point(100,100)[label('A'),red];\n"
                                    "{2} Point(200,100)[red];\n"
                                    "{3} Segment(2,1)[label('j'," +
                                    at(ab) +
                                    "),red];\n"
                                    "{4} Circle(1,2)[label('c\u2081'," +
                                    at(circle) +
                                    "),red];\n"
                                    "{5} Line(2,1)[hidden];\n"));
}

TEST_F(WebExportTest, APointOnAPolygonNamesItsEdgeAndOneOnAnInteriorItsAngle) {
  GObj* a = P(110, 120);
  GObj* b = P(210, 120);
  GObj* c = P(110, 220);
  GObj* triangle = Plain(Build(kPolygonRow, {a, b, c}));
  // The circle made inline takes number 5, so the interior is 6 and the two points are 7 and 8.
  GObj* interior = Plain(Build(kCircleInteriorRow, {Circle(a, b)}));
  // Paths of different kinds keep parameter blocks of different lengths. The list is cut to the
  // word count of the path at hand, so the block passed in must be of the kind that path reads.
  auto on = [&](GObj* path, const ParameterBlock& block) {
    return Plain(Build(kPointOnPathRow, {path}, MakeParameterBlockList(block, PathMethodsOf(path)->parameterWords)));
  };
  // Half way along the second edge, from b to c; a quarter turn up on the screen.
  GObj* edge = on(triangle, MakePolygonParameterBlock(0.5, 1));
  // The circle has its centre at (110,120) and a radius of 100, so the point at the top lies at y
  // = 20. The page names its angle as -1.5708, minus a quarter turn.
  GObj* turn = on(interior, MakeCircleParameterBlock(0, 1));
  ASSERT_TRUE(edge->defined);
  EXPECT_DOUBLE_EQ(PointPosition(edge).x, 160);
  EXPECT_DOUBLE_EQ(PointPosition(turn).y, 20);
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  EXPECT_NE(page.construction.find("{7} Point on object(4,0.5,1)[red];\r\n"), std::string::npos) << page.construction;
  EXPECT_NE(page.construction.find("{8} Point on object(6,-1.5708)[red];\r\n"), std::string::npos) << page.construction;
}

TEST_F(WebExportTest, TransformationsCarryTheirParametersAsWrittenByHand) {
  GObj* centre = P(110, 120);
  GObj* a = P(210, 120);
  // The layout of a transform's parameter list depends on the naming class in its constraint
  // record, so the class is looked up by row instead of being passed in. The finished list goes to
  // Build with the parents.
  auto transformed = [&](int32_t row, std::initializer_list<GObj*> parents, const TransformBlock& block) {
    ListHandle list = 0;
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    EXPECT_TRUE(TransformBlock_MakeList(RawValue(record->namingClass), block, &list));
    return Plain(Build(row, parents, list));
  };
  TransformBlock quarter;  // a quarter turn clockwise on the screen
  // With y pointing down, a clockwise quarter turn has the sine +1, while the angle counts it as
  // -90. The three values must describe the same turn. The page gets it in radians: -90 degrees is
  // -1.5708.
  quarter.angle.sin = 1;
  quarter.angle.cos = 0;
  quarter.angle.angle = -90;
  quarter.angle.unit = 1;
  transformed(kFixedRotationRow, {a, centre}, quarter);
  TransformBlock half;
  half.ratio = 0.5;
  transformed(37, {a, centre}, half);
  // The parents keep their order here: a, centre, a is written as 2,1,2, the same point being both
  // the one moved and the end of the vector.
  Plain(Build(20, {a, centre, a}));
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  // The page turns the other way: its y axis points up.
  EXPECT_EQ(page.construction, Crlf("{1} Point(100,100)[red];\n"
                                    "{2} Point(200,100)[red];\n"
                                    "{3} Rotation(2,1,-1.5708)[red];\n"
                                    "{4} Dilation(2,1,0.5)[red];\n"
                                    "{5} VectorTranslation(2,1,2)[red];\n"));
}

TEST_F(WebExportTest, LociColoursAndPointsOnSegmentsAsWrittenByHand) {
  GObj* a = P(110, 120);
  GObj* b = P(310, 120);
  GObj* segment = Plain(Segment(a, b));
  GObj* driver = Plain(OnPath(segment, 0.25));
  GObj* c = P(210, 220);
  // The inner segment takes number 6 and the midpoint 7, the number the locus line names as its
  // traced point.
  GObj* middle = Plain(Build(kMidpointRow, {Plain(Segment(driver, c))}));
  int32_t error = 0;
  GObj* locus = Locus_Create(segment, middle, driver, false, error);
  ASSERT_NE(locus, nullptr) << error;
  Plain(locus);
  ColorByValueBlock block;
  // The mode joins two parts: the bit 0x20 chooses the spectrum and the low nibble 1 comes out as
  // the last argument. Start and end are the third and fourth, -1 and 2.5.
  block.mode = 0x20 | 1;
  block.start = -1;
  block.end = 2.5;
  ListHandle list = 0;
  ASSERT_TRUE(ColorByValue_MakeList(block, &list));
  GObj* colored = Build(89, {c, Parameter(5)}, list);
  ASSERT_NE(colored, nullptr);
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  const std::string lines = page.construction;
  EXPECT_NE(lines.find("{4} Point on object(3,0.25)[red];\r\n"), std::string::npos) << lines;
  // The traced point, the driver, then the path; then the samples.
  const std::string samples = std::to_string(reinterpret_cast<PointArrayObject*>(locus)->sampleCount);
  EXPECT_NE(lines.find("{8} Locus(7,4,3," + samples + ")[red];\r\n"), std::string::npos) << lines;
  // One value with the spectrum (32) is a spectrum; the low nibble of the
  // scheme is its cycle form; colour is the value's, not the user's.
  EXPECT_NE(lines.find("{10} Colorized_Spectrum(5,9,-1,2.5,1)"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("{10} Colorized_Spectrum(5,9,-1,2.5,1)[red"), std::string::npos) << lines;
}

TEST_F(WebExportTest, ToggleAndAnimateButtonsAsWrittenByHand) {
  GObj* a = P(110, 120);
  GObj* b = P(310, 120);
  GObj* segment = Plain(Segment(a, b));
  GObj* driver = Plain(OnPath(segment, 0.5));
  auto button = [&](int32_t type, std::initializer_list<GObj*> targets, uint16_t options, ListHandle block) {
    ButtonInit init;
    init.type = type;
    init.options = options;
    init.hasPosition = true;
    init.x = 30;
    init.y = 40;
    uint16_t flags = 0;
    GObj* made =
        CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List(targets), &init, block, true, false, &flags);
    EXPECT_NE(made, nullptr);
    return made;
  };
  // The captions must be registered before the toggle's mode is set and stay so until the export
  // is done, since the export needs the hide caption and the show caption.
  RegisterButtonCaptions();
  GObj* toggle = button(kHideButton, {a}, button_option::kToggle, 0);
  HideShowButton_SetMode(kHideButton, toggle);
  // One target: backwards (bit 31) in mode 0, at a speed of 3.7.
  std::vector<uint32_t> setting(8, 0);
  // The first word holds the direction and mode, the second the speed as a packed float. The
  // remaining words stay zero.
  setting[0] = 0x80000000u;
  setting[1] = PackFloat32(3.7);
  ListHandle block = 0;
  ASSERT_TRUE(PointerList_AllocCounted(4, &block, 4));
  // Copies all eight 32-bit words, 8 * 4 = 32 bytes, so the list allocated above must have room
  // for at least that many.
  std::memcpy(PointerList_Data(block), setting.data(), 32);
  button(kAnimateButton, {driver}, 0, block);
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  const std::string lines = page.construction;
  // Both captions of the toggle, as a hide and as a show button; the button is left as it was.
  const std::string prefix = "{5} ToggleVisibilityButton(20,20,'";
  const size_t at = lines.find(prefix);
  ASSERT_NE(at, std::string::npos) << lines;
  // The two captions stand in one quoted string with a bar between them. The test takes what lies
  // between the prefix and the closing quote, and checks that the halves differ rather than fixing
  // their wording.
  const size_t from = at + prefix.size();
  const std::string captions = lines.substr(from, lines.find("')(1)", at) - from);
  const size_t bar = captions.find('|');
  ASSERT_NE(bar, std::string::npos) << captions;
  EXPECT_FALSE(captions.substr(0, bar).empty()) << captions;
  EXPECT_NE(captions.substr(0, bar), captions.substr(bar + 1));
  // The writer needs the caption of each mode, so this checks that the button is still a hide
  // button afterwards.
  EXPECT_EQ(reinterpret_cast<ButtonObject*>(toggle)->type, kHideButton);
  UnregisterButtonCaptions();
  // The target and its path; its speed cut to a whole number; backwards; a straight path wraps.
  EXPECT_NE(lines.find("{6} AnimateButton(20,20,'"), std::string::npos) << lines;
  // The groups after the caption are the driver 4 with its path 3, the speed 3.7 cut to 3, the
  // backwards flag and the wrap flag.
  EXPECT_NE(lines.find("')(4,3)(3)(1)(1)[color(255,128,0)];\r\n"), std::string::npos) << lines;
}

TEST_F(WebExportTest, AnObjectThatBreaksItsRowEndsTheExportWithoutASelection) {
  GObj* a = P(110, 120);
  GObj* odd = P(210, 120);
  MakePage();
  // Something is selected beforehand so that the test can tell an untouched selection from a
  // cleared one.
  Selection_Add(a);
  // A plot's line needs the plot's genus: anything else is refused outright.
  odd->constraint = kFunctionPlotRow;
  const Exported page = Export();
  // The row is put back before the checks and before TearDown, so that the document is destroyed
  // with the point as it was built.
  odd->constraint = 0;
  EXPECT_EQ(page.result, kResultInternal);
  EXPECT_NE(a->nextSelected, kNoLink) << "the selection stays as it was";
  EXPECT_EQ(CurrentSketch(), document_->currentPage);
}

TEST_F(WebExportTest, HiddenObjectsKeepTheirLookOnlyWhenSomethingShowsThemAgain) {
  // Both points are hidden and named alike; the only difference is that the show button below has
  // the first as its target. That one keeps its name and colour for when it reappears, the other
  // writes nothing but hidden.
  GObj* shownLater = P(110, 120);
  shownLater->visibility = kObjectHiddenByUser;
  GObj* hidden = P(210, 120);
  hidden->visibility = kObjectHiddenByUser;
  ASSERT_EQ(StoreLabelText(shownLater->label, u"Q"), 0);
  shownLater->label.shown = 1;
  ASSERT_EQ(StoreLabelText(hidden->label, u"R"), 0);
  hidden->label.shown = 1;
  ButtonInit init;
  init.type = kShowButton;
  init.hasPosition = true;
  init.x = 50;
  init.y = 60;
  uint16_t flags = 0;
  GObj* show = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List({shownLater}), &init, 0, true, false, &flags);
  ASSERT_NE(show, nullptr);
  // The apostrophes in the caption must come out doubled, since one alone would end the quoted
  // string early.
  ASSERT_EQ(StoreLabelText(show->label, u"Show 'Q'"), 0);
  // A button is written in its own colour, as any coloured object.
  show->color = kRed;
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  EXPECT_EQ(page.construction, Crlf("{1} Point(100,100)[label('Q'),red,hidden];\n"
                                    "{2} Point(200,100)[hidden];\n"
                                    "{3} ShowButton(40,40,'Show ''Q''')(1)[red];\n"));
}

TEST_F(WebExportTest, ButtonsAsWrittenByHand) {
  GObj* a = P(110, 120);
  GObj* b = P(210, 120);
  auto button = [&](int32_t type, std::initializer_list<GObj*> targets, uint16_t options, const char16_t* label) {
    ButtonInit init;
    init.type = type;
    init.options = options;
    init.hasPosition = true;
    init.x = 30;
    init.y = 40;
    uint16_t flags = 0;
    GObj* made = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List(targets), &init, 0, true, false, &flags);
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(StoreLabelText(made->label, label), 0);
    made->color = kRed;
    return made;
  };
  button(kHideButton, {a}, 0, u"Hide A");
  // The semicolon ends a line of the construction, so inside a caption it becomes a colon: "Show:
  // both".
  button(kShowButton, {a, b}, 0, u"Show; both");
  // A move button names its targets in reverse, (2,1), whereas the show button above keeps (1,2).
  // The options also decide the number before the caption: 2 gives 5 and 7 gives 0.
  button(kMoveButton, {a, b}, 2, u"Move");
  button(kMoveButton, {a, b}, 7, u"Move at once");
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  EXPECT_EQ(page.construction, Crlf("{1} Point(100,100)[red];\n"
                                    "{2} Point(200,100)[red];\n"
                                    "{3} HideButton(20,20,'Hide A')(1)[red];\n"
                                    "{4} ShowButton(20,20,'Show: both')(1,2)[red];\n"
                                    "{5} MoveButton(20,20,5,'Move')(2,1)[red];\n"
                                    "{6} MoveButton(20,20,0,'Move at once')(2,1)[red];\n"));
}

TEST_F(WebExportTest, CalculationsSpellTheirExpressionInPostfix) {
  GObj* a = P(110, 120);
  GObj* b = P(130, 160);
  GObj* length = Plain(BuildWith(43, {Segment(a, b)}, nullptr));
  ASSERT_NE(length, nullptr);
  ValuePart* part = ValuePartOf(length);
  // Replacing the caption with known text keeps the test free of how the measurement words itself.
  // The page leaves out the number, which it computes itself, and gets only "m AB = ".
  FreeMfsNode(part->caption);
  part->caption = CreateAsciiTextNode(nullptr, "m AB = 4.47 cm");
  ValueObjectParams product;
  // A0 * -2.5 - sqrt(A0)
  product.tokens = {token::Make(token::kParentValue, 0),
                    token::kMultiply,
                    token::kSubtract,
                    2,
                    token::kPoint,
                    5,
                    token::kSubtract,
                    token::kSqrt,
                    token::Make(token::kParentValue, 0),
                    token::kCloseBracket};
  GObj* calculation = Plain(BuildWith(kCalculationRow, {length}, &product));
  ASSERT_NE(calculation, nullptr);
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  const std::string lines = page.construction;
  EXPECT_NE(lines.find("{4} Length(3,"), std::string::npos) << lines;
  EXPECT_NE(lines.find(",'m AB = ')[red];\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("'A 2.5 ! * A @sqrt - ')(4)[red];\r\n"), std::string::npos) << lines;
}

// Numbers typed with a unit are kept in radians and pixels; the page
// computes in the units it measures in, so it gets them in those units, and
// each value made of them carries its units, which the page shows beside its
// number as the window does.
TEST_F(WebExportTest, NumbersTypedWithUnitsAreWrittenInThePagesUnits) {
  GObj* length = Plain(BuildWith(43, {Segment(P(110, 120), P(130, 160))}, nullptr));
  ASSERT_NE(length, nullptr);
  ValueObjectParams angle;  // a parameter of 30 degrees
  // Numbers are typed digit by digit: 3, 0 and a unit make 30 degrees.
  angle.tokens = {3, 0, static_cast<ExpressionToken>(token::kAngleUnit + kAngleDegrees)};
  GObj* parameter = Plain(BuildWith(kCalculationRow, {}, &angle));
  ASSERT_NE(parameter, nullptr);
  ValueObjectParams wider;  // the parameter and 30 degrees
  wider.tokens = {token::Make(token::kParentValue, 0), token::kAdd, 3, 0,
                  static_cast<ExpressionToken>(token::kAngleUnit + kAngleDegrees)};
  ASSERT_NE(Plain(BuildWith(kCalculationRow, {parameter}, &wider)), nullptr);
  ValueObjectParams longer;  // the length and 2 centimetres
  // The unit token is the base plus the distance unit's number, and 1 is centimetres, as in the
  // preferences.
  longer.tokens = {token::Make(token::kParentValue, 0), token::kAdd, 2, token::kDistanceUnit + 1};
  ASSERT_NE(Plain(BuildWith(kCalculationRow, {length}, &longer)), nullptr);
  MakePage();
  struct Case {
    int32_t angleUnit;
    int32_t distanceUnit;
    const char* angle;   // 30 degrees in the page's unit
    const char* length;  // 2 centimetres in the page's unit
  };
  // The objects are built once and only the page's units change. 30 degrees is 0.523599 radians; 2
  // cm is 2 * 37.7953 = 75.5906 pixels or 2 / 2.54 = 0.787402 inches.
  const Case cases[] = {
      {kAngleRadians, 0, "'A 0.523599 + ')", "'A 75.5906 + ')"},
      {kAngleDegrees, 1, "'A 30 + ')", "'A 2 + ')"},
      {kAngleDirectedDegrees, 2, "'A 30 + ')", "'A 0.787402 + ')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angleUnit);
    document_->currentPage->preferences.angleUnit = c.angleUnit;
    document_->currentPage->preferences.distanceUnit = c.distanceUnit;
    const std::string lines = Export().construction;
    EXPECT_NE(lines.find("{5} Parameter("), std::string::npos) << lines;
    EXPECT_NE(lines.find("'')[red,units(1,0)];\r\n{6} Calculate("), std::string::npos) << lines;
    EXPECT_NE(lines.find(std::string(c.angle) + "(5)[red,units(1,0)];"), std::string::npos) << lines;
    EXPECT_NE(lines.find(std::string(c.length) + "(4)[red,units(0,1)];"), std::string::npos) << lines;
    // A measurement's units are its kind's: it carries none.
    const size_t measurement = lines.find("Length(3,");
    ASSERT_NE(measurement, std::string::npos) << lines;
    // The line of the length must end before the next "units" begins, so that word can only belong
    // to a later object.
    EXPECT_LT(lines.find(";\r\n", measurement), lines.find("units", measurement)) << lines;
  }
}

TEST_F(WebExportTest, TextsAreQuotedSoThatNoCaptionCanLeaveItsString) {
  TextBlockInit init;
  // The caption holds each character that could end a string, a line or the attribute, and a
  // ready-made entity that must not be taken for one.
  init.caption = CreateAsciiTextNode(nullptr, "say \"hi\"; it's <b>&amp;");
  init.hasPosition = true;
  init.x = 40;
  init.y = 50;
  GObj prototype{};
  prototype.kind = kTextKind;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  prototype.color = kRed;
  prototype.style[0] = 1;
  prototype.style[1] = 2;
  uint16_t flags = 0;
  GObj* text = CreateObject(prototype, &init, 0, 0, nullptr, true, false, &flags, false);
  ASSERT_NE(text, nullptr);
  text->defined = 1;
  MakePage();
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageWritten);
  // Each double quote becomes two apostrophes, which are then doubled to four. The ampersand of
  // "&amp;" becomes "&amp;" itself and the semicolon behind it a colon, giving "&amp;amp:". The
  // semicolons of the new entities stay, so those of the caption must be replaced separately from
  // them.
  const std::string quoted = "'say ''''hi'''': it''s &lt;b&gt;&amp;amp:'";
  EXPECT_NE(page.construction.find("FixedText("), std::string::npos) << page.construction;
  EXPECT_NE(page.construction.find("," + quoted + ")"), std::string::npos) << page.construction;
  // The value attribute ends only where the construction ends.
  EXPECT_EQ(page.construction.find('"'), std::string::npos);
}

TEST_F(WebExportTest, SkippedObjectsTakeTheirDependantsAlongAndBecomeTheSelection) {
  GObj* a = P(110, 120);
  GObj* free = P(210, 120);
  // Animating a point that lies on no path has no line, nor has what is built on it.
  ButtonInit init;
  init.type = kAnimateButton;
  init.hasPosition = true;
  uint16_t flags = 0;
  GObj* animate = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List({free}), &init, 0, true, false, &flags);
  ASSERT_NE(animate, nullptr);
  ButtonInit scroll;
  scroll.type = kScrollButton;
  scroll.hasPosition = true;
  GObj* scrolling = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List({a}), &scroll, 0, true, false, &flags);
  ASSERT_NE(scrolling, nullptr);
  GObj* segment = Plain(Segment(a, free));
  MakePage();
  // Unlike in the test of the refused row, the old selection has to go here, because the skipped
  // objects take its place.
  Selection_Add(a);
  const Exported page = Export();
  EXPECT_EQ(page.result, kWebPageObjectsSkipped);
  EXPECT_EQ(page.construction, Crlf("{1} Point(100,100)[red];\n"
                                    "{2} Point(200,100)[red];\n"
                                    "{3} Segment(2,1)[red];\n"));
  EXPECT_EQ(animate->visitStamp, 1);
  EXPECT_EQ(scrolling->visitStamp, 1);
  EXPECT_EQ(segment->visitStamp, 4);
  EXPECT_EQ(a->nextSelected, kNoLink) << "the selection was cleared first";
  EXPECT_NE(animate->nextSelected, kNoLink);
  EXPECT_NE(scrolling->nextSelected, kNoLink);
  EXPECT_EQ(CurrentSketch(), document_->currentPage);
}

TEST_F(WebExportTest, TheCurrentSketchComesBackAfterTheExport) {
  MakePage();
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  extra_.push_back(other);
  // The current sketch differs from the document's page here, so an export that simply left the
  // page as the current sketch would be noticed.
  SetCurrentSketch(other);
  EXPECT_EQ(Export().result, kWebPageWritten);
  EXPECT_EQ(CurrentSketch(), other);
}

TEST_F(WebExportTest, AFailingStreamEndsTheExportWithItsCode) {
  P(110, 120);
  MakePage();
  StreamHandle stream = 0;
  ASSERT_EQ(Stream_OpenMemory(0, true, stream), 0);
  // The handle is kept after the close and passed on, so the failure comes from the stream and not
  // from the sketch.
  Stream_CloseMemory(stream);
  // A closed stream refuses every write: the export stops at the first one.
  const int32_t result = WebExport_Write(stream, document_, u"page.htm");
  EXPECT_TRUE(IsFailure(result)) << result;
}

TEST_F(WebExportTest, NumbersUseAPointWhateverTheLocale) {
  GObj* half = P(10.5, 20.5);
  (void)half;
  MakePage();
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The string that setlocale returns may be overwritten by the next call, so it is copied before
  // the locale changes.
  const std::string saved = previous ? previous : "C";
  // Where the German locale isn't installed, this returns null and the export runs under the old
  // locale; the message of the check says which it was. With a decimal comma the line would read
  // Point(0,5,0,5), with four arguments instead of two.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  const Exported page = Export();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(page.construction, Crlf("{1} Point(0.5,0.5)[red];\n")) << (comma ? "de_DE" : "C locale only");
}

TEST(WebExportText, QuotingDoublesApostrophesAndKeepsTheAttributeClosed) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Markup characters become entities and bytes outside ASCII pass unchanged. Double quotes and
  // semicolons are replaced instead, since the first would close the attribute and the second ends
  // a construction line.
  const Case cases[] = {
      {"", "''"},
      {"it's", "'it''s'"},
      {"a\"b", "'a''''b'"},
      {"x;y", "'x:y'"},
      {"R&D", "'R&amp;D'"},
      {"\xE4\xB8\xAD", "'\xE4\xB8\xAD'"},
      {"</script><img src=x onerror=alert(1)>", "'&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;'"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendWebQuoted(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(WebExportText, RealsHaveSixSignificantDigits) {
  struct Case {
    double value;
    std::string text;
  };
  // The format drops trailing zeros and turns to an exponent for very small numbers and for those
  // with more than six digits before the point: 1234567 is rounded to 1.23457e+06.
  const Case cases[] = {{0.5, "0.5"},
                        {120, "120"},
                        {-2.5, "-2.5"},
                        {1.0 / 3, "0.333333"},
                        {1e-7, "1e-07"},
                        {1234567, "1.23457e+06"},
                        {37.795275590551178, "37.7953"}};
  for (const Case& c : cases) {
    std::string out;
    AppendWebReal(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(WebExportText, TitlesComeFromTheSketchOrTheFileName) {
  struct Case {
    std::u16string title;
    std::u16string file;
    std::string expected;
  };
  // A sketch's own title wins, without its angle brackets, ampersands and quotes; the spaces
  // around them stay, hence the two before "more". Otherwise the file name is used up to its last
  // dot, so "a.b.htm" gives "a.b" and ".htm" gives nothing. The result is UTF-8.
  const Case cases[] = {
      {u"", u"a.b.htm", "a.b"},
      {u"", u".htm", ""},
      {u"", u"plain", "plain"},
      {u"Own <title> & \"more\"", u"x.htm", "Own title  more"},
      {u"", u"\u4E2D\u6587.html", "\xE4\xB8\xAD\xE6\x96\x87"},
  };
  for (const Case& c : cases) EXPECT_EQ(WebPageTitle(c.title, c.file), c.expected);
}

TEST(WebExportText, ALongTitleIsCutAtACharacterBoundary) {
  // 107 three-byte characters: the 107th would end at byte 321.
  const std::u16string title(107, u'\u4E2D');
  const std::string cut = WebPageTitle(title, u"x.htm");
  // 106 characters of three bytes make 318; one more would make 321, over the limit. The check
  // below reads the last three bytes, from 315 on, to see that they form a whole character.
  EXPECT_EQ(cut.size(), 318u);
  EXPECT_EQ(cut.substr(315), "\xE4\xB8\xAD");
  // A character of four bytes is never split either.
  std::u16string mixed(318, u'a');
  mixed += u"\U0001F600";
  EXPECT_EQ(WebPageTitle(mixed, u"x").size(), 318u);
}

TEST(WebExportTable, RowsAreTheOnesThePageLanguageNames) {
  // The count and the two keywords pin the table's order: adding, removing or moving a row has to
  // be matched here.
  EXPECT_EQ(kWebExportRows.size(), 75u);
  EXPECT_EQ(kWebExportRows[7].keyword, "Circle by radius");
  EXPECT_EQ(kWebExportRows[43].keyword, "Dilation/3PtRatio");
  // Rows that share a construction differ by their test, else the later one could never fit.
  for (size_t i = 0; i < kWebExportRows.size(); ++i) {
    // Compares each pair of rows once. Two rows with the same constraint and kind need another
    // test or another test value; rows whose test is kWebTestNotSelectable are exempt.
    for (size_t j = i + 1; j < kWebExportRows.size(); ++j) {
      const WebExportRow& a = kWebExportRows[i];
      const WebExportRow& b = kWebExportRows[j];
      if (a.constraint == b.constraint && a.kind == b.kind) {
        EXPECT_TRUE(a.test != b.test || a.testValue != b.testValue || a.test == kWebTestNotSelectable) << i << " " << j;
      }
    }
  }
  struct Case {
    uint32_t rgb;
    const char* name;
  };
  const Case colors[] = {{0x000000, "black"}, {0x0000FF, "red"},     {0x00FFFF, "yellow"}, {0xFF0000, "blue"},
                         {0xFFFFFF, "white"}, {0xFF00FF, "magenta"}, {0xFFFF00, "cyan"},   {0x00FF00, "green"}};
  // A colour without a name gives an empty string here, so a missing entry fails the comparison
  // instead of throwing.
  for (const Case& c : colors) EXPECT_EQ(WebExportColorName(c.rgb).value_or(""), c.name) << c.rgb;
  // Names are given only for exact matches; a near red has to be written by its components.
  EXPECT_FALSE(WebExportColorName(0x0000FE).has_value());
}

}  // namespace
}  // namespace vgp::testing
