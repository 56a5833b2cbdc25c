#include "host/guard/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace almanac {
namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// Read by the handler: written only while the signals above are blocked or
// before their handler is installed.
char consoleBytes[64];
std::size_t consoleLength = 0;
termios terminalSettings;
volatile std::sig_atomic_t haveTerminalSettings = 0;

void restoreAndEnd(int signal) {
  if (haveTerminalSettings) tcsetattr(STDIN_FILENO, TCSANOW, &terminalSettings);
  ssize_t ignored = write(STDOUT_FILENO, consoleBytes, consoleLength);
  (void)ignored;
  // The handler was reset on entry: raised again, the signal ends the
  // program as it would have, once the handler returns.
  raise(signal);
}

}  // namespace

void restoreConsoleOnSignals(std::string_view bytes) {
  consoleLength = std::min(bytes.size(), sizeof consoleBytes);
  std::copy_n(bytes.data(), consoleLength, consoleBytes);
  for (int signal : kEndingSignals) {
    struct sigaction action {}, previous{};
    action.sa_handler = restoreAndEnd;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, &previous);
    if (previous.sa_handler == SIG_IGN) sigaction(signal, &previous, nullptr);
  }
}

void keepTerminalSettings(const termios& settings) {
  terminalSettings = settings;
  haveTerminalSettings = 1;
}

void forgetTerminalSettings() { haveTerminalSettings = 0; }

}  // namespace almanac
