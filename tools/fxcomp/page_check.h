// Checking a page script line by line, and the page it describes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fxcomp/page.h"

namespace almanac::fxcomp {

struct CheckedPage {
  /// One line per fault, "LINE n: what is wrong", in the order of the lines.
  std::vector<std::string> faults;
  /// The page; complete only when there are no faults.
  Page page;
};

CheckedPage checkPageScript(std::string_view script);

}  // namespace almanac::fxcomp
