// The formatters and parsers that a few Exif tags use in place of their values' own text
// operations. Each answers nonzero on success and 0 when it cannot handle the value.
//
// Every function first tests that the value is exactly of its class (a subclass, another class
// or a null value gives 0). A formatter that answers 0, or gets a null out, leaves *out as it
// was; on success it replaces the whole of *out. A parser that answers 0 leaves the value as it
// was. Numbers are written and read as the C locale does.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagValueCallbacks.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// ---- Formatters (TagValueTextFn)

// CKivVarRational, item 0 as a single-precision quotient t: "1/%d sec" of 1/t rounded when
// 0 < t < 0.25001 ("1/250 sec"), else "%.2f sec" of t ("0.30 sec").
int FormatExposureTime(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarRational: "f/%.1f" of item 0 ("f/2.8").
int FormatFNumber(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarUndefined: the bytes as characters, up to the first zero byte ("0220"). Succeeds for
// any count, 0 included.
int FormatVersionBytes(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarUndefined: the channel of each byte in order, 0 none, 1 "Y", 2 "Cb", 3 "Cr", 4 "R",
// 5 "G", 6 "B", others "?" ("YCbCr"). Succeeds for any count, 0 included.
int FormatComponentsConfiguration(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarSRational, item 0 an APEX time value v, t = 2^v: "1/%.0f s" of t when t > 1
// ("1/256 s"), else "%.1f s" of 1/t ("2.0 s").
int FormatShutterSpeedApex(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarRational, item 0 an APEX aperture value v: "f/%.1f" of 2^(v/2) ("f/5.7").
int FormatApertureApex(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarSRational: "%.01f EV" of item 0 ("-0.3 EV").
int FormatExposureBias(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarRational: "%.2f mm" of item 0 ("50.00 mm").
int FormatFocalLength(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarByte with exactly 4 items: "%u.%u.%u.%u" ("2.2.0.0").
int FormatGpsVersionId(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarRational: "%.2f m" of item 0.
int FormatGpsAltitude(CKivPtr<CKivVar> value, CStringA* out);
// CKivVarRational with exactly 3 items, hours, minutes and seconds: "%02i:%02i:" followed by
// the seconds, "%02.0f" when the time is whole, else "%04.1f" ("14:30:05.5"). Hours are not
// wrapped ("25:00:00"). 0 for an infinite time (a zero denominator) and for 2^31 hours or more.
int FormatGpsTimeStamp(CKivPtr<CKivVar> value, CStringA* out);

// ---- Parsers (TagParseFn); value is the tag's freshly created value

// CKivVarUndefined: a text of exactly 4 characters becomes the 4 bytes ("0230"); a zero or
// another control character (below 0x20, 0x7F) is refused.
int ParseVersionBytes(CKivPtr<CKivVar>& value, const CStringA& text);
// CKivVarByte: the text that FormatGpsVersionId writes, four decimal numbers 0 to 255 joined
// by "." (white space allowed around the whole text only), becomes the 4 bytes.
int ParseGpsVersionId(CKivPtr<CKivVar>& value, const CStringA& text);
// CKivVarRational: the text begins with a decimal number (leading white space allowed, the rest
// ignored: "12.5 m"); the value becomes the one item number/100 rounded to 2 decimals. A
// negative number, or one above 42949672.955, is refused, as are NaN, infinity and
// hexadecimal numbers, and a number that the formatter's single-precision text would not give
// back ("42949672.95" shows as 42949672.00 m).
int ParseGpsAltitude(CKivPtr<CKivVar>& value, const CStringA& text);
// CKivVarRational: the text split at ":" (empty tokens skipped); each of the first three
// tokens begins with a number as for ParseGpsAltitude (the rest of a token, and further tokens,
// ignored). The value becomes 3 items: hours and minutes truncated over 1, seconds over 100
// rounded to 2 decimals ("14:30:05.5" gives 14/1, 30/1, 550/100). Negative numbers and numbers
// that an item cannot hold are refused, and so is a time that FormatGpsTimeStamp would show as
// other items: minutes or seconds of 60 and more (they carry), seconds in hundredths (shown to
// a tenth), hours beyond single precision.
int ParseGpsTimeStamp(CKivPtr<CKivVar>& value, const CStringA& text);

} // namespace KIVLib
