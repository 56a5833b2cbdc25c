// A board that belongs to an unprivileged user, laid out by root, with the
// ways root leaves files and directories on it.
#pragma once

#include <filesystem>
#include <string>

#include "support/harness.h"

namespace almanac::e2e {

/// A dated board of 4 July 1994 (a Monday) in BOARD, every file of it the
/// user nobody's, with the pages of 3 July in OUT; yesterday's colour page
/// (extension ANS) is the previous-name file.
void layOutBoardOfNobody(const Scratch& scratch);

constexpr std::filesystem::perms kOpenDirectory =
    std::filesystem::perms::owner_all | std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
    std::filesystem::perms::others_read | std::filesystem::perms::others_exec;
constexpr std::filesystem::perms kSharedDirectory = std::filesystem::perms::all | std::filesystem::perms::sticky_bit;

/// The place becomes root's, with `mode`.
void giveToRoot(const Scratch& scratch, const std::string& relative, std::filesystem::perms mode);

/// A file of root's, made anew, as a run as root leaves it.
void writeAsRoot(const Scratch& scratch, const std::string& relative, const std::string& bytes);

}  // namespace almanac::e2e
