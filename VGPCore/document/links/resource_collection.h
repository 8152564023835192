#pragma once
// Resource collections: catalogues of documents, web pages and further
// collections, read from INI-style text, whose relative item locations are
// taken against the collection's own location.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

inline constexpr int32_t kResultNotACollection = 413;
// The same of a file of this machine: a file problem, not a download's.
inline constexpr int32_t kResultLocalFileNotACollection = 49;
inline constexpr int32_t kResultCollectionSyntax = 414;

struct ResourceItem {
  std::u16string primaryDescription;  // the location when none was given
  std::optional<std::u16string> secondaryDescription;
  std::optional<std::u16string> fileName;  // a base name only: where a download is saved
  std::u16string location;
  int32_t linkType = 1;
};

// The icon column the rows of a collection share, worked out once for its
// items and icons (a list measures and draws its rows one by one).
struct ResourceIconColumnCache {
  size_t count = SIZE_MAX;  // the item count it was worked out for; SIZE_MAX: never
  const void* icons = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

struct ResourceCollection {
  std::u16string title;
  std::vector<ResourceItem> items;
  std::optional<std::u16string> base;  // the collection's location up to its last "/"
  mutable ResourceIconColumnCache iconColumn;
};

// Reads the collection text from the stream; location is where the text came
// from. 0, 100, 413, 414 or a stream error; on failure the collection is empty.
int32_t LoadResourceCollection(ResourceCollection& collection, StreamHandle stream, std::u16string_view location);

// The location to open for item index: relative locations joined to the base.
std::u16string ResourceItem_Location(const ResourceCollection& collection, size_t index);
int32_t ResourceItem_LinkType(const ResourceCollection& collection, size_t index);
// The item's icon kind: 0 document, 1 other, 2 collection.
int32_t ResourceItem_Kind(const ResourceCollection& collection, size_t index);

// True when exactly one collection and nothing else is chosen, or when at
// least one item that is not a collection is.
bool ResourceItems_CanOpen(const ResourceCollection& collection, std::span<const size_t> selected);

// The last path component of a "Filename" value, so that a download cannot be
// saved outside its folder; none when nothing usable remains.
std::optional<std::u16string> ResourceFileBaseName(std::u16string_view fileName);

}  // namespace vgp
