/*
 * Looks a colour up in a fixed table.
 */
#include "fxcomp/pc_colours.h"

namespace almanac::fxcomp {
namespace {

constexpr std::string_view kColours[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

}  // namespace

// The second remainder keeps negatives in range: -1 % 16 is -1, plus 16 gives 15.
std::string_view pcColour(int number) { return kColours[(number % 16 + 16) % 16]; }

}  // namespace almanac::fxcomp
