// The selection marquee: a dotted outline in the scheme's contrast colour,
// the translucent fill over it, and the size box of a text box.

#include "platform/drawing/marquee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VGPCore/base/colour_scheme.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Calls = std::vector<std::string>;

Calls Drawn(const RecordingPort& port) {
  Calls drawn;
  for (const std::string& call : port.calls) {
    if (call.rfind("shape-", 0) == 0 || call.rfind("fill-rect", 0) == 0) drawn.push_back(call);
  }
  return drawn;
}

SketchColorScheme SchemeOver(ColorRef background) {
  SchemeColorTable table{};
  table[kSchemeBackgroundColor] = background;
  SketchColorScheme scheme;
  GetSketchColorScheme(table, scheme);
  return scheme;
}

TEST(Marquee, ADottedOutlineInTheContrastColourThenTheBackgroundOverItAndTheBoxOnRequest) {
  RecordingPort port;
  port.SetColorScheme(SchemeOver(0xFFFFFF));
  DrawMarqueeWithSizeBox({10, 20, 110, 70}, port, false);
  EXPECT_EQ(Drawn(port),
            (Calls{"shape-rect 10,20,110,70 pen FF000000 w1.5 dotted", "shape-fill-rect 10,20,110,70 brush D8FFFFFF"}));

  port.calls.clear();
  port.modeSwitches.clear();
  DrawMarqueeWithSizeBox({10, 20, 110, 70}, port, true);
  const Calls withBox = Drawn(port);
  ASSERT_EQ(withBox.size(), 3u);
  EXPECT_EQ(withBox[2], "fill-rect 105,65,110,70");
  // The box is drawn in device mode; the mode and the pen are put back.
  EXPECT_NE(std::find(port.modeSwitches.begin(), port.modeSwitches.end(), "2>1"), port.modeSwitches.end());
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
  EXPECT_EQ(port.GetPenState().color, CurrentPenState{}.color);
}

TEST(Marquee, ADarkBackgroundGivesAWhiteOutline) {
  struct Case {
    ColorRef background;
    const char* outline;
  } cases[] = {{0xFFFFFF, "pen FF000000"}, {0x202020, "pen FFFFFFFF"}, {0x5F5F5F, "pen FFFFFFFF"}};
  for (const Case& c : cases) {
    RecordingPort port;
    port.SetColorScheme(SchemeOver(c.background));
    DrawMarqueeWithSizeBox({0, 0, 10, 10}, port, false);
    const Calls drawn = Drawn(port);
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(drawn[0].find(c.outline), std::string::npos) << drawn[0];
  }
}

}  // namespace
}  // namespace vgp
