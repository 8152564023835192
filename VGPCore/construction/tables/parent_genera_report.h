#pragma once
// One report of the parents that did not fit their ways of construction in a
// whole read. A damaged document can hold thousands of such objects; each
// would otherwise write its own diagnostic line.

#include <string>
#include <string_view>

namespace vgp {

// While a scope lives on a thread, the mismatch lines of that thread's parent
// checks are counted and the first is kept; the scope's end writes one line
// for them all to the diagnostic sink (nothing when there were none). A scope
// opened inside another adds nothing of its own: the outer one reports.
class ParentGeneraReportScope {
 public:
  ParentGeneraReportScope();
  ~ParentGeneraReportScope();
  ParentGeneraReportScope(const ParentGeneraReportScope&) = delete;
  ParentGeneraReportScope& operator=(const ParentGeneraReportScope&) = delete;

 private:
  bool outermost_;
};

// Takes a mismatch line: kept by the thread's scope, or written to the sink
// at once when there is none.
void ReportParentGeneraMismatch(std::string_view line);

// The one line of a scope that counted `count` mismatches (count > 1), the
// first of them given.
std::string ParentGeneraSummaryLine(int count, std::string_view first);

}  // namespace vgp
