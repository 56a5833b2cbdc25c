// What the host directories hold, as the DOS name matching needs it. While a
// program keeps listings, each directory is read once and kept: the host
// layer notes every entry it makes or removes itself, and forgets them all
// when a program it started may have changed them. Otherwise every question
// reads the directory afresh.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace almanac {

enum class EntryType { File, Directory, Other, Unknown };

struct ListedEntry {
  ListedEntry(std::string entryName, EntryType entryType) : name(std::move(entryName)), type(entryType) {}

  std::string name;
  /// As the directory tells it; Unknown (a symbolic link among them) when
  /// only a look at the entry itself can say.
  EntryType type;

  /// The name in 8.3 upper-case form; empty when it has none. Made when it
  /// is first asked for: of a directory such as /usr/bin, searched for one
  /// program, few entries ever are.
  const std::string& dosForm() const;

 private:
  mutable bool formed_ = false;
  mutable std::string form_;
};

/// The entries of host directory `directory` but "." and "..", in no
/// order; nothing when it cannot be read.
using Listing = std::vector<ListedEntry>;
std::shared_ptr<const Listing> listingOf(const std::string& directory);

/// Whether the 8.3 form of `name`, when it has one, may begin with `first`.
/// A form begins with its name's first byte upper-cased, so a name whose
/// first byte differs from `first` in more than case has another form (a
/// few that differ in that one bit only pass as well).
bool mayFormBeginWith(std::string_view name, char first);

/// The entries of `directory` whose names begin with `first` in either case
/// (and a few more whose first byte differs in that one bit only): all that
/// a search for one name there needs.
/// Read from the kept listing when there is one; otherwise the directory is
/// read without keeping what else it holds, which in a directory of
/// thousands of programs is most of it. Nothing when it cannot be read.
std::optional<Listing> entriesBeginningWith(const std::string& directory, char first);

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
