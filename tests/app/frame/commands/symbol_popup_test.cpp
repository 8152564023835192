// The notation bar's other-symbols pop-up in the running shell: every cell
// shows a symbol of its own, those the text engine draws itself (circle,
// parallel, triangle) included, in four columns of eight; a chosen cell puts
// its symbol into the text being typed.

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/symbol_text.h"
#include "app/frame/commands/frame_command_table.h"
#include "app/frame/commands/symbol_cell.h"
#include "app/text_edit_shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int16_t kCircle = 256;

class SymbolPopupTest : public TextEditShellTest {
 protected:
  // Runs the pop-up's command as the notation bar sends it; `act` gets the
  // pop-up's cells, in their order, as soon as it is up, and must close it.
  void RunPopup(const std::function<void(QMenu*, const std::vector<SymbolCell*>&)>& act) {
    bool acted = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || acted) return;
      acted = true;
      poll.stop();
      std::vector<SymbolCell*> cells;
      for (int16_t code : kOtherSymbols) {
        auto* cell = menu->findChild<SymbolCell*>(QStringLiteral("symbol%1").arg(code));
        if (cell) cells.push_back(cell);
      }
      act(menu, cells);
      if (menu->isVisible()) menu->close();
    });
    poll.start();
    frame_->OnCommand(kSymbolPopupCommand);
    poll.stop();
    Settle();
    ASSERT_TRUE(acted) << "the pop-up did not come up";
  }
  // Pixels of the cell's picture that are not its background.
  static int Ink(const QImage& picture) {
    const QRgb background = QApplication::palette("QMenu").color(QPalette::Window).rgb();
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, y);
        if (std::abs(qGray(p) - qGray(background)) > 60) ++ink;
      }
    }
    return ink;
  }
};

TEST_F(SymbolPopupTest, EveryCellShowsASymbolOfItsOwnInFourColumnsOfEight) {
  std::vector<QImage> pictures;
  std::vector<QPoint> places;
  RunPopup([&](QMenu*, const std::vector<SymbolCell*>& cells) {
    ASSERT_EQ(cells.size(), kOtherSymbols.size());
    for (SymbolCell* cell : cells) {
      pictures.push_back(cell->grab().toImage().convertToFormat(QImage::Format_RGB32));
      places.push_back(cell->pos());
    }
  });
  ASSERT_EQ(pictures.size(), kOtherSymbols.size());
  std::set<QByteArray> distinct;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int code = kOtherSymbols[i];
    SCOPED_TRACE(code);
    EXPECT_EQ(pictures[i].size(), QSize(kSymbolCellSide, kSymbolCellSide));
    // A blank cell, or one showing a speck, is not the symbol; the shortest
    // symbol, the minus, is a stroke several pixels long.
    EXPECT_GE(Ink(pictures[i]), 4) << "cell " << code << " shows no symbol";
    distinct.insert(QByteArray(reinterpret_cast<const char*>(pictures[i].constBits()), pictures[i].sizeInBytes()));
    // Down the column, then on to the next one.
    const size_t column = i / kSymbolsPerColumn;
    const size_t row = i % kSymbolsPerColumn;
    if (row > 0) {
      EXPECT_EQ(places[i].x(), places[i - 1].x());
      EXPECT_GT(places[i].y(), places[i - 1].y());
    } else if (column > 0) {
      EXPECT_GT(places[i].x(), places[i - kSymbolsPerColumn].x());
      EXPECT_EQ(places[i].y(), places[i - kSymbolsPerColumn].y());
    }
  }
  EXPECT_EQ(distinct.size(), pictures.size()) << "two cells show the same picture";
}

TEST_F(SymbolPopupTest, AChosenCellPutsItsSymbolIntoTheTextBeingTyped) {
  Use(kTextTool);
  Click({200, 150});
  ASSERT_TRUE(EditOpen());
  RunPopup([](QMenu*, const std::vector<SymbolCell*>& cells) {
    for (SymbolCell* cell : cells) {
      if (cell->Code() == kCircle) QTest::mouseClick(cell, Qt::LeftButton);
    }
  });
  ASSERT_TRUE(EditOpen());
  {
    FrontSketchScope scope;
    EndTextEdit(true);
  }
  Settle();
  const std::vector<GObj*> texts = Objects(kTextKind);
  ASSERT_EQ(texts.size(), 1u);
  const TextObject* record = TextObjectOf(texts[0]);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->caption, nullptr);
  std::string circle;
  ASSERT_GT(SymbolPlainTextUtf8(kCircle, &circle, false), 0u);
  EXPECT_EQ(PrintMfsPlainText(record->caption, 0), circle);
}

}  // namespace
}  // namespace vgp::testing
