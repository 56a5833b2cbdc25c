/*
 * Keeps numbered files open, reading through a ByteInput and collecting written bytes until the
 * buffer is full or the channel closes. An open channel holds its buffer size out of the text
 * store from claim to release, so the two must stay paired. Reads and writes look the channel up
 * first, which refuses a closed one or the wrong direction. A write that fails closes its channel
 * before the failure reaches the caller.
 */
#include "textfile/channels.h"

#include "host/failure.h"
#include "textfile/field_reader.h"
#include "textfile/number_format.h"

namespace almanac {

Channels::Channels(Files& files, TextStore& store) : files_(files), store_(store) {}

Channels::~Channels() { closeAllQuietly(); }

DosPath Channels::dosPath(std::string_view path) {
  return fileNameForm(path, files_.currentDirectoryNames());
}

Channels::Open Channels::claim(int channel, std::string_view path, std::size_t bufferSize,
                               std::optional<Keeping> writing) {
  // The range is tested before the number indexes channels_; slot 0 stays empty.
  if (channel < 1 || channel > kLastChannel) fail(FailureKind::BadFileNumber);
  if (channels_[channel]) fail(FailureKind::FileAlreadyOpen);
  if (path.empty()) fail(FailureKind::BadFileNumber);
  DosPath dos = dosPath(path);
  // Taken before the file is opened, so a failure here leaves no handle to close; a failed open
  // gives the bytes back.
  store_.take(bufferSize);
  Open open;
  try {
    open.handle = writing ? files_.openForWriting(dos, *writing) : files_.openForReading(dos, ReadFrom::RegularFile);
  } catch (const Failure&) {
    store_.give(bufferSize);
    throw;
  }
  open.forWriting = writing.has_value();
  open.device = dos.device != Device::None;
  open.bufferSize = bufferSize;
  return open;
}

void Channels::openForReading(std::string_view path, int channel, std::size_t bufferSize) {
  // The Open is on the heap before the refill is made, because the refill keeps its address;
  // moving the unique_ptr into channels_ leaves that address as it was.
  auto open = std::make_unique<Open>(claim(channel, path, bufferSize, std::nullopt));
  // Two pointers: a refill std::function holds without an allocation.
  open->input.emplace(bufferSize, [this, reading = open.get()](char* buffer, std::size_t size) {
    std::size_t count = files_.readFile(reading->handle, buffer, size);
    reading->given += count;
    // Exactly 1,048,576 bytes still pass; the refill that brings the total above that fails, even
    // if its bytes are never asked for.
    if (reading->given > kLongestFile) fail(FailureKind::OutOfStringSpace);
    return count;
  });
  channels_[channel] = std::move(open);
}

void Channels::openForWriting(std::string_view path, int channel, Keeping keeping) {
  Open open = claim(channel, path, kStandardBuffer, keeping);
  open.output.reserve(kStandardBuffer);
  channels_[channel] = std::make_unique<Open>(std::move(open));
}

void Channels::replaceWhole(std::string_view path, std::string_view bytes) {
  DosPath dos = dosPath(path);
  store_.take(kStandardBuffer);
  try {
    files_.replaceWhole(dos, bytes);
  } catch (const Failure&) {
    store_.give(kStandardBuffer);
    throw;
  }
  store_.give(kStandardBuffer);
}

void Channels::release(int channel, bool keep) {
  Open& open = *channels_[channel];
  store_.give(open.bufferSize);
  // The handle is copied out because the reset destroys `open`. With the slot emptied and the
  // buffer given back first, a failing close still leaves the channel free.
  int handle = open.handle;
  channels_[channel].reset();
  if (keep) {
    files_.closeFile(handle);
  } else {
    files_.discardFile(handle);
  }
}

void Channels::closeChannel(int channel) {
  if (channel < 1 || channel > kLastChannel || !channels_[channel]) return;
  Open& open = *channels_[channel];
  // Must come before the release, which drops collected bytes. A flush that fails has released the
  // channel itself and throws, so the release below does not run a second time.
  if (open.forWriting) flush(channel, open);
  release(channel, true);
}

void Channels::closeAll() {
  // A failure on one channel ends the loop; the higher ones stay open until closeAllQuietly.
  for (int channel = 1; channel <= kLastChannel; ++channel) closeChannel(channel);
}

void Channels::closeAllQuietly() {
  for (int channel = 1; channel <= kLastChannel; ++channel) {
    if (!channels_[channel]) continue;
    // A device has shown what it was given; the rest of it follows.
    if (channels_[channel]->forWriting && !channels_[channel]->device) {
      release(channel, false);
      continue;
    }
    try {
      closeChannel(channel);
    } catch (const Failure&) {
      // the run is ending on a failure already; the channel is closed anyway
    }
  }
}

Channels::Open& Channels::openChannel(int channel) {
  if (channel < 1 || channel > kLastChannel || !channels_[channel]) fail(FailureKind::BadFileNumber);
  return *channels_[channel];
}

Channels::Open& Channels::readable(int channel) {
  Open& open = openChannel(channel);
  // Reading a field or a line here reports the end of the file, while the end test and readLines
  // report a bad file mode for the same channel.
  if (open.forWriting) fail(FailureKind::PastEndOfFile);
  return open;
}

Channels::Open& Channels::writable(int channel) {
  Open& open = openChannel(channel);
  if (!open.forWriting) fail(FailureKind::BadFileMode);
  return open;
}

std::string Channels::readTextField(int channel) { return almanac::readTextField(*readable(channel).input); }
std::int16_t Channels::readIntegerField(int channel) { return almanac::readIntegerField(*readable(channel).input); }
std::int32_t Channels::readLongField(int channel) { return almanac::readLongField(*readable(channel).input); }
std::string Channels::readLine(int channel) { return almanac::readLine(*readable(channel).input); }
ByteInput& Channels::endTestedInput(int channel) {
  Open& open = openChannel(channel);
  if (open.forWriting) fail(FailureKind::BadFileMode);
  return *open.input;
}

// The test may itself read from the file, since peeking into a used-up buffer refills it. A file
// with nothing but 0 bytes left is at its end.
bool Channels::atEndOfFile(int channel) { return endTestedInput(channel).atEnd(); }

void Channels::flush(int channel, Open& open) {
  if (open.output.empty()) return;
  try {
    files_.writeFile(open.handle, open.output.data(), open.output.size());
  } catch (const Failure&) {
    open.output.clear();  // what the disk refused is not handed over twice
    // This destroys `open`, so the rethrow is needed to keep writeText and closeChannel from using
    // it again. A device is closed normally; a file is discarded.
    release(channel, open.device);
    throw;
  }
  open.output.clear();
}

void Channels::writeText(int channel, std::string_view text) {
  Open& open = writable(channel);
  while (!text.empty()) {
    // Room is never 0, as a full buffer is flushed at once. With 500 of 512 bytes collected, a
    // text of 30 puts in 12, flushes, then leaves 18 collected.
    std::size_t room = open.bufferSize - open.output.size();
    std::size_t part = std::min(room, text.size());
    open.output.append(text.substr(0, part));
    text.remove_prefix(part);
    if (open.output.size() == open.bufferSize) flush(channel, open);
  }
}

void Channels::writeNumber(int channel, std::int32_t value) { writeText(channel, formatNumber(value)); }
void Channels::writeNumber(int channel, float value) { writeText(channel, formatNumber(value)); }
void Channels::writeLineEnd(int channel) { writeText(channel, "\r\n"); }

void Channels::writeLine(int channel, std::string_view text) {
  writeText(channel, text);
  writeLineEnd(channel);
}

}  // namespace almanac
