#pragma once
// The pictures of the preview bar's buttons, drawn by the program: the next
// and previous page (265, 1118) and the two zoom steps (1119 one state up,
// 1120 one state down).

#include <QPixmap>
#include <cstdint>

namespace vgp {

inline constexpr int kPictureNextPage = 265;
inline constexpr int kPicturePreviousPage = 1118;
inline constexpr int kPictureZoomUp = 1119;
inline constexpr int kPictureZoomDown = 1120;

// 16 x 16 pixels on a clear ground; null for any other id.
QPixmap PreviewBarPicture(int32_t id);

}  // namespace vgp
