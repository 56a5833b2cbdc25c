// fxcomp PATH: checks the page script PATH.TFX and draws its page as
// PATH.SVG beside it.
#include <cstdio>

#include "fxcomp/compile.h"
#include "host/directory_listings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: fxcomp PATH (the page script's DOS path without .TFX)\n", stderr);
    return 2;
  }
  almanac::KeptListings listings;
  return almanac::fxcomp::compilePage(almanac::realHost(), argv[1]);
}
