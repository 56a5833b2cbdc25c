/*
 * Checks how paths become full DOS names from a given current directory, and what is said when
 * they can't. Most cases go through formOf, which turns a result or a failure into one string, so
 * a single table can hold both good forms and refusals. Later tests call the device, single-name
 * and fault functions directly, because those tell more than the form's text. The current
 * directory is always passed in as a list of parts, so nothing here depends on where the test
 * runs.
 */
#include "host/dos/file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/outcome.h"

namespace almanac {
namespace {

/// The DOS form of `path` from the current directory C:\WORK, or the
/// failure's message.
std::string formOf(const std::string& path, const std::vector<std::string>& current = {"WORK"}) {
  return test::outcomeOf([&] { return fileNameForm(path, current).text; });
}

// Both carry the "fail: " that formOf's result has in front of a failure's message, so a table can
// list them beside real forms.
const std::string kBadName = "fail: Bad file name";
const std::string kUnavailable = "fail: Device unavailable";

// A name without a dot runs over into its extension after eight characters: LONGFILENAME gives
// LONGFILE.NAM, and directories are cut likewise. With a dot, nine characters before it are
// refused, while a long extension is just cut to three. ".." at the root stays at the root.
TEST(FileName, PutsPathsInDosForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"almanac.cfg", "C:\\WORK\\ALMANAC.CFG"},
      {"Out\\x.ans", "C:\\WORK\\OUT\\X.ANS"},
      {"out/sub/x.ans", "C:\\WORK\\OUT\\SUB\\X.ANS"},
      {"\\out\\x.ans", "C:\\OUT\\X.ANS"},
      {"/out/x.ans", "C:\\OUT\\X.ANS"},
      {"LONGFILENAME", "C:\\WORK\\LONGFILE.NAM"},
      {"ABCDEFGHI", "C:\\WORK\\ABCDEFGH.I"},
      {"ABCDEFGH.ANS", "C:\\WORK\\ABCDEFGH.ANS"},
      {"ABCDEFGHI.ANS", kBadName},
      {"today.ansi", "C:\\WORK\\TODAY.ANS"},
      {"a.b.c", kBadName},
      {"dailypages\\x", "C:\\WORK\\DAILYPAG.ES\\X"},
      {"x.", "C:\\WORK\\X"},
      {".\\x.ans", "C:\\WORK\\X.ANS"},
      {"out\\.\\x.ans", "C:\\WORK\\OUT\\X.ANS"},
      {"out\\..\\x.ans", "C:\\WORK\\X.ANS"},
      {"..\\x.ans", "C:\\X.ANS"},
      {"\\..\\x.ans", "C:\\X.ANS"},
      {"C:x.ans", "C:\\WORK\\X.ANS"},
      {"c:\\x.ans", "C:\\X.ANS"},
      {"D:x.ans", kUnavailable},
      {"a:\\x.ans", kUnavailable},
      {"out\\", kBadName},
      {"a-b_c~1.$$$", "C:\\WORK\\A-B_C~1.$$$"},
      {"\xe9t\xe9.txt", "C:\\WORK\\\xe9T\xe9.TXT"},
  };
  for (const auto& [path, form] : cases) EXPECT_EQ(formOf(path), form) << path;
}

TEST(FileName, RefusesEachForbiddenCharacter) {
  // Two letters stand before the character so that the colon comes third, where it can't be read
  // as the end of a drive such as "C:".
  for (char c : std::string("*?\"+,:;<=>[]|\x01\x1f\t"))
    EXPECT_EQ(formOf(std::string("ab") + c + "c"), kBadName) << int(c);
  // The colon after the drive letter is accepted once; a second one is an ordinary forbidden
  // character.
  EXPECT_EQ(formOf("C:a:b"), kBadName);
}

TEST(FileName, CountsTheLimitOnTheFullDosForm) {
  std::vector<std::string> deep(13, "DIRECTRY");  // "C:" and 13 times "\DIRECTRY": 119 characters
  // 119 characters, a backslash and the 9 of ABCDE.XYZ make exactly 129, the longest form allowed.
  // One more letter makes 130 and is refused.
  EXPECT_EQ(formOf("ABCDE.XYZ", deep).size(), 129u);
  EXPECT_EQ(formOf("ABCDEF.XYZ", deep), kBadName);
  EXPECT_EQ(formOf("\\ABCDEF.XYZ", deep), "C:\\ABCDEF.XYZ");
  // ".." takes one directory off before the count: 2 + 12 * 9 + 1 + 10 = 121.
  EXPECT_EQ(formOf("..\\ABCDEF.XYZ", deep).size(), 121u);
  // Counted after the 8.3 cut, not on the bytes given.
  EXPECT_EQ(formOf("ABCDE.XYZLONGER", deep).size(), 129u);
  std::string fromRoot;
  for (int i = 0; i < 13; ++i) fromRoot += "\\directry";
  EXPECT_EQ(formOf(fromRoot + "\\ABCDE.XYZ", {}).size(), 129u);
  // The path given has only 128 characters, but "C:" in front brings its form to 130, so it is
  // refused.
  EXPECT_EQ(formOf(fromRoot + "\\ABCDEF.XYZ", {}), kBadName);
}

TEST(FileName, NamesDevices) {
  const std::pair<std::string, Device> devices[] = {
      {"SCRN:", Device::Screen}, {"cons:", Device::Screen}, {"KYBD:", Device::Keyboard},
      {"scrn:anything", Device::Screen}, {"x.ans", Device::None},
  };
  for (const auto& [path, device] : devices) EXPECT_EQ(fileNameForm(path, {}).device, device) << path;
  for (const char* unit : {"COM1:", "com2:", "LPT1:", "LPT2:", "LPT3:", "PIPE:"})
    EXPECT_EQ(formOf(unit), kUnavailable) << unit;
  // A unit outside the known ones fails as a bad name, not as an unavailable device. The colon is
  // what makes a device: SCRN without it is a plain file.
  EXPECT_EQ(formOf("COM3:"), kBadName);
  EXPECT_EQ(formOf("SCRN"), "C:\\WORK\\SCRN");
}

TEST(FileName, FormsOneHostName) {
  const std::pair<std::string, std::string> names[] = {
      {"almanac.cfg", "ALMANAC.CFG"}, {"dailypages", "DAILYPAG.ES"}, {"x.tar.gz", ""},
      {".hidden", ""},                {"ABCDEFGHI.ANS", ""},         {"a b.c", "A B.C"},
      {"y+z", ""},
  };
  for (const auto& [name, form] : names) {
    std::string out;
    // The condition runs first and fills `out`, which is read only on success; a name without a
    // DOS form therefore compares as empty.
    EXPECT_EQ(dosNameForm(name, out) ? out : "", form) << name;
  }
}

TEST(FileName, SaysWhyAPathHasNoForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"OUT\\070494.CLR", ""},
      {"OUT\\YESTERDAY.CLR", "Bad file name: \"YESTERDAY.CLR\" has 9 characters before its dot, more than 8"},
      {"OUT\\A.B.C", "Bad file name: \"A.B.C\" has a second dot"},
      {"OUT\\.CLR", "Bad file name: \".CLR\" has no name before its dot"},
      {"OUT\\070494.A+B", "Bad file name: '+' is not allowed in a path"},
      {"OUT\\X\tY", "Bad file name: byte 9 is not allowed in a path"},
      {"D:\\OUT\\X.CLR", "Device unavailable: there is no drive D:"},
      {"1:X", "Bad file name: '1' is no drive letter"},
      {"LPT1:", "Device unavailable: the device LPT1: is not on this system"},
      {"OUT\\", "Bad file name: \"\" has no name before its dot"},
  };
  for (const auto& [path, why] : cases) {
    // No fault compares as an empty string. Otherwise the general message of the kind and the
    // particular reason are joined, so each row checks both at once.
    std::optional<FileNameFault> fault = fileNameFault(path, {"WORK"});
    EXPECT_EQ(fault ? std::string(failureMessage(fault->kind)) + ": " + fault->why : "", why) << path;
  }
  // One backslash, 14 times 9 characters and the 5 of X.CLR are 132; with "C:" the form has 134.
  // Only the end of the reason is compared, which leaves the wording before the count open.
  std::string longPath = "\\";
  for (int i = 0; i < 14; ++i) longPath += "DIRECTRY\\";
  std::optional<FileNameFault> fault = fileNameFault(longPath + "X.CLR", {});
  ASSERT_TRUE(fault);
  const std::string tooLong = " is 134 characters long, more than 129";
  EXPECT_EQ(fault->why.substr(fault->why.size() - tooLong.size()), tooLong);
}

}  // namespace
}  // namespace almanac
