#pragma once
// The documents the fixture generator wrote (make_legacy_fixtures.py), and a
// document test with the legacy reader installed for its length.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/legacy/legacy_document.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "tests_source_dir.h"

namespace vgp::testing {

inline std::vector<uint8_t> LegacyFixture(const std::string& name) {
  const std::string path = std::string(VGP_TESTS_SOURCE_DIR) + "/VGPCore/document/legacy/fixtures/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Offsets in the native fixtures: the magic and header, then 116-byte records.
inline constexpr int32_t kValueReuseClass = 14;
inline constexpr size_t kNativeFirstObject = 4 + 322;
inline constexpr size_t kBigFirstObject = 4 + 356;

class LegacyDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterValueKinds();
    RegisterLegacyDocumentReader();
  }
  void TearDown() override {
    UnregisterLegacyDocumentReader();
    DestroyDocuments();
    SetObjectValueReader(nullptr);
    SetReuseComparison(kValueReuseClass, nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    ResetParameterSeries();
    InstallObjectKindServices(nullptr);
    DocumentTest::TearDown();
  }
  Sketch* OpenedPage() const { return opened_ && opened_->pageCount > 0 ? opened_->pages[0] : nullptr; }
  std::vector<GObj*> OpenedObjects() const {
    std::vector<GObj*> objects;
    if (Sketch* page = OpenedPage()) {
      for (GObj* o = page->firstObject; o; o = o->nextInOrder) objects.push_back(o);
    }
    return objects;
  }
};

// Opens documents of the older generations as the program does, through the
// document file's open, keeping what the open says was simplified.
class OlderDocumentTest : public LegacyDocumentTest {
 protected:
  int32_t OpenOld(const std::vector<uint8_t>& bytes) {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentBytes(bytes, &opened_, &outcome);
    simplified_ = outcome.legacySimplified;
    if (opened_) SetCurrentSketch(OpenedPage());
    return result;
  }
  void TearDown() override {
    SetCurrentSketch(sketch_);
    LegacyDocumentTest::TearDown();
  }
  uint32_t simplified_ = 0;
};

}  // namespace vgp::testing
