#include "bench_files.h"

#include "bench_data.h"
#include "scratch_directory.h"

namespace almanac::bench {

test::FakeHost& memoryFiles() {
  static test::FakeHost host = [] {
    test::FakeHost made;
    made.addDirectory(test::inWork("OUT"));
    made.setFile(test::inWork("ALMANAC.CFG"), configurationBytes());
    made.setFile(test::inWork(monthFileName(kBenchDay)), monthFileBytes(kBenchDay));
    return made;
  }();
  return host;
}

Host& memoryHost() { return memoryFiles(); }

namespace {

const ScratchDirectory& scratch() {
  static const ScratchDirectory directory;
  return directory;
}

}  // namespace

Host& tmpfsHost() {
  static const bool filled = [] {
    scratch().files().write("ALMANAC.CFG", configurationBytes());
    scratch().files().write(monthFileName(kBenchDay), monthFileBytes(kBenchDay));
    scratch().files().makeDirectory("OUT");
    return true;
  }();
  (void)filled;
  return realHost();
}

namespace {

/// The real host with its clock on kBenchDay.
class BenchDayHost : public Host {
 public:
  std::vector<std::string> currentDirectoryNames() override { return host_.currentDirectoryNames(); }
  int openForReading(const DosPath& path, ReadFrom from) override { return host_.openForReading(path, from); }
  int openForWriting(const DosPath& path, Keeping keeping) override { return host_.openForWriting(path, keeping); }
  std::size_t readFile(int handle, char* buffer, std::size_t size) override {
    return host_.readFile(handle, buffer, size);
  }
  void writeFile(int handle, const char* bytes, std::size_t size) override { host_.writeFile(handle, bytes, size); }
  void closeFile(int handle) override { host_.closeFile(handle); }
  void discardFile(int handle) override { host_.discardFile(handle); }
  void replaceWhole(const DosPath& target, std::string_view bytes) override { host_.replaceWhole(target, bytes); }
  void runCommand(const std::string& command) override { host_.runCommand(command); }
  HostPlace lookAt(const DosPath& path) override { return host_.lookAt(path); }
  std::vector<std::string> filesBeside(const DosPath& path) override { return host_.filesBeside(path); }
  ProgramLookup lookUpProgram(const std::string& commandWord) override { return host_.lookUpProgram(commandWord); }
  bool canLockWorkingDirectory() override { return host_.canLockWorkingDirectory(); }
  WritePlan planWrite(const DosPath& path, WriteWay way) override { return host_.planWrite(path, way); }
  std::vector<std::string> removeLeftTemporaries(const DosPath& path) override {
    return host_.removeLeftTemporaries(path);
  }
  LocalDate today() override { return {1994, kBenchDay.month, kBenchDay.day, kBenchDay.weekday}; }
  bool outputIsTerminal() override { return false; }
  bool inputIsTerminal() override { return false; }
  void writeOutput(std::string_view) override {}
  void writeError(std::string_view) override {}
  bool localeIsUtf8() override { return false; }
  void waitForKey() override {}
  void restoreConsoleOnSignals(std::string_view) override {}

 private:
  Host& host_ = realHost();
};

constexpr const char* kYesterBytes = "070394\r\n";

std::string weekdayBytes() { return std::to_string(kBenchDay.weekday) + "\r\n"; }

}  // namespace

test::FakeHost& memoryRunFiles() {
  static test::FakeHost host = [] {
    test::FakeHost made = memoryFiles();
    made.setFile(test::inWork("WEEKDAY.DAT"), weekdayBytes());
    made.setFile(test::inWork("YESTER.DAT"), kYesterBytes);
    return made;
  }();
  return host;
}

Host& memoryRunHost() { return memoryRunFiles(); }

Host& tmpfsRunHost() {
  tmpfsHost();
  static BenchDayHost host;
  static const bool filled = [] {
    scratch().files().write("WEEKDAY.DAT", weekdayBytes());
    scratch().files().write("YESTER.DAT", kYesterBytes);
    return true;
  }();
  (void)filled;
  return host;
}

void countWork(benchmark::State& state, std::size_t lines, std::size_t bytes) {
  auto iterations = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(iterations * static_cast<std::int64_t>(lines));
  state.SetBytesProcessed(iterations * static_cast<std::int64_t>(bytes));
  using benchmark::Counter;
  const auto kTimePerUnit = Counter::kIsIterationInvariantRate | Counter::kInvert;
  state.counters["per_line"] = Counter(static_cast<double>(lines), kTimePerUnit);
  state.counters["per_byte"] = Counter(static_cast<double>(bytes), kTimePerUnit);
}

}  // namespace almanac::bench
