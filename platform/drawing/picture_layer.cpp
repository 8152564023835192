// The installed picture layer.

#include "platform/drawing/picture_layer.h"

namespace vgp {

namespace {
PictureLayer* g_layer = nullptr;
}  // namespace

PictureLayer* PictureLayerInUse() { return g_layer; }

void InstallPictureLayer(PictureLayer* layer) { g_layer = layer; }

}  // namespace vgp
