#include "fxcomp/compile.h"

#include <string>

#include "fxcomp/page_check.h"
#include "fxcomp/page_files.h"
#include "fxcomp/page_picture.h"
#include "host/failure.h"
#include "textfile/visible_text.h"

namespace almanac::fxcomp {
namespace {

/// A line of the script is shown in a message, never obeyed by the terminal.
void say(Host& host, const std::string& line) { host.writeOutput(visibleText(line) + "\r\n"); }

std::string problem(std::string_view what, const std::string& path, const Failure& failure) {
  return std::string(what) + " " + path + ": " + std::string(failure.message());
}

// Far more than almanac can write: a run's texts all fit in its text store.
// The script lies in a directory other users may write, so a planted
// endless file (a link to /dev/zero) must not grow the compiler without end.
constexpr std::size_t kLargestScript = 1 << 20;

}  // namespace

int compilePage(Host& host, std::string_view path) {
  std::string base(path), scriptPath = base + ".TFX", picturePath = base + ".SVG";
  std::optional<std::string> script;
  try {
    script = readDosFile(host, scriptPath, kLargestScript);
  } catch (const Failure& failure) {
    say(host, problem("Cannot read page script", scriptPath, failure));
    return 1;
  }
  if (!script) {
    say(host, "Page script " + scriptPath + " is larger than " + std::to_string(kLargestScript) + " bytes: not read");
    return 1;
  }
  CheckedPage checked = checkPageScript(*script);
  for (const std::string& fault : checked.faults) say(host, scriptPath + ": " + fault);
  if (!checked.faults.empty()) return 1;
  try {
    replaceDosFile(host, picturePath, pagePicture(checked.page));
  } catch (const Failure& failure) {
    say(host, problem("Cannot write picture", picturePath, failure));
    return 1;
  }
  return 0;
}

}  // namespace almanac::fxcomp
