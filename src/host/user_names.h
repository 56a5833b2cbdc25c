// The names of the host's users, as reports name them.
#pragma once

#include <sys/types.h>

#include <string>

namespace almanac {

/// The name of user `uid`, or its number when the system knows no name for
/// it. Each user is looked up once, as every look-up reads the user database
/// anew.
std::string userName(uid_t uid);

}  // namespace almanac
