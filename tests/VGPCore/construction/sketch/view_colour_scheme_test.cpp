// Refreshing a view's colour scheme: only colour groups with a sketch, view and port reach the port and redraw.

#include "VGPCore/construction/sketch/view_colour_scheme.h"

#include <gtest/gtest.h>

#include "VGPCore/base/colour_utils.h"
#include "support/recording_host.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Checks the refresh through its two visible effects: the scheme the port holds and the redraw
// request the host records. The host hands out the port through viewPort, so clearing that pointer
// stands for a missing port. Both tests reset port and call log before each case, so no result
// carries over.
class RefreshViewColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitColorScheme(colors, 0xFFFFFF);
    // A distinctive background, so the port's value can be traced to this table.
    colors[kSchemeBackgroundColor] = 0x102030;
    host.viewPort = &port;
  }
  SchemeRefreshTarget Target() { return {&colors, true, nullptr}; }
  int Invalidations() const {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), std::string("InvalidateDocumentViews")));
  }

  testing::ScopedRecordingHost host;
  testing::RecordingPort port;
  SchemeColorTable colors{};
};

TEST_F(RefreshViewColorSchemeTest, ColourGroupsGiveThePortTheSchemeAndRedraw) {
  for (int group : {6, 7}) {
    SCOPED_TRACE(group);
    port.SetColorScheme({});
    host.calls.clear();
    RefreshViewColorScheme(group, Target());
    SketchColorScheme want;
    GetSketchColorScheme(colors, want);
    EXPECT_EQ(port.ColorScheme(), want);
    // A literal check that doesn't depend on GetSketchColorScheme, which built want.
    EXPECT_EQ(port.ColorScheme().background, 0x102030u);
    EXPECT_EQ(Invalidations(), 1);
  }
}

TEST_F(RefreshViewColorSchemeTest, NothingHappensOtherwise) {
  struct Case {
    const char* name;
    int group;
    bool sketch, view, port;
  };
  // Each case breaks one condition; 5 and 8 border the accepted groups 6 and 7.
  const Case cases[] = {
      {"group 0", 0, true, true, true},    {"group 5", 5, true, true, true},  {"group 8", 8, true, true, true},
      {"no sketch", 6, false, true, true}, {"no view", 7, true, false, true}, {"no port", 6, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port.SetColorScheme({});
    host.calls.clear();
    // Without a port the host gives null, while the fixture's port is still inspected below.
    host.viewPort = c.port ? &port : nullptr;
    RefreshViewColorScheme(c.group, {c.sketch ? &colors : nullptr, c.view, nullptr});
    EXPECT_EQ(port.ColorScheme(), SketchColorScheme{});
    EXPECT_EQ(Invalidations(), 0);
  }
}

}  // namespace
}  // namespace vgp
