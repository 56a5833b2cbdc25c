// The layers: every file of src/ and tools/ includes only headers of its own
// layer or of those below it, and only the host layer includes anything but
// the C++ standard library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace almanac {
namespace {

namespace fs = std::filesystem;

/// The layers from the bottom up, each a folder of src/ (or, inside the host,
/// a sub-folder or a file); two of one rank know nothing of each other. The
/// host's named failures stand below everything, for every layer raises them;
/// the host's guards below its DOS emulation, and both below the hosts.
const std::vector<std::pair<std::string, int>> kLayerRanks = {
    {"host/failure.", 0}, {"host/guard/", 1}, {"host/dos/", 2}, {"host/", 3}, {"textfile/", 4}, {"config/", 5},
    {"select/", 6},       {"output/", 7},     {"run/", 8},      {"check/", 9}, {"show/", 9},
};
constexpr int kMainRank = 10;
/// The helper programs stand just above the text-file layer.
constexpr int kToolsRank = 5;

/// The entry of kLayerRanks that `path`, a path below src/, lies in: the
/// longest that starts it.
const std::pair<std::string, int>* layerOf(const std::string& path) {
  const std::pair<std::string, int>* found = nullptr;
  for (const auto& layer : kLayerRanks)
    if (path.rfind(layer.first, 0) == 0 && (!found || layer.first.size() > found->first.size())) found = &layer;
  return found;
}

const std::set<std::string> kStandardHeaders = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno", "cfenv",
    "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "compare", "complex", "concepts",
    "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib",
    "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "filesystem", "format",
    "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
    "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new",
    "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio", "regex", "scoped_allocator",
    "semaphore", "set", "shared_mutex", "source_location", "span", "sstream", "stack", "stdexcept", "stop_token",
    "streambuf", "string", "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits",
    "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector",
    "version",
};

/// Where a file stands: its rank and layer, and for a helper program its
/// folder.
struct Place {
  int rank;
  std::string layer;  // the entry of kLayerRanks, empty outside src/
  std::string tool;   // "fxcomp" for tools/fxcomp/..., else empty
};

/// The place of `file`, a path from the top of the tree; nothing for a file
/// outside the layers.
std::optional<Place> placeOf(const std::string& file) {
  if (file == "src/main.cpp") return Place{kMainRank, "", ""};
  std::smatch match;
  if (file.rfind("src/", 0) == 0) {
    if (const auto* layer = layerOf(file.substr(4))) return Place{layer->second, layer->first, ""};
    return std::nullopt;
  }
  if (std::regex_match(file, match, std::regex("tools/([^/]+)/.*"))) return Place{kToolsRank, "", match[1]};
  return std::nullopt;
}

/// What is wrong with `file` including `header` (its text between the
/// quotes or angle brackets, `angled` for the latter); empty when nothing.
std::string includeProblem(const std::string& file, const std::string& header, bool angled) {
  std::optional<Place> place = placeOf(file);
  if (!place) return file + " is in no layer";
  bool inHost = file.rfind("src/host/", 0) == 0;
  if (angled) return inHost || kStandardHeaders.count(header) ? "" : file + ": <" + header + "> outside src/host/";
  if (!place->tool.empty() && header.substr(0, header.find('/')) == place->tool) return "";
  const auto* layer = layerOf(header);
  if (!layer) return file + ": \"" + header + "\" is in no layer";
  if (layer->first == place->layer || layer->second < place->rank) return "";
  return file + ": \"" + header + "\" is not below it";
}

/// Every problem of the includes of the source files below `top`.
std::vector<std::string> treeProblems(const fs::path& top) {
  const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> problems;
  for (const char* folder : {"src", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
      std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      std::string file = fs::relative(entry.path(), top).generic_string();
      std::ifstream in(entry.path());
      std::smatch match;
      for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, match, include)) continue;
        std::string problem = includeProblem(file, match[2], match[1] == "<");
        if (!problem.empty()) problems.push_back(problem);
      }
    }
  }
  return problems;
}

TEST(Layers, EachFileIncludesOnlyItsOwnLayerAndThoseBelow) {
  EXPECT_EQ(treeProblems(ALMANAC_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, TheRuleTellsUpwardAndSidewaysIncludesAndPosixOutsideTheHost) {
  const struct {
    const char* file;
    const char* header;
    bool angled;
    bool allowed;
  } cases[] = {
      {"src/run/run.cpp", "host/host.h", false, true},
      {"src/run/run.cpp", "run/fatal.h", false, true},
      {"src/output/page_script.cpp", "config/configuration.h", false, true},
      {"src/main.cpp", "show/show.h", false, true},
      {"src/host/host.h", "run/run.h", false, false},
      {"src/textfile/channels.h", "config/configuration.h", false, false},
      {"src/config/today.cpp", "select/entries.h", false, false},
      {"src/check/check.cpp", "show/show.h", false, false},
      {"src/run/run.cpp", "check/check.h", false, false},
      {"src/run/run.cpp", "nowhere/thing.h", false, false},
      {"tools/fxcomp/compile.cpp", "textfile/channels.h", false, true},
      {"tools/fxcomp/compile.cpp", "fxcomp/page.h", false, true},
      {"tools/fxcomp/compile.cpp", "config/configuration.h", false, false},
      {"tools/fxcomp/compile.cpp", "almanac-import/entry.h", false, false},
      {"src/host/posix_host.cpp", "unistd.h", true, true},
      {"src/host/posix_host.cpp", "string", true, true},
      {"src/config/today.cpp", "string", true, true},
      {"src/check/run_needs.cpp", "unistd.h", true, false},
      {"src/textfile/cp437.cpp", "iconv.h", true, false},
      {"tools/weekday/main.cpp", "sys/stat.h", true, false},
      {"src/host/posix_host.cpp", "host/dos/interpreter.h", false, true},
      {"src/host/dos/interpreter.cpp", "host/guard/link_rule.h", false, true},
      {"src/host/dos/file_name.h", "host/failure.h", false, true},
      {"src/host/guard/link_rule.cpp", "host/guard/open_without_waiting.h", false, true},
      {"src/host/guard/program_trust.cpp", "host/dos/programs.h", false, false},
      {"src/host/dos/programs.cpp", "host/host.h", false, false},
      {"src/host/dos/programs.cpp", "host/host_errors.h", false, false},
      {"src/host/guard/link_rule.cpp", "host/failure.h", false, true},
      {"src/textfile/channels.h", "host/dos/file_name.h", false, true},
      {"tools/weekday/main.cpp", "host/guard/directory_lock.h", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(includeProblem(c.file, c.header, c.angled).empty(), c.allowed) << c.file << " " << c.header;
}

}  // namespace
}  // namespace almanac
