#include "host/dos/directory_listings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <utility>

#include "host/dos/file_name.h"

namespace almanac {
namespace {

/// A kept listing, with the identity of its directory: one directory may be
/// reached by several paths.
struct KeptListing {
  std::string path;  // as keyOf gives it
  dev_t device;
  ino_t inode;
  std::shared_ptr<Listing> listing;
};

struct Kept {
  int keepers = 0;
  std::vector<KeptListing> listings;
  std::optional<std::string> workingDirectory;
};

Kept& kept() {
  static Kept state;
  return state;
}

/// The working directory while listings are kept, asked once.
const std::string& keptWorkingDirectory() {
  Kept& state = kept();
  if (!state.workingDirectory) {
    char buffer[PATH_MAX];
    state.workingDirectory = getcwd(buffer, sizeof buffer) ? buffer : "";
  }
  return *state.workingDirectory;
}

EntryType typeOf(unsigned char type) {
  switch (type) {
    case DT_REG: return EntryType::File;
    case DT_DIR: return EntryType::Directory;
    case DT_LNK: case DT_UNKNOWN: return EntryType::Unknown;
    default: return EntryType::Other;
  }
}

Listing::iterator findNamed(Listing& listing, const std::string& name) {
  return std::find_if(listing.begin(), listing.end(), [&](const ListedEntry& entry) { return entry.name == name; });
}

/// One text for the ways a run names one directory ("OUT", "./OUT" and the
/// working directory's own path followed by "/OUT"): "." steps and doubled
/// slashes dropped, and a path from the root through the working directory
/// `here` (getcwd's, which has neither) made relative to it. ".." is kept as
/// it stands, as a link may lead it elsewhere.
std::string keyOf(std::string_view directory, std::string_view here) {
  bool fromRoot = directory.starts_with('/');
  std::string key = fromRoot ? "/" : "";
  while (!directory.empty()) {
    std::size_t slash = directory.find('/');
    std::string_view step = directory.substr(0, slash);
    directory.remove_prefix(slash == std::string_view::npos ? directory.size() : slash + 1);
    if (step.empty() || step == ".") continue;
    if (!key.empty() && key != "/") key += '/';
    key += step;
  }
  if (fromRoot && here.starts_with('/')) {
    if (here == "/") {
      key.erase(0, 1);
    } else if (key.starts_with(here) && (key.size() == here.size() || key[here.size()] == '/')) {
      key.erase(0, std::min(key.size(), here.size() + 1));
    }
  }
  return key.empty() ? "." : key;
}

/// Puts the entries of `directory` but "." and ".." whose names `keep` takes
/// in `entries`; with `identity`, also the directory's device and inode.
/// False when it cannot be read.
template <typename Keep>
bool readEntries(const std::string& directory, Listing& entries, Keep keep, struct stat* identity = nullptr) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return false;
  if (identity && fstat(dirfd(dir), identity) != 0) {
    closedir(dir);
    return false;
  }
  while (dirent* found = readdir(dir)) {
    std::string_view name = found->d_name;
    if (name != "." && name != ".." && keep(name)) entries.emplace_back(std::string(name), typeOf(found->d_type));
  }
  closedir(dir);
  return true;
}

/// The listing of `directory`; with `identity`, also the directory's device
/// and inode.
std::shared_ptr<Listing> readListing(const std::string& directory, struct stat* identity = nullptr) {
  auto listing = std::make_shared<Listing>();
  listing->reserve(64);  // most directories a run looks into hold fewer entries
  if (!readEntries(directory, *listing, [](std::string_view) { return true; }, identity)) return nullptr;
  return listing;
}

/// The kept listing of `directory`, about to be changed. The listings of the
/// same directory by other paths are forgotten, and all of them when it is
/// not kept.
Listing* changing(const std::string& directory) {
  auto& listings = kept().listings;
  std::string key = keyOf(directory, keptWorkingDirectory());
  auto held = std::find_if(listings.begin(), listings.end(), [&](const KeptListing& k) { return k.path == key; });
  if (held == listings.end()) {
    listings.clear();
    return nullptr;
  }
  KeptListing changed = *held;
  std::erase_if(listings, [&](const KeptListing& k) {
    return k.path != key && k.device == changed.device && k.inode == changed.inode;
  });
  return changed.listing.get();
}

}  // namespace

bool mayFormBeginWith(std::string_view name, char first) {
  return !name.empty() && (name[0] | 0x20) == (first | 0x20);
}

const std::string& ListedEntry::dosForm() const {
  if (!formed_) {
    if (!dosNameForm(name, form_)) form_.clear();
    formed_ = true;
  }
  return form_;
}

std::shared_ptr<const Listing> listingOf(const std::string& directory) {
  Kept& state = kept();
  if (state.keepers == 0) return readListing(directory);
  std::string key = keyOf(directory, keptWorkingDirectory());
  for (const KeptListing& held : state.listings)
    if (held.path == key) return held.listing;
  struct stat identity;
  std::shared_ptr<Listing> listing = readListing(directory, &identity);
  if (listing) state.listings.push_back({key, identity.st_dev, identity.st_ino, listing});
  return listing;
}

std::optional<Listing> entriesBeginningWith(const std::string& directory, char first) {
  auto begins = [first](std::string_view name) { return mayFormBeginWith(name, first); };
  Listing found;
  Kept& state = kept();
  std::string key = state.keepers > 0 ? keyOf(directory, keptWorkingDirectory()) : "";
  for (const KeptListing& held : state.listings)
    if (held.path == key) {
      for (const ListedEntry& entry : *held.listing)
        if (begins(entry.name)) found.push_back(entry);
      return found;
    }
  if (!readEntries(directory, found, begins)) return std::nullopt;
  return found;
}

void noteEntryMade(const std::string& directory, const std::string& name) {
  if (kept().keepers == 0) return;
  Listing* listing = changing(directory);
  if (!listing) return;
  if (findNamed(*listing, name) == listing->end()) listing->emplace_back(name, EntryType::File);
}

void noteEntryRemoved(const std::string& directory, const std::string& name) {
  if (kept().keepers == 0) return;
  Listing* listing = changing(directory);
  if (!listing) return;
  auto at = findNamed(*listing, name);
  if (at != listing->end()) listing->erase(at);
}

void forgetListings() { kept().listings.clear(); }

std::string workingDirectory() {
  if (kept().keepers > 0) return keptWorkingDirectory();
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

KeptListings::KeptListings() { ++kept().keepers; }

KeptListings::~KeptListings() {
  if (--kept().keepers == 0) {
    forgetListings();
    kept().workingDirectory.reset();
  }
}

}  // namespace almanac
