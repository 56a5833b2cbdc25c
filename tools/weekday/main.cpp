// weekday: leaves today's weekday number, 0 Sunday to 6 Saturday, and a line
// end in WEEKDAY.DAT in the current directory. The file is replaced whole,
// so it is never empty.
#include <string>

#include "host/dos/directory_listings.h"
#include "host/guard/directory_lock.h"
#include "host/failure.h"
#include "host/host.h"
#include "host/guard/process_start.h"
#include "textfile/channels.h"

int main() {
  using namespace almanac;
  if (!prepareProcess()) return 1;
  lockWorkingDirectory();
  KeptListings listings;
  Host& host = realHost();
  TextStore store;
  Channels channels(host, store);
  try {
    channels.replaceWhole("WEEKDAY.DAT", std::to_string(host.today().weekday) + "\r\n");
  } catch (const Failure& failure) {
    host.writeError("weekday: " + std::string(failure.message()) + "\n");
    return 1;
  }
  return 0;
}
