// The host's files: opening, reading, writing and replacing them by their
// DOS paths, and looking at them without touching anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/file_name.h"
#include "host/failure.h"

namespace almanac {

/// What stands in the way of writing a file, as the directory and the file
/// themselves tell it.
struct WriteRefusal {
  FailureKind kind;      // what the writing raises
  std::string hostPath;  // the directory or the file that refuses it
  /// Why, with the owner: "bbs cannot create files in it: it is root's,
  /// mode 755".
  std::string why;
  /// The command that mends it: "chown -R bbs /srv/bbs/pages".
  std::string fix;
  /// Met when the file written beside is put in place at its close, not
  /// when it is opened.
  bool atClose = false;
};

/// What the host holds at a path, for reports that change nothing.
struct HostPlace {
  bool directoryFound = false;  // every directory on the way exists
  bool exists = false;          // the last name matches an entry
  /// The host path as far as it exists, the rest in DOS form.
  std::string hostPath;
  /// What is at the name, links followed, when it is not a regular file:
  /// "a character device", "a named pipe"; empty otherwise.
  std::string notAFile;
};

/// What a name read from may lead to. A board file is read only from a
/// regular file: a device behind its name (a link to /dev/zero, say) is
/// taken for a missing file, so that no read of it can go on for good.
enum class ReadFrom { RegularFile, AnyFile };

/// Whether a file written is kept, or removed again by the program that
/// writes it: one that is not kept is put in place whole but not flushed to
/// the disk, as nothing needs it to last.
enum class Keeping { Kept, RemovedLater };

/// The two ways a file is written: opened for writing, a link at its name
/// followed where the link rule allows it, or replaced whole at the name
/// itself, a link there replaced too.
enum class WriteWay { Open, Replace };

/// What a file system has free for the running user.
struct Room {
  std::uint64_t blocks = 0;
  std::uint64_t inodes = 0;
  std::uint64_t blockSize = 1;
  std::uint64_t fileSystem = 0;  // the same number for the same file system
  /// The directory the bytes land in, from the root, and the running user,
  /// for reports.
  std::string directory;
  std::uint32_t user = 0;
};

/// What writing a file comes to: the place the bytes reach, or the refusal
/// the writing meets. Worked out by the steps the write itself takes, so
/// that a write is what its plan says.
struct WritePlan {
  std::optional<WriteRefusal> refusal;
  /// The refusal is the directory's own: it takes no new file at all.
  bool byDirectory = false;
  /// Not a regular file (a device a link leads to): written at once.
  bool inPlace = false;
  /// The file the bytes reach, from the root, links followed as far as they
  /// are; the rest of the path in DOS form.
  std::string hostPath;
  /// The size of the regular file the bytes replace; 0 for a new file.
  std::uint64_t replacedBytes = 0;
  bool replacing = false;
  /// Where the bytes land; nothing when that is not known (refused first)
  /// or not asked for.
  std::optional<Room> room;
};

/// Whether a plan weighs the room where the bytes land: only a dry run,
/// which takes that room, needs it.
enum class RoomWeighing { Skipped, Weighed };

class Files {
 public:
  virtual ~Files() = default;

  /// The current directory of drive C: as DOS names, for the length rule of
  /// the file-name form.
  virtual std::vector<std::string> currentDirectoryNames() = 0;

  /// A handle is the host's; every failure is raised as the system's named
  /// failure. A directory, a pipe or a socket at the name gives the access
  /// failure; a device, with ReadFrom::RegularFile, the file-not-found
  /// failure. The DOS device names (KYBD:) read their device.
  virtual int openForReading(const DosPath& path, ReadFrom from) = 0;
  /// A file opened for writing keeps what it held until it is closed: what
  /// was written then takes its place whole (see replaceWhole). A device is
  /// written to at once.
  virtual int openForWriting(const DosPath& path, Keeping keeping) = 0;
  /// Reads up to `size` bytes; 0 at the end of the file.
  virtual std::size_t readFile(int handle, char* buffer, std::size_t size) = 0;
  /// Writes all bytes or raises the failure.
  virtual void writeFile(int handle, const char* bytes, std::size_t size) = 0;
  virtual void closeFile(int handle) = 0;
  /// Closes the handle, and a file opened for writing keeps what it held
  /// before: the way out of a failure. Reports nothing.
  virtual void discardFile(int handle) = 0;
  /// Puts `bytes` in the file `target` whole: they are written beside it
  /// first and flushed, and that file then takes its place in one step. A
  /// device is simply written to. The directories files were put in are
  /// flushed once no file remains open for writing.
  virtual void replaceWhole(const DosPath& target, std::string_view bytes) = 0;

  /// Looks without touching anything. A device is there, and its host path
  /// names the standard descriptor it stands for.
  virtual HostPlace lookAt(const DosPath& path) = 0;
  /// What writing the file `path` the way `way` would meet, with nothing
  /// changed: openForWriting (WriteWay::Open) and replaceWhole
  /// (WriteWay::Replace) carry out this plan.
  virtual WritePlan planWrite(const DosPath& path, WriteWay way, RoomWeighing room) = 0;
  /// The DOS names of the files in the directory that holds the last name
  /// of `path`, in byte order; nothing when there is no such directory.
  virtual std::vector<std::string> filesBeside(const DosPath& path) = 0;
  /// Whether a run here can take the lock that keeps a second run out: not
  /// on a file system without locks.
  virtual bool canLockWorkingDirectory() = 0;
  /// Removes, from the directory that holds the last name of `path`, the
  /// temporary files that programs killed while they replaced a file there
  /// left; gives the host paths of those removed.
  virtual std::vector<std::string> removeLeftTemporaries(const DosPath& path) = 0;
};

}  // namespace almanac
