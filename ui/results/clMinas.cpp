// clMinas.cpp --- the rounding read of a MINAS balance.
#include "results/clMinas.h"

#include <cmath>

float clMinas::rounded(float value)
{
    // Ten times a float is exact in a double, so the half is seen as stored: 12.25 gives 12.2, the
    // float nearest 12.35 (12.3500004) gives 12.4. nearbyint rounds a half to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}
