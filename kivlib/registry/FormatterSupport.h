// What the value formatters share: the exact-class test and the reading of a number at the
// start of a text.
#pragma once

#include <string_view>

#include "kivlib/object/KivPtr.h"
#include "kivlib/values/KivRational.h"
#include "kivlib/values/KivVar.h"

namespace KIVLib {

// The value as a T when it is exactly of class T; null for a null value, another class or a
// subclass of T.
template <class T>
T* ExactValue(const CKivPtr<CKivVar>& value)
{
    return value && value->IsExactClass(KIV_RUNTIME_CLASS(T)) ? static_cast<T*>(value.Get()) : nullptr;
}

// Reads the decimal number at the start of text, after white space, as "%lf" reads it, and
// ignores what follows ("12.5 m" gives 12.5). False, out untouched, when the text does not
// begin with one, and for NaN, infinity, hexadecimal numbers and numbers beyond a double's
// range.
bool ScanLeadingDouble(std::string_view text, double& out);

// x rounded to 2 decimals over 100, as DoubleToRational rounds; false, out untouched, when x is
// negative or the numerator would not fit in 32 bits.
bool HundredthsOf(double x, CKivURational& out);

// x truncated towards zero over 1; false, out untouched, when x is negative or its whole part
// does not fit in 32 bits.
bool WholeOf(double x, CKivURational& out);

} // namespace KIVLib
