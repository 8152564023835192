// The plain preferences storage without a file, and its installation.

#include "VGPCore/construction/sketch/preferences_storage.h"

namespace vgp {

namespace {

PreferencesStorage g_plainStorage;
PreferencesStorage* g_storage = nullptr;

}  // namespace

PreferencesStorage& PreferencesStorageInUse() { return g_storage ? *g_storage : g_plainStorage; }

void InstallPreferencesStorage(PreferencesStorage* storage) { g_storage = storage; }

}  // namespace vgp
