// The record of the temporary files saves make, and the removal of what
// killed saves left.

#include "VGPCore/document/streams/save_records.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace vgp {

namespace {

std::string g_folder;

constexpr char kRecordName[] = "/temporary-files";
constexpr char kLockName[] = "/temporary-files.lock";
constexpr char kNewRecordName[] = "/temporary-files.new";
constexpr char kFormatLine[] = "quillory-temporary-files 1";
// The field of /proc/<pid>/stat that holds the process's start time, counted
// after the closing parenthesis of the command name (fields 1 and 2).
constexpr size_t kStartTimeField = 22 - 3;

std::string ReadSmallFile(const char* path) {
  std::string text;
  if (std::FILE* file = std::fopen(path, "re")) {
    char buffer[1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
  }
  return text;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return std::string();
  return name;
}

std::string BootId() { return Trimmed(ReadSmallFile("/proc/sys/kernel/random/boot_id")); }

// The state and start time of a process from its status line; false when it
// has none (it is gone) or the line cannot be read.
bool ProcessStart(int64_t pid, char& state, uint64_t& started) {
  const std::string text = ReadSmallFile(("/proc/" + std::to_string(pid) + "/stat").c_str());
  // The command name may hold blanks and parentheses: the fields go on
  // after its last closing parenthesis.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (size_t i = 0; i <= kStartTimeField && fields >> field; ++i) {
    if (i == 0) state = field.empty() ? '?' : field[0];
    if (i == kStartTimeField) {
      started = std::strtoull(field.c_str(), nullptr, 10);
      return true;
    }
  }
  return false;
}

// Bytes that would break a line or a field are written as %XX.
std::string Escaped(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || byte == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

bool Unescaped(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const std::string hex = text.substr(i + 1, 2);
    char* end = nullptr;
    const unsigned long byte = std::strtoul(hex.c_str(), &end, 16);
    if (hex.size() != 2 || end != hex.c_str() + 2) return false;
    out += static_cast<char>(byte);
    i += 2;
  }
  return true;
}

std::string RecordLine(const SaveRecord& r) {
  std::ostringstream line;
  line << r.owner.pid << ' ' << r.owner.started << ' ' << (r.made ? 1 : 0) << ' ' << r.device << ' ' << r.inode << ' '
       << Escaped(r.owner.host.empty() ? std::string("-") : r.owner.host) << ' '
       << Escaped(r.owner.boot.empty() ? std::string("-") : r.owner.boot) << ' ' << Escaped(r.path) << '\n';
  return line.str();
}

bool ParseRecordLine(const std::string& line, SaveRecord& r) {
  std::istringstream fields(line);
  int made = 0;
  std::string host;
  std::string boot;
  std::string path;
  if (!(fields >> r.owner.pid >> r.owner.started >> made >> r.device >> r.inode >> host >> boot >> path)) return false;
  r.made = made != 0;
  if (!Unescaped(host, r.owner.host) || !Unescaped(boot, r.owner.boot) || !Unescaped(path, r.path)) return false;
  if (r.owner.host == "-") r.owner.host.clear();
  if (r.owner.boot == "-") r.owner.boot.clear();
  return !r.path.empty() && r.path.front() == '/';
}

std::vector<SaveRecord> ReadRecords() {
  std::vector<SaveRecord> records;
  std::istringstream text(ReadSmallFile((g_folder + kRecordName).c_str()));
  std::string line;
  if (!std::getline(text, line) || line != kFormatLine) return records;
  while (std::getline(text, line)) {
    SaveRecord record;
    if (ParseRecordLine(line, record)) records.push_back(record);
  }
  return records;
}

// Puts the records in place in one rename, so that a reader never finds
// half of them.
bool WriteRecords(const std::vector<SaveRecord>& records) {
  const std::string path = g_folder + kRecordName;
  if (records.empty()) return ::unlink(path.c_str()) == 0 || errno == ENOENT;
  std::string text = std::string(kFormatLine) + '\n';
  for (const SaveRecord& record : records) text += RecordLine(record);
  const std::string fresh = g_folder + kNewRecordName;
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  const bool whole = ::close(fd) == 0 && done == text.size();
  if (!whole || ::rename(fresh.c_str(), path.c_str()) != 0) {
    ::unlink(fresh.c_str());
    return false;
  }
  return true;
}

// Runs change on the records under the lock that every copy of the program
// takes for them, and keeps what it leaves; false when no record is kept.
bool ChangeRecords(const std::function<void(std::vector<SaveRecord>&)>& change) {
  if (g_folder.empty()) return false;
  const int lock = ::open((g_folder + kLockName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  int locked = -1;
  do {
    locked = ::flock(lock, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  bool kept = false;
  if (locked == 0) {
    std::vector<SaveRecord> records = ReadRecords();
    const std::vector<SaveRecord> before = records;
    change(records);
    kept = records == before || WriteRecords(records);
  }
  ::close(lock);
  return kept;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, std::max<size_t>(slash, 1));
}

// What becomes of a record whose save is gone: true when it is done with
// (its file removed, or the name no longer holds it); false to keep it for
// later, when its folder cannot be reached now (a disk not mounted).
bool ClearKilledSave(const SaveRecord& record) {
  struct stat folder;
  if (::stat(FolderOf(record.path).c_str(), &folder) != 0) return false;
  struct stat info;
  if (::lstat(record.path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (!S_ISREG(info.st_mode)) return true;
  const bool ours = record.made ? info.st_dev == record.device && info.st_ino == record.inode
                                : info.st_size == 0 && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0600;
  if (ours) ::unlink(record.path.c_str());
  return true;
}

}  // namespace

SaveOwner CurrentSaveOwner() {
  // Read once per process: a child made by fork is a process of its own.
  static int64_t cachedPid = -1;
  static SaveOwner cached;
  const int64_t pid = ::getpid();
  if (pid != cachedPid) {
    cached = SaveOwner{HostName(), BootId(), pid, 0};
    char state = 0;
    ProcessStart(pid, state, cached.started);
    cachedPid = pid;
  }
  return cached;
}

bool SaveOwnerRuns(const SaveOwner& owner) {
  const SaveOwner here = CurrentSaveOwner();
  if (owner.host != here.host) return true;
  if (!owner.boot.empty() && !here.boot.empty() && owner.boot != here.boot) return false;
  char state = 0;
  uint64_t started = 0;
  if (!ProcessStart(owner.pid, state, started)) {
    // Without the process table, only the number can be asked after.
    return !(::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH);
  }
  // A process that ended but was not waited for writes nothing any more.
  return started == owner.started && state != 'Z' && state != 'X';
}

void SetSaveRecordFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  g_folder = std::move(folder);
}

const std::string& SaveRecordFolder() { return g_folder; }

bool SaveRecord_Add(const SaveRecord& record) {
  return ChangeRecords([&record](std::vector<SaveRecord>& records) { records.push_back(record); });
}

void SaveRecord_NoteMade(const std::string& path, const SaveOwner& owner, uint64_t device, uint64_t inode) {
  ChangeRecords([&](std::vector<SaveRecord>& records) {
    for (SaveRecord& record : records) {
      if (record.path == path && record.owner == owner) {
        record.made = true;
        record.device = device;
        record.inode = inode;
      }
    }
  });
}

void SaveRecord_Remove(const std::string& path, const SaveOwner& owner) {
  ChangeRecords([&](std::vector<SaveRecord>& records) {
    std::erase_if(records, [&](const SaveRecord& r) { return r.path == path && r.owner == owner; });
  });
}

std::vector<SaveRecord> SaveRecord_List() {
  std::vector<SaveRecord> records;
  ChangeRecords([&records](std::vector<SaveRecord>& kept) { records = kept; });
  return records;
}

void RemoveKilledSavesLeftovers() {
  ChangeRecords([](std::vector<SaveRecord>& records) {
    std::erase_if(records,
                  [](const SaveRecord& record) { return !SaveOwnerRuns(record.owner) && ClearKilledSave(record); });
  });
}

std::string AbsoluteSystemPath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  char folder[PATH_MAX];
  if (::getcwd(folder, sizeof folder) == nullptr) return path;
  return std::string(folder) + "/" + path;
}

}  // namespace vgp
