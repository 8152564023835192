#pragma once
// The pictures of the preview bar's buttons, drawn by the program: the next
// and previous page (265, 1118) and the two zoom steps, each a magnifier that
// says what its button's word says (1119 a minus on "缩小", 1120 a plus on
// "放大").

#include <QPixmap>
#include <cstdint>

namespace vgp {

inline constexpr int kPictureNextPage = 265;
inline constexpr int kPicturePreviousPage = 1118;
inline constexpr int kPictureShrink = 1119;
inline constexpr int kPictureEnlarge = 1120;

// 16 x 16 pixels on a clear ground; null for any other id.
QPixmap PreviewBarPicture(int32_t id);

}  // namespace vgp
