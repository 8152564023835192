// Every window carries the program's own icon, drawn from the compiled-in image.

#include "app/startup/program_icon.h"
#include "support/qt_widget_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vgp {
namespace {

TEST(ProgramIcon, WindowsShowTheCompiledInDrawing) {
  // The program's one application: a second one beside the shell tests' would
  // initialise Qt's globals twice.
  testing::EnsureWidgetApplication();
  ASSERT_TRUE(QApplication::windowIcon().isNull());
  InstallProgramIcon();
  QWidget window;
  const QImage image = window.windowIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(64, 64));
  // The frame's light face, a red vertex dot at the top of the triangle, and
  // nothing outside the rounded corner.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  const QRgb face = image.pixel(8, 32);
  EXPECT_GT(qRed(face), 230);
  EXPECT_GT(qBlue(face), 240);
  const QRgb vertex = image.pixel(32, 15);
  EXPECT_GT(qRed(vertex), 180);
  EXPECT_LT(qGreen(vertex), 80);
  testing::ForgetProgramLook();
}

}  // namespace
}  // namespace vgp
