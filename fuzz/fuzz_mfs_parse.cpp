// Reads arbitrary bytes as MFS text and checks what must hold for every text
// that reads: printing and reading again give the same text, quoted and 8-bit
// forms read back, copies print the same, nothing leaks and nothing is read past
// the input. The first byte chooses the input form, the flags and whether an
// allocation is to fail.

#include <cstddef>
#include <cstdint>
#include <string>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "fuzz_support.h"

using namespace vgp;
using vgp::fuzz::Require;

namespace {

struct Owned {
  MfsNode* node = nullptr;
  ~Owned() { FreeMfsNode(node); }
};

// Reads the canonical print again: the same text, unless printing nested
// deeper than text may (records of several marker characters nest).
void RequireReadsBack(const std::u16string& printed, uint16_t parseFlags, const std::u16string* same) {
  MfsParseOptions options;
  options.flags = parseFlags;
  Owned again;
  const int result = ParseMfs(&options, &again.node, std::u16string_view(printed));
  if (result == kMfsParseTooDeep) return;
  Require(result <= kMfsParseWarning);
  if (same) Require(PrintMfs(again.node) == *same);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const long live = detail::MfsLiveNodeCount();
  {
    static const int kEncodings[] = {3, 87, 9, kMfsWideEncoding};
    MfsParseOptions options;
    options.encoding = kEncodings[mode & 3];
    options.flags = (mode >> 2) & 3;
    if (mode & 0x80) detail::SetMfsAllocationBudget((mode >> 4) & 7);
    Owned tree;
    const int result = ParseMfs(&options, &tree.node, text);
    detail::SetMfsAllocationBudget(-1);
    Require(result >= kMfsParseOk && result <= kMfsParseTooDeep);
    Require((result <= kMfsParseWarning) == (tree.node != nullptr));
    if (tree.node) {
      fuzz::CheckTree(tree.node, nullptr);
      const std::u16string canonical = PrintMfs(tree.node);
      RequireReadsBack(canonical, kMfsParseKeepWrapWidth, &canonical);

      MfsPrintOptions quoted;
      quoted.flags = kMfsPrintQuoted;
      RequireReadsBack(PrintMfs(tree.node, &quoted), kMfsParseKeepWrapWidth, &canonical);
      for (uint16_t flags : {kMfsPrintNoStyles, kMfsPrintColumnsAsRows, kMfsPrintChoicesAsCurrent}) {
        MfsPrintOptions shorter;
        shorter.flags = flags;
        RequireReadsBack(PrintMfs(tree.node, &shorter), 0, nullptr);
      }

      MfsPrintOptions narrow;
      narrow.encoding = 87;
      const std::string bytes = PrintMfsNarrow(tree.node, &narrow);
      MfsParseOptions narrowParse;
      narrowParse.encoding = 87;
      Owned fromBytes;
      const int narrowResult = ParseMfs(&narrowParse, &fromBytes.node, std::string_view(bytes));
      Require(narrowResult <= kMfsParseWarning || narrowResult == kMfsParseTooDeep);

      (void)PrintMfsPlainText(tree.node, kMfsPrintLongSymbols | kMfsPrintDashAsHyphen);
      (void)PrintMfsPlainText(tree.node, kMfsPrintColumnsAsRows);

      Owned copy;
      copy.node = CloneMfsTree(tree.node);
      Require(copy.node != nullptr);
      Require(PrintMfs(copy.node) == canonical);
      copy.node = NormalizeMfsTree(copy.node, nullptr);
      fuzz::CheckTree(copy.node, nullptr);
      RequireReadsBack(PrintMfs(copy.node), kMfsParseKeepWrapWidth, nullptr);
    }
  }
  Require(detail::MfsLiveNodeCount() == live);
  return 0;
}
