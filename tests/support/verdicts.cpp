/*
 * Finds the fatal message and its step in the console text of a run or of a check, and puts both
 * into a Verdict so that the two can be compared. A Verdict without a message stands for a run
 * that made its pages.
 */
#include "support/verdicts.h"

namespace almanac::e2e {

Verdict runVerdict(const Outcome& run) {
  const std::string marker = " in module ALMANAC  at address ";
  std::size_t at = run.output.rfind(marker);
  // Both signs are needed: status 255 without the marker, or the marker with another status,
  // counts as no stop.
  if (run.status != 255 || at == std::string::npos) return {};
  std::size_t start = run.output.rfind("\r\n", at);
  start = start == std::string::npos ? 0 : start + 2;
  // The step is the four hexadecimal digits after the marker: 001F gives 31.
  return {run.output.substr(start, at - start), std::stoi(run.output.substr(at + marker.size(), 4), nullptr, 16)};
}

Verdict checkVerdict(const Outcome& check) {
  const std::string stops = "a run stops with \"", step = "\" at step ";
  // Starting two from the end passes over the line end that closes the output; otherwise the last
  // line found would be empty.
  std::size_t lineStart = check.output.rfind('\n', check.output.size() - 2);
  std::string summary = check.output.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
  std::size_t at = summary.find(stops);
  if (at == std::string::npos) return {};
  at += stops.size();
  std::size_t end = summary.find(step, at);
  // A stop without a step gets -1, which keeps it apart from step 0.
  if (end == std::string::npos) return {summary.substr(at), -1};
  return {summary.substr(at, end - at), std::stoi(summary.substr(end + step.size()))};
}

std::ostream& operator<<(std::ostream& out, const Verdict& verdict) {
  if (!verdict.message) return out << "makes its pages";
  return out << "stops with \"" << *verdict.message << "\" at step " << verdict.step;
}

}  // namespace almanac::e2e
