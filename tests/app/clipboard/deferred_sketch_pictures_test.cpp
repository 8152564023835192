// A copy does not wait for its PNG, which compresses beside it: the formats
// offered, their order and every byte a receiver gets (whether it asks while
// the PNG is still compressing or later) are those made at once for every
// kind of drawing, and stay so after the sketch is edited or its document
// closed.

#include "app/clipboard/deferred_sketch_pictures.h"

#include <memory>

#include "app/clipboard/sketches_of_every_look.h"
#include "app/document/sketch_document.h"

namespace vgp::testing {
namespace {

class DeferredSketchPicturesTest : public SketchesOfEveryLook {
 protected:
  // What the copy made at once, format by format, in its order.
  static std::vector<std::pair<QString, QByteArray>> Contents(const QMimeData& data) {
    std::vector<std::pair<QString, QByteArray>> out;
    for (const QString& format : data.formats()) out.emplace_back(format, data.data(format));
    return out;
  }
  std::vector<std::pair<QString, QByteArray>> MadeAtOnce() {
    SketchScope scope(Page());
    // A copy pictures the selection: every object is in it.
    Command_SelectAll(kObjectGenus);
    QMimeData data;
    AddSketchPictureFormats(data, Page(), kEveryLookArea, GlobalPreferences(), 96);
    return Contents(data);
  }
  std::unique_ptr<DeferredSketchPictures> Deferred() {
    SketchScope scope(Page());
    Command_SelectAll(kObjectGenus);
    auto data = std::make_unique<DeferredSketchPictures>();
    data->DrawSketchArea(Page(), kEveryLookArea, GlobalPreferences(), 96);
    return data;
  }

  // Every object selected and copied through the shell, as Ctrl+C does.
  void CopyAll() {
    {
      SketchScope scope(Page());
      Command_SelectAll(kObjectGenus);
      CopySelection(false);
    }
    Settle();
  }
  static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(DeferredSketchPicturesTest, EveryDrawingGivesTheBytesTheCopyWouldHaveMadeAtOnce) {
  for (const Sketching& sketching : kSketches) {
    SCOPED_TRACE(sketching.name);
    EmptyPage();
    (this->*sketching.build)();
    ASSERT_FALSE(Objects().empty());
    for (int scale : {1, 2}) {
      for (int bitmapOnly : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale << ", bitmap only " << bitmapOnly);
        GlobalPreferences().clipboardBitmapScale = scale;
        GlobalPreferences().clipboardBitmapOnly = bitmapOnly;
        const auto expected = MadeAtOnce();
        ASSERT_EQ(expected.size(), bitmapOnly ? 1u : 2u);
        const auto deferred = Deferred();
        const auto got = Contents(*deferred);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
          EXPECT_EQ(got[i].first, expected[i].first);
          EXPECT_TRUE(got[i].second == expected[i].second) << got[i].first.toStdString() << ": " << got[i].second.size()
                                                           << " bytes against " << expected[i].second.size();
        }
      }
    }
  }
}

// What a copy put on the clipboard does not follow the sketch: a receiver
// asking after an edit, or after the document was closed, gets the bytes of
// the sketch as it was at the copy (those a receiver asking at once got from
// the same copy made before).
TEST_F(DeferredSketchPicturesTest, WhatWasCopiedStaysAsItWasAfterAnEditOrTheDocumentClosing) {
  GlobalPreferences().clipboardBitmapScale = 1;
  GlobalPreferences().clipboardBitmapOnly = 0;
  CirclesAndPolygonsWithInteriors();
  CopyAll();
  ASSERT_NE(qobject_cast<const DeferredSketchPictures*>(Clipboard()), nullptr);
  const auto atOnce = Contents(*Clipboard());
  ASSERT_EQ(atOnce.size(), 3u);
  EXPECT_EQ(atOnce[0].first, QString::fromLatin1(kScriptMimeType));
  EXPECT_EQ(atOnce[1].first, QString::fromLatin1(kSvgMimeType));
  EXPECT_EQ(atOnce[2].first, QString::fromLatin1(kPngMimeType));

  // Copied again, then the sketch changes: the circles go, points come.
  CopyAll();
  {
    SketchScope scope(Page());
    Command_Delete(0);
  }
  Settle();
  PointsOfEveryShape();
  EXPECT_EQ(Contents(*Clipboard()), atOnce);

  // The points copied twice, then the document is closed unsaved.
  CopyAll();
  const auto points = Contents(*Clipboard());
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NE(points, atOnce);
  CopyAll();
  Document()->SetModifiedFlag(false);
  ASSERT_TRUE(child_->parentWidget()->close());
  child_ = nullptr;
  Settle();
  EXPECT_EQ(Contents(*Clipboard()), points);
}

}  // namespace
}  // namespace vgp::testing
