#pragma once
// Helpers shared by the styled-text tests: trees freed at scope end, MFS text
// read and written as UTF-8 for readable expectations, and a leak check.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "platform/services/code_page_table.h"
#include "support/recording_host.h"
#include "support/recording_port.h"

namespace vgp::testing {

struct TreeDeleter {
  void operator()(MfsNode* node) const { FreeMfsNode(node); }
};
using Tree = std::unique_ptr<MfsNode, TreeDeleter>;

inline std::u16string U(std::string_view utf8) {
  return DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), nullptr);
}

// Parses UTF-8 MFS text (as UTF-16 input); fails the test unless it reads cleanly.
inline Tree ParseOk(std::string_view mfs) {
  MfsNode* root = nullptr;
  const int result = ParseMfs(nullptr, &root, std::u16string_view(U(mfs)));
  EXPECT_EQ(result, kMfsParseOk) << mfs;
  return Tree(root);
}

inline std::string PrintUtf8(const MfsNode* node, uint16_t flags = 0) {
  MfsPrintOptions options;
  options.flags = flags;
  return Utf8(PrintMfs(node, &options));
}

// Every node a test makes is freed by its end.
class MfsTest : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore_ = detail::MfsLiveNodeCount(); }
  void TearDown() override {
    detail::SetMfsAllocationBudget(-1);
    EXPECT_EQ(detail::MfsLiveNodeCount(), liveBefore_) << "nodes leaked";
  }

 private:
  long liveBefore_ = 0;
};

// A drawing state on a recording port (each character 7 units wide, ascent 10,
// descent 3).
class MfsPortTest : public MfsTest {
 protected:
  TextDrawState State(int16_t x = 0, int16_t y = 0) {
    TextDrawState state;
    state.port = &port;
    state.penX = x;
    state.penY = y;
    return state;
  }
  // The port's calls of one kind ("text", "highlight", ...).
  std::vector<std::string> Calls(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& c : port.calls)
      if (c.rfind(std::string(kind) + " ", 0) == 0) out.push_back(c);
    return out;
  }
  RecordingPort port;
};

}  // namespace vgp::testing
