// The application's start-up sequence and its shutdown.

#include "app/startup/application.h"

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <cstdio>

#include "app/about/splash_window.h"
#include "app/frame/main_frame.h"
#include "app/frame/resource_text.h"
#include "app/startup/app_settings.h"
#include "app/startup/idle_driver.h"
#include "app/startup/preferences_location.h"
#include "app/startup/program_icon.h"
#include "app/startup/program_services.h"
#include "app/startup/qt_chinese_texts.h"
#include "app/startup/single_instance.h"
#include "app/startup/startup_stages.h"

namespace vgp {

namespace {
constexpr uint16_t kApplicationTitle = 57344;
constexpr uint16_t kSecondCopyQuestion = 36909;
}  // namespace

const char* EmbeddingStartNotice() {
  return "quillory: started for embedding or automation, which this system does not offer; ending.\n";
}

CVGPApp::CVGPApp() = default;

CVGPApp::~CVGPApp() { ExitInstance(); }

bool CVGPApp::InitInstance(const QStringList& arguments, const QString& instanceName) {
  commandLine_ = ParseCommandLine(arguments);
  maximizeDocuments = GetProfileFlag(QString::fromLatin1(kMaximizeDocuments), maximizeDocuments);
  maximizeApplication = GetProfileFlag(QString::fromLatin1(kMaximizeApplication), maximizeApplication);
  if (HasCommandLineOption(commandLine_, QStringLiteral("ma"))) maximizeApplication = true;
  if (HasCommandLineOption(commandLine_, QStringLiteral("md"))) maximizeDocuments = true;
  if (HasCommandLineOption(commandLine_, QStringLiteral("pref")))
    pendingPreferencesPath_ = PreferencesPathFromOption(commandLine_.options.value(QStringLiteral("pref")));
  if (HasCommandLineOption(commandLine_, QStringLiteral("f")))
    SetInitialFileFolder(commandLine_.options.value(QStringLiteral("f")));

  // No container or automation client can connect on this system: a start
  // for one shows no window, runs no command and ends at once, saying why.
  if (commandLine_.embedding) {
    ShowSplashFlag() = false;
    std::fputs(EmbeddingStartNotice(), stderr);
    return false;
  }

  // Before anything is shown: the question a busy running copy brings is
  // asked with the program's icon and in Chinese, as every later message.
  InstallProgramIcon();
  InstallQtChineseTexts();
  instance_ = std::make_unique<SingleInstance>(instanceName);
  // A running copy that waits for an answer in a modal window cannot take
  // the files now: the user may run a second copy instead.
  const auto runSecondCopy = [] {
    return QMessageBox::warning(nullptr, ResourceQString(kApplicationTitle), ResourceQString(kSecondCopyQuestion),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
  if (!instance_->Claim(commandLine_.files, runSecondCopy)) return false;

  services_ = std::make_unique<ProgramServices>();
  // The services set the default file; the option's file replaces it before the core reads it.
  if (!pendingPreferencesPath_.isEmpty()) SetPreferencesFilePath(pendingPreferencesPath_.toStdU16String());
  started_ = true;
  if (!StartSubsystems()) return false;
  if (HasCommandLineOption(commandLine_, QStringLiteral("t")))
    SetToolFolder(commandLine_.options.value(QStringLiteral("t")));

  frame_ = std::make_unique<CMainFrame>();
  if (!frame_->IsCreated()) return false;
  services_->HostBridge().SetMainWindow(frame_.get());
  CMainFrame* frame = frame_.get();
  frame->SetMaximizesDocuments(maximizeDocuments);
  idle_ = std::make_unique<IdleDriver>([frame] { frame->CarryOutQuit(); });
  QObject::connect(instance_.get(), &SingleInstance::FilesReceived, frame, [frame](const QStringList& files) {
    if (files.isEmpty() && frame->Workspace()->subWindowList().isEmpty()) frame->OnFileNew();
    frame->OpenFiles(files);
    // A window that waits for an answer stays in front of the main window.
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) front = frame;
    front->raise();
    front->activateWindow();
  });
  // The main window is shown, and so laid out, before any document opens:
  // a document's saved size is fitted into the workspace, which has no size
  // of its own until then.
  if (maximizeApplication) {
    frame->showMaximized();
  } else {
    frame->show();
  }
  if (commandLine_.files.isEmpty()) {
    frame->OnFileNew();
  } else {
    frame->OpenFiles(commandLine_.files);
  }
  return true;
}

void CVGPApp::ExitInstance() {
  if (!started_) return;
  started_ = false;
  if (frame_) maximizeDocuments = frame_->MaximizesDocuments();
  WriteProfileFlag(QString::fromLatin1(kMaximizeDocuments), maximizeDocuments);
  WriteProfileFlag(QString::fromLatin1(kMaximizeApplication), maximizeApplication);
  idle_.reset();
  if (services_) services_->HostBridge().SetMainWindow(nullptr);
  // The documents go with the main window, while the core still runs.
  frame_.reset();
  StopSubsystems();
  services_.reset();
  instance_.reset();
}

}  // namespace vgp
