#include "host/guard/link_rule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "host/guard/open_without_waiting.h"

namespace almanac {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

void closeKeepingErrno(int fd) {
  int saved = errno;
  close(fd);
  errno = saved;
}

/// A descriptor closed at the end of its scope, errno kept.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) closeKeepingErrno(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::vector<std::string> namesOf(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!name.empty() && name != ".") names.push_back(name);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return names;
}

/// The target of the link `name` in `directory` when the link may be
/// followed. Read through a descriptor of the link itself, so the owner
/// checked is the owner of the target read.
std::optional<std::string> followableTarget(int directory, const std::string& name, int links) {
  if (links >= kMostLinks) return errno = ELOOP, std::nullopt;
  Descriptor link(openat(directory, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat info;
  if (link.get() < 0 || fstat(link.get(), &info) < 0) return std::nullopt;
  if (!S_ISLNK(info.st_mode)) return errno = ENOTDIR, std::nullopt;
  if (!isOwnOrRoots(info.st_uid)) return errno = EACCES, std::nullopt;
  // Some file systems give a link no size: then as long as a path may be.
  std::string target(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : PATH_MAX, '\0');
  ssize_t length = readlinkat(link.get(), "", target.data(), target.size());
  if (length < 0) return std::nullopt;
  if (static_cast<std::size_t>(length) == target.size()) return errno = ENAMETOOLONG, std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

int openDirectoryAt(int parent, const std::string& name, int links);

/// Opens the directory that `names` lead to from the directory `from`, which
/// stays open.
int walkFrom(int from, const std::vector<std::string>& names, int links) {
  if (names.empty()) return openat(from, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  int current = from;
  for (const std::string& name : names) {
    int next = openDirectoryAt(current, name, links);
    if (current != from) closeKeepingErrno(current);
    if (next < 0) return -1;
    current = next;
  }
  return current;
}

/// The directory `path` names, a relative one taken from `from`.
int openPath(int from, const std::string& path, const std::vector<std::string>& names, int links) {
  if (path.empty() || path[0] != '/') return walkFrom(from, names, links);
  Descriptor root(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  return root.get() < 0 ? -1 : walkFrom(root.get(), names, links);
}

int openDirectoryAt(int parent, const std::string& name, int links) {
  int fd = openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != ENOTDIR) return fd;
  std::optional<std::string> target = followableTarget(parent, name, links);
  if (!target) return -1;
  return openPath(parent, *target, namesOf(*target), links + 1);
}

/// Follows the link `name` in `directory` one step, when it may be followed:
/// opens the directory its target lies in and gives the target's last name
/// in `last`. -1 with errno on failure.
int followToParent(int directory, const std::string& name, int links, std::string& last) {
  std::optional<std::string> target = followableTarget(directory, name, links);
  if (!target) return -1;
  std::vector<std::string> names = namesOf(*target);
  if (names.empty()) return errno = EISDIR, -1;
  last = names.back();
  names.pop_back();
  return openPath(directory, *target, names, links + 1);
}

int openFileAt(int directory, const std::string& name, int links) {
  int fd = openWithoutWaiting(directory, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0 || errno != ELOOP) return fd;
  std::string last;
  Descriptor parent(followToParent(directory, name, links, last));
  if (parent.get() < 0) return -1;
  return openFileAt(parent.get(), last, links + 1);
}

}  // namespace

bool isOwnOrRoots(uid_t owner) { return owner == 0 || owner == geteuid(); }

OpenDirectory::OpenDirectory(const std::string& path) {
  std::vector<std::string> names = namesOf(path);
  bool fromRoot = !path.empty() && path[0] == '/';
  fd_ = names.empty() && !fromRoot ? AT_FDCWD : openPath(AT_FDCWD, path, names, 0);
  if (fd_ == -1) error_ = errno;
}

OpenDirectory::OpenDirectory(OpenDirectory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

OpenDirectory& OpenDirectory::operator=(OpenDirectory&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
  }
  return *this;
}

OpenDirectory::~OpenDirectory() {
  if (fd_ >= 0) close(fd_);
}

std::optional<LinkedName> followLinks(OpenDirectory directory, const std::string& name) {
  if (directory.fd() == -1) return errno = directory.error(), std::nullopt;
  LinkedName linked{std::move(directory), name, false, std::nullopt};
  for (int links = 0;; ++links) {
    struct stat info;
    if (fstatat(linked.directory.fd(), linked.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) < 0)
      return errno == ENOENT ? std::optional<LinkedName>(std::move(linked)) : std::nullopt;
    if (!S_ISLNK(info.st_mode)) {
      linked.found = info;
      return linked;
    }
    std::string last;
    int parent = followToParent(linked.directory.fd(), linked.name, links, last);
    if (parent < 0) return std::nullopt;
    linked.directory = OpenDirectory(parent);
    linked.name = last;
    linked.followed = true;
  }
}

int openFileForWriting(int directory, const std::string& name) { return openFileAt(directory, name, 0); }

}  // namespace almanac
