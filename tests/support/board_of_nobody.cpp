/*
 * Lays out a dated board as root and hands it to the user nobody, then lets a test put single
 * places back into root's hands.
 */
#include "support/board_of_nobody.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/hostile_board.h"

namespace almanac::e2e {

namespace fs = std::filesystem;

void layOutBoardOfNobody(const Scratch& scratch) {
  // Others may pass through the scratch directory to reach BOARD, but cannot list it.
  fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  Settings settings;
  settings.colourExtension = "ANS";
  layOutDatedRun(scratch, settings, "BOARD");
  scratch.write("BOARD/WEEKDAY.DAT", "1\r\n");
  for (const char* month : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "AUG", "SEP", "OCT", "NOV", "DEC"})
    scratch.write("BOARD/" + std::string(month) + ".DAT", "");
  for (const char* page : {"070394.TFX", "070394.ANS", "070394.ASC", "070394.SVG"})
    scratch.write("BOARD/OUT/" + std::string(page), "page of 3 July\r\n");
  // Comes last, so that the files written above change owner too.
  giveTreeToNobody(scratch, "BOARD");
}

void giveToRoot(const Scratch& scratch, const std::string& relative, fs::perms mode) {
  ASSERT_EQ(chown(scratch.hostPath(relative).c_str(), 0, 0), 0);
  fs::permissions(scratch.hostPath(relative), mode);
}

void writeAsRoot(const Scratch& scratch, const std::string& relative, const std::string& bytes) {
  // Writing over an existing file would keep its owner; removing it first makes the new one belong
  // to the running user.
  fs::remove(scratch.hostPath(relative));
  scratch.write(relative, bytes);
}

}  // namespace almanac::e2e
