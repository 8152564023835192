#pragma once
// Where the preferences come from and go to. Start-up fills the global record
// with the defaults and reads the preferences file over them; shutdown writes
// the file back when the user quit through the Quit command. The plain set
// here has no file: it sets the program's defaults, reads nothing and writes
// nothing. The preferences code installs the real one; tests install a fake.

#include <cstdint>

#include "VGPCore/construction/sketch/preferences_record.h"

namespace vgp {

class PreferencesStorage {
 public:
  virtual ~PreferencesStorage() = default;

  // Sets the defaults; scope 1 (start-up) also clears the two texts and the
  // start count, which a reset of the preferences keeps.
  virtual void SetDefaults(PreferencesRecord& prefs, int32_t scope);
  // Reads the file over the record; false when it is missing or unreadable,
  // and the record then keeps its defaults.
  virtual bool Read(PreferencesRecord& prefs) {
    (void)prefs;
    return false;
  }
  // Writes the file (through a temporary that replaces it only on success);
  // false when it could not be written, the old file being left as it was.
  virtual bool Write(const PreferencesRecord& prefs) {
    (void)prefs;
    return false;
  }
};

// The storage in force: the installed one, else the plain set above.
PreferencesStorage& PreferencesStorageInUse();
// Installs a storage (not owned); nullptr goes back to the plain set.
void InstallPreferencesStorage(PreferencesStorage* storage);

}  // namespace vgp
