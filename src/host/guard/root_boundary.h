// Root works on a board only as the one user whose board it is. A program
// started as root on a board another user can change would otherwise take
// that user's orders: an output directory of /etc in ALMANAC.CFG, a
// YESTER.DAT linked to a file only root may read. So such a program becomes
// the board's owner for good (that user's groups, group and user), and
// reaches only what that user could; a board with no one owner is refused.
// A board of root's that only root can change is worked on as root.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace almanac {

/// Before a program started as root works on the places at the host paths
/// `places`, the board's directory first (directories and files; those that
/// do not exist are left out; a link counts with the file it leads to):
///   - the directory another user's, and every place that user's or root's:
///     the program becomes that user;
///   - all of them root's, and none of them a file or directory that the
///     group or others may write: nothing changes;
///   - otherwise the refusal, naming the place and the command to use
///     instead, for `command` ("almanac --check").
/// Nothing for a program that was not started as root, or that became the
/// board's user already; the refusal text otherwise.
std::optional<std::string> enterBoard(const std::vector<std::string>& places, const std::string& command);

/// Whether the program works as root: it was started as root and has not
/// become a board's user.
bool worksAsRoot();

/// For a program started as root, the user it works as: the board's user it
/// became, or "root". Nothing for a program started as another user.
std::optional<std::string> rootWorksAs();

}  // namespace almanac
