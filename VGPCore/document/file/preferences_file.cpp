// Reading and writing the preferences file.

#include "VGPCore/document/file/preferences_file.h"

#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/file/preference_records.h"
#include "VGPCore/document/streams/file_replace.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

namespace {

// Loads and saves the preferences as one stream of tagged records: a marker record, then the
// sketch defaults, then the application settings. PreferencesFileStorage joins the file functions
// to the stored path and the current custom colours. The path lives in this one function-local
// string, so it must be set before Read or Write is used; while it is empty, both return false.
std::u16string& PathSlot() {
  static std::u16string path;
  return path;
}

}  // namespace

bool Prefs_ReadRecords(StreamHandle handle, PreferencesRecord& prefs, std::unique_ptr<CustomColorList>& colors) {
  // This only peeks, so the loop below reads the marker again as an application setting. A file
  // holding nothing but the marker therefore counts as read.
  if (Stream_PeekTag(handle) != kPreferencesFileTag) return false;
  bool readAny = false;
  for (uint32_t tag = Stream_PeekTag(handle); tag != 0; tag = Stream_PeekTag(handle)) {
    // Stays in force for a tag outside both ranges and ends the loop; settings applied before it
    // are kept.
    int32_t result = kResultInvalidArgument;
    if (tag >= kFirstSketchDefaultTag && tag <= kLastSketchDefaultTag) {
      result = Prefs_ReadSketchDefaults(handle, prefs.sketch);
    } else if (tag >= kFirstAppSettingTag && tag <= kLastAppSettingTag) {
      result = Prefs_ReadAppSetting(handle, prefs, colors);
    }
    if (result != kResultOk) break;
    readAny = true;
  }
  // Runs once after the last record, so the derived values see the final settings.
  if (readAny) Prefs_UpdateDerived(prefs);
  return readAny;
}

void SetPreferencesFilePath(std::u16string path) { PathSlot() = std::move(path); }

const std::u16string& PreferencesFilePath() { return PathSlot(); }

bool Prefs_ReadFile(std::u16string_view path, PreferencesRecord& prefs, std::unique_ptr<CustomColorList>& colors) {
  StreamHandle handle = 0;
  if (path.empty() || Stream_OpenFile(path, handle) != kResultOk) return false;
  const bool readAny = Prefs_ReadRecords(handle, prefs, colors);
  Stream_CloseMemory(handle);
  return readAny;
}

int32_t Prefs_WriteFile(std::u16string_view path, const PreferencesRecord& prefs, const CustomColorList* colors) {
  if (path.empty()) return kResultInvalidName;
  return SaveFileReplacing(path, [&](StreamHandle handle) {
    // The marker must come first, or Prefs_ReadRecords would refuse the file. After an error the
    // later steps are skipped and the result goes to SaveFileReplacing.
    int32_t result = Stream_WriteRecord(handle, kPreferencesFileTag, nullptr, 0);
    if (result == kResultOk) result = Prefs_WriteSketchDefaults(prefs.sketch, handle);
    if (result == kResultOk) result = Prefs_WriteAppSettings(prefs, colors, handle);
    return result;
  });
}

bool PreferencesFileStorage::Read(PreferencesRecord& prefs) {
  std::unique_ptr<CustomColorList> colors;
  const bool read = Prefs_ReadFile(PreferencesFilePath(), prefs, colors);
  // The colour menu is installed as soon as the file delivers it.
  if (colors) SetCustomColors(std::move(colors));
  return read;
}

bool PreferencesFileStorage::Write(const PreferencesRecord& prefs) {
  return Prefs_WriteFile(PreferencesFilePath(), prefs, GetCustomColors()) == kResultOk;
}

}  // namespace vgp
