// The metafile converter run as a child under limits.

#include "platform/drawing/emf/qt_metafile_converter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/drawing/emf/metafile_render_protocol.h"
#include "platform/drawing/picture_limits.h"

// Runs one conversion per call in a child process whose standard input and output are one end of a
// socket pair. ConvertMetafile checks the request, starts and limits the child, then sends and
// receives in one poll loop until the child closes its end. Pixels are unpacked only after a
// complete reply and an exit with status 0. The result starts out as kFailed and the Child
// destructor kills and reaps, so any step can simply return early.
extern char** environ;

namespace vgp {

namespace {

constexpr char kConverterName[] = "quillory-metafile";
// The longest single poll, and so the longest a set stop flag goes unnoticed in the exchange.
constexpr int kStopCheckMs = 50;
constexpr size_t kReadChunk = size_t{1} << 16;

QMutex g_pathMutex;
QString g_pathOverride;

// An address-space limit cannot be combined with AddressSanitizer, which
// reserves terabytes of shadow memory up front.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

QString ExecutableFolder() {
  // Not QCoreApplication::applicationDirPath: it needs an application, and
  // this runs on worker threads too.
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  return QFileInfo(self.symLinkTarget()).absolutePath();
}

// Soft and hard limit are set alike, so an unprivileged child cannot raise its own again.
bool SetLimit(pid_t pid, int resource, rlim_t value) {
  const rlimit limit{value, value};
  return prlimit(pid, static_cast<__rlimit_resource>(resource), &limit, nullptr) == 0;
}

class Child {
 public:
  ~Child() {
    if (fd_ >= 0) close(fd_);
    // pid_ goes back to 0 once the child is reaped, so a process id the system has since reused is
    // not signalled. The blocking wait after SIGKILL keeps a zombie from staying behind.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Reap(true);
    }
  }
  bool Start(const QByteArray& path) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
    // Owned from here on, so the destructor closes it even when the spawn fails.
    fd_ = pair[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added: the socket must be copied to 0 and 1 before the
    // closing of higher descriptors takes the original away. The copies do not inherit
    // close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Only the three: descriptors other threads open meanwhile without
    // close-on-exec must not reach the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal and the signal mask both survive exec, so the child is given the default
    // SIGPIPE and an empty mask whatever the calling thread has.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    const int spawned = posix_spawn(&pid_, path.constData(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // With this end still open here, recv would never see the end of the stream after the child
    // exits.
    close(pair[1]);
    if (spawned != 0) {
      // The value of pid_ is unspecified after a failed spawn; 0 keeps the destructor from killing
      // a stranger.
      pid_ = 0;
      return false;
    }
    return true;
  }
  // The limits hold from before the child reads its first byte: it waits for
  // the request, which is sent only after them.
  bool Limit(const ConverterLimits& limits) {
    bool ok = SetLimit(pid_, RLIMIT_CORE, 0) && SetLimit(pid_, RLIMIT_CPU, rlim_t(limits.cpuSeconds));
    if (kLimitAddressSpace) ok = ok && SetLimit(pid_, RLIMIT_AS, rlim_t(limits.addressSpaceBytes));
    return ok;
  }
  int fd() const { return fd_; }
  void CloseSocket() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // True when the child ended with status 0. Blocking or not.
  bool Reap(bool block) {
    if (pid_ <= 0) return exitedCleanly_;
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    // A non-blocking wait that returns 0 means the child still runs, and nothing changes. ECHILD
    // means its status was lost: it counts as ended, but not as ended cleanly.
    if (r == pid_ || (r < 0 && errno == ECHILD)) {
      exitedCleanly_ = r == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      pid_ = 0;
      ended_ = true;
    }
    return exitedCleanly_;
  }
  bool Ended() const { return ended_; }

 private:
  pid_t pid_ = 0;
  int fd_ = -1;
  bool ended_ = false;
  bool exitedCleanly_ = false;
};

}  // namespace

QString MetafileConverterPath() {
  {
    QMutexLocker lock(&g_pathMutex);
    if (!g_pathOverride.isEmpty()) return g_pathOverride;
  }
  return ExecutableFolder() + u'/' + QLatin1String(kConverterName);
}

void SetMetafileConverterPath(const QString& path) {
  QMutexLocker lock(&g_pathMutex);
  g_pathOverride = path;
}

ConversionResult ConvertMetafile(const QString& converter, std::span<const uint8_t> bytes, int32_t width,
                                 int32_t height, const ConverterLimits& limits, const std::atomic<bool>* stop) {
  ConversionResult result;
  // Refused before a child is started. MetafilePictures remembers kNotDrawable for these bytes and
  // size, unlike the other failures.
  if (!PictureSizeAllowed(width, height) || bytes.empty() || bytes.size() > kMaxConvertedMetafileBytes) {
    result.end = ConversionEnd::kNotDrawable;
    return result;
  }
  const QByteArray path = QFile::encodeName(converter);
  // Only an absolute path is taken, so the working directory has no say in which program runs.
  if (path.isEmpty() || path[0] != '/') {
    result.end = ConversionEnd::kNoConverter;
    return result;
  }
  // Ended before it began: no child is started for it.
  if (stop && stop->load()) return result;
  Child child;
  if (!child.Start(path)) {
    result.end = ConversionEnd::kNoConverter;
    return result;
  }
  if (!child.Limit(limits)) return result;
  const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
  const auto header = EncodeMetafileRequest({w, h, static_cast<uint32_t>(bytes.size())});
  std::vector<uint8_t> request;
  std::vector<uint8_t> reply;
  try {
    request.reserve(header.size() + bytes.size());
    request.insert(request.end(), header.begin(), header.end());
    request.insert(request.end(), bytes.begin(), bytes.end());
    // The whole reply is reserved here, where running out of memory becomes a failed result. The
    // loop never lets the reply outgrow this length, so its inserts do not allocate again.
    reply.reserve(static_cast<size_t>(DrawnReplyLength(w, h)));
  } catch (const std::bad_alloc&) {
    return result;
  }
  size_t sent = 0;
  // One deadline covers both the exchange and the wait for the exit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
  MetafileReplyCheck check = MetafileReplyCheck::kIncomplete;
  bool atEnd = false;
  std::vector<uint8_t> chunk(kReadChunk);
  while (!atEnd) {
    if (stop && stop->load()) return result;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return result;
    pollfd p{child.fd(), POLLIN, 0};
    // Writability is asked for only while bytes are left to send; afterwards the socket would
    // nearly always be writable and poll would return at once, turning the loop into a busy one.
    // Reading goes on during sending, so a child that answers early does not block against us.
    if (sent < request.size()) p.events |= POLLOUT;
    const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, kStopCheckMs)));
    if (ready < 0 && errno != EINTR) return result;
    if (ready <= 0) continue;
    if ((p.revents & POLLOUT) && sent < request.size()) {
      // A socket, not a pipe: a child that is gone gives an error, not SIGPIPE.
      const ssize_t n = send(child.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) sent += static_cast<size_t>(n);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return result;
      // Tells the child that the request is complete, while the reply can still come in.
      if (sent == request.size()) shutdown(child.fd(), SHUT_WR);
    }
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = recv(child.fd(), chunk.data(), chunk.size(), MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      // End of stream and a read error both leave the loop; what the reply is worth rests on the
      // last check.
      if (n <= 0) {
        atEnd = true;
        continue;
      }
      // What may not be part of the reply is not read on.
      if (reply.size() + size_t(n) > DrawnReplyLength(w, h)) return result;
      reply.insert(reply.end(), chunk.begin(), chunk.begin() + n);
      check = CheckMetafileReply(reply, w, h);
      if (check == MetafileReplyCheck::kMalformed) return result;
    }
  }
  child.CloseSocket();
  // The reply is whole; the child has only its exit left, which it gets the
  // rest of the wall time for.
  while (!child.Ended() && std::chrono::steady_clock::now() < deadline && !(stop && stop->load())) {
    if (!child.Reap(false)) usleep(2000);
  }
  // The child is already reaped here, so this gives the stored exit state. Even a whole reply is
  // refused when the child crashed or exited with another status.
  if (!child.Ended() || !child.Reap(false)) return result;
  if (check == MetafileReplyCheck::kNotDrawable) {
    result.end = ConversionEnd::kNotDrawable;
    return result;
  }
  if (check != MetafileReplyCheck::kDrawn) return result;
  QImage pixels(width, height, QImage::Format_ARGB32);
  if (pixels.isNull()) return result;
  const uint8_t* at = reply.data() + kMetafileMessageHeaderSize;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(pixels.scanLine(y));
    for (int x = 0; x < width; ++x, at += 4) {
      // The reply holds blue, green, red, alpha: bytes 10 20 30 FF (hex) become 0xFF302010.
      // Shifting makes this independent of the machine's byte order.
      line[x] = uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
    }
  }
  result.end = ConversionEnd::kDrawn;
  result.pixels = std::move(pixels);
  return result;
}

}  // namespace vgp
