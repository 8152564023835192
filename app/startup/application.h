#pragma once
// The application object: the start-up sequence (command line, settings,
// one copy per user, the services, the staged start of the subsystems, the
// main window and the first document) and the shutdown in reverse.

#include <QStringList>
#include <memory>

#include "app/startup/command_line.h"

namespace vgp {

class CMainFrame;
class IdleDriver;
class ProgramServices;
class SingleInstance;

// The line a start for embedding or automation leaves on standard error.
const char* EmbeddingStartNotice();

class CVGPApp {
 public:
  CVGPApp();
  ~CVGPApp();
  CVGPApp(const CVGPApp&) = delete;
  CVGPApp& operator=(const CVGPApp&) = delete;

  // Every step of the start; false ends the program (another copy took the
  // files, a stage failed, or the start was for embedding or automation). instanceName: the single-instance socket
  // (empty: the user's).
  bool InitInstance(const QStringList& arguments, const QString& instanceName = QString());
  // Writes the settings and stops the subsystems; safe to call twice.
  void ExitInstance();

  CMainFrame* MainFrame() const { return frame_.get(); }
  const CommandLineInfo& CommandLine() const { return commandLine_; }
  bool maximizeDocuments = true;
  bool maximizeApplication = false;

 private:
  CommandLineInfo commandLine_;
  QString pendingPreferencesPath_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<ProgramServices> services_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<IdleDriver> idle_;
  bool started_ = false;
};

}  // namespace vgp
