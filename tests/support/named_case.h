// Table-driven tests whose cases carry their own names, for the test list.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace almanac::e2e {

struct NamedCase {
  const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedCase& namedCase) { return out << namedCase.name; }

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace almanac::e2e
