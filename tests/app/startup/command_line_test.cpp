// The command line: value-taking options consume their value, other flags
// pass it on as a file, and names are compared exactly.

#include "app/startup/command_line.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

TEST(CommandLine, ValueTakingOptionsConsumeTheirValues) {
  // Three option and value pairs come first, then one bare argument, so a value left unconsumed
  // would shift everything after it.
  const CommandLineInfo info =
      ParseCommandLine({QStringLiteral("-pref"), QStringLiteral("my.dat"), QStringLiteral("-f"), QStringLiteral("docs"),
                        QStringLiteral("-t"), QStringLiteral("tools"), QStringLiteral("a.vgp")});
  // Options are keyed by name without the leading dash.
  EXPECT_EQ(info.options.value(QStringLiteral("pref")), QStringLiteral("my.dat"));
  EXPECT_EQ(info.options.value(QStringLiteral("f")), QStringLiteral("docs"));
  EXPECT_EQ(info.options.value(QStringLiteral("t")), QStringLiteral("tools"));
  // Had the values not been consumed, my.dat, docs and tools would be listed here too.
  EXPECT_EQ(info.files, QStringList{QStringLiteral("a.vgp")});
}

TEST(CommandLine, AFlagWithoutValueLetsTheNextArgumentThroughAsAFile) {
  const CommandLineInfo info = ParseCommandLine({QStringLiteral("-ma"), QStringLiteral("b.vgp")});
  EXPECT_TRUE(HasCommandLineOption(info, QStringLiteral("ma")));
  EXPECT_EQ(info.files, QStringList{QStringLiteral("b.vgp")});
}

TEST(CommandLine, OptionNamesAreCaseSensitive) {
  const CommandLineInfo info = ParseCommandLine({QStringLiteral("-PREF"), QStringLiteral("c.vgp")});
  EXPECT_FALSE(HasCommandLineOption(info, QStringLiteral("pref")));
  // "-PREF" is not the value-taking "pref", so c.vgp stays a file instead of becoming its value.
  EXPECT_EQ(info.files, QStringList{QStringLiteral("c.vgp")});
  EXPECT_FALSE(IsValueTakingOption(QStringLiteral("T")));
  EXPECT_TRUE(IsValueTakingOption(QStringLiteral("t")));
}

TEST(CommandLine, AnAbsolutePathIsAFileAndTheEmbeddingSwitchIsNoted) {
  // A leading slash does not mark an option, and an option is still recognised after a file.
  CommandLineInfo info = ParseCommandLine({QStringLiteral("/home/user/d.vgp"), QStringLiteral("-md")});
  EXPECT_EQ(info.files, QStringList{QStringLiteral("/home/user/d.vgp")});
  EXPECT_TRUE(HasCommandLineOption(info, QStringLiteral("md")));
  EXPECT_FALSE(info.embedding);
  // The result is replaced whole, so the empty file list below speaks for this parse alone.
  info = ParseCommandLine({QStringLiteral("-Embedding")});
  EXPECT_TRUE(info.embedding);
  EXPECT_TRUE(info.files.isEmpty());
}

}  // namespace
}  // namespace vgp
