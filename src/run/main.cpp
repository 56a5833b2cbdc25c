/*
 * Hands the real host to the run and returns its exit status.
 */
#include "run/run.h"

int main() { return almanac::runAlmanac(almanac::realHost()); }
