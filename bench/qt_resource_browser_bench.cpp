// Filling the resource browser with a collection of 10,000 entries: every
// entry measured through the styled-text engine once, with its icon, the list filled, the
// window shown and laid out.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "VGPCore/document/links/url_schemes.h"
#include "VGPCore/interaction/links/resource_item_icons.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "app/startup/picture_icons.h"
#include "dialogs/resources/resource_browser_dialog.h"
#include "platform/drawing/qt_picture_layer.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

// Builds one synthetic collection up front, then in each timed pass constructs a dialog over it,
// opens it, shows it, runs the event loop and hides it. The picture table, drawing layer and icon
// loader are installed for the whole program, so they go in once before the loop and come out
// after it.
constexpr int kEntries = 10000;

class FilledBrowser : public CRDBDialog {
 public:
  using CRDBDialog::CRDBDialog;
  // Stops at the first step that fails, so OnInitDialog never runs on a dialog whose template was
  // not built.
  bool Open() { return BuildFromTemplate() && OnInitDialog(); }
};

ResourceCollection LargeCollection() {
  ResourceCollection collection;
  collection.title = u"一万个课件";
  collection.items.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    ResourceItem item;
    const std::string number = std::to_string(i);
    // Decimal digits are ASCII, so copying them char by char gives valid UTF-16; i = 42 yields a
    // location ending in 42.vgp.
    item.primaryDescription = u"第" + std::u16string(number.begin(), number.end()) + u"课：圆与切线";
    item.location = u"http://lessons.example.org/" + std::u16string(number.begin(), number.end()) + u".vgp";
    // Entries 0, 10, 20 and so on are collections: 1,000 of the 10,000, the other 9,000 being
    // documents.
    item.linkType = i % 10 == 0 ? kLinkTypeCollection : kLinkTypeDocument;
    collection.items.push_back(std::move(item));
  }
  return collection;
}

void BM_ResourceBrowserFill10000(benchmark::State& state) {
  EnsureQtApplication();
  // The entries with their icons, as the program shows them.
  SharedDataTable* pictures = PictureTable_CreateTable();
  InstallPictureTable(pictures);
  InstallPictureLayer(&QtPictures());
  SetPictureIconLoader(&LoadPictureIconResource);
  InstallBuiltInResourceItemIcons();
  const ResourceCollection collection = LargeCollection();
  for (auto _ : state) {
    FilledBrowser browser(collection);
    benchmark::DoNotOptimize(browser.Open());
    browser.show();
    // Showing a window leaves work queued as events; handling them here keeps it inside the timed
    // pass.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(browser.List()->count());
    browser.hide();
  }
  RemoveBuiltInResourceItemIcons();
  PictureRegistry_Free();
  SetPictureIconLoader(nullptr);
  InstallPictureLayer(nullptr);
  // The table is uninstalled before it is destroyed, so the installed pointer never refers to a
  // freed table.
  InstallPictureTable(nullptr);
  PictureTable_DestroyTable(pictures);
}
BENCHMARK(BM_ResourceBrowserFill10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
