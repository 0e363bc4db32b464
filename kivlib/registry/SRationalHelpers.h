// Signed rationals made from binary floating-point numbers.
#pragma once

#include "kivlib/values/KivRational.h"

namespace KIVLib {

// x as a reduced fraction with a power of ten as denominator: the smallest denominator, up to
// 10^9, at which x times it has a fractional part below 0.000001 (in single precision); 0.5
// gives 1/2, -0.25 gives -1/4. The denominator grows only while the numerator stays within 32
// bits, so a number of many digits gives its closest such fraction. NaN and infinity give 0/1;
// a number beyond the 32-bit range gives the nearest 32-bit numerator over 1.
CKivRational SRationalFromFloat(float x);

} // namespace KIVLib
