// Fixed-notation text of an extended-precision value, as printf writes it.
#pragma once

// Writes x in fixed notation with ndec decimals (0..9), right-aligned in
// width, into buf, exactly as printf "%*.*Lf" writes it (round half to even
// on the exact binary value, a minus for every negative value and for -0),
// and returns the number of characters. buf holds at least width + 40
// characters. Values of 2^49 (5.6e14) and above, NaN and infinities go
// through snprintf itself, and so does every value where long double has a
// significand of more than 64 bits or the compiler has no 128-bit integer.
// x is taken by reference: a long double that stands in memory is read from
// its own bytes, without a copy through the floating-point stack. A value of
// another type (the packed value of an observation, say) is converted into
// a temporary first, and the temporary is read.
int FormatFixed(char* buf, const long double& x, int width, int ndec);
