// Reading resource collections and choosing what of them can be opened.

#include "VGPCore/document/links/resource_collection.h"

#include <new>

#include "VGPCore/document/links/absolute_links.h"
#include "VGPCore/document/links/ini_reader.h"
#include "VGPCore/document/links/url_schemes.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kApplicationTextList = 3;
constexpr int kUntitledCollectionItem = 68;

// Keys under kOther are skipped, so unknown sections do no harm to the reading.
enum class Section { kOther, kInfo, kDocument };

// An empty optional means that the key has not been seen, which differs from a key with an empty
// value; Set relies on this to notice repeats.
struct PendingItem {
  std::optional<std::u16string> primary, secondary, fileName, location;
};

// Add takes the lines in file order. Each "Document" header closes the item before it and opens a
// new one; the last item has no header after it, so Load must close it.
struct CollectionBuilder {
  std::optional<std::u16string> title;
  Section section = Section::kOther;
  std::vector<ResourceItem> items;
  std::optional<PendingItem> current;

  // Does nothing when no item is open. An item without a URL key makes the whole collection a
  // syntax error.
  int32_t CloseItem() {
    if (!current) return kResultOk;
    PendingItem item = std::move(*current);
    current.reset();
    if (!item.location) return kResultCollectionSyntax;
    ResourceItem done;
    done.location = std::move(*item.location);
    // The location is already moved into done, so the fallback must copy it from there and not
    // from item. A description that is given but empty counts as missing.
    done.primaryDescription = item.primary && !item.primary->empty() ? std::move(*item.primary) : done.location;
    done.secondaryDescription = std::move(item.secondary);
    if (item.fileName) done.fileName = ResourceFileBaseName(*item.fileName);
    // The vector grows geometrically: a large index is not copied item by
    // item again at every step.
    items.push_back(std::move(done));
    return kResultOk;
  }

  // A key given twice in one section is a syntax error, even when the first value was empty.
  static int32_t Set(std::optional<std::u16string>& field, std::u16string_view value) {
    if (field) return kResultCollectionSyntax;
    field.emplace(value);
    return kResultOk;
  }

  int32_t Add(IniLineKind kind, std::u16string_view name, std::u16string_view value) {
    if (kind == IniLineKind::kSection) {
      if (name == u"CollectionInfo") {
        // A second "CollectionInfo" section starts the title afresh; without the reset its
        // Description would be refused as a repeat.
        title.reset();
        section = Section::kInfo;
      } else if (name == u"Document") {
        if (const int32_t closed = CloseItem(); closed != kResultOk) return closed;
        current.emplace();
        section = Section::kDocument;
      } else {
        section = Section::kOther;
      }
      return kResultOk;
    }
    if (section == Section::kInfo && name == u"Description") return Set(title, value);
    if (section != Section::kDocument || !current) return kResultOk;
    if (name == u"PrimaryDescription") return Set(current->primary, value);
    if (name == u"SecondaryDescription") return Set(current->secondary, value);
    if (name == u"Filename") return Set(current->fileName, value);
    if (name == u"URL") return Set(current->location, value);
    return kResultOk;
  }
};

int32_t Load(ResourceCollection& collection, StreamHandle stream, std::u16string_view location) {
  CollectionBuilder builder;
  const int32_t parsed =
      IniReader_Parse(stream, [&](IniLineKind kind, std::u16string_view name, std::u16string_view value) {
        return builder.Add(kind, name, value);
      });
  // A line over the limit is no collection text that the program writes.
  if (parsed == kResultBufferFull) return kResultCollectionSyntax;
  if (parsed != kResultOk) return parsed;
  if (const int32_t closed = builder.CloseItem(); closed != kResultOk) return closed;

  const size_t lastSlash = location.rfind(u'/');
  if (lastSlash != std::u16string_view::npos) collection.base.emplace(location.substr(0, lastSlash + 1));
  // One item or a title is enough to count as a collection; text with neither, such as an ordinary
  // page, is refused here.
  if (builder.items.empty() && !builder.title) return kResultNotACollection;
  collection.title =
      builder.title ? std::move(*builder.title) : GetListString(kApplicationTextList, kUntitledCollectionItem);
  collection.items = std::move(builder.items);
  // Comes after base and items are in place, because the link type is worked out from the joined
  // location.
  for (size_t i = 0; i < collection.items.size(); ++i)
    collection.items[i].linkType = ResourceItem_LinkType(collection, i);
  return kResultOk;
}

}  // namespace

int32_t LoadResourceCollection(ResourceCollection& collection, StreamHandle stream, std::u16string_view location) {
  collection = {};
  int32_t result = kResultOk;
  try {
    result = Load(collection, stream, location);
  } catch (const std::bad_alloc&) {
    result = kResultOutOfMemory;
  }
  // Load writes straight into the collection and may fail after setting the base, so a failure
  // clears everything again.
  if (result != kResultOk) collection = {};
  return result;
}

// An index outside the items throws std::out_of_range from at(). The base is put in front only
// when Url_RelativePart finds a relative part.
std::u16string ResourceItem_Location(const ResourceCollection& collection, size_t index) {
  const std::u16string& location = collection.items.at(index).location;
  if (!collection.base) return location;
  const std::optional<std::u16string_view> relative = Url_RelativePart(location);
  if (!relative) return location;
  return *collection.base + std::u16string(*relative);
}

int32_t ResourceItem_LinkType(const ResourceCollection& collection, size_t index) {
  return LinkTypeOf(ResourceItem_Location(collection, index));
}

// Uses the link type stored while loading, so a location changed later would need its linkType
// worked out again.
int32_t ResourceItem_Kind(const ResourceCollection& collection, size_t index) {
  return ItemKindOfLinkType(collection.items.at(index).linkType);
}

// Two collections answer false, two collections and one document true, and an empty selection
// false. Indexes outside the items are skipped and count for neither side.
bool ResourceItems_CanOpen(const ResourceCollection& collection, std::span<const size_t> selected) {
  size_t collections = 0;
  size_t others = 0;
  for (const size_t index : selected) {
    if (index >= collection.items.size()) continue;
    if (collection.items[index].linkType == kLinkTypeCollection)
      ++collections;
    else
      ++others;
  }
  return others > 0 || collections == 1;
}

std::optional<std::u16string> ResourceFileBaseName(std::u16string_view fileName) {
  // Both kinds of slash separate, so "..\docs/a.pdf" gives "a.pdf", while "docs/" leaves nothing
  // and answers none.
  const size_t separator = fileName.find_last_of(u"/\\");
  if (separator != std::u16string_view::npos) fileName.remove_prefix(separator + 1);
  // Trimmed before the test below, so that ".." with blanks around it is refused too.
  fileName = IniReader_Trim(fileName);
  if (fileName.empty() || fileName == u"." || fileName == u"..") return std::nullopt;
  return std::u16string(fileName);
}

}  // namespace vgp
