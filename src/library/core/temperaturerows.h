#pragma once
// The temperatures of the air-temperature correction row TDF (HFIX, in air): a factor exists for
// these only, so a derating at any other temperature has no factor to apply.
#include <array>

inline constexpr std::array<double, 11> kAirTemperatureKeys = {20, 25, 30, 35, 40, 45,
                                                              50, 55, 60, 65, 70};
