/*
 * Names users from a map kept for the life of the process; the number from a failed look-up stays
 * there too.
 */
#include "host/user_names.h"

#include <pwd.h>

#include <map>

namespace almanac {

std::string userName(uid_t uid) {
  static std::map<uid_t, std::string> known;
  if (auto name = known.find(uid); name != known.end()) return name->second;
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  bool named = getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found;
  return known[uid] = named ? found->pw_name : std::to_string(uid);
}

}  // namespace almanac
