#pragma once
// The program's own cache of what its downloads fetched, kept by address in
// a folder of the user's cache. Every download that ends well stores its
// bytes under its address, replacing what was there (downloads always fetch
// anew); a look-up of an address (a picture dropped from a web browser) reads
// the bytes back without the network. An entry is data only: a file named by
// a hash of the address that holds the address and the bytes. The address is
// checked on reading, so no address reaches another's entry, and no address
// names a place outside the folder. Safe from any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vgp {

// The folder the cache lives in, made on first store; empty: no cache.
void SetDownloadCacheFolder(std::string folder);
std::string DownloadCacheFolder();

// Replaces the address's entry, written whole or not at all; false when it
// could not be written (the download itself is not affected).
bool StoreUrlCacheEntry(std::string_view url, std::span<const uint8_t> bytes);
// The bytes last stored for the address; none when there are none, when the
// entry is not whole or not the address's, or when it is 4 GB or more.
std::optional<std::vector<uint8_t>> ReadUrlCacheEntry(std::string_view url);

// The entry's file name within the folder: 16 hexadecimal digits.
std::string UrlCacheEntryName(std::string_view url);

}  // namespace vgp
