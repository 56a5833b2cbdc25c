// One run at a time in a directory. A run, and the weekday program on its
// own, hold an exclusive advisory lock on their working directory until they
// end; a second one in the same directory waits for it.
//
// A run starts programs while it holds the lock, the weekday program among
// them, which would wait for it for ever. So the lock's descriptor is left
// open across the programs a run starts and named in the environment
// (ALMANAC_DIRECTORY_LOCK): a program that finds there a descriptor of its
// own working directory locks through it, which its holder's lock grants at
// once. A descriptor that does not hold the lock makes it wait as any other.
#pragma once

namespace almanac {

/// Takes the lock on the working directory, waiting while another program
/// holds it. A directory that cannot be opened or locked is used unlocked.
void lockWorkingDirectory();

/// Whether the lock can be taken on the working directory: false where it
/// cannot be opened or its file system has no locks. Held by another
/// program counts as takeable; nothing is held after.
bool workingDirectoryLockable();

}  // namespace almanac
