// The formatters and parsers that a few Exif tags use in place of their values' own text
// operations. Each answers nonzero on success and 0 when it cannot handle the value.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagValueCallbacks.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// Formatters (TagValueTextFn).
int FormatExposureTime(CKivPtr<CKivVar> value, CStringA* out);
int FormatFNumber(CKivPtr<CKivVar> value, CStringA* out);
int FormatVersionBytes(CKivPtr<CKivVar> value, CStringA* out);
int FormatComponentsConfiguration(CKivPtr<CKivVar> value, CStringA* out);
int FormatShutterSpeedApex(CKivPtr<CKivVar> value, CStringA* out);
int FormatApertureApex(CKivPtr<CKivVar> value, CStringA* out);
int FormatExposureBias(CKivPtr<CKivVar> value, CStringA* out);
int FormatFocalLength(CKivPtr<CKivVar> value, CStringA* out);
int FormatGpsVersionId(CKivPtr<CKivVar> value, CStringA* out);
int FormatGpsAltitude(CKivPtr<CKivVar> value, CStringA* out);
int FormatGpsTimeStamp(CKivPtr<CKivVar> value, CStringA* out);

// Parsers (TagParseFn).
int ParseVersionBytes(CKivPtr<CKivVar>& value, const CStringA& text);
int ParseGpsVersionId(CKivPtr<CKivVar>& value, const CStringA& text);
int ParseGpsAltitude(CKivPtr<CKivVar>& value, const CStringA& text);
int ParseGpsTimeStamp(CKivPtr<CKivVar>& value, const CStringA& text);

} // namespace KIVLib
