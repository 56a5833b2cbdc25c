/*
 * Settles, from who owns the places it is given, which user a program running as root goes on as.
 * enterBoard collects the places that exist, takes the first as the board and holds the others
 * against its owner. It then returns a refusal text, drops to that owner, or stays root. The last
 * two outcomes are recorded in worksAs, which rootWorksAs reports, while worksAsRoot asks for the
 * effective user afresh.
 */
#include "host/guard/root_boundary.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace almanac {
namespace {

/// Set once the program, started as root, knows whom it works as.
std::optional<std::string> worksAs;

struct Place {
  std::string path;
  struct stat status;
};

/// The entry at `path` and, for a link, the file it leads to.
std::vector<Place> placesAt(const std::string& path) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) != 0) return {};
  std::vector<Place> found{{path, entry}};
  struct stat target {};
  // A link that leads nowhere is judged by its own entry alone.
  if (S_ISLNK(entry.st_mode) && stat(path.c_str(), &target) == 0)
    found.push_back({path + " (where its link leads)", target});
  return found;
}

/// A file or directory others can change; writing to a device changes none.
bool othersMayWrite(const struct stat& status) {
  // The type is tested first because a link's own mode is normally 0777 and would count as
  // writable by everyone.
  bool changes = S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
  return changes && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

std::string nameOfUser(uid_t user) {
  if (const passwd* entry = getpwuid(user)) return entry->pw_name;
  return "user " + std::to_string(user);
}

std::string modeOf(const struct stat& status) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%o", static_cast<unsigned>(status.st_mode & 07777));
  return digits;
}

std::string writers(const struct stat& status) {
  // Tested before the group: with both bits set, as in mode 0777, "every user" already covers it.
  if (status.st_mode & S_IWOTH) return "every user";
  const group* entry = getgrgid(status.st_gid);
  return "the group " + (entry ? std::string(entry->gr_name) : std::to_string(status.st_gid));
}

std::string runAs(const std::string& user, const std::string& command) {
  return "runuser -u " + user + " -- " + command;
}

/// `place` is another user's than the board directory `board`.
std::string secondOwner(const Place& board, const Place& place, const std::string& command) {
  std::string owner = nameOfUser(board.status.st_uid);
  std::string other = nameOfUser(place.status.st_uid);
  if (board.status.st_uid == 0)
    return place.path + " is " + other + "'s and " + board.path +
           " root's: root works on a board only as its one user; give the board to " + other + " (chown -R " +
           other + " " + board.path + ") and run it as them: " + runAs(other, command);
  return place.path + " is " + other + "'s and " + board.path + " " + owner +
         "'s: root works on a board only as its one user; give it to one (chown -R " + owner + " " + place.path +
         ") and run it as that user: " + runAs(owner, command);
}

std::string openToOthers(const Place& place, const std::string& command) {
  return place.path + " is root's and " + writers(place.status) + " may write it (mode " + modeOf(place.status) +
         "): root does not work on a board that others can change; chmod go-w " + place.path +
         ", or give the board to its user and run it as them: " + runAs("USER", command);
}

/// Takes the identity of the owner of `place` for good.
std::optional<std::string> becomeOwnerOf(const Place& place, const std::string& command) {
  uid_t user = place.status.st_uid;
  const passwd* entry = getpwuid(user);
  if (!entry)
    return place.path + " belongs to user " + std::to_string(user) +
           ", whom this system does not know: give the board to its user (chown -R USER " + place.path +
           ") and run it as them: " + runAs("USER", command);
  // Name and group are copied because a later user lookup may overwrite the entry getpwuid
  // returned.
  std::string name = entry->pw_name;
  gid_t group = entry->pw_gid;
  // The groups go first, since setuid takes away the right to change them. Called as root, setuid
  // replaces the real, effective and saved user, so the last call, an attempt to become root
  // again, has to fail; if it succeeds, the drop did not hold and the board is refused.
  if (initgroups(name.c_str(), group) != 0 || setgid(group) != 0 || setuid(user) != 0 || setuid(0) == 0)
    return "cannot become " + name + ", whose board " + place.path + " is (" + std::strerror(errno) +
           "): run it as that user: " + runAs(name, command);
  worksAs = name;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> enterBoard(const std::vector<std::string>& places, const std::string& command) {
  if (geteuid() != 0) return std::nullopt;
  std::vector<Place> found;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Searches only the entries before this one: in ".", "OUT", "." the third is found at index 0
    // and skipped.
    if (std::find(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(i), places[i]) !=
        places.begin() + static_cast<std::ptrdiff_t>(i))
      continue;  // a place named twice is looked at once
    for (Place& place : placesAt(places[i])) found.push_back(std::move(place));
  }
  if (found.empty()) return std::nullopt;
  // The first place that exists, so the caller's order matters. It refers into the vector, which
  // must not grow from here on.
  const Place& board = found.front();
  uid_t user = board.status.st_uid;
  for (const Place& place : found) {
    // With a board of user 1000, places of 1000 and of root pass and one of 1001 is refused; with
    // a board of root's, one of 1000 is refused.
    if (place.status.st_uid != 0 && place.status.st_uid != user) return secondOwner(board, place, command);
    if (user == 0 && othersMayWrite(place.status)) return openToOthers(place, command);
  }
  // Done only after the loop has passed every place, because the change of user cannot be taken
  // back.
  if (user != 0) return becomeOwnerOf(board, command);
  worksAs = "root";
  return std::nullopt;
}

bool worksAsRoot() { return geteuid() == 0; }

std::optional<std::string> rootWorksAs() { return worksAs; }

}  // namespace almanac
