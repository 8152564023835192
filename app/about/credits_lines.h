#pragma once
// The credit lines of the About window: their styled texts, the layout of
// the area they scroll in, the current line and its scrolling, and the
// faded layer they are drawn through.

#include <QImage>
#include <QRect>
#include <QSize>
#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {

inline constexpr int kCreditLineCount = 6;
inline constexpr int kCreditsNotPlaced = -32767;
inline constexpr int kCreditsLayoutString = 36910;

struct CreditsLayout {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int alignRight = 0;  // the right edge lines are centred or right-aligned to
  int upperBound = 0;  // a line whose bottom rises above this is replaced
  int fadeBand = 0;
  int rightAbout = 0;  // the right edge of the credits area in the About mode
  int rightOther = 0;
};

// Eight numbers "top left bottom alignRight upperBound fadeBand rightAbout
// rightOther"; anything else takes the client rectangle shrunk by 10 pixels
// on each side, its bottom less 10 as the upper bound and no fade band.
CreditsLayout ParseCreditsLayout(std::u16string_view text, QSize client);

// Line n (0..5) parsed from its two items of the About texts; null for any
// other n or when the markup does not read.
MfsNode* CreditsLine(int n);

struct CreditsState {
  MfsNode* line = nullptr;
  int position = kCreditsNotPlaced;  // the top of the line, in window pixels
  int next = 0;
  bool active = false;
};
CreditsState& Credits();

// Makes line 0 current, not yet placed; true when it exists.
bool Splash_StartCredits();
// Frees the current line and clears the state.
void Splash_EndCredits();
// Lays out, places (centred between the upper bound and the bottom when not
// placed yet) and draws the current line, and moves on to the next line once
// the current one has risen above the upper bound.
void Splash_ScrollCredits(int right, int left, const TextDrawState& state, int upperBound, int bottom);

// The opacity of row i of h rows with fade bands of b rows at the top and
// bottom, as drawn (already scaled by 0.72).
int CreditsRowOpacity(int i, int h, int band);
// Turns the white layer with black text into black with alpha in the
// rectangle (the rest transparent): the darker a pixel, the more opaque.
// Answers a premultiplied image of the layer's size.
QImage CreditsAlphaLayer(const QImage& whiteLayer, const QRect& rect, int band);
// The same into an image kept from frame to frame (made when its size differs).
void CreditsAlphaLayerInto(const QImage& whiteLayer, const QRect& rect, int band, QImage& layer);

}  // namespace vgp
