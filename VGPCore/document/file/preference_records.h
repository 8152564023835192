#pragma once
// The records that store the preferences. The sketch-default records are the
// same in the preferences file and in every page's sketch stream; the
// application-setting records appear only in the preferences file.

#include <cstdint>
#include <memory>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

inline constexpr uint32_t kFirstSketchDefaultTag = 10001;
inline constexpr uint32_t kLastSketchDefaultTag = 19999;
inline constexpr uint32_t kPreferencesFileTag = 20001;
inline constexpr uint32_t kFirstAppSettingTag = 20000;
inline constexpr uint32_t kLastAppSettingTag = 20999;
// A style record holds a font entry of at most this many bytes (rounded).
inline constexpr uint32_t kStyleEntryLimit = 248;

// The sketch-default records of one sketch, in their fixed order.
int32_t Prefs_WriteSketchDefaults(const SketchDefaults& sketch, StreamHandle handle);
// The next record, when it is a sketch-default record (10001..19999), applied
// to sketch: a record that fails its rule is skipped with 0; any other tag 30.
int32_t Prefs_ReadSketchDefaults(StreamHandle handle, SketchDefaults& sketch);

// The application-setting records of the preferences file, in their fixed
// order; colors is the custom colour menu (none when null).
int32_t Prefs_WriteAppSettings(const PreferencesRecord& prefs, const CustomColorList* colors, StreamHandle handle);
// The next record, when it is an application setting (20000..20999), applied
// to prefs; a custom colour menu that it holds comes back in colors. A record
// that fails its rule is skipped with 0; any other tag 30.
int32_t Prefs_ReadAppSetting(StreamHandle handle, PreferencesRecord& prefs, std::unique_ptr<CustomColorList>& colors);

}  // namespace vgp
