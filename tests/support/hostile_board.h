// Root's run in a board directory that another user may write: the board and
// its output directory belong to the user nobody, who plants files there.
#pragma once

#include <string>
#include <vector>

#include "support/harness.h"

namespace almanac::e2e {

/// Runs the command as the user nobody; whether it ended with 0.
bool runAsNobody(std::vector<std::string> command);

/// Gives the entry below the scratch directory to the user nobody.
void giveToNobody(const Scratch& scratch, const std::string& relative);
/// Gives the entry and everything below it to the user nobody.
void giveTreeToNobody(const Scratch& scratch, const std::string& relative);

/// BOARD, laid out for a dated run on 4 July 1994, and BOARD/OUT, both the
/// user nobody's, beside root's file VICTIM and root's empty directory
/// ELSEWHERE, which nobody cannot write.
class HostileBoard {
 public:
  static constexpr const char* kBoard = "BOARD";
  static constexpr const char* kVictim = "VICTIM";
  static constexpr const char* kElsewhere = "ELSEWHERE";
  static const std::string kVictimBytes;

  HostileBoard();

  const Scratch& scratch() const { return scratch_; }
  /// The path of `relative` below the board, for scratch().
  static std::string board(const std::string& relative) { return std::string(kBoard) + "/" + relative; }
  /// The host path of `relative` below the board.
  std::string hostPath(const std::string& relative) const { return scratch_.hostPath(board(relative)); }

  /// Runs the built program in the board directory.
  Outcome run(const std::string& program, Environment environment = {}) const;

 private:
  Scratch scratch_;
};

}  // namespace almanac::e2e
