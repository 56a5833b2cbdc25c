// The places a program started as root works on, and its entry into them
// (host/guard/root_boundary.h): the board in the working directory, and the
// places a DOS path names.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "host/terminal.h"

namespace almanac {

/// The host paths of the board in the host directory `directory` ("." for
/// the working directory): the directory and, those that are there,
/// ALMANAC.CFG, the twelve month files, YESTER.DAT and WEEKDAY.DAT.
std::vector<std::string> boardPlaces(const std::string& directory);

/// The host paths of the DOS path `path`, as far as they exist: the
/// directory that holds its last name, and the file. Nothing for a device
/// or a path without the file-name form.
std::vector<std::string> placesOf(Files& files, std::string_view path);

/// The host paths of the host path `path`: the directory that holds it, and
/// the file.
std::vector<std::string> hostPlacesOf(const std::string& path);

/// The command line that starts `program` with `arguments` again, as a
/// shell takes it: "almanac --html --output 'OUT\\TODAY.HTM'".
std::string commandText(std::string_view program, const std::vector<std::string_view>& arguments);

/// Enters the places `places` gives for `command` ("almanac --check") as a
/// program working as root must: true when the program may go on; false
/// once the refusal is written to the standard error as "PROGRAM: WHY".
/// A program that does not work as root has no places looked up.
bool enterBoardOrRefuse(Terminal& terminal, const std::function<std::vector<std::string>()>& places,
                        std::string_view program, const std::string& command);

}  // namespace almanac
