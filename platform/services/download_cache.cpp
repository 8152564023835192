// The download cache: one file per address, written beside its place and
// renamed over it, read back only when it names the same address.

#include "platform/services/download_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace vgp {

namespace {

// An entry: the magic, the address's length (u32, little-endian), the
// address, then the bytes to the end of the file.
constexpr char kMagic[8] = {'Q', 'L', 'Y', 'C', 'A', 'C', 'H', '1'};
// 8 magic bytes and 4 length bytes, 12 in all; the address starts at offset 12.
constexpr size_t kHeaderBytes = sizeof kMagic + 4;
// The largest value the u32 length field can hold. The address and the body are each held to it
// separately.
constexpr uint64_t kLargestEntry = (uint64_t{1} << 32) - 1;

// Guards g_folder only. DownloadCacheFolder returns a copy, so no file work happens under the
// lock.
std::mutex g_folderLock;
std::string g_folder;
std::atomic<uint32_t> g_temporaryCounter{0};

uint64_t Fnv1a64(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    // The cast keeps bytes from 0x80 up from being sign-extended, which would make the hash depend
    // on whether char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Moves every byte through read or write, again after an interruption;
// false when the call fails or the file ends first.
template <typename Call, typename Byte>
bool MoveAll(Call call, int fd, Byte* at, size_t size) {
  // read and write may move fewer bytes than asked, so the loop goes on from where the last call
  // stopped. A size of 0 succeeds without a call, which lets an empty body be stored and read.
  while (size > 0) {
    const ssize_t moved = call(fd, at, size);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) return false;
    at += moved;
    size -= static_cast<size_t>(moved);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
  return MoveAll(::write, fd, static_cast<const uint8_t*>(data), size);
}

bool ReadAll(int fd, void* data, size_t size) { return MoveAll(::read, fd, static_cast<uint8_t*>(data), size); }

// Makes the folder and the folders above it, for the user alone.
bool MakeFolder(const std::string& folder) {
  // Searching from 1 skips the root's slash: "/a/b" makes "/a", then, with slash at npos, the
  // whole "/a/b".
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST is also what mkdir reports for a plain file of that name, so the result is checked to
  // be a folder.
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void SetDownloadCacheFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::lock_guard<std::mutex> lock(g_folderLock);
  g_folder = std::move(folder);
}

std::string DownloadCacheFolder() {
  const std::lock_guard<std::mutex> lock(g_folderLock);
  return g_folder;
}

std::string UrlCacheEntryName(std::string_view url) {
  static constexpr char kHex[] = "0123456789abcdef";
  const uint64_t hash = Fnv1a64(url);
  std::string name(16, '0');
  // The lowest four bits go to the last digit, so a hash of 0x1f gives fourteen zeros and then
  // "1f".
  for (size_t i = 0; i < 16; ++i) name[15 - i] = kHex[(hash >> (4 * i)) & 15];
  return name;
}

bool StoreUrlCacheEntry(std::string_view url, std::span<const uint8_t> bytes) {
  const std::string folder = DownloadCacheFolder();
  if (folder.empty() || url.empty() || url.size() > kLargestEntry || bytes.size() > kLargestEntry) return false;
  if (!MakeFolder(folder)) return false;
  const std::string place = folder + "/" + UrlCacheEntryName(url);
  // The process id keeps programs sharing the folder apart, the counter keeps threads apart. The
  // file lies in the same folder as its place, since rename cannot cross file systems.
  const std::string temporary = place + ".part" + std::to_string(::getpid()) + "-" +
                                std::to_string(g_temporaryCounter.fetch_add(1, std::memory_order_relaxed));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  uint8_t header[kHeaderBytes];
  std::memcpy(header, kMagic, sizeof kMagic);
  const auto length = static_cast<uint32_t>(url.size());
  // Lowest byte first: a 291-byte address (0x0123) is written as 23 01 00 00.
  for (size_t i = 0; i < 4; ++i) header[sizeof kMagic + i] = static_cast<uint8_t>(length >> (8 * i));
  const bool written = WriteAll(fd, header, sizeof header) && WriteAll(fd, url.data(), url.size()) &&
                       WriteAll(fd, bytes.data(), bytes.size());
  // Closed whether or not the writes succeeded, so the descriptor is not leaked; an error reported
  // only at close also counts as a failed store.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), place.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadUrlCacheEntry(std::string_view url) {
  const std::string folder = DownloadCacheFolder();
  if (folder.empty() || url.empty()) return std::nullopt;
  const std::string place = folder + "/" + UrlCacheEntryName(url);
  const int fd = ::open(place.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Stays empty unless every check below passes. A stored empty body comes back as an empty
  // vector, which differs from no entry.
  std::optional<std::vector<uint8_t>> bytes;
  struct stat info {};
  uint8_t header[kHeaderBytes];
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadAll(fd, header, sizeof header) &&
      std::memcmp(header, kMagic, sizeof kMagic) == 0) {
    uint32_t length = 0;
    for (size_t i = 0; i < 4; ++i) length |= uint32_t{header[sizeof kMagic + i]} << (8 * i);
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    // Sized from the file's length field only when it equals the address's own length, so a
    // damaged field cannot ask for a huge string.
    std::string stored(length == url.size() ? length : 0, '\0');
    // The size is compared before the subtraction, which would wrap round on a short file. A
    // 132-byte file with a 20-byte address leaves 132 - 12 - 20 = 100 bytes of body. The final
    // comparison turns away another address with the same hash.
    if (length == url.size() && size >= kHeaderBytes + length && size - kHeaderBytes - length <= kLargestEntry &&
        ReadAll(fd, stored.data(), stored.size()) && stored == url) {
      try {
        std::vector<uint8_t> body(static_cast<size_t>(size - kHeaderBytes - length));
        if (ReadAll(fd, body.data(), body.size())) bytes = std::move(body);
      } catch (const std::bad_alloc&) {
        bytes.reset();
      }
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace vgp
