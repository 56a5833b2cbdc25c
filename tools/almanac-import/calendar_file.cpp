/*
 * Reads a calendar file and the files it includes into one list of entries, with the lines
 * skipped, the lines handled specially and the problems met. readCalendar runs one Reader:
 * readWhole takes a file line by line, readLine decides what each line is, and an include leads
 * back to readWhole. An entry stays pending while later lines may add to its text, and finishEntry
 * files it when something else starts or reading ends. The stack of open files, the set of files
 * read and the pending entry are shared across the includes; the date words are passed down as
 * copies.
 */
#include "almanac-import/calendar_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "almanac-import/comments.h"
#include "almanac-import/month_names.h"

namespace almanac::importer {
namespace {

// The carriage return is here so that lines ending in CR LF lose it when they are trimmed.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// The most words a date written without a tab takes: "May Sun+2".
constexpr std::size_t kLongestDate = 3;

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The lines are views into `bytes`, which must outlive them. Empty lines are kept, as the line
// numbers are counted from this list; a newline at the very end adds no line.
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
  // The caller has seen the '#' at the front, so there is a character to drop; blanks may stand
  // between it and the word.
  directive = trimmed(directive.substr(1));
  if (directive.substr(0, 7) != "include") return std::string();
  directive = trimmed(directive.substr(7));
  if (directive.size() < 3) return std::nullopt;
  // A name in neither form leaves '\0', which is then not searched for and ends as an include
  // without a name.
  char close = directive.front() == '<' ? '>' : directive.front() == '"' ? '"' : '\0';
  std::size_t end = close ? directive.find(close, 1) : std::string_view::npos;
  if (end == std::string_view::npos || end == 1) return std::nullopt;
  return std::string(directive.substr(1, end - 1));
}

/// A line "NAME=VALUE" without blanks or tabs.
bool isSetting(std::string_view line) {
  std::size_t equals = line.find('=');
  return equals != std::string_view::npos && equals > 0 && line.find_first_of(" \t") == std::string_view::npos;
}

/// The language of the nearest directory named like a locale ("ru_RU").
std::string languageOfDirectory(const std::filesystem::path& path) {
  // Walks up from the file's own directory, so the nearest locale wins; it ends at the root or
  // when a relative path runs out.
  for (std::filesystem::path directory = path.parent_path(); directory.has_relative_path();
       directory = directory.parent_path()) {
    std::string name = directory.filename().string();
    if (name.find('_') != std::string::npos)
      if (std::string language = languageOfLocale(name); !language.empty()) return language;
  }
  return "";
}

std::string normalPath(const std::filesystem::path& path) { return path.lexically_normal().string(); }

/// A line whose date and text are separated by blanks: the date is the
/// fewest words at its start that make one.
std::optional<std::pair<std::string_view, std::string_view>> blankSeparated(std::string_view line,
                                                                            const DateWords& words) {
  // The first split whose reason isUnplacedDate accepts is only kept in reserve, because one more
  // word may still make a real date. For "Jul 4 Parade" the field "Jul" gives no date, "Jul 4"
  // does, and "Parade" is the text.
  std::optional<std::pair<std::string_view, std::string_view>> moving;
  std::size_t end = 0;
  for (std::size_t count = 1; count <= kLongestDate; ++count) {
    std::size_t start = line.find_first_not_of(' ', end);
    if (start == std::string_view::npos) break;
    // At the last word find gives npos; min turns it into the line's length, so the text is empty
    // and the next round ends the loop.
    end = std::min(line.find(' ', start), line.size());
    std::pair<std::string_view, std::string_view> split{line.substr(0, end), trimmed(line.substr(end))};
    std::variant<CalendarDate, SkipReason> date = calendarDateOf(split.first, words);
    if (std::holds_alternative<CalendarDate>(date)) return split;
    if (!moving && isUnplacedDate(std::get<SkipReason>(date))) moving = split;
  }
  return moving;
}

class Reader {
 public:
  Reader(const FileSource& source, const std::string& library) : source_(source), library_(library) {}

  void readTopFile(const std::string& path) {
    std::variant<WholeFile, ReadRefusal> read = source_(normalPath(path), std::nullopt);
    if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&read)) {
      result_.problems.push_back("cannot open " + path + ": " + refusal->why);
    } else {
      readWhole(normalPath(path), std::get<WholeFile>(read), DateWords{});
    }
    // An entry is filed only when something follows it, so the last one needs this call.
    finishEntry();
  }

  // Moves the result out, so it is to be called once, after readTopFile.
  CalendarRead result() { return std::move(result_); }

 private:
  struct OpenFile {
    FileIdentity identity;
    std::string path;
    unsigned owner;
  };

  // `words` is a copy: an included file starts with the settings of the file that includes it, but
  // what it sets itself ends with it.
  void readWhole(const std::string& path, const WholeFile& file, DateWords words) {
    // Must come before the lines are read, as include looks here for a file that includes itself,
    // directly or through others.
    open_.push_back({file.identity, path, file.owner});
    read_.insert(file.identity);
    // A locale directory overrides the inherited language, and a LANG line further down in the
    // file can still override both.
    if (std::string language = languageOfDirectory(path); !language.empty()) words.language = language;
    std::string_view bytes = file.bytes;
    // Left in place, the mark would become part of the first line's date field.
    if (bytes.starts_with(kByteOrderMark)) {
      bytes.remove_prefix(kByteOrderMark.size());
      result_.handled.push_back({{path, 1}, Handling::ByteOrderMark});
    }
    CommentStripper comments;
    std::vector<std::string_view> lines = linesOf(bytes);
    // stopped_ is tested for each line, so a loop found deep in the includes also ends the files
    // that are open above it.
    for (std::size_t i = 0; i < lines.size() && !stopped_; ++i) {
      ++result_.linesRead;
      readLine(comments.strip(lines[i]), {path, i + 1}, words);
    }
    open_.pop_back();
  }

  void readLine(std::string_view line, const LinePlace& place, DateWords& words) {
    // Blank lines go first: they do not end the pending entry, and a line of tabs alone is not
    // taken for more text.
    if (trimmed(line).empty()) return;
    if (line.front() == '#') return readDirective(line, place, words);
    // Must come before the search for a tab, which would find this one and start an entry with an
    // empty date.
    if (line.front() == '\t') return continueEntry(trimmed(line));
    if (std::size_t tab = line.find('\t'); tab != std::string_view::npos)
      return startEntry(line.substr(0, tab), trimmed(line.substr(tab + 1)), place, words, line);
    if (isSetting(trimmed(line))) return takeSetting(trimmed(line), words);
    if (auto split = blankSeparated(trimmed(line), words)) {
      result_.handled.push_back({place, Handling::BlankSeparated});
      return startEntry(split->first, split->second, place, words, line);
    }
    // Closes the entry before, so that tabbed lines after this one are not added to it.
    finishEntry();
    result_.skipped.push_back({place, std::string(trimmed(line)), SkipReason::NoDate});
  }

  /// LANG gives the language of the month names; NAME=OTHER gives a
  /// moving feast another name.
  static void takeSetting(std::string_view setting, DateWords& words) {
    std::size_t equals = setting.find('=');
    std::string name = lowerCaseUtf8(setting.substr(0, equals)), value = lowerCaseUtf8(setting.substr(equals + 1));
    if (name == "lang") {
      // A value without a known language leaves the one in force.
      if (std::string language = languageOfLocale(value); !language.empty()) words.language = language;
      return;
    }
    // Asks calendarDateOf whether the name on the left is a moving feast, so "Easter=Pasen" adds
    // "pasen". A name added earlier counts as well and can be given yet another.
    std::variant<CalendarDate, SkipReason> date = calendarDateOf(name, words);
    if (std::holds_alternative<SkipReason>(date) && std::get<SkipReason>(date) == SkipReason::MovesByYear)
      words.movingFeasts.push_back(value);
  }

  void startEntry(std::string_view dateField, std::string_view text, const LinePlace& place, const DateWords& words,
                  std::string_view line) {
    // Comes before the date is judged: if this line is skipped, nothing is pending and its
    // continuation lines are dropped with it.
    finishEntry();
    std::variant<CalendarDate, SkipReason> date = calendarDateOf(dateField, words);
    if (const CalendarDate* day = std::get_if<CalendarDate>(&date)) {
      // The text is copied because an entry can still be pending after its included file, and the
      // bytes the views point to, are gone.
      pending_ = DatedText{*day, std::string(text), place};
      pendingLine_ = std::string(trimmed(line));
    } else {
      result_.skipped.push_back({place, std::string(trimmed(line)), std::get<SkipReason>(date)});
    }
  }

  void continueEntry(std::string_view more) {
    if (!pending_ || more.empty()) return;  // what follows a skipped entry goes with it
    if (!pending_->text.empty()) pending_->text += ' ';
    pending_->text += more;
  }

  void finishEntry() {
    if (!pending_) return;
    // Whether the text is missing can be told only here, as a date with nothing after its tab may
    // get its text from the next tabbed line.
    if (pending_->text.empty())
      result_.skipped.push_back({pending_->place, pendingLine_, SkipReason::NoText});
    else
      result_.entries.push_back(std::move(*pending_));
    // Moving the value out leaves the optional full, so without the reset the next call would file
    // the entry again.
    pending_.reset();
  }

  void readDirective(std::string_view line, const LinePlace& place, const DateWords& words) {
    std::optional<std::string> name = includedName(line);
    if (!name) {
      result_.problems.push_back(place.text() + ": \"#include\" without a <file> name");
    } else if (!name->empty()) {
      // Files the entry before the include, so that entries stay in reading order and a tabbed
      // line in the included file cannot add to it.
      finishEntry();
      readIncluded(*name, place, words);
    }
  }

  void readIncluded(const std::string& name, const LinePlace& place, const DateWords& words) {
    for (const std::string& candidate : candidatesFor(name, place.file)) {
      std::variant<WholeFile, ReadRefusal> read = source_(candidate, open_.back().owner);
      if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&read)) {
        // Only a missing file leads on to the next candidate. One that is refused for another
        // reason ends the search, so the library's file does not quietly take its place.
        if (refusal->missing) continue;
        return stop(place, "cannot open the included file " + candidate + ": " + refusal->why, false);
      }
      return include(name, candidate, std::get<WholeFile>(read), place, words);
    }
    result_.problems.push_back(place.text() + ": cannot find the included file <" + name + ">");
  }

  void include(const std::string& name, const std::string& path, const WholeFile& file, const LinePlace& place,
               const DateWords& words) {
    // Compares identities and not paths, so a file is recognised under another path too.
    auto open = std::find_if(open_.begin(), open_.end(), [&](const OpenFile& o) { return o.identity == file.identity; });
    if (open != open_.end())
      return stop(place, "<" + name + "> is " + open->path + " again, which is being read: the includes loop", true);
    // open_ counts the top file, so its size here is the depth the new file would have: 1 for a
    // file that the top one includes. A depth equal to the limit still passes.
    if (open_.size() > kDeepestInclude)
      return stop(place, "<" + name + "> would nest includes more than " + std::to_string(kDeepestInclude) + " deep",
                  true);
    // A file already read to its end is passed over without a problem, so two includes of it do
    // not double its entries.
    if (!read_.count(file.identity)) readWhole(path, file, words);
  }

  /// A problem at `place`; with `everything`, nothing more is read.
  void stop(const LinePlace& place, const std::string& what, bool everything) {
    result_.problems.push_back(place.text() + ": " + what);
    // Once set it stays set; a later problem of the milder kind must not start the reading again.
    stopped_ = stopped_ || everything;
  }

  std::vector<std::string> candidatesFor(const std::string& name, const std::string& includer) const {
    if (name.front() == '/') return {normalPath(name)};
    // The includer's own directory comes before the library, so a file beside it wins over one of
    // the same name there.
    return {normalPath(std::filesystem::path(includer).parent_path() / name),
            normalPath(std::filesystem::path(library_) / name)};
  }

  // Both references belong to the caller and must outlive the Reader.
  const FileSource& source_;
  const std::string& library_;
  std::vector<OpenFile> open_;  // the file being read last, the files that include it before
  // Unlike open_ it never shrinks: open_ tells a loop from a file that was merely read before.
  std::set<FileIdentity> read_;
  bool stopped_ = false;
  std::optional<DatedText> pending_;
  std::string pendingLine_;
  CalendarRead result_;
};

}  // namespace

std::variant<WholeFile, ReadRefusal> readCalendarFile(const std::string& path, std::optional<unsigned> namedBy) {
  return readWholeFile(path, namedBy, kLargestCalendarFile);
}

CalendarRead readCalendar(const std::string& path, const FileSource& source, const std::string& library) {
  Reader reader(source, library);
  reader.readTopFile(path);
  return reader.result();
}

}  // namespace almanac::importer
