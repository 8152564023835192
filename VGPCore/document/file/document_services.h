#pragma once
// What the document record asks of the layers above it: the shell's windows
// (page changes, saved view geometry), the script view and the toolbox. The
// plain set answers as a program without those parts would; the shell and the
// interaction install their own.

#include <cstdint>

namespace vgp {

struct CoreDocument;
struct Sketch;

class DocumentServices {
 public:
  virtual ~DocumentServices() = default;

  // The document's current page changed to the page at the index.
  virtual void PageChanged(CoreDocument* document, int32_t index) {
    (void)document;
    (void)index;
  }
  // A page that stops being current hands its visible rectangle to its view,
  // when it has a visible one.
  virtual void PublishVisibleRect(Sketch* page) { (void)page; }
  // A document opened from a file: its views take back their saved geometry.
  virtual void RestoreViewGeometry(CoreDocument* document) { (void)document; }
  // A tool sketch is about to be destroyed: the script view lets go of it
  // when it shows it.
  virtual void ReleaseScript(Sketch* toolSketch) { (void)toolSketch; }
  // The document's tools are gone: when the toolbox's current tool was one of
  // them, the toolbox falls back to its default tool.
  virtual void ToolsDiscarded(CoreDocument* document) { (void)document; }
  // Arms a custom tool in the construction-tool machine; false when it
  // cannot be applied.
  virtual bool ArmCustomTool(Sketch* toolSketch) {
    (void)toolSketch;
    return true;
  }
  // The tool's sketch becomes the script shown in the script view.
  virtual void ShowScript(Sketch* toolSketch) { (void)toolSketch; }
  // The page at the index has a new title: the document's windows retitle.
  virtual void PageTitleChanged(CoreDocument* document, int32_t index) {
    (void)document;
    (void)index;
  }
  // The document's pages were added, removed, moved or retitled: its windows'
  // page tabs are built again.
  virtual void RebuildPageTabs(CoreDocument* document) { (void)document; }
  // Whether the document's windows show their page tabs (when it has two
  // pages or more), and the switch the document options set.
  virtual bool PageTabsShown(const CoreDocument* document) {
    (void)document;
    return true;
  }
  virtual void SetPageTabsShown(CoreDocument* document, bool shown) {
    (void)document;
    (void)shown;
  }
};

DocumentServices& DocumentServicesInUse();
// Installs a set (null puts the plain one back); the caller keeps it alive.
void InstallDocumentServices(DocumentServices* services);

}  // namespace vgp
