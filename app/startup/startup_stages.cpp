// Starting and stopping the program's subsystems in counted stages.

#include "app/startup/startup_stages.h"

#include <QDir>
#include <QStandardPaths>
#include <clocale>
#include <cstdio>

#include "VGPCore/interaction/custom_tools/tool_folder.h"
#include "app/frame/resource_text.h"
#include "app/startup/core_stage.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/drawing/qt_system_fonts.h"

namespace vgp {

namespace {

int32_t g_stage = 0;
char16_t g_decimal = u'.';
QString g_initialFolder;
std::function<bool(int32_t)> g_failureHook;

bool Fails(int32_t stage) { return g_failureHook && g_failureHook(stage); }

}  // namespace

bool SetNumericLocale() {
  // Documents and the number field read numbers with a point whatever the
  // user's locale; the character is taken from real output all the same, so
  // that a locale that cannot be set shows up here and not in a document.
  if (std::setlocale(LC_ALL, "C") == nullptr) return false;
  char text[32] = {};
  std::snprintf(text, sizeof text, "%f", 1.1);
  if (text[0] == '1') g_decimal = static_cast<char16_t>(text[1]);
  SmartEdit::SetDecimalCharacter(g_decimal);
  return true;
}

char16_t ProgramDecimalCharacter() { return g_decimal; }

bool StartSubsystems() {
  if (Fails(1)) return false;
  g_stage = 1;
  if (Fails(2) || !EnumerateSystemFonts()) return false;
  g_stage = 2;
  if (Fails(3)) return false;
  g_stage = 3;
  if (Fails(4) || !StartCoreStage()) return false;
  g_stage = 4;
  if (Fails(5) || !SetNumericLocale()) return false;
  g_stage = 5;
  // The default fonts were found with the font list; nothing can fail here.
  return true;
}

void StopSubsystems() {
  if (g_stage >= 4) StopCoreStage();
  g_stage = 0;
}

int32_t StartupStage() { return g_stage; }

QString InitialFileFolder() { return g_initialFolder; }

void SetInitialFileFolder(const QString& folder) {
  g_initialFolder = folder;
  if (!g_initialFolder.isEmpty() && !g_initialFolder.endsWith(u'/')) g_initialFolder.append(u'/');
}

void SetToolFolder(const QString& folder) { SetToolFolderPath(folder.toStdU16String()); }

void SetStartupStageFailureHook(std::function<bool(int32_t stage)> hook) { g_failureHook = std::move(hook); }

}  // namespace vgp
