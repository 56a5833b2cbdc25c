/*
 * Pins the length limit on a command text handed to the host, and the fixed-width digit texts made
 * from a date.
 */
#include "textfile/command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/outcome.h"
#include "textfile/system_date.h"

namespace almanac {
namespace {

/// Programs that note each command text handed over.
class CommandHost : public Programs {
 public:
  void runCommand(const std::string& command) override { commands.push_back(command); }
  ProgramLookup lookUpProgram(const std::string&) override {
    ADD_FAILURE() << "a command was looked up instead of handed over";
    return ProgramLookup::NotFound;
  }
  std::string programSearchPath() override { return ""; }

  std::vector<std::string> commands;
};

TEST(Command, HandsOverUpTo124Bytes) {
  CommandHost host;
  // "DEL " is 4 bytes and the run of X 120, so this text sits exactly on the limit of 124; one
  // more byte must fail and leave the host's list at one entry.
  std::string longest = "DEL " + std::string(120, 'X');
  runCommand(host, longest);
  EXPECT_EQ(host.commands, std::vector<std::string>{longest});
  EXPECT_EQ(test::outcomeOf([&] { runCommand(host, longest + "X"); }),
            "fail: Illegal function call");
  EXPECT_EQ(host.commands.size(), 1u);
}

TEST(DateTexts, AreTheDigitsOfTheDate) {
  EXPECT_EQ(dateTextOf({1994, 3, 7, 1}), "03-07-1994");
  EXPECT_EQ(dateTextOf({2001, 12, 31, 1}), "12-31-2001");
  EXPECT_EQ(monthDayDigits({2001, 12, 31, 1}), "1231");
  EXPECT_EQ(monthDayDigits({1994, 3, 7, 1}), "0307");
  // Only the last two digits count: 2000 gives "00", 1994 gives "94".
  EXPECT_EQ(twoDigits(2000), "00");
  EXPECT_EQ(twoDigits(1994), "94");
}

}  // namespace
}  // namespace almanac
