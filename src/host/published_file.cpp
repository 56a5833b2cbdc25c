/*
 * Puts a block of bytes at a host path and reports a refusal as text instead of raising a failure.
 * publishFile splits the path, opens the directory, lets landingOf settle where the name leads,
 * clears old temporary files there and hands over to putAt. That chooses between replacing the
 * file whole and writing to a character device.
 */
#include "host/published_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "host/descriptors.h"
#include "host/directory_flushes.h"
#include "host/dos/directory_listings.h"
#include "host/file_replacement.h"
#include "host/guard/held_signals.h"
#include "host/guard/link_rule.h"
#include "host/guard/open_without_waiting.h"

namespace almanac {
namespace {

std::string reasonOf(int error) { return std::system_category().message(error); }

/// Writes `bytes` to the device `name` of `directory` as it stands.
std::optional<std::string> writeDevice(int directory, const std::string& name, std::string_view bytes) {
  int handle = openWithoutWaiting(directory, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return reasonOf(errno);
  int error = settleOpened(handle);
  if (!error) error = writeAll(handle, bytes.data(), bytes.size());
  // The handle is closed whether or not the write succeeded; an earlier error takes precedence
  // over one from closing.
  int closeError = closeHandle(handle);
  if (error || closeError) return reasonOf(error ? error : closeError);
  return std::nullopt;
}

std::optional<std::string> replace(const std::string& directory, LinkedName linked, std::string_view bytes) {
  // Declared first and so destroyed last: signals stay held until the replacement in the inner
  // block has been flushed and cleaned up.
  HeldEndSignals held;
  bool followed = linked.followed;
  std::optional<HostError> error;
  {
    DirectoryFlushes flushes;
    FileReplacement replacement(directory, std::move(linked.directory), linked.name);
    error = replacement.writeBeside(bytes);
    if (!error) error = replacement.putInPlace(flushes);
    if (!error) error = flushes.flush();
  }
  // The listings noted the names in the directory of the link, not of its file.
  if (followed) forgetListings();
  if (error) return reasonOf(error->number);
  return std::nullopt;
}

/// Where writing `name` of `opened` lands: the name itself when it is
/// another user's link, which is replaced, never followed.
std::optional<LinkedName> landingOf(OpenDirectory opened, const std::string& name) {
  // The link itself is examined. For another user's link the result carries no found entry, so
  // putAt treats it as a free name.
  struct stat entry {};
  if (fstatat(opened.fd(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode) &&
      !isOwnOrRoots(entry.st_uid))
    return LinkedName{std::move(opened), name, false, std::nullopt};
  return followLinks(std::move(opened), name);
}

/// Puts `bytes` where `landing` is, or says why not.
std::optional<std::string> putAt(const std::string& directory, LinkedName landing, std::string_view bytes) {
  const std::optional<struct stat>& found = landing.found;
  if (!found || S_ISREG(found->st_mode)) return replace(directory, std::move(landing), bytes);
  if (S_ISDIR(found->st_mode)) return reasonOf(EISDIR);
  if (S_ISCHR(found->st_mode)) return writeDevice(landing.directory.fd(), landing.name, bytes);
  return "not a regular file or a character device";
}

}  // namespace

Published publishFile(const std::string& path, std::string_view bytes) {
  std::size_t slash = path.rfind('/');
  // The slash stays with the directory, so "/page.html" gives "/" and not an empty name. "www/"
  // leaves no file name and is refused as a directory.
  std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return {reasonOf(EISDIR), {}};
  OpenDirectory opened(directory);
  if (opened.fd() == -1) return {reasonOf(opened.error()), {}};
  std::optional<LinkedName> landing = landingOf(std::move(opened), name);
  if (!landing) return {reasonOf(errno), {}};
  Published published;
  // Noted before the write, so the removed names are reported even when putAt refuses.
  published.leftRemoved = removeLeftTemporaries(landing->directory.fd(), landing->name);
  published.refusal = putAt(directory, std::move(*landing), bytes);
  return published;
}

}  // namespace almanac
