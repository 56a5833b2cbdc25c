// What the host directories hold, as the DOS name matching needs it. While a
// program keeps listings, each directory is read once and kept: the host
// layer notes every entry it makes or removes itself, and forgets them all
// when a program it started may have changed them. Otherwise every question
// reads the directory afresh.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace almanac {

enum class EntryType { File, Directory, Other, Unknown };

struct ListedEntry {
  std::string name;
  /// The name in 8.3 upper-case form; empty when it has none.
  std::string dosForm;
  /// As the directory tells it; Unknown (a symbolic link among them) when
  /// only a look at the entry itself can say.
  EntryType type;
};

/// The entries of host directory `directory` but "." and "..", in no
/// order; nothing when it cannot be read.
using Listing = std::vector<ListedEntry>;
std::shared_ptr<const Listing> listingOf(const std::string& directory);

/// The host layer made the entry `name` in `directory`, or removed it.
void noteEntryMade(const std::string& directory, const std::string& name);
void noteEntryRemoved(const std::string& directory, const std::string& name);

/// Something outside the host layer may have changed any directory.
void forgetListings();

/// The process's working directory, asked once while listings are kept.
std::string workingDirectory();

/// Listings are kept while one of these lives: for the life of a program
/// that alone changes its directories between the programs it starts.
class KeptListings {
 public:
  KeptListings();
  ~KeptListings();
  KeptListings(const KeptListings&) = delete;
  KeptListings& operator=(const KeptListings&) = delete;
};

}  // namespace almanac
