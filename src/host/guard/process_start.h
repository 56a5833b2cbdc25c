// What every program does before anything else.
#pragma once

namespace almanac {

/// Opens /dev/null on each of the descriptors 0 to 2 that is closed, so that
/// no file the program opens later takes the place of its standard input,
/// output or error; and makes a write to a standard output that no one reads
/// any more (a closed pipe) fail instead of ending the program. False when
/// /dev/null cannot be opened: the program must not go on.
bool prepareProcess();

}  // namespace almanac
