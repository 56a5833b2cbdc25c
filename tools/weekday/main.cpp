// weekday: leaves today's weekday number, 0 Sunday to 6 Saturday, and a line
// end in WEEKDAY.DAT in the current directory. The new file is written
// beside the old one and put in its place, so it is never empty.
#include <cstdio>
#include <string>

#include "host/host.h"
#include "textfile/channels.h"
#include "host/failure.h"

int main() {
  using namespace almanac;
  Host& host = realHost();
  TextStore store;
  Channels channels(host, store);
  try {
    channels.openForWriting("WEEKDAY.$$$", 1);
    channels.writeLine(1, std::to_string(host.today().weekday));
    channels.closeChannel(1);
    host.replaceFile(channels.dosPath("WEEKDAY.$$$"), channels.dosPath("WEEKDAY.DAT"));
  } catch (const Failure& failure) {
    std::fprintf(stderr, "weekday: %.*s\n", static_cast<int>(failure.message().size()), failure.message().data());
    return 1;
  }
  return 0;
}
