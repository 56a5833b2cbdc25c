#include "check/fixes.h"

#include "host/shell_word.h"

namespace almanac {
namespace {

constexpr const char* kToCodePage437 = "iconv -f UTF-8 -t CP437//TRANSLIT";

/// A file beside `file` for the converted lines, under a name with two
/// dots, which no DOS name matches, so that neither a run nor --check reads it.
std::string scratchBeside(const std::string& file) { return file + ".new"; }

}  // namespace

std::string lineEndFix(const std::string& file) {
  return "sed -i -e 's/\\r*$/\\r/' -e '$a\\' " + shellWord(file);  // $a\ ends a last line without one
}

std::string byteOrderMarkFix(const std::string& file) {
  return "sed -i '1s/^\\xEF\\xBB\\xBF//' " + shellWord(file);
}

std::string codePageFix(const std::string& file, const std::vector<std::size_t>& lines, bool wholeFile) {
  const std::string target = shellWord(file), scratch = shellWord(scratchBeside(file));
  if (wholeFile || lines.empty())
    return std::string(kToCodePage437) + " " + target + " > " + scratch + " && cat " + scratch + " > " + target +
           " && rm " + scratch;
  // sed's r takes the rest of its expression as the name, quotes and all:
  // the month files' and the configuration's host names hold none.
  if (lines.size() == 1) {
    std::string n = std::to_string(lines[0]);
    return "sed -n " + n + "p " + target + " | " + kToCodePage437 + " > " + scratch + " && sed -i -e '" + n + "r " +
           scratchBeside(file) + "' -e " + n + "d " + target + " && rm " + scratch;
  }
  std::string numbers;
  for (std::size_t line : lines) numbers += (numbers.empty() ? "" : " ") + std::to_string(line);
  return "for n in " + numbers + "; do sed -n ${n}p " + target + " | " + kToCodePage437 + " > " + scratch +
         " && sed -i -e \"${n}r " + scratchBeside(file) + "\" -e ${n}d " + target + "; done; rm " + scratch;
}

}  // namespace almanac
