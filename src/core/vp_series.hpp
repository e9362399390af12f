// The powers of tau that the VP series takes, over whole arrays: the loops that the fit
// and the array calls run over many points, with the bits of the library's pow.
#pragma once

#include <cstddef>

namespace zelta {

// x15[i] = x[i]^1.5, x25[i] = x[i]^2.5, x5[i] = x[i]^5 for i < m, each with pow's bits:
// formed from a square root and exact products, pow itself where those are too near a
// tie to be sure of its rounding (or x is outside the range they cover).
void vp_series_powers(std::size_t m, const double* x, double* x15, double* x25, double* x5);

}  // namespace zelta
