// Counting parent mismatches over one read and reporting them once.

#include "VGPCore/construction/tables/parent_genera_report.h"

#include "VGPCore/base/diagnostic_sink.h"

namespace vgp {
namespace {

struct PendingReport {
  bool open = false;
  int count = 0;
  std::string first;
};

// Reads run on one thread each; a check on another thread (a sketch being
// re-evaluated meanwhile) reports on its own.
thread_local PendingReport t_pending;

}  // namespace

ParentGeneraReportScope::ParentGeneraReportScope() : outermost_(!t_pending.open) {
  if (outermost_) t_pending = PendingReport{true, 0, {}};
}

ParentGeneraReportScope::~ParentGeneraReportScope() {
  if (!outermost_) return;
  PendingReport done = std::move(t_pending);
  t_pending = PendingReport{};
  if (done.count == 1) {
    WriteDiagnosticLine(done.first);
  } else if (done.count > 1) {
    WriteDiagnosticLine(ParentGeneraSummaryLine(done.count, done.first));
  }
}

void ReportParentGeneraMismatch(std::string_view line) {
  if (!t_pending.open) {
    WriteDiagnosticLine(line);
    return;
  }
  if (t_pending.count++ == 0) t_pending.first = line;
}

std::string ParentGeneraSummaryLine(int count, std::string_view first) {
  return std::to_string(count) +
         " constrained GObjs mismatch their parent genera templates; the first: " + std::string(first);
}

}  // namespace vgp
