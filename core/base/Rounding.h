#pragma once

#include <cmath>

// Rounds to the nearest integer with ties to even, so 2.5 gives 2 and 3.5
// gives 4. Window sizes, page layouts and the painter all round this way.
// Written out rather than relying on the FPU rounding mode, which a host
// application may have changed.
inline int roundHalfEven(double v)
{
    const double r = std::round(v); // ties away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return int(2.0 * std::round(v / 2.0));
    return int(r);
}
