// bench-alternate [--runs N] [--warmup N] [--prepare COMMAND] [--csv FILE]
//                 NAME COMMAND [NAME COMMAND]...
// Times whole commands taking turns, A B C A B C ..., so that a drift of the
// machine's speed touches all of them alike. Before every run, timed or not,
// the prepare command runs through /bin/sh (not timed). A command is split at
// blanks and started without a shell, its output going to /dev/null; leading
// NAME=VALUE words are put in its environment, as env(1) would.
// Prints, and writes to the CSV file, for each command its mean, standard
// deviation, median, minimum and maximum in seconds, its largest peak
// resident set in KiB, two ratios to the first command: of the means, and
// the median of the ratios run by run (each against the first command's run
// of the same turn), and its mean user and system time (the process and the
// processes it waited for).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string name;
  std::vector<std::string> words;
  std::vector<double> seconds;
  double userSeconds = 0, systemSeconds = 0;  // summed over the timed runs
  long peakKiB = 0;
};

std::vector<std::string> splitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    std::size_t end = text.find(' ', at);
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// What one run used, as the system counts it for the process and the
/// processes it waited for.
struct Usage {
  double userSeconds = 0, systemSeconds = 0;
  long peakKiB = 0;
};

double secondsOf(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

/// Runs `words` with its output thrown away; gives its wall time.
double runOnce(const std::vector<std::string>& words, Usage& used) {
  std::vector<char*> argv, envp;
  std::size_t first = 0;
  for (; first + 1 < words.size() && words[first].find('=') != std::string::npos; ++first)
    envp.push_back(const_cast<char*>(words[first].c_str()));
  for (char** name = environ; *name; ++name) envp.push_back(*name);  // the first of a name counts
  envp.push_back(nullptr);
  for (std::size_t i = first; i < words.size(); ++i) argv.push_back(const_cast<char*>(words[i].c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  double start = now();
  pid_t child;
  int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "bench-alternate: cannot start %s: %s\n", argv[0], std::strerror(error));
    std::exit(1);
  }
  int status;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  double elapsed = now() - start;
  used = {secondsOf(usage.ru_utime), secondsOf(usage.ru_stime), usage.ru_maxrss};
  return elapsed;
}

void prepare(const std::string& command) {
  if (command.empty()) return;
  Usage ignored;
  runOnce({"/bin/sh", "-c", command}, ignored);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double deviation(const std::vector<double>& values) {
  double m = mean(values), sum = 0;
  for (double value : values) sum += (value - m) * (value - m);
  return values.size() > 1 ? std::sqrt(sum / static_cast<double>(values.size() - 1)) : 0;
}

[[noreturn]] void usage() {
  std::fputs("usage: bench-alternate [--runs N] [--warmup N] [--prepare COMMAND] [--csv FILE] "
             "NAME COMMAND [NAME COMMAND]...\n",
             stderr);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 100, warmup = 10;
  std::string prepareCommand, csvPath;
  std::vector<Command> commands;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    bool hasValue = i + 1 < argc;
    if (option == "--runs" && hasValue) {
      runs = std::atoi(argv[++i]);
    } else if (option == "--warmup" && hasValue) {
      warmup = std::atoi(argv[++i]);
    } else if (option == "--prepare" && hasValue) {
      prepareCommand = argv[++i];
    } else if (option == "--csv" && hasValue) {
      csvPath = argv[++i];
    } else if (option.rfind("--", 0) != 0 && hasValue) {
      commands.push_back({option, splitAtBlanks(argv[++i]), {}, 0});
      if (commands.back().words.empty()) usage();
    } else {
      usage();
    }
  }
  if (commands.empty() || runs < 1 || warmup < 0) usage();

  for (int turn = 0; turn < warmup + runs; ++turn) {
    for (Command& command : commands) {
      prepare(prepareCommand);
      Usage used;
      double seconds = runOnce(command.words, used);
      if (turn < warmup) continue;
      command.seconds.push_back(seconds);
      command.userSeconds += used.userSeconds;
      command.systemSeconds += used.systemSeconds;
      command.peakKiB = std::max(command.peakKiB, used.peakKiB);
    }
  }

  const std::vector<double>& reference = commands.front().seconds;
  std::FILE* csv = csvPath.empty() ? nullptr : std::fopen(csvPath.c_str(), "w");
  if (csv)
    std::fputs("command,mean,stddev,median,min,max,peak_kib,mean_ratio,median_pair_ratio,runs,user,system\n", csv);
  std::printf("%-32s %16s %8s %8s %8s %8s %8s %8s\n", "command", "mean ± σ (ms)", "median", "min", "×mean", "×pairs",
              "user", "system");
  for (const Command& command : commands) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < command.seconds.size(); ++i) ratios.push_back(command.seconds[i] / reference[i]);
    const std::vector<double>& s = command.seconds;
    double low = *std::min_element(s.begin(), s.end()), high = *std::max_element(s.begin(), s.end());
    double meanRatio = mean(s) / mean(reference), pairRatio = median(ratios);
    double runs = static_cast<double>(s.size());
    double user = command.userSeconds / runs, system = command.systemSeconds / runs;
    std::printf("%-32s %8.3f ± %5.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f\n", command.name.c_str(), mean(s) * 1e3,
                deviation(s) * 1e3, median(s) * 1e3, low * 1e3, meanRatio, pairRatio, user * 1e3, system * 1e3);
    if (csv)
      std::fprintf(csv, "%s,%.9f,%.9f,%.9f,%.9f,%.9f,%ld,%.6f,%.6f,%zu,%.9f,%.9f\n", command.name.c_str(), mean(s),
                   deviation(s), median(s), low, high, command.peakKiB, meanRatio, pairRatio, s.size(), user, system);
  }
  if (csv) std::fclose(csv);
  return 0;
}
