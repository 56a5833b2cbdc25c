// The numbered channels 1 to 255 and the file operations on them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "textfile/byte_input.h"
#include "textfile/field_reader.h"
#include "textfile/text_store.h"

namespace almanac {

/// The channel of the files a run opens one at a time (ALMANAC.CFG,
/// WEEKDAY.DAT, the month file, YESTER.DAT, the previous-name file); the
/// outputs' channels are in the table of outputs (output/outputs.h).
constexpr int kFileChannel = 1;

class Channels {
 public:
  static constexpr int kLastChannel = 255;
  static constexpr std::size_t kStandardBuffer = 512;
  /// The most bytes a file read on a channel gives, byte 0s and skipped
  /// blanks counted: far past what a run keeps of any file (the text store
  /// holds 51,376 bytes, a text 32,767), so that no read goes on for good.
  /// A read past it gives the text-store failure, as a file whose texts
  /// outgrow the store does.
  static constexpr std::size_t kLongestFile = std::size_t{1} << 20;

  Channels(Files& files, TextStore& store);
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  void openForReading(std::string_view path, int channel, std::size_t bufferSize = kStandardBuffer);
  void openForWriting(std::string_view path, int channel, Keeping keeping = Keeping::Kept);
  /// Hands collected bytes to the file and closes it; a closed channel is
  /// left alone.
  void closeChannel(int channel);
  /// Closes every open channel, reporting nothing: the way out of a failure.
  /// A file being written keeps what it held before (Files::discardFile).
  void closeAllQuietly();
  /// Closes every open channel.
  void closeAll();

  std::string readTextField(int channel);
  std::int16_t readIntegerField(int channel);
  std::int32_t readLongField(int channel);
  std::string readLine(int channel);
  /// Reads lines until the end of the file: `take` gets each line that
  /// readLine would give while atEndOfFile is false.
  template <typename Take>
  void readLines(int channel, Take&& take) {
    almanac::readLines(endTestedInput(channel), take);
  }
  bool atEndOfFile(int channel);

  void writeText(int channel, std::string_view text);
  void writeNumber(int channel, std::int32_t value);
  void writeNumber(int channel, float value);
  void writeLineEnd(int channel);
  void writeLine(int channel, std::string_view text);
  /// The texts one after another and a line end: a line written in its
  /// pieces, never put together in a text of its own.
  template <typename... Texts>
  void writeLine(int channel, std::string_view first, std::string_view second, const Texts&... rest) {
    writeText(channel, first);
    writeText(channel, second);
    (writeText(channel, rest), ...);
    writeLineEnd(channel);
  }

  /// Puts `bytes` in the file at `path` whole (see Files::replaceWhole); a
  /// file buffer is taken from the text store while it is written.
  void replaceWhole(std::string_view path, std::string_view bytes);

  /// The path of `path` in file-name form, as the files are opened.
  DosPath dosPath(std::string_view path);
  Files& files() { return files_; }
  TextStore& store() { return store_; }

 private:
  struct Open {
    int handle = -1;
    bool forWriting = false;
    bool device = false;
    std::size_t bufferSize = 0;
    std::optional<ByteInput> input;
    std::size_t given = 0;  // the bytes read from the file, byte 0s and all
    std::string output;
  };

  Open& openChannel(int channel);
  Open& readable(int channel);
  Open& writable(int channel);
  /// Opens the host file of `path` for a free channel, its buffer taken from
  /// the text store: for writing when `writing` says how long it is kept.
  Open claim(int channel, std::string_view path, std::size_t bufferSize, std::optional<Keeping> writing);
  /// The input of a channel open for reading, for the end test and the
  /// lines read up to it; a channel open for writing is the wrong mode.
  ByteInput& endTestedInput(int channel);
  void flush(int channel, Open& open);
  /// Frees the channel and closes its handle; a file being written is put
  /// in place only when `keep`.
  void release(int channel, bool keep);

  Files& files_;
  TextStore& store_;
  // Few are ever open at once: an empty channel costs a pointer.
  std::array<std::unique_ptr<Open>, kLastChannel + 1> channels_;
};

}  // namespace almanac
