#pragma once
// Rendered images against small stored ones. VGP_WRITE_REFERENCES=1 writes the
// stored image anew instead (look at it before keeping it). Anti-aliased edges
// may differ a little between Qt versions, hence the tolerance per channel.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>
#include "tests_source_dir.h"

namespace vgp::testing {

inline constexpr int kReferenceTolerance = 48;

inline int WorstChannelDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return worst;
}

// path: below the tests' source folder, e.g. "/platform/drawing/reference/x.png".
inline void ExpectMatchesReference(const QImage& rendered, const std::string& path) {
  const QString file = QString::fromStdString(std::string(VGP_TESTS_SOURCE_DIR) + path);
  if (std::getenv("VGP_WRITE_REFERENCES") != nullptr) {
    ASSERT_TRUE(rendered.save(file)) << path;
    return;
  }
  const QImage stored = QImage(file).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(stored.isNull()) << "missing " << path;
  ASSERT_EQ(stored.size(), rendered.size()) << path;
  EXPECT_LE(WorstChannelDifference(stored, rendered.convertToFormat(QImage::Format_ARGB32)), kReferenceTolerance)
      << path;
}

}  // namespace vgp::testing
