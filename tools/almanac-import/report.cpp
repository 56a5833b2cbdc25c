/*
 * Puts the findings of an import into words, without changing them. listingOf gives one line for
 * each finding, by calendar file and line, and summaryOf gives the counts, with a breakdown by
 * reason under some of them. Both take the same Imported and ImportOptions, and the options should
 * be those the import was made with, as the width and the word "shortened" come from them.
 */
#include "almanac-import/report.h"

#include <algorithm>
#include <map>

#include "textfile/system_date.h"

namespace almanac::importer {
namespace {

// Sets the order of the breakdown, and also what is counted: a reason missing here would be absent
// from the totals of reasons() too.
constexpr SkipReason kReasons[] = {SkipReason::MovesByYear, SkipReason::OneYearOnly, SkipReason::Repeats,
                                   SkipReason::OutsideMonth, SkipReason::WeekdayEntry, SkipReason::NoDay,
                                   SkipReason::NoSuchDay,   SkipReason::NoDate,      SkipReason::NoText};

// Anything but a byte-order mark gets the second text, so a new kind of handling needs a case of
// its own.
std::string_view handlingText(Handling handling) {
  return handling == Handling::ByteOrderMark ? "a byte-order mark, taken off"
                                             : "date and text separated by blanks, not a tab: read as an entry";
}

std::string line(const LinePlace& place, const std::string& what) { return place.text() + ": " + what + "\n"; }

// One line of the summary; `more` follows the number directly and brings its own leading blank.
std::string count(std::string_view label, std::size_t number, const std::string& more = "") {
  std::string padded(label);
  // Numbers start at column 24, as the label is filled up to 23 characters: "lines read:" has 11
  // and gets 12 blanks. A longer label still gets one blank, as with "wider than 32767 columns:",
  // which has 25.
  padded.resize(std::max<std::size_t>(padded.size() + 1, 23), ' ');
  return padded + std::to_string(number) + more + "\n";
}

// Counts month-file lines, not calendar lines: a weekday date counts once for each day it was
// written on.
std::size_t written(const Imported& imported, Category category) {
  return static_cast<std::size_t>(std::count_if(imported.entries.begin(), imported.entries.end(),
                                                [category](const ImportedEntry& e) { return e.category == category; }));
}

/// "  why: count" for each reason of the lines that `unplaced` selects.
std::string reasons(const Imported& imported, bool unplaced, std::size_t& total) {
  std::string text;
  // The caller's number is set afresh, not added to.
  total = 0;
  for (SkipReason reason : kReasons) {
    // isUnplacedDate parts the reasons into two groups, so one call with true and one with false
    // count no line twice.
    if (isUnplacedDate(reason) != unplaced) continue;
    std::size_t number = static_cast<std::size_t>(std::count_if(
        imported.skipped.begin(), imported.skipped.end(), [reason](const SkippedLine& s) { return s.reason == reason; }));
    if (number) text += "  " + std::string(reasonText(reason)) + ": " + std::to_string(number) + "\n";
    total += number;
  }
  return text;
}

// The total beside this breakdown is the size of leftOut, so a reason missing here would make the
// parts fall short of it.
constexpr Crowding kCrowdings[] = {Crowding::FiveBirthdays, Crowding::SixEvents, Crowding::SameWeekday,
                                   Crowding::EveryYear, Crowding::EveryWeekday};

/// "  why: count" for each reason that left lines out.
std::string crowdings(const Imported& imported) {
  std::string text;
  for (Crowding crowding : kCrowdings) {
    std::size_t number = static_cast<std::size_t>(std::count_if(
        imported.leftOut.begin(), imported.leftOut.end(), [crowding](const LeftOutLine& l) { return l.why == crowding; }));
    if (number) text += "  " + std::string(crowdingText(crowding)) + ": " + std::to_string(number) + "\n";
  }
  return text;
}

/// "N characters", "1 character".
std::string characters(std::size_t number, std::string_view what) {
  return std::to_string(number) + " " + std::string(what) + (number == 1 ? "" : "s");
}

/// What was changed of a line's characters, those changed alike together.
std::string changesText(const Cp437Changes& changes) {
  std::string text;
  // Adds nothing for a count of zero, and a semicolon only between parts. Two ASCII forms and one
  // blank give "2 characters that code page 437 lacks, written in ASCII; 1 control character
  // written as a blank".
  auto add = [&text](std::size_t number, std::string_view what, std::string_view how) {
    if (number) text += (text.empty() ? "" : "; ") + characters(number, what) + std::string(how);
  };
  add(changes.asciiForms, "character", " that code page 437 lacks, written in ASCII");
  add(changes.questionMarks, "character", " that code page 437 lacks, written as ?");
  add(changes.blanks, "control character", " written as a blank");
  return text;
}

/// "  what: count" for each kind of change made to characters.
std::string changeCounts(const Imported& imported) {
  // Adds up characters, while "lines changed:" in the summary counts lines, so these numbers can
  // be larger than that one.
  Cp437Changes all;
  for (const ChangedLine& changed : imported.changed) {
    all.asciiForms += changed.changes.asciiForms;
    all.questionMarks += changed.changes.questionMarks;
    all.blanks += changed.changes.blanks;
  }
  std::string text;
  if (all.asciiForms) text += "  characters written in ASCII: " + std::to_string(all.asciiForms) + "\n";
  if (all.questionMarks) text += "  characters written as ?: " + std::to_string(all.questionMarks) + "\n";
  if (all.blanks) text += "  control characters written as blanks: " + std::to_string(all.blanks) + "\n";
  return text;
}

}  // namespace

// Goes through one kind of finding after another, so the lines of one calendar file are not kept
// together. Within a kind the order is that of the vector in `imported`.
std::string listingOf(const Imported& imported, const ImportOptions& options) {
  std::string listing;
  // A date that could not be placed is listed even without --verbose, because an entry the
  // operator may expect is absent from the month files.
  for (const SkippedLine& skipped : imported.skipped)
    if (options.verbose || isUnplacedDate(skipped.reason))
      listing += line(skipped.place, (isUnplacedDate(skipped.reason) ? "not placed, " : "skipped, ") +
                                         std::string(reasonText(skipped.reason)) + ": " + skipped.line);
  if (options.verbose)
    for (const HandledLine& handled : imported.handled) listing += line(handled.place, std::string(handlingText(handled.handling)));
  // Names the day as well as the calendar line, since a weekday date can be left out on one day
  // and kept on another.
  if (options.verbose)
    for (const LeftOutLine& left : imported.leftOut)
      listing += line(left.entry.place, "left out of " + twoDigits(left.entry.date.month) + "/" +
                                            twoDigits(left.entry.date.day) + ", never shown: " +
                                            std::string(crowdingText(left.why)));
  for (const ChangedLine& changed : imported.changed) listing += line(changed.place, changesText(changed.changes));
  // With a width of 80 and --trim, an entry of 95 columns gives "95 columns, wider than 80:
  // shortened".
  for (const WideEntry& wide : imported.wide)
    listing += line(wide.place, std::to_string(wide.width) + " columns, wider than " + std::to_string(options.width) +
                                    (options.trim ? ": shortened" : "; --trim shortens it"));
  return listing;
}

std::string summaryOf(const Imported& imported, const ImportOptions& options) {
  std::size_t unplaced = 0, skipped = 0;
  // Each call also fills in its total, so both must be done before the sum below reads `unplaced`
  // and `skipped`.
  std::string unplacedReasons = reasons(imported, true, unplaced), skippedReasons = reasons(imported, false, skipped);
  // Set beside floatingPlaced because one date makes several lines: a fourth Thursday can fall on
  // the 22nd to the 28th, which is one date and up to seven lines.
  std::size_t floatingLines = static_cast<std::size_t>(std::count_if(
      imported.entries.begin(), imported.entries.end(), [](const ImportedEntry& e) { return e.weekday.has_value(); }));
  // Byte-order marks are in `handled` too, but are not part of this count.
  std::size_t blankSeparated = static_cast<std::size_t>(std::count_if(
      imported.handled.begin(), imported.handled.end(), [](const HandledLine& h) { return h.handling == Handling::BlankSeparated; }));
  return count("lines read:", imported.linesRead) + count("birthdays written:", written(imported, Category::Birthday)) +
         count("events written:", written(imported, Category::Event)) +
         count("celebrations written:", written(imported, Category::Celebration)) +
         count("weekday dates placed:", imported.floatingPlaced, " (as " + std::to_string(floatingLines) + " lines)") +
         count("left out, never shown:", imported.leftOut.size()) + crowdings(imported) +
         count("dates not placed:", unplaced) + unplacedReasons + count("lines skipped:", skipped) + skippedReasons +
         count("blank-separated read:", blankSeparated) +
         count("lines changed:", imported.changed.size()) + changeCounts(imported) +
         count("wider than " + std::to_string(options.width) + " columns:", imported.wide.size(),
               options.trim ? " (shortened)" : "");
}

}  // namespace almanac::importer
