// What the in-process benchmarks share: the two hosts holding the bench
// files, and the counters every benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

#include "support/fake_host.h"

namespace almanac::bench {

/// A host held in memory, holding ALMANAC.CFG, the month file of kBenchDay
/// and the directory OUT in its current directory: the code's own cost.
test::FakeHost& memoryFiles();
Host& memoryHost();
/// The real host, its current directory made a fresh scratch directory on
/// tmpfs holding the same files: the cost with the system calls.
Host& tmpfsHost();
/// The two of them with the files a whole run needs besides (WEEKDAY.DAT,
/// YESTER.DAT), their clock saying kBenchDay: for timing the run's own steps.
test::FakeHost& memoryRunFiles();
Host& memoryRunHost();
Host& tmpfsRunHost();
using HostChoice = Host& (*)();

/// Reports items (lines) and bytes per second, and the time of one line and
/// of one byte.
void countWork(benchmark::State& state, std::size_t lines, std::size_t bytes);

}  // namespace almanac::bench
