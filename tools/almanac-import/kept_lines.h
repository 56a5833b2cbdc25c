// What an import that replaced month files says of them: where what each
// held is kept, and its lines that the import did not write itself, such as
// entries added by hand.
#pragma once

#include <string>
#include <vector>

#include "almanac-import/host_files.h"

namespace almanac::importer {

/// "jul.dat: replaced; what it held is kept in jul.dat.~1~", then each line
/// of it that `files` do not hold, by the copy's name and line.
std::string keptListing(const std::vector<KeptFile>& kept, const std::vector<NamedFile>& files);

}  // namespace almanac::importer
