// A document opened through the program's own open routine shows the
// numbers of its values: a calculation and a parameter saved by the program
// open with their values valid and their captions showing them.

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/values/records/value_records.h"
#include "app/document/document_file.h"
#include "app/document/sketch_document.h"
#include "app/startup/program_services.h"
#include "support/qt_widget_application.h"
#include "tests_source_dir.h"

namespace vgp {
namespace {

struct ShownValue {
  int32_t valid = 0;
  int32_t defined = 0;
  std::string caption;
};

std::vector<ShownValue> ValuesOf(Sketch* page) {
  std::vector<ShownValue> out;
  for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
    const ValuePart* part = ValuePartOf(o);
    if (!part) continue;
    MfsPrintOptions options;
    out.push_back({part->valueValid, o->defined, part->caption ? PrintMfsNarrow(part->caption, &options) : ""});
  }
  return out;
}

// Saved by the program: 数据 ▸ 计算 "2+3", 数据 ▸ 新建参数 (t₁ = 1.00).
TEST(OpenedValues, ACalculationAndAParameterOpenWithTheirNumbersShown) {
  testing::EnsureWidgetApplication();
  // Files are read through the core's streams, which the started core keeps.
  ASSERT_TRUE(StreamTable_Create());
  ProgramServices services;
  CVGPAppDoc document;
  const QString path = QStringLiteral(VGP_TESTS_SOURCE_DIR "/app/document/data/calculation_and_parameter.vgp");
  ASSERT_LT(LoadDocumentFile(document, path), kFirstReadFailure);
  ASSERT_NE(document.CurrentPage(), nullptr);
  const std::vector<ShownValue> values = ValuesOf(document.CurrentPage());
  ASSERT_EQ(values.size(), 2u);
  for (const ShownValue& value : values) {
    SCOPED_TRACE(value.caption);
    EXPECT_EQ(value.valid, 1);
    EXPECT_EQ(value.defined, 1);
  }
  EXPECT_NE(values[0].caption.find("5.00"), std::string::npos) << values[0].caption;
  EXPECT_NE(values[1].caption.find("1.00"), std::string::npos) << values[1].caption;
  StreamTable_Destroy();
}

}  // namespace
}  // namespace vgp
