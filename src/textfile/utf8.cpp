/*
 * Classifies lead bytes; C0, C1 and F5 upward open no well-formed sequence and give 0.
 */
#include "textfile/utf8.h"

namespace almanac {

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace almanac
