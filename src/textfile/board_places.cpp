/*
 * Lists the absolute host paths a command works on and, for a process working as root, has
 * enterBoard accept or refuse them. The lists come from a board's directory, a DOS path or a host
 * path. enterBoardOrRefuse takes its list as a function, so that the lookups happen only when root
 * needs them.
 */
#include "textfile/board_places.h"

#include <optional>

#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/guard/root_boundary.h"
#include "textfile/month_table.h"
#include "textfile/visible_text.h"
#include "textfile/weekday_file.h"

namespace almanac {
namespace {

std::string absolute(const std::string& path) {
  if (path.starts_with("/")) return path;
  if (path == "." || path.empty()) return workingDirectory();
  // "./OUT" and "OUT" give the same path.
  return joinHost(workingDirectory(), path.starts_with("./") ? path.substr(2) : path);
}

}  // namespace

std::vector<std::string> boardPlaces(const std::string& directory) {
  std::vector<std::string> names{"ALMANAC.CFG", "YESTER.DAT", kWeekdayFile};
  for (int month = 1; month <= 12; ++month) names.push_back(monthFileOf(month));
  std::vector<std::string> places{absolute(directory)};
  // A file is listed under the entry matchingEntry gives for it, not under the name asked for; one
  // without an entry adds nothing.
  for (const std::string& name : names)
    if (std::optional<std::string> entry = matchingEntry(directory, name))
      places.push_back(absolute(joinHost(directory, *entry)));
  return places;
}

std::vector<std::string> placesOf(Files& files, std::string_view path) {
  Result<DosPath> form = tryFileNameForm(path, files.currentDirectoryNames());
  if (!form.ok() || form.value().device != Device::None) return {};
  const DosPath& dos = form.value();
  std::optional<std::string> directory = findHostDirectory(dos);
  if (!directory) return {};
  // The directory is listed even when the file has no entry in it.
  std::vector<std::string> places{absolute(*directory)};
  if (std::optional<std::string> entry = matchingEntry(*directory, dos.names.back()))
    places.push_back(absolute(joinHost(*directory, *entry)));
  return places;
}

std::vector<std::string> hostPlacesOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // For "/x" the slash is at 0 and one character is kept, so the directory is "/" and not empty.
  // "out/x" gives "out".
  std::string directory = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  return {absolute(directory), absolute(path)};
}

std::string commandText(std::string_view program, const std::vector<std::string_view>& arguments) {
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./:=+-,@%";
  std::string text(program);
  for (std::string_view argument : arguments) {
    // An empty argument is quoted too, as a shell would otherwise drop it.
    bool plain = !argument.empty() && argument.find_first_not_of(kPlain) == std::string_view::npos;
    std::string quoted;
    // A shell allows no single quote inside single quotes, so the quoting is closed, an escaped
    // quote added and the quoting opened again: it's becomes 'it'\''s'.
    for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    text += " " + (plain ? std::string(argument) : "'" + quoted + "'");
  }
  return text;
}

bool enterBoardOrRefuse(Terminal& terminal, const std::function<std::vector<std::string>()>& places,
                        std::string_view program, const std::string& command) {
  if (!worksAsRoot()) return true;  // only root looks at the places first
  std::optional<std::string> refusal = enterBoard(places(), command);
  if (!refusal) return true;
  terminal.writeError(std::string(program) + ": " + visibleText(*refusal) + "\n");
  return false;
}

}  // namespace almanac
