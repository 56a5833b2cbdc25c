#include "support/traced_run.h"

#include <fstream>
#include <map>
#include <regex>

namespace almanac::e2e {
namespace {

// "1234 openat(...": the process number with -f, then the call.
const std::regex kCall(R"(^(?:(\d+) +)?(\w+)\((.*)$)");
// A path argument, after the directory descriptor of a call ending in "at".
const std::regex kNamedPath(R"re(^(?:(?:\d+|AT_FDCWD)<([^>]*)>, )?"((?:[^"\\]|\\.)*)")re");
const std::regex kDescriptor(R"(^\d+<([^>]*)>)");

/// Calls whose string is bytes to read or write, not a path.
bool takesBytes(const std::string& name) {
  return name == "read" || name == "write" || name == "pread64" || name == "pwrite64";
}

std::string objectOf(const std::string& name, const std::string& arguments, const std::string& directory) {
  std::smatch match;
  if (!takesBytes(name) && std::regex_search(arguments, match, kNamedPath)) {
    std::string path = match[2];
    if (path.starts_with('/')) return path;
    std::string from = match[1].matched ? std::string(match[1]) : directory;
    return path.empty() ? from : from + "/" + path;
  }
  if (std::regex_search(arguments, match, kDescriptor)) return match[1];
  return "";
}

}  // namespace

bool isBelow(const std::string& path, const std::string& directory) {
  return path == directory || path.starts_with(directory + "/");
}

bool startsProgram(const SystemCall& call) {
  return call.name == "clone" || call.name == "clone3" || call.name == "fork" || call.name == "vfork";
}

std::vector<SystemCall> systemCalls(const std::string& log, const std::string& directory) {
  std::ifstream in(log);
  std::vector<SystemCall> calls;
  std::map<std::pair<int, std::string>, int> counts;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, kCall)) continue;
    int process = match[1].matched ? std::stoi(match[1]) : 0;
    std::string name = match[2];
    std::string arguments = match[3];
    // getcwd's path is what it gives, not what it works on.
    calls.push_back({process, name, ++counts[{process, name}], name == "getcwd" ? "" : objectOf(name, arguments, directory),
                     line});
  }
  return calls;
}

Environment underStrace(Environment environment, const std::string& program, std::vector<std::string> options) {
  // The leak checker of a sanitized build cannot work under a tracer.
  options.insert(options.end(), {"-E", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0", program});
  options.insert(options.end(), environment.arguments.begin(), environment.arguments.end());
  environment.arguments = std::move(options);
  return environment;
}

}  // namespace almanac::e2e
