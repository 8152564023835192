// Installing and removing the program's services at start and end of a run.

#include "app/startup/program_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "VGPCore/construction/sketch/mark_feedback_runner.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/document_file_io.h"
#include "VGPCore/document/legacy/legacy_document.h"
#include "VGPCore/document/links/absolute_links.h"
#include "VGPCore/document/links/help_links.h"
#include "VGPCore/document/streams/save_records.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/commands/online_link_command.h"
#include "VGPCore/interaction/custom_tools/custom_tools_services.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/links/resource_item_icons.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "app/document/document_file.h"
#include "app/document/metafile_picture_reports.h"
#include "app/document/sketch_document.h"
#include "app/pen/view_ink.h"
#include "app/startup/app_settings.h"
#include "app/startup/calculator_shell.h"
#include "app/startup/help_folder.h"
#include "app/startup/link_opening.h"
#include "app/startup/picture_icons.h"
#include "app/startup/shell_tools_host.h"
#include "app/view/sketch_view.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/resources/resource_browser_dialog.h"
#include "dialogs/widgets/delay_dialog.h"
#include "platform/bridge/qt_clipboard_watch.h"
#include "platform/bridge/qt_long_operation.h"
#include "platform/drawing/mesh/qt_mesh_back_buffer.h"
#include "platform/drawing/mesh/qt_mesh_renderer.h"
#include "platform/drawing/objects/mark_feedback.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "platform/drawing/qt_measuring_port.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/services/audio_output.h"
#include "platform/services/code_page_table.h"
#include "platform/services/download_cache.h"
#include "platform/services/large_page_advice.h"
#include "platform/services/support_files.h"
#include "platform/services/system_page_mapping.h"

namespace vgp {

namespace {
// The custom tools' menu, folder picker and key state.
ShellToolsHost& ToolsHostOfShell() {
  static ShellToolsHost host;
  return host;
}
}  // namespace

ProgramServices::ProgramServices() {
  InstallPlatformServices(&platform_);
  InstallLargePageAdvice(&SystemLargePageAdvice);
  InstallPageMapping(SystemPageMapping());
  InstallAudioOutput(&audio_);
  InstallHostBridge(&host_);
  RegisterDialogs();
  // Collections that links lead to open in the resource browser.
  SetResourceBrowserRoutine(
      [](ResourceCollection&& collection, std::u16string_view) { return OpenResourceBrowser(std::move(collection)); });
  InstallCalculatorShell();
  InstallLongOperationHost(&QtLongOperations());
  SetDelayDialogFactory(&DelayDialog::ForOperation);
  // Documents without an encoding of their own are read in the locale's.
  SetDocumentDefaultEncoding(GetDefaultTextEncoding());
  RegisterBuiltInKinds();
  RegisterValueKinds();
  // Files of the two oldest generations open through their own reader.
  RegisterLegacyDocumentReader();
  // Pictures are made, drawn and encoded on QImage.
  InstallPictureLayer(&QtPictures());
  // Metafile pictures arrive after their documents open.
  InstallMetafilePictureReports();
  SetPictureIconLoader(&LoadPictureIconResource);
  // The resource browser shows its entries with the built-in pictures.
  InstallBuiltInResourceItemIcons();
  RegisterObjectDrawing();
  // Traced pictures' meshes are filled with QPainter, or rendered through
  // OpenGL when the acceleration preference asks for it.
  InstallQtMeshRenderer();
  // A mark the core sets points itself out on the front view.
  SetMarkFeedbackRunner(&RunMarkFeedback);
  SetOverlayAreaRepainter([](const Sketch* sketch, const Rect16& area) {
    CVGPAppDoc* doc = DocumentOfSketch(sketch);
    if (doc == nullptr || doc->CurrentPage() != sketch) return;
    for (CVGPView* view : doc->Views()) view->RepaintOverlayArea(area);
  });
  // Labels are measured on the desktop's measuring port outside a paint.
  SetMeasuringPortSource({[] { return AcquireMeasuringPort(nullptr); }, &ReleaseMeasuringPort});
  RegisterObjectCaptions();
  InstallInteractionServices();
  // The marker's ink is drawn in the views' annotation layers.
  InstallViewInk(true);
  InstallCustomToolsHost(&ToolsHostOfShell());
  InstallCustomToolsServices();
  // Paste shows what the system clipboard holds, also what another running
  // copy of the program put there.
  WatchClipboardForCore();
  InstallDocumentServices(&documents_);
  // What downloads fetch is kept in the user's cache folder, for look-ups
  // that must not reach the network.
  if (const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation); !cache.isEmpty()) {
    SetDownloadCacheFolder(QFile::encodeName(cache + QStringLiteral("/downloads")).toStdString());
  }
  // Support files (the web page's viewer) lie in a folder beside the program.
  SetProgramFolder(QCoreApplication::applicationDirPath().toStdU16String());
  // The shell's "pref" option may name another file before the core starts.
  SetPreferencesFilePath(DefaultPreferencesPath().toStdU16String());
  // Saves record their temporary files in the program's data folder, where
  // every copy of the program finds them; what killed saves left goes now.
  if (const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
      !data.isEmpty() && QDir().mkpath(data)) {
    SetSaveRecordFolder(QFile::encodeName(data).toStdString());
    RemoveKilledSavesLeftovers();
  }
  InstallPreferencesStorage(&preferences_);
  // The online commands' host is a setting; a value that is not a plain host
  // name is ignored and the links keep their templates' host.
  SetOnlineServiceHost(GetProfileText(QString::fromLatin1(kOnlineServiceHost)).toStdU16String());
  // Help pages open through the links of the installed help folder.
  SetHelpFolderUrlRoutine(&InstalledHelpFolderUrl);
  SetHelpTopicRoutine([](int32_t topic) { OpenHelpTopic(topic); });
  InstallDocumentReader(&ReadDocumentWithCore);
  InstallDocumentStreamReader(&ReadDocumentStreamWithCore);
  InstallDocumentWriter([](StreamHandle stream, CVGPAppDoc& document) {
    return WriteDocumentFile(stream, document.Core(), document.saveKind);
  });
}

ProgramServices::~ProgramServices() {
  SetSaveRecordFolder({});
  InstallDocumentWriter({});
  SetProgramFolder({});
  UnregisterLegacyDocumentReader();
  InstallDocumentStreamReader({});
  InstallDocumentReader({});
  SetHelpTopicRoutine(nullptr);
  SetHelpFolderUrlRoutine(nullptr);
  SetOnlineServiceHost(u"");
  InstallPreferencesStorage(nullptr);
  InstallDocumentServices(nullptr);
  RemoveCustomToolsServices();
  InstallCustomToolsHost(nullptr);
  StopWatchingClipboard();
  InstallViewInk(false);
  RemoveInteractionServices();
  UnregisterObjectCaptions();
  SetMarkFeedbackRunner(nullptr);
  SetOverlayAreaRepainter(nullptr);
  SetMeasuringPortSource({});
  SetDelayDialogFactory(nullptr);
  InstallLongOperationHost(nullptr);
  RemoveCalculatorShell();
  SetResourceBrowserRoutine(nullptr);
  UnregisterDialogs();
  InstallHostBridge(nullptr);
  RemoveBuiltInResourceItemIcons();
  SetPictureIconLoader(nullptr);
  InstallMeshRenderer(nullptr);
  MeshBackBuffer_Destroy();
  RemoveMetafilePictureReports();
  InstallPictureLayer(nullptr);
  // The pooled sound devices close with the service.
  InstallAudioOutput(nullptr);
  SetDownloadCacheFolder({});
  InstallLargePageAdvice(nullptr);
  InstallPageMapping(nullptr);
  InstallPlatformServices(nullptr);
}

}  // namespace vgp
