// Hot-text links on a styled-text button: the pointer over a link hovers it
// (underlined, the link cursor), a press and release on it calls the link
// handler, a release elsewhere does not, and new content drops the old links.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/drawing/qt_system_fonts.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// Shows a button whose text has one link after a plain word. The tests send it mouse events
// directly and work out their points from the geometry of the last paint, so the real pointer
// plays no part.
class MfsButtonLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    ASSERT_TRUE(EnumerateSystemFonts());
    window = std::make_unique<QWidget>();
    button = new CMfsButton(0, window.get());
    button->setGeometry(0, 0, 300, 40);
    button->SetFontOneWithSize(14);
    button->SetWrap(false);
    button->SetAlignment(0);
    MfsNode* tree = nullptr;
    ASSERT_EQ(ParseMfs(nullptr, &tree, std::u16string_view(u"<H<T'plain '><T'linked'>>")), kMfsParseOk);
    // The H node has two children: firstChild is 'plain ' and its next is 'linked', so only the
    // second word becomes the link.
    MfsNode* part = tree->firstChild->next;
    ASSERT_TRUE(AddHotLink(&links, &part, false, kHotLinkObjectName, nullptr));
    // The list was empty before the call, so its head is the link just added.
    link = links;
    // The fixture frees neither the tree nor the links after handing them over here.
    button->SetLinkedText(links, tree);
    button->SetLinkHandler([this](HotLink* clicked) { this->clicked.push_back(clicked); });
    window->resize(320, 60);
    window->show();
    // OnLink and TextOrigin read what the last paint left behind, so the button has to be painted
    // before a test asks for a point.
    button->repaint();
    QApplication::processEvents();
  }
  // A point in the middle of the link as last drawn.
  QPoint OnLink() const {
    // The rectangle is relative to the text origin, not to the button. With an origin of (4, 24)
    // and a rectangle from 40 to 80 across and -12 to 4 down, the middle is (60, -4) and the point
    // (64, 20).
    Rect16 r;
    EXPECT_TRUE(GetMfsNodeRect(&r, link->reference));
    return TextOrigin() + QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  QPoint TextOrigin() const { return button->LastTextOrigin(); }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
    // The held buttons are those after the event: a press includes its own button, a release no
    // longer does.
    QMouseEvent e(type, QPointF(at), QPointF(button->mapToGlobal(at)), b, held, Qt::NoModifier);
    QApplication::sendEvent(button, &e);
  }
  int16_t Underline() const {
    // The link's reference is a choice node, and the style is read from whichever item is current.
    // The cast is unchecked, so that item must be a style node.
    return static_cast<const MfsStyleNode*>(CurrentChoiceItem(link->reference))->style[kStyleUnderline];
  }

  std::unique_ptr<QWidget> window;
  // Owned by the window as its parent.
  CMfsButton* button = nullptr;
  HotLink* links = nullptr;
  HotLink* link = nullptr;
  QPoint origin;
  std::vector<HotLink*> clicked;
};

TEST_F(MfsButtonLinksTest, HoverPressAndReleaseOnTheLinkCallTheHandler) {
  origin = TextOrigin();
  const QPoint on = OnLink();
  Send(QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(button->LinkHover().link, link);
  EXPECT_EQ(button->LinkHover().state, kHotLinkHovered);
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Underline(), 2);
  Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(button->LinkHover().state, kHotLinkPressed);
  Send(QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], link);
  // Over the plain words: no link, the arrow.
  Send(QEvent::MouseMove, QPoint(origin.x() + 2, origin.y() - 2), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(button->LinkHover().link, nullptr);
  EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MfsButtonLinksTest, AReleaseAwayFromThePressedLinkIsNoClickAndNewContentDropsTheLinks) {
  origin = TextOrigin();
  const QPoint on = OnLink();
  Send(QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
  Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
  // The left button stays held here, so the link remains the pressed one while the pointer is off
  // it.
  Send(QEvent::MouseMove, QPoint(origin.x() + 2, origin.y() - 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(button->LinkHover().state, kHotLinkPressedElsewhere);
  Send(QEvent::MouseButtonRelease, QPoint(origin.x() + 2, origin.y() - 2), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(clicked.empty());
  // The hover has to go along with the list, or it would still point at a link of the replaced
  // text.
  button->SetTree(nullptr);
  EXPECT_EQ(button->Links(), nullptr);
  EXPECT_EQ(button->LinkHover().link, nullptr);
}

}  // namespace
}  // namespace vgp
