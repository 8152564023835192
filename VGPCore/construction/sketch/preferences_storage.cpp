// The plain preferences storage without a file, and its installation.

#include "VGPCore/construction/sketch/preferences_storage.h"

#include "VGPCore/construction/sketch/preferences_defaults.h"

namespace vgp {

namespace {

PreferencesStorage g_plainStorage;
PreferencesStorage* g_storage = nullptr;

constexpr int32_t kStartUpScope = 1;

}  // namespace

void PreferencesStorage::SetDefaults(PreferencesRecord& prefs, int32_t scope) {
  Prefs_SetDefaults(prefs, scope == kStartUpScope);
}

PreferencesStorage& PreferencesStorageInUse() { return g_storage ? *g_storage : g_plainStorage; }

void InstallPreferencesStorage(PreferencesStorage* storage) { g_storage = storage; }

}  // namespace vgp
