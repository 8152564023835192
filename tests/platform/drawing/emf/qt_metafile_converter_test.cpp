// The converter runs as a child that is trusted with nothing: a child that
// crashes, hangs, spins, answers too much, too little or another size gives a
// failure within its limits, and none leaves a child, a descriptor or a
// signal behind. The real converter draws a metafile and refuses bytes that
// are none.

#include "platform/drawing/emf/qt_metafile_converter.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "support/qt_test_application.h"
#include "support/rectangle_metafile.h"

namespace vgp::testing {
namespace {

constexpr QRgb kFill = 0xFF2040C0;

int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

bool NoChildLeft() {
  int status = 0;
  return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

class QtMetafileConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_TRUE(folder_.isValid());
  }
  // A stand-in converter: a shell script that reads its request (or not)
  // and answers as the body says.
  QString Script(const char* name, const QString& body) {
    const QString path = folder_.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // The reply header of a drawing of w x h pixels, as printf octal escapes.
  static QString DrawnHeader(int w, int h) {
    QString out = QStringLiteral("printf 'QMP1\\0\\0\\0\\0");
    for (int v : {w, h}) {
      for (int b = 0; b < 4; ++b) out += QStringLiteral("\\%1").arg((v >> (8 * b)) & 0xFF, 3, 8, QLatin1Char('0'));
    }
    return out + QStringLiteral("'");
  }
  QTemporaryDir folder_;
  std::vector<uint8_t> metafile_ = RectangleMetafile(QSize(40, 20), QRect(10, 5, 20, 10), kFill);
};

TEST_F(QtMetafileConverterTest, EveryMisbehavingChildGivesAFailureAndLeavesNothingBehind) {
  const int before = OpenDescriptors();
  // Each answers a request for 4 x 2 pixels (32 bytes of them).
  struct Case {
    const char* name;
    QString body;
  } cases[] = {
      {"crashes", QStringLiteral("kill -SEGV $$")},
      {"aborts_after_reading", QStringLiteral("head -c 16 >/dev/null; kill -ABRT $$")},
      {"says_nothing", QStringLiteral("exit 0")},
      {"too_little", DrawnHeader(4, 2) + QStringLiteral("; head -c 31 /dev/zero")},
      {"too_much", DrawnHeader(4, 2) + QStringLiteral("; head -c 33 /dev/zero")},
      {"endless", DrawnHeader(4, 2) + QStringLiteral("; cat /dev/zero")},
      {"another_size", DrawnHeader(2, 4) + QStringLiteral("; head -c 32 /dev/zero")},
      {"not_our_reply", QStringLiteral("head -c 48 /dev/zero")},
      {"right_size_but_fails", DrawnHeader(4, 2) + QStringLiteral("; head -c 32 /dev/zero; exit 3")},
  };
  for (const Case& c : cases) {
    const ConversionResult result = ConvertMetafile(Script(c.name, c.body), metafile_, 4, 2, ConverterLimits{});
    EXPECT_EQ(result.end, ConversionEnd::kFailed) << c.name;
    EXPECT_TRUE(result.pixels.isNull()) << c.name;
    EXPECT_TRUE(NoChildLeft()) << c.name;
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(QtMetafileConverterTest, AWellFormedStandInIsBelievedToTheByte) {
  // The control of the cases above: the same script with the right length.
  const QString script = Script("right", DrawnHeader(4, 2) + QStringLiteral("; head -c 32 /dev/zero"));
  const ConversionResult result = ConvertMetafile(script, metafile_, 4, 2, ConverterLimits{});
  ASSERT_EQ(result.end, ConversionEnd::kDrawn);
  EXPECT_EQ(result.pixels.size(), QSize(4, 2));
  EXPECT_EQ(result.pixels.pixel(3, 1), 0u);
}

TEST_F(QtMetafileConverterTest, AHangingOrSpinningChildIsEndedByItsLimits) {
  ConverterLimits limits;
  limits.cpuSeconds = 1;
  limits.wallMilliseconds = 1500;
  struct Case {
    const char* name;
    QString body;
  } cases[] = {{"sleeps", QStringLiteral("exec sleep 60")},
               {"spins", QStringLiteral("while :; do :; done")},
               {"reads_then_sleeps", QStringLiteral("cat >/dev/null; exec sleep 60")}};
  for (const Case& c : cases) {
    QElapsedTimer timer;
    timer.start();
    const ConversionResult result = ConvertMetafile(Script(c.name, c.body), metafile_, 4, 2, limits);
    EXPECT_EQ(result.end, ConversionEnd::kFailed) << c.name;
    EXPECT_LT(timer.elapsed(), 4000) << c.name;
    EXPECT_TRUE(NoChildLeft()) << c.name;
  }
}

TEST_F(QtMetafileConverterTest, TheChildRunsUnderItsLimitsOfCpuMemoryAndCore) {
  const QString out = folder_.filePath(QStringLiteral("limits"));
  qputenv("VGP_LIMITS_OUT", QFile::encodeName(out));
  ConverterLimits limits;
  limits.cpuSeconds = 7;
  limits.addressSpaceBytes = int64_t{900} << 20;
  // Read once its first byte of the request has come, which is sent only
  // after the limits are set: a child reading them at once may be ahead of
  // them on a busy machine (as the converter never is: it reads first).
  const QString script = Script(
      "limits", QStringLiteral("head -c 1 >/dev/null; { ulimit -t; ulimit -v; ulimit -c; } > \"$VGP_LIMITS_OUT\""));
  EXPECT_EQ(ConvertMetafile(script, metafile_, 4, 2, limits).end, ConversionEnd::kFailed);
  qunsetenv("VGP_LIMITS_OUT");
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("7"));
#if !defined(__SANITIZE_ADDRESS__) && !(defined(__has_feature) && __has_feature(address_sanitizer))
  EXPECT_EQ(lines[1], QString::number(900 * 1024));
#endif
  EXPECT_EQ(lines[2], QStringLiteral("0"));
}

TEST_F(QtMetafileConverterTest, AChildThatLeavesUnreadDoesNotEndTheProgram) {
  // A request larger than the socket holds, to a child that reads none of it
  // and is gone: writing on must not raise SIGPIPE here.
  std::vector<uint8_t> large = metafile_;
  large.resize(8 << 20, 0);
  const ConversionResult result = ConvertMetafile(Script("gone", QStringLiteral("exit 0")), large, 4, 2, {});
  EXPECT_EQ(result.end, ConversionEnd::kFailed);
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(QtMetafileConverterTest, AConverterThatIsNotThereCannotBeStarted) {
  EXPECT_EQ(ConvertMetafile(folder_.filePath(QStringLiteral("none")), metafile_, 4, 2, {}).end,
            ConversionEnd::kNoConverter);
  // Never one looked up through PATH.
  EXPECT_EQ(ConvertMetafile(QStringLiteral("sh"), metafile_, 4, 2, {}).end, ConversionEnd::kNoConverter);
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(QtMetafileConverterTest, TheRealConverterLiesBesideTheProgramAndDrawsTheMetafile) {
  const QString converter = MetafileConverterPath();
  EXPECT_EQ(QFileInfo(converter).absolutePath(), QCoreApplication::applicationDirPath());
  ASSERT_TRUE(QFileInfo(converter).isExecutable()) << converter.toStdString();
  const ConversionResult result = ConvertMetafile(converter, metafile_, 80, 40, {});
  ASSERT_EQ(result.end, ConversionEnd::kDrawn);
  // The rectangle at twice its size, inside by two pixels; white outside.
  EXPECT_EQ(result.pixels.pixel(24, 14), kFill);
  EXPECT_EQ(result.pixels.pixel(55, 25), kFill);
  EXPECT_EQ(result.pixels.pixel(16, 20), 0xFFFFFFFFu);
  EXPECT_EQ(result.pixels.pixel(64, 20), 0xFFFFFFFFu);
  std::vector<uint8_t> unsigned_ = metafile_;
  unsigned_[40] = 'X';  // the signature
  EXPECT_EQ(ConvertMetafile(converter, unsigned_, 80, 40, {}).end, ConversionEnd::kNotDrawable);
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
}  // namespace vgp::testing
