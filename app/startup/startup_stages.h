#pragma once
// The program's staged start of its subsystems and their shutdown, counted
// by a stage counter so that a failure undoes only what was reached.
//
// Stage 1 the threads (the standard library's, nothing to load here), 2 the
// system font list, 3 the drawing back-end (Qt needs no start of its own), 4
// the core (memory reserves, defaults, the preferences file), 5 the numeric
// locale and the menus; then the default fonts.

#include <QString>
#include <cstdint>
#include <functional>

namespace vgp {

bool StartSubsystems();
// Undoes the stages reached, in reverse; the counter goes back to 0.
void StopSubsystems();
int32_t StartupStage();

// Sets the C locale's numbers and reads the decimal character from
// formatted output; false when the locale cannot be set.
bool SetNumericLocale();
char16_t ProgramDecimalCharacter();

// Initial folder of the file dialogs (the option "f"), ending in a separator;
// empty when not given.
QString InitialFileFolder();
void SetInitialFileFolder(const QString& folder);
// The tool folder of the option "t": it becomes the folder setting the
// custom-tools menu scans (and the preferences file keeps), in place of the
// preference's.
void SetToolFolder(const QString& folder);

// Test seam: asked before each stage; true makes it fail.
void SetStartupStageFailureHook(std::function<bool(int32_t stage)> hook);

}  // namespace vgp
