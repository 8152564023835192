#pragma once
// The preferences file "VGP.dat": a tagged-record file that holds the global
// preferences record between runs. The shell names the file before the core
// starts; start-up reads it over the defaults and the Quit command's shutdown
// writes it back through a temporary file, so that a failed write never costs
// the old file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/sketch/preferences_storage.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

inline constexpr std::u16string_view kPreferencesFileName = u"VGP.dat";

// The path of the preferences file; empty (no file) until the shell sets it.
void SetPreferencesFilePath(std::u16string path);
const std::u16string& PreferencesFilePath();

// The records of a preferences file at the stream's position, read over prefs
// until the first that ends the reading; nothing when the first is not the
// file's mark. True when at least one record was read, and the derived values
// are then recomputed.
bool Prefs_ReadRecords(StreamHandle handle, PreferencesRecord& prefs, std::unique_ptr<CustomColorList>& colors);
// Reads a preferences file over prefs. A missing, unreadable or foreign file
// changes nothing; a damaged record ends the reading and keeps what came
// before it. A custom colour menu found in the file comes back in colors.
// True when at least one record was read; the derived values are then
// recomputed.
bool Prefs_ReadFile(std::u16string_view path, PreferencesRecord& prefs, std::unique_ptr<CustomColorList>& colors);
// Writes prefs and the custom colour menu as a preferences file, replacing the
// old file only when everything was written. 0 or the first failure.
int32_t Prefs_WriteFile(std::u16string_view path, const PreferencesRecord& prefs, const CustomColorList* colors);

// The storage the program installs, through which start-up reads the global
// record and shutdown writes it: defaults as ever, the file at the path set
// above, with the current custom colour menu.
class PreferencesFileStorage : public PreferencesStorage {
 public:
  bool Read(PreferencesRecord& prefs) override;
  bool Write(const PreferencesRecord& prefs) override;
};

}  // namespace vgp
