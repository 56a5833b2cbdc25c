// almanac --check on a configuration whose directory records name a DOS
// device: it reports, changes nothing and ends with 0 or 1, whatever the
// device, as a run ends with 0 or 255.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"

namespace almanac::e2e {
namespace {

struct DeviceRecord : NamedCase {
  const char* device;
  // Puts the device into one record while the others keep their defaults, so a failing row points
  // at that record.
  void (*put)(Settings&, const std::string&);
};

void inOutputDirectory(Settings& settings, const std::string& device) { settings.outputDirectory = device; }
void inBaseName(Settings& settings, const std::string& device) { settings.baseName = device; }
void inCompilerDirectory(Settings& settings, const std::string& device) { settings.compilerDirectory = device; }

// The rows vary the form as well as the record: lower case in cons:, a name after the colon in
// SCRN:X\.
const DeviceRecord kDeviceRecords[] = {
    {{"ScreenAsOutputDirectory"}, "SCRN:", inOutputDirectory},
    {{"ConsoleAsOutputDirectory"}, "cons:", inOutputDirectory},
    {{"KeyboardAsOutputDirectory"}, "KYBD:", inOutputDirectory},
    {{"ScreenAndNameAsOutputDirectory"}, "SCRN:X\\", inOutputDirectory},
    {{"PortAsOutputDirectory"}, "COM1:", inOutputDirectory},
    {{"PrinterAsOutputDirectory"}, "LPT3:", inOutputDirectory},
    {{"PipeAsOutputDirectory"}, "PIPE:", inOutputDirectory},
    {{"ScreenAsBaseName"}, "SCRN:", inBaseName},
    {{"ScreenAsCompilerDirectory"}, "SCRN:", inCompilerDirectory},
    {{"KeyboardAsCompilerDirectory"}, "KYBD:", inCompilerDirectory},
    {{"PortAsCompilerDirectory"}, "COM2:", inCompilerDirectory},
};

class DeviceInRecord : public testing::TestWithParam<DeviceRecord> {};

TEST_P(DeviceInRecord, IsCheckedToTheSummary) {
  Scratch scratch;
  Settings settings;
  // The settings must hold the device before layOutDatedRun is given them.
  GetParam().put(settings, GetParam().device);
  layOutDatedRun(scratch, settings);
  // Taken once the board is laid out, so that a difference can come only from --check.
  auto before = scratch.snapshot();
  Environment environment;
  environment.arguments = {"--check"};
  // Waiting for input from KYBD: or COM1: could last for ever; the limit is for a check that opens
  // the device instead of reporting on it.
  environment.timeLimit = std::chrono::seconds(20);

  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  // The rows do not say which verdict a device earns, so both pass; the output is printed to
  // explain another status.
  EXPECT_TRUE(outcome.status == 0 || outcome.status == 1) << outcome.status << "\n" << outcome.output;
  // The leading newline asks for the summary at the start of a line after earlier output, which
  // shows that --check went on past the device.
  EXPECT_NE(outcome.output.find("\nALMANAC.CFG: "), std::string::npos) << "no summary:\n" << outcome.output;
  EXPECT_EQ(scratch.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(E2e, DeviceInRecord, testing::ValuesIn(kDeviceRecords), caseName<DeviceRecord>);

}  // namespace
}  // namespace almanac::e2e
