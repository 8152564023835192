#pragma once
// What the core's start-up and shutdown ask of parts that live elsewhere: the
// stream table of document storage, the error messages, the style metrics,
// the status prompt, the print scale, the object-type names, the picture
// routines of the shared-data table, the custom-tool folder scan, the
// recent-font list, the built-in pictures and the menu-item bindings. The
// plain set uses the stream table and the error messages that exist, and
// answers for the others as a program without them would: nothing to create,
// free or schedule. Those parts install their own implementation; tests
// install a recording one.

#include <cstdint>

#include "VGPCore/base/shared_data_table.h"

namespace vgp {

struct SharedDataRoutines {
  SharedDataEqual equal = nullptr;
  SharedDataHash hash = nullptr;
  SharedDataFree free = nullptr;
};

class CoreLifecycleServices {
 public:
  virtual ~CoreLifecycleServices() = default;

  // --- document storage ----------------------------------------------------------
  // The plain set cannot tell: the table keeps no outside record of that.
  virtual bool StreamTableExists() { return false; }
  // Creates the table of open streams with the next handle 1; false when memory
  // is short.
  virtual bool CreateStreamTable();
  virtual void FreeStreamTable();

  // --- messages ------------------------------------------------------------------------
  // Shows the message of a core result code (nothing for 0 and 105); answers the
  // host's result.
  virtual int32_t ShowError(int32_t code, bool keepIdle);

  // --- interaction and printing ---------------------------------------------------------
  // Rescales the style tables through the routine the drawing installed.
  virtual void ScaleStyleMetrics(double scale);
  // Marks the status prompt changed, with no text provider.
  virtual void ResetStatusPrompt() {}
  virtual void FreeStatusPromptText() {}
  // Sets the print scale back to 1 (no print set-up in force).
  virtual void ResetPrintScale() {}
  virtual void FreeMenuItemBindings() {}

  // --- kinds, pictures, fonts and tools ----------------------------------------------------
  virtual void InitTypeNameTable() {}
  // The picture table's routines: the picture kind's when it has set them
  // (SetPictureTableSource), else every block kept apart and freed with
  // CoreFree.
  virtual SharedDataRoutines PictureTableRoutines();
  // Releases the built-in pictures' references into the picture table.
  virtual void FreePictureRegistry();
  virtual void CloseRecentFontObservers() {}
  virtual void ScheduleToolFolderScan(int32_t flag) { (void)flag; }
};

// What the plain set answers for the picture table, set by the picture kind;
// null routines go back to the plain answers.
void SetPictureTableSource(const SharedDataRoutines& routines, void (*freeRegistry)());

// The services in force: the installed ones, else the plain set above.
CoreLifecycleServices& CoreLifecycleServicesInUse();
// Installs services (not owned); nullptr goes back to the plain set.
void InstallCoreLifecycleServices(CoreLifecycleServices* services);

}  // namespace vgp
