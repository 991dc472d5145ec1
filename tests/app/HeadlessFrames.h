// What the end-to-end tests compare the X screen with: the headless
// backend's picture of the same run, and where two pictures differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The centred saver at 17:36:15 on Thursday, 26 April 2012 (the time the
// end-to-end runs freeze) on a screen of this size, width x height pixels.
std::vector<uint32_t> HeadlessCentredSaverFrame(int width, int height);
// "" when equal, else the first differing pixel with both colours.
std::string FirstDifference(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected, int width);
