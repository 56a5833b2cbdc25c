/*
 * Decodes a PNG held in memory through libpng into packed RGB bytes and compares single pixels of
 * two such pictures; built without libpng, it gives no picture.
 */
#include "support/png_pixels.h"

#include <algorithm>
#include <cstdlib>

#if ALMANAC_HAVE_PNG
#include <png.h>
#endif

namespace almanac::test {

bool canReadPng() { return ALMANAC_HAVE_PNG; }

int Pixels::differenceAt(const Pixels& other, int x, int y) const {
  // This picture's width serves for both, so the widths must be equal and x, y inside each: at
  // width 10, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
  std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  int largest = 0;
  for (std::size_t channel = at; channel < at + 3; ++channel)
    largest = std::max(largest, std::abs(rgb[channel] - other.rgb[channel]));
  return largest;
}

std::optional<Pixels> pixelsOfPng([[maybe_unused]] const std::string& bytes) {
#if ALMANAC_HAVE_PNG
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Pixels pixels{static_cast<int>(image.width), static_cast<int>(image.height),
                std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) return std::nullopt;
  return pixels;
#else
  return std::nullopt;
#endif
}

}  // namespace almanac::test
