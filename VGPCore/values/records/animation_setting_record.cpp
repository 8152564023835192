// Speed classes of the stored animation record.

#include "VGPCore/values/records/animation_setting_record.h"

#include "VGPCore/base/packed_float32.h"

namespace vgp {

int32_t SpeedClassOf(uint32_t packedSpeed) {
  for (int32_t i = 0; i < 3; ++i) {
    if (PackFloat32(kAnimationSpeedClasses[i]) == packedSpeed) return i;
  }
  return 3;
}

}  // namespace vgp
