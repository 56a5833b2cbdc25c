// The pixels of a PNG picture, for tests that measure what a renderer drew.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace almanac::test {

/// Whether PNG pictures can be read here (libpng was found at build time).
bool canReadPng();

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // three bytes a pixel, row by row

  /// The largest difference of one colour channel between the pixel at x, y
  /// here and in `other`.
  int differenceAt(const Pixels& other, int x, int y) const;
};

/// The pixels of the PNG file `bytes`; nothing when it is no PNG.
std::optional<Pixels> pixelsOfPng(const std::string& bytes);

}  // namespace almanac::test
