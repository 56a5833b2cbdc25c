// The host's files: opening, reading, writing and replacing them by their
// DOS paths, and looking at them without touching anything.
#pragma once

#include <cstddef>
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
  /// What stops a new file being created in the last directory.
  std::optional<WriteRefusal> newFileRefused;
  /// What stops a file being put whole at the last name: written beside it
  /// and renamed over what is there.
  std::optional<WriteRefusal> writeRefused;
  /// The host path as far as it exists, the rest in DOS form.
  std::string hostPath;
};

/// Whether a file written is kept, or removed again by the program that
/// writes it: one that is not kept is put in place whole but not flushed to
/// the disk, as nothing needs it to last.
enum class Keeping { Kept, RemovedLater };

class Files {
 public:
  virtual ~Files() = default;

  /// The current directory of drive C: as DOS names, for the length rule of
  /// the file-name form.
  virtual std::vector<std::string> currentDirectoryNames() = 0;

  /// A handle is the host's; every failure is raised as the system's named
  /// failure.
  virtual int openForReading(const DosPath& path) = 0;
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

  /// Looks without touching anything.
  virtual HostPlace lookAt(const DosPath& path) = 0;
  /// The DOS names of the files in the directory that holds the last name
  /// of `path`, in byte order; nothing when there is no such directory.
  virtual std::vector<std::string> filesBeside(const DosPath& path) = 0;
  /// Whether a run here can take the lock that keeps a second run out: not
  /// on a file system without locks.
  virtual bool canLockWorkingDirectory() = 0;
};

}  // namespace almanac
