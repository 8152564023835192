// The description of the running system: the distribution's name, the kernel, quoting and the length limit.

#include "platform/services/system_version_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vgp {
namespace {

// ComposeSystemVersionText works only on the texts passed in, so fixed inputs check its parsing
// and layout exactly. GetSystemVersionText describes the real machine, so its test asserts only
// what holds on any Linux host.
TEST(SystemVersionText, TheDistributionNameWithTheKernel) {
  EXPECT_EQ(ComposeSystemVersionText("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
                                     "Linux", "6.1.0-18-amd64", "x86_64"),
            u"Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64 x86_64)");
  // An empty machine name is dropped together with the space before it.
  EXPECT_EQ(ComposeSystemVersionText("PRETTY_NAME='Plain'\n", "Linux", "6.1", ""), u"Plain (Linux 6.1)");
  EXPECT_EQ(ComposeSystemVersionText("PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Linux", "6.1", ""),
            u"Say \"hi\" (Linux 6.1)");
  EXPECT_EQ(ComposeSystemVersionText("PRETTY_NAME=Unquoted\n", "Linux", "6.1", ""), u"Unquoted (Linux 6.1)");
  // Without a distribution name the kernel part stands alone, without parentheses, and an empty
  // system name becomes Linux.
  EXPECT_EQ(ComposeSystemVersionText("", "", "6.1", "x86_64"), u"Linux 6.1 x86_64");
}

TEST(SystemVersionText, NeverLongerThan255Characters) {
  // The 400-letter name alone exceeds the limit, so the cut keeps its start.
  const std::u16string text =
      ComposeSystemVersionText("PRETTY_NAME=" + std::string(400, 'n') + "\n", "Linux", "6.1", "");
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(0, 3), u"nnn");
}

TEST(SystemVersionText, TheRunningSystemNamesItsKernel) {
  const std::u16string text = GetSystemVersionText();
  EXPECT_NE(text.find(u"Linux"), std::u16string::npos);
  EXPECT_LE(text.size(), 255u);
}

}  // namespace
}  // namespace vgp
