// A sketch holding an object of every construction the web page can carry,
// saved as a web page and opened in headless Chromium: the viewer builds
// every line, and for each free point dragged by a known step it puts the
// points, circles and values where the sketch's own solvers put them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/document/web_export/web_export_table.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_records.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/services/support_files.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

const QString kSupportFolder = QStringLiteral("支持文件");
// A caption that would run a script if the page took it for markup.
constexpr int32_t kCoordinatesTextRow = 57;
const char* const kHostileCaption = "</script><img src=x onerror=alert(1)>";

class WebPageEveryConstructionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(program_.isValid());
    ASSERT_TRUE(pages_.isValid());
    savedProgramFolder_ = ProgramFolder();
    SetProgramFolder(program_.path().toStdU16String());
    ASSERT_TRUE(QDir(program_.path()).mkpath(kSupportFolder));
    const QString viewer = QStringLiteral(VGP_TESTS_SOURCE_DIR "/../resources/support_files/weblet_viewer.js");
    ASSERT_TRUE(QFile::copy(viewer, QDir(program_.path()).filePath(kSupportFolder + QStringLiteral("/wbl5.jar"))));
  }
  void TearDown() override {
    SetProgramFolder(savedProgramFolder_);
    ShellTest::TearDown();
  }

  static ListHandle List(std::initializer_list<GObj*> parents) {
    ListHandle list = 0;
    for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&list, p));
    return list;
  }
  static GObj* Make(int32_t row, std::initializer_list<GObj*> parents, void* data = nullptr, ListHandle block = 0) {
    uint16_t flags = 0;
    GObj* made = CreateConstrainedObject(0, ConstraintRow{row}, List(parents), data, block, true, false, &flags);
    EXPECT_NE(made, nullptr) << "row " << row;
    if (made && parents.size() > 0) RecomputeObject(made, nullptr, false);
    return made;
  }
  static GObj* Point(double x, double y) {
    GObj* p = Make(kFreeRow, {});
    Point_SetPosition(p, x, y, 1, nullptr, false);
    return p;
  }
  static GObj* OnPath(GObj* path, ParameterBlock block) {
    const PathMethods* methods = PathMethodsOf(path);
    EXPECT_NE(methods, nullptr);
    return Make(kPointOnPathRow, {path}, nullptr, MakeParameterBlockList(block, methods->parameterWords));
  }
  static GObj* Transformed(int32_t row, std::initializer_list<GObj*> parents, const TransformBlock& block) {
    ListHandle list = 0;
    EXPECT_TRUE(TransformBlock_MakeList(RawValue(ConstraintRecordAt(ConstraintRow{row})->namingClass), block, &list));
    return Make(row, parents, nullptr, list);
  }
  static GObj* Value(uint32_t form, std::vector<ExpressionToken> tokens, std::initializer_list<GObj*> parents,
                     int32_t row) {
    ValueObjectParams params;
    params.precision = 2;  // hundredths, as the calculator makes values
    params.expressionClass = form;
    params.tokens = std::move(tokens);
    if (row == kFreeRow) {
      uint16_t flags = 0;
      GObj* made = CreateFreeValueObject(&params, &flags);
      EXPECT_NE(made, nullptr);
      if (made) RecomputeObject(made, nullptr, false);
      return made;
    }
    return Make(row, parents, &params);
  }
  static GObj* Button(int32_t type, std::initializer_list<GObj*> targets, int x, int y, uint16_t options = 0,
                      ListHandle block = 0) {
    ButtonInit init;
    init.type = type;
    init.options = options;
    init.hasPosition = true;
    init.x = x;
    init.y = y;
    uint16_t flags = 0;
    GObj* made =
        CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List(targets), &init, block, true, false, &flags);
    EXPECT_NE(made, nullptr);
    return made;
  }
  static GObj* Colored(GObj* object, std::initializer_list<GObj*> values, uint32_t mode) {
    ColorByValueBlock block;
    block.mode = mode;
    block.start = 0;
    block.end = 10;
    ListHandle list = 0;
    EXPECT_TRUE(ColorByValue_MakeList(block, &list));
    std::vector<GObj*> parents{object};
    parents.insert(parents.end(), values.begin(), values.end());
    ListHandle parentList = 0;
    for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&parentList, p));
    uint16_t flags = 0;
    GObj* made =
        CreateConstrainedObject(0, ConstraintRow{kColorByValueRow}, parentList, nullptr, list, true, false, &flags);
    EXPECT_NE(made, nullptr);
    if (made) RecomputeObject(made, nullptr, false);
    return made;
  }

  // One object of every row of the page's table, with numbers that read the
  // same in six significant digits, so that the page starts exactly where
  // the sketch is.
  // The units: 0 pixels, 1 centimetres, 2 inches; 0 radians, 1 degrees, 2 directed degrees.
  void BuildSketch(int32_t distanceUnit = 1, int32_t angleUnit = 1) {
    SketchScope scope(Page());
    Page()->visibleRect = Rect16{0, 0, 900, 640};
    Page()->preferences.distanceUnit = distanceUnit;
    Page()->preferences.angleUnit = angleUnit;
    // A square system of 40 pixels to the unit, built as the coordinate
    // command builds it: origin, unit point, the tied unit point, two axes.
    GObj* origin = Point(450, 320);
    GObj* unit = Make(kUnitPointXRow, {origin}, nullptr, MakeParameterBlockList(MakeSingleParameterBlock(40), 2));
    AxisParameters horizontal{1, 0};
    AxisParameters vertical{0, 0};
    GObj* xAxis = Make(kAxisByUnitPointRow, {origin, unit}, &horizontal);
    GObj* yAxis = Make(kAxisByUnitPointRow, {origin, Make(kUnitPointTiedRow, {unit})}, &vertical);
    CoordinateSystemParameters square{kGridSquare};
    GObj* system = Make(kCoordinateSystemRow, {xAxis, yAxis}, &square);
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->defined);
    GObj* a = Point(120, 140);
    GObj* b = Point(300, 110);
    GObj* c = Point(230, 300);
    GObj* d = Point(420, 200);
    GObj* fixed = Point(60, 560);
    fixed->handlesFlag = 0;
    GObj* ab = Make(kSegmentRow, {a, b});
    GObj* bc = Make(kSegmentRow, {b, c});
    Make(kMidpointRow, {ab});
    GObj* ray = Make(kRayRow, {a, c});
    GObj* line = Make(kLineRow, {c, d});
    GObj* circle = Make(kCircleCentrePointRow, {b, d});
    GObj* byRadius = Make(kCircleCentreRadiusRow, {c, ab});
    GObj* perpendicular = Make(5, {d, ab});
    GObj* parallel = Make(6, {a, line});
    Make(7, {a, b, c});
    GObj* triangle = Make(kPolygonRow, {a, b, c});
    Make(kLineLineRow, {ray, perpendicular});
    GObj* interior = Make(kCircleInteriorRow, {byRadius});
    Make(kLineCircleFirstRow, {parallel, circle});
    Make(kLineCircleSecondRow, {parallel, circle});
    Make(kCircleCircleFirstRow, {circle, byRadius});
    Make(kCircleCircleSecondRow, {circle, byRadius});
    GObj* onSegment = OnPath(ab, MakeSingleParameterBlock(0.25));
    OnPath(line, MakeSingleParameterBlock(-0.5));
    GObj* onCircle = OnPath(circle, MakeCircleParameterBlock(std::cos(0.75), std::sin(0.75)));
    OnPath(interior, MakeCircleParameterBlock(std::cos(2.5), std::sin(2.5)));
    OnPath(triangle, MakePolygonParameterBlock(0.5, 1));
    // Measurements.
    GObj* length = Make(43, {ab});
    Make(44, {a, d});
    Make(45, {d, ray});
    Make(46, {triangle});
    Make(47, {circle});
    GObj* angle = Make(48, {a, b, c});
    Make(50, {triangle});
    Make(53, {line});
    Make(54, {byRadius});
    Make(55, {ab, bc});
    Make(55, {a, b, onSegment});
    Make(73, {c, system});
    Make(74, {c, system});
    Make(102, {c, d, system});
    Make(57, {d, system});
    // Values: a parameter, a calculation, functions, a derivative, a plot.
    GObj* parameter = Value(kFormCalculation, {3}, {}, kFreeRow);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->kind, kValueKind);
    GObj* calculation = Value(
        kFormCalculation,
        {token::Make(token::kParentValue, 0), token::kMultiply, 2, token::kAdd, token::Make(token::kParentValue, 1)},
        {length, parameter}, kCalculationRow);
    // Numbers typed with their units, in the sketch's units and in others:
    // a parameter of an angle and a calculation on it, an angle and a length
    // added to measurements, and a function of an angle. Each shows its unit
    // and its number as the window does.
    const auto angleIn = [](int32_t unit) { return static_cast<ExpressionToken>(token::kAngleUnit + unit); };
    const auto lengthIn = [](int32_t unit) { return static_cast<ExpressionToken>(token::kDistanceUnit + unit); };
    GObj* turn = Value(kFormCalculation, {4, 5, angleIn(angleUnit)}, {}, kFreeRow);
    Value(kFormCalculation, {token::Make(token::kParentValue, 0), token::kMultiply, 2}, {turn}, kCalculationRow);
    Value(kFormCalculation, {token::Make(token::kParentValue, 0), token::kAdd, 3, 0, angleIn(angleUnit)}, {angle},
          kCalculationRow);
    Value(kFormCalculation, {token::Make(token::kParentValue, 0), token::kAdd, 2, lengthIn(distanceUnit)}, {length},
          kCalculationRow);
    Value(kFormCalculation, {1, angleIn(kAngleRadians)}, {}, kFreeRow);
    Value(kFormFunctionOfX, {token::kVariable, token::kAdd, 9, 0, angleIn(angleUnit)}, {}, kFreeRow)->genus =
        kFunctionGenus;
    // A function of no parents as documents of older generations hold it: free, of the function type.
    GObj* sine = Value(kFormFunctionOfX, {token::kSin, token::kVariable, token::kCloseBracket}, {}, kFreeRow);
    ASSERT_NE(sine, nullptr);
    sine->genus = kFunctionGenus;
    GObj* function = Value(kFormFunctionOfX, {token::Make(token::kParentValue, 0), token::kMultiply, token::kVariable},
                           {parameter}, kFunctionRow);
    ASSERT_NE(function, nullptr);
    DerivativeBatch batch;
    EXPECT_TRUE(PointerList_Append(&batch.selected, function));
    uint16_t flags = 0;
    EXPECT_NE(DeriveFunctionObject(0, &batch, &flags), nullptr);
    GObj* plot = Make(kFunctionPlotRow, {function, system});
    OnPath(plot, MakeSingleParameterBlock(0.75));
    // Transformations of d, by fixed numbers and by measured ones.
    TransformBlock block;
    block.angle.sin = std::sin(0.5);
    block.angle.cos = std::cos(0.5);
    block.ratio = 0.5;
    block.first.pixels = 30;
    block.second.pixels = 40;
    Make(kReflectionRow, {d, line});
    Make(20, {d, a, b});
    Make(35, {d, b, angle});
    Transformed(21, {d}, block);
    Transformed(27, {d, angle}, block);
    Make(31, {d, angle, length});
    Transformed(29, {d, length}, block);
    // By a distance along a direction whose sine and cosine are 0.6 and 0.8:
    // the page writes the vector, (24, -18), in whole pixels.
    TransformBlock polar = block;
    polar.angle.sin = 0.6;
    polar.angle.cos = 0.8;
    Transformed(25, {d}, polar);
    Transformed(kFixedRotationRow, {d, b}, block);
    Make(34, {d, b, a, b, c});
    Transformed(37, {d, b}, block);
    Make(38, {d, b, ab, bc});
    Make(39, {d, b, a, b, onSegment});
    Make(40, {d, b, calculation});
    // The rest of the coordinate rows: a unit point of its own length and
    // points plotted from numbers and from values.
    Make(kUnitPointTiedFreeRow, {unit}, nullptr, MakeParameterBlockList(MakeSingleParameterBlock(25), 2));
    ParameterBlock plotted;
    ParameterBlock_SetDouble(plotted, 0, 1.5);
    ParameterBlock_SetDouble(plotted, 1, -2);
    Make(77, {system}, nullptr, MakeParameterBlockList(plotted, 4));
    Make(80, {parameter, calculation, system});
    // Texts: a caption that must stay text, a text tied to a point.
    TextBlockInit text;
    text.caption = CreateAsciiTextNode(nullptr, kHostileCaption);
    text.hasPosition = true;
    text.x = 500;
    text.y = 560;
    GObj prototype{};
    prototype.kind = kTextKind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    GObj* hostile = CreateObject(prototype, &text, 0, 0, nullptr, true, false, &flags, false);
    ASSERT_NE(hostile, nullptr);
    hostile->defined = 1;
    TextBlockInit tied;
    tied.caption = CreateAsciiTextNode(nullptr, "tied");
    Make(kTiedTextRow, {c}, &tied);
    // Loci: of a point, and of a segment, both driven along ab.
    GObj* driven = Make(kMidpointRow, {Make(kSegmentRow, {onSegment, d})});
    int32_t error = 0;
    GObj* locus = Locus_Create(ab, driven, onSegment, false, error);
    ASSERT_NE(locus, nullptr) << error;
    OnPath(locus, MakeSingleParameterBlock(0.5));
    GObj* swept = Make(kSegmentRow, {onSegment, d});
    EXPECT_NE(Locus_Create(ab, swept, onSegment, false, error), nullptr) << error;
    EXPECT_NE(Locus_CreateTransformed(ab, driven, onSegment, false, error), nullptr) << error;
    // Colour by value: one value with and without the spectrum, three values both ways.
    Colored(Point(600, 500), {length}, 0x20);
    Colored(Point(640, 500), {length}, 0x10);
    Colored(Point(680, 500), {length, parameter, calculation}, 0x40);
    Colored(Point(720, 500), {length, parameter, calculation}, 0x30);
    // Buttons.
    RegisterButtonCaptions();
    GObj* target = Point(760, 420);
    GObj* hide = Button(kHideButton, {target}, 20, 600);
    ASSERT_EQ(StoreLabelText(hide->label, u"Hide"), 0);
    GObj* show = Button(kShowButton, {target}, 90, 600);
    ASSERT_EQ(StoreLabelText(show->label, u"Show"), 0);
    GObj* toggle = Button(kHideButton, {target}, 160, 600, button_option::kToggle);
    HideShowButton_SetMode(kHideButton, toggle);
    GObj* move = Button(kMoveButton, {target, fixed}, 260, 600, 1);
    ASSERT_EQ(StoreLabelText(move->label, u"Move"), 0);
    std::vector<uint32_t> setting(8, 0);
    setting[1] = PackFloat32(1.0);
    ListHandle animation = 0;
    ASSERT_TRUE(PointerList_AllocCounted(4, &animation, 4));
    std::memcpy(PointerList_Data(animation), setting.data(), 32);
    GObj* animate = Button(kAnimateButton, {onCircle}, 340, 600, 0, animation);
    ASSERT_EQ(StoreLabelText(animate->label, u"Animate"), 0);
    UnregisterButtonCaptions();
    RecomputeAll();
  }

  void RecomputeAll() {
    for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) {
      if (PointerList_Count(o->parents) > 0) RecomputeObject(o, nullptr, false);
    }
  }

  // What the viewer must agree on, by the number of each object's line:
  // every defined point (and a colour a value gives it), straight, circle,
  // polygon, value with its caption, function caption, sampled curve and
  // text the page carries.
  QString Snapshot() const {
    QString json;
    for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) {
      const auto found = numbers_.find(o);
      if (found == numbers_.end() || !o->defined) continue;
      const int32_t number = found->second;
      QString item;
      LineRecord line;
      LineType form = kLineTypeLine;
      if (o->kind == kPointKind) {
        const PointD at = PointPosition(o);
        item =
            QStringLiteral("{\"number\":%1,\"x\":%2,\"y\":%3").arg(number).arg(at.x, 0, 'g', 17).arg(at.y, 0, 'g', 17);
        // A colour that follows a value is the sketch's to compute too.
        if (o->constraint == kColorByValueRow) {
          item += QStringLiteral(",\"color\":[%1,%2,%3]")
                      .arg(o->color & 0xFF)
                      .arg((o->color >> 8) & 0xFF)
                      .arg((o->color >> 16) & 0xFF);
        }
        item += u'}';
      } else if (Straight_LineRecordOf(o, line, form)) {
        const char* name = form == kLineTypeSegment ? "segment" : form == kLineTypeRay ? "ray" : "line";
        item = QStringLiteral("{\"number\":%1,\"form\":\"%2\",\"line\":[%3,%4,%5,%6]}")
                   .arg(number)
                   .arg(QLatin1String(name))
                   .arg(line.p0.x, 0, 'g', 17)
                   .arg(line.p0.y, 0, 'g', 17)
                   .arg(line.p1.x, 0, 'g', 17)
                   .arg(line.p1.y, 0, 'g', 17);
      } else if (o->kind == kPolygonKind) {
        const PolygonObject* polygon = PolygonOf(o);
        QString vertices;
        for (uint16_t i = 0; i < polygon->vertexCount; ++i) {
          if (i > 0) vertices += u',';
          vertices +=
              QStringLiteral("[%1,%2]").arg(polygon->vertices[i].x, 0, 'g', 17).arg(polygon->vertices[i].y, 0, 'g', 17);
        }
        item = QStringLiteral("{\"number\":%1,\"vertices\":[%2]}").arg(number).arg(vertices);
      } else if (o->kind == kCircleKind || o->kind == kCircleInteriorKind) {
        const CircleObject* circle = CircleOf(o);
        item = QStringLiteral("{\"number\":%1,\"cx\":%2,\"cy\":%3,\"r\":%4}")
                   .arg(number)
                   .arg(circle->centre.x, 0, 'g', 17)
                   .arg(circle->centre.y, 0, 'g', 17)
                   .arg(std::fabs(circle->radius), 0, 'g', 17);
      } else if (const ValueObject* function = ValueObjectOf(o);
                 function && function->expressionClass != kFormCalculation && ValuePartOf(o)) {
        // A function has no one value; its caption is its definition.
        item = QStringLiteral("{\"number\":%1,\"text\":%2}").arg(number).arg(CaptionJson(o, ValuePartOf(o)->caption));
      } else if (const ValuePart* part = ValuePartOf(o); part && part->valueValid) {
        item = QStringLiteral("{\"number\":%1,\"value\":%2,\"text\":%3}")
                   .arg(number)
                   .arg(part->value, 0, 'g', 17)
                   .arg(CaptionJson(o, part->caption));
      } else if (const PointArrayObject* array = o->kind == kPointArrayKind ? PointArrayOf(o) : nullptr;
                 array && array->samples && array->stride == sizeof(PointLocusSample)) {
        // A plot or the locus of a point: its samples, an undefined one as null.
        QString samples;
        for (int32_t i = 0; i < array->sampleCount; ++i) {
          const auto& sample = reinterpret_cast<const PointLocusSample*>(array->samples)[i];
          if (i > 0) samples += u',';
          samples += sample.state == 0 ? QStringLiteral("null")
                                       : QStringLiteral("[%1,%2]").arg(sample.x, 0, 'g', 17).arg(sample.y, 0, 'g', 17);
        }
        item = QStringLiteral("{\"number\":%1,\"samples\":[%2]}").arg(number).arg(samples);
      } else if (TextObject* text = TextObjectOf(o);
                 text && (o->constraint == kCoordinatesTextRow || o->constraint == kFreeRow)) {
        // The coordinates as the sketch writes them; a free text as it was typed.
        item = QStringLiteral("{\"number\":%1,\"text\":%2}").arg(number).arg(CaptionJson(o, text->caption));
      } else {
        continue;
      }
      if (!json.isEmpty()) json += u',';
      json += item;
    }
    return u'[' + json + u']';
  }

  // The caption as the sketch shows it, plain, as a JSON string: symbols as
  // drawn, a bar over a name as its combining mark.
  static QString CaptionJson(GObj* object, MfsNode* caption) {
    if (!caption) return QStringLiteral("null");
    GObj_RefreshLayout(object);
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain | kMfsPrintColumnsAsRows | kMfsPrintAsShown;
    const QString text = QString::fromStdU16String(PrintMfs(caption, &options));
    QString json = QStringLiteral("\"");
    for (const QChar c : text) {
      if (c == u'"' || c == u'\\') json += u'\\';
      if (c.unicode() < 0x20) {
        json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
      } else {
        json += c;
      }
    }
    return json + u'"';
  }

  // Whether the viewer drags the point as the sketch does: a free point, or
  // one on a straight, a circle, an interior or a polygon (a point on a
  // curve of samples finds its place between the samples, which the page
  // does not have).
  bool DraggedAlike(const GObj* o) const {
    if (o->kind != kPointKind || !numbers_.count(o)) return false;
    if (o->constraint == kFreeRow) return o->handlesFlag != 0;
    if (o->constraint != kPointOnPathRow) return false;
    const GObj* path = static_cast<const GObj*>(PointerList_At(o->parents, 0));
    return path->kind == kStraightKind || path->kind == kCircleKind || path->kind == kCircleInteriorKind ||
           path->kind == kPolygonKind;
  }

  // The sketch as it starts, then as it is after each drag of a point by a
  // step: a free point goes there, a point on a path to the path's place
  // nearest there.
  QString WriteExpected() {
    SketchScope scope(Page());
    QString drags;
    const int steps[][2] = {{17, 11}, {-13, 19}, {23, -7}, {-9, -15}};
    int k = 0;
    for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) {
      if (!DraggedAlike(o)) continue;
      const int* step = steps[k++ % 4];
      const PointD at = PointPosition(o);
      ParameterBlock block;
      const bool onPath = ReadParameterBlock(o, block);
      Point_SetPosition(o, at.x + step[0], at.y + step[1], 1, nullptr, false);
      RecomputeDependents(o);
      if (!drags.isEmpty()) drags += u',';
      drags += QStringLiteral("{\"number\":%1,\"dx\":%2,\"dy\":%3,\"objects\":%4}")
                   .arg(numbers_.at(o))
                   .arg(step[0])
                   .arg(step[1])
                   .arg(Snapshot());
      if (onPath) {
        // Its own place back exactly, not the nearest place to where it was.
        const GObj* path = static_cast<const GObj*>(PointerList_At(o->parents, 0));
        EXPECT_TRUE(WriteParameterBlock(o, block, PathMethodsOf(path)->parameterWords));
        RecomputeObject(o, nullptr, false);
      } else {
        Point_SetPosition(o, at.x, at.y, 1, nullptr, false);
      }
      RecomputeDependents(o);
    }
    const QString json = QStringLiteral("{\"initial\":%1,\"drags\":[%2]}").arg(Snapshot(), drags);
    const QString path = pages_.filePath(QStringLiteral("expected.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json.toUtf8());
    return path;
  }

  // Saves the page and keeps the number of each object's line: the export
  // numbers the objects in their visit stamps, which a recompute reuses.
  int32_t SaveAsWebPage(const QString& path) {
    Document()->saveKind = kSaveKindWebPage;
    const int32_t result = SaveDocumentFile(*Document(), path);
    Document()->saveKind = kSaveKindCurrent;
    numbers_.clear();
    for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) {
      if (o->visitStamp > 1) numbers_[o] = o->visitStamp - 1;
    }
    return result;
  }

  QTemporaryDir program_;
  QTemporaryDir pages_;
  std::u16string savedProgramFolder_;
  std::map<const GObj*, int32_t> numbers_;
};

TEST_F(WebPageEveryConstructionTest, EveryRowOfThePageTableIsWrittenOnce) {
  BuildSketch();
  std::set<const WebExportRow*> rows;
  {
    SketchScope scope(Page());
    for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) {
      if (const WebExportRow* row = WebExport_FindRow(o)) rows.insert(row);
    }
  }
  for (const WebExportRow& row : kWebExportRows) {
    EXPECT_TRUE(rows.count(&row)) << "no object of row " << (&row - kWebExportRows.data()) << " " << row.keyword;
  }
  const QString path = pages_.filePath(QStringLiteral("every.htm"));
  EXPECT_EQ(SaveAsWebPage(path), kWebPageWritten);
  QFile page(path);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QByteArray text = page.readAll();
  // The caption stays inside its attribute as references the browser reads back.
  EXPECT_TRUE(text.contains("'&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;'")) << text.toStdString();
  EXPECT_FALSE(text.contains(kHostileCaption));
  // A point on the triangle names its edge; on the interior, its angle.
  EXPECT_TRUE(text.contains(",0.5,1)")) << text.toStdString();
  EXPECT_TRUE(text.contains(",-2.5)")) << text.toStdString();
  // One value with the spectrum is a spectrum; without it, grey.
  EXPECT_TRUE(text.contains("Colorized_Spectrum(")) << text.toStdString();
  EXPECT_TRUE(text.contains("Colorized_Grayscale(")) << text.toStdString();
}

// In each pair of units the page can name: pixels and radians, centimetres
// and degrees, inches and directed degrees.
class WebPageEveryConstructionInUnits : public WebPageEveryConstructionTest,
                                        public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(WebPageEveryConstructionInUnits, TheViewerBuildsEveryLineAndFollowsEveryDragAsTheSketchDoes) {
  const QString script = QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/check_every_construction.mjs");
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
  ASSERT_TRUE(QFileInfo(QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/node_modules/puppeteer-core")).isDir())
      << "run npm ci in tests/browser";
  BuildSketch(GetParam().first, GetParam().second);
  const QString path = pages_.filePath(QStringLiteral("every.htm"));
  ASSERT_EQ(SaveAsWebPage(path), kWebPageWritten);
  const QString expected = WriteExpected();
  {
    // The captions the window shows with a degree sign are among those the
    // viewer must read alike: the angle, the typed angles, the calculations
    // on them and the function of one.
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString json = QString::fromUtf8(file.readAll());
    const QString initial = json.left(json.indexOf(QStringLiteral("\"drags\"")));
    if (GetParam().second != kAngleRadians) {
      EXPECT_GE(initial.count(u'\u00b0'), 7) << initial.toStdString();
    }
  }
  // VGP_WEB_KEEP names a folder that keeps the page, its viewer and the expectations, to be looked at by hand.
  if (const QString keep = qEnvironmentVariable("VGP_WEB_KEEP"); !keep.isEmpty()) {
    QDir().mkpath(keep);
    for (const QString& name : QDir(pages_.path()).entryList(QDir::Files)) {
      QFile::remove(QDir(keep).filePath(name));
      QFile::copy(pages_.filePath(name), QDir(keep).filePath(name));
    }
  }
  QProcess check;
  const QString shot = qEnvironmentVariable("VGP_WEB_SHOT");
  check.start(node, {script, path, expected, shot});
  ASSERT_TRUE(check.waitForFinished(120000));
  const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
  EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("\"every line was built\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"the sketch as it starts\",\"ok\":true")) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Units, WebPageEveryConstructionInUnits,
                         ::testing::Values(std::pair<int32_t, int32_t>{0, 0}, std::pair<int32_t, int32_t>{1, 1},
                                           std::pair<int32_t, int32_t>{2, 2}));

// The documents the program is tried on (the shared fixture folder beside
// the checkout, or VGP_FIXTURE_DOCUMENTS): each that the program opens saves
// as a page, and the viewer builds every line it holds without a script error.
TEST_F(WebPageEveryConstructionTest, EveryFixtureDocumentExportsAndRuns) {
  QString folder = qEnvironmentVariable("VGP_FIXTURE_DOCUMENTS");
  if (folder.isEmpty()) folder = QStringLiteral(VGP_TESTS_SOURCE_DIR "/../../shared/reproducers");
  const QStringList documents = QDir(folder).entryList({QStringLiteral("*.vgp")}, QDir::Files, QDir::Name);
  if (documents.isEmpty()) GTEST_SKIP() << "no fixture documents in " << folder.toStdString();
  const QString script = QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/check_every_construction.mjs");
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
  const QString nothingToCompare = pages_.filePath(QStringLiteral("none.json"));
  QFile none(nothingToCompare);
  ASSERT_TRUE(none.open(QIODevice::WriteOnly));
  none.write("{\"initial\":[],\"drags\":[]}");
  none.close();
  int opened = 0;
  for (const QString& name : documents) {
    // A document the program refuses is no page to make.
    const int32_t read = LoadDocumentFile(*Document(), QDir(folder).filePath(name));
    if (read != 0 && read != kResultOpenedAsCopy) continue;
    ++opened;
    const QString page = pages_.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".htm"));
    const int32_t saved = SaveAsWebPage(page);
    EXPECT_TRUE(saved == kWebPageWritten || saved == kWebPageObjectsSkipped) << name.toStdString() << " " << saved;
    QProcess check;
    check.start(node, {script, page, nothingToCompare});
    ASSERT_TRUE(check.waitForFinished(120000));
    const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
    EXPECT_EQ(check.exitCode(), 0) << name.toStdString() << "\n" << output.toStdString();
  }
  EXPECT_GT(opened, 0) << "the program opens none of the documents in " << folder.toStdString();
}

}  // namespace
}  // namespace vgp::testing
