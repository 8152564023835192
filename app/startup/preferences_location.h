#pragma once
// Where the preferences file lives: "VGP.dat" in the user's application-data
// folder, unless the command line's "pref" option names another file.

#include <QString>

#include "VGPCore/document/file/preferences_file.h"

namespace vgp {

// The file in the user's application-data folder.
QString DefaultPreferencesPath();
// The path the "pref" option gives, made absolute against the current folder.
QString PreferencesPathFromOption(const QString& value);

// The preferences file as the program keeps it: the application-data folder
// may not exist yet on a first run, so a write makes it first.
class AppPreferencesStorage : public PreferencesFileStorage {
 public:
  bool Write(const PreferencesRecord& prefs) override;
};

}  // namespace vgp
