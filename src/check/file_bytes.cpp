/*
 * Fetches a file's raw bytes and scans them for line ends and high bytes. fileBytes does the
 * reading; the scans work on bytes already in memory and touch no file. fileLines cuts the text
 * for utf8LinesOf, and its lines are views into the caller's bytes, which must outlive them.
 */
#include "check/file_bytes.h"

#include <algorithm>

#include "check/text_checks.h"
#include "host/failure.h"
#include "textfile/channels.h"

namespace almanac {

std::string fileBytes(Files& files, const std::string& path) {
  std::string bytes;
  try {
    int handle = files.openForReading(fileNameForm(path, files.currentDirectoryNames()), ReadFrom::RegularFile);
    char buffer[4096];
    std::size_t count = 0;
    // The limit is tested before each read, so the last piece may carry the text past kLongestFile
    // by up to one buffer.
    while (bytes.size() <= Channels::kLongestFile && (count = files.readFile(handle, buffer, sizeof buffer)) > 0)
      bytes.append(buffer, count);
    files.closeFile(handle);
  } catch (const Failure&) {
    return {};
  }
  return bytes.substr(0, bytes.find('\x1A'));
}

std::size_t loneCarriageReturns(std::string_view bytes) {
  std::size_t count = 0;
  // A CR as the very last byte counts too: "a\rb\r\nc\r" gives 2.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++count;
  return count;
}

bool hasLoneLineFeed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return true;
  return false;
}

// "A\r\nB\nC" gives A, B marked as ended by a lone LF, and C unmarked because nothing ends it. An
// LF at the very end adds no empty line after it.
std::vector<FileLine> fileLines(std::string_view bytes) {
  std::vector<FileLine> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    std::string_view text = bytes.substr(start, end == std::string_view::npos ? end : end - start);
    bool carriageReturn = !text.empty() && text.back() == '\r';
    if (carriageReturn) text.remove_suffix(1);
    lines.push_back({text, end != std::string_view::npos && !carriageReturn});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

Utf8Lines utf8LinesOf(std::string_view bytes) {
  Utf8Lines found;
  std::vector<FileLine> lines = fileLines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view text = lines[i].text;
    if (i == 0 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a finding of its own
    if (utf8Reading(text))
      found.lines.push_back(i + 1);
    else
      found.otherHighBytes = found.otherHighBytes || std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80;
      });
  }
  return found;
}

std::string hostNameOf(Files& host, const std::string& path) {
  Result<DosPath> dos = tryFileNameForm(path, host.currentDirectoryNames());
  if (!dos.ok()) return path;
  HostPlace place = host.lookAt(dos.value());
  if (!place.exists) return path;
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path is kept.
  return place.hostPath.substr(place.hostPath.find_last_of('/') + 1);
}

}  // namespace almanac
