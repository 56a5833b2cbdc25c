#include "almanac-import/calendar_file.h"

#include <filesystem>
#include <set>
#include <string_view>

#include "almanac-import/calendar_date.h"
#include "almanac-import/comments.h"

namespace almanac::importer {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> linesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    lines.push_back(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
  }
  return lines;
}

/// The file that an "#include" line names between <> or "", empty for any
/// other directive; nothing for an include that names none.
std::optional<std::string> includedName(std::string_view directive) {
  directive = trimmed(directive.substr(1));
  if (directive.substr(0, 7) != "include") return std::string();
  directive = trimmed(directive.substr(7));
  if (directive.size() < 3) return std::nullopt;
  char close = directive.front() == '<' ? '>' : directive.front() == '"' ? '"' : '\0';
  std::size_t end = close ? directive.find(close, 1) : std::string_view::npos;
  if (end == std::string_view::npos || end == 1) return std::nullopt;
  return std::string(directive.substr(1, end - 1));
}

class Reader {
 public:
  Reader(const FileSource& source, const std::string& library) : source_(source), library_(library) {}

  void readTopFile(const std::string& path) {
    if (!readFile(normalPath(path))) result_.problems.push_back("cannot read " + path);
    finishEntry();
  }

  CalendarRead result() { return std::move(result_); }

 private:
  static std::string normalPath(const std::filesystem::path& path) {
    return path.lexically_normal().string();
  }

  /// False when the file cannot be read; a file read before is not read again.
  bool readFile(const std::string& path) {
    if (read_.count(path)) return true;
    std::optional<std::string> bytes = source_(path);
    if (!bytes) return false;
    read_.insert(path);
    CommentStripper comments;
    std::vector<std::string_view> lines = linesOf(*bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) readLine(comments.strip(lines[i]), path, i + 1);
    return true;
  }

  void readLine(std::string_view line, const std::string& path, std::size_t number) {
    if (trimmed(line).empty()) return;
    if (line.front() == '#') {
      readDirective(line, path, number);
    } else if (line.front() == '\t') {
      continueEntry(trimmed(line));
    } else if (std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
      startEntry(line.substr(0, tab), trimmed(line.substr(tab + 1)));
    }  // else a setting such as LANG=UTF-8, or no entry
  }

  void startEntry(std::string_view dateField, std::string_view text) {
    finishEntry();
    if (std::optional<MonthDay> date = fixedDateOf(dateField))
      pending_ = DatedText{*date, std::string(text)};
    else
      ++result_.skipped;
  }

  void continueEntry(std::string_view more) {
    if (!pending_ || more.empty()) return;  // what follows a skipped entry goes with it
    if (!pending_->text.empty()) pending_->text += ' ';
    pending_->text += more;
  }

  void finishEntry() {
    if (!pending_) return;
    if (pending_->text.empty())
      ++result_.skipped;
    else
      result_.entries.push_back(std::move(*pending_));
    pending_.reset();
  }

  void readDirective(std::string_view line, const std::string& path, std::size_t number) {
    std::optional<std::string> name = includedName(line);
    std::string place = path + ":" + std::to_string(number) + ": ";
    if (!name) {
      result_.problems.push_back(place + "\"#include\" without a <file> name");
    } else if (!name->empty()) {
      finishEntry();
      if (!readIncluded(*name, path))
        result_.problems.push_back(place + "cannot find the included file <" + *name + ">");
    }
  }

  bool readIncluded(const std::string& name, const std::string& includer) {
    for (const std::string& candidate : candidatesFor(name, includer))
      if (readFile(candidate)) return true;
    return false;
  }

  std::vector<std::string> candidatesFor(const std::string& name, const std::string& includer) const {
    if (name.front() == '/') return {normalPath(name)};
    return {normalPath(std::filesystem::path(includer).parent_path() / name),
            normalPath(std::filesystem::path(library_) / name)};
  }

  const FileSource& source_;
  const std::string& library_;
  std::set<std::string> read_;
  std::optional<DatedText> pending_;
  CalendarRead result_;
};

}  // namespace

CalendarRead readCalendar(const std::string& path, const FileSource& source, const std::string& library) {
  Reader reader(source, library);
  reader.readTopFile(path);
  return reader.result();
}

}  // namespace almanac::importer
