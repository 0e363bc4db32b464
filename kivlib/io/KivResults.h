// The library's own result codes (HRESULTs; failures have the top bit set). Failures of the
// platform's calls are passed on as the HRESULTs of their Win32 errors instead.
#pragma once

#include "platform/win32/WinTypes.h"

namespace KIVLib {

constexpr HRESULT KIV_E_OUT_OF_RANGE = static_cast<HRESULT>(0x80040210u); // a position or length beyond the byte range
constexpr HRESULT KIV_E_IMAGE_NOT_OPEN =
    static_cast<HRESULT>(0x80040250u); // Exiv2 cannot open the bytes, or the document's file is not open
constexpr HRESULT KIV_E_ALREADY_OPEN = static_cast<HRESULT>(0x80040251u); // Open on an IO that is open
constexpr HRESULT KIV_E_NO_DATA = static_cast<HRESULT>(0x80040252u); // Open of a memory IO without data or with size 0
constexpr HRESULT KIV_E_WRITE_NOT_SUPPORTED =
    static_cast<HRESULT>(0x80040261u); // writing is not supported: by Exiv2 for the format, or by the mapped file IO
constexpr HRESULT KIV_E_NO_IMAGE = static_cast<HRESULT>(0x80040262u);    // Exiv2 gave no image object
constexpr HRESULT KIV_E_READ_FAILED = static_cast<HRESULT>(0x80040271u); // Exiv2 failed while the metadata was read
constexpr HRESULT KIV_E_WRITE_FAILED =
    static_cast<HRESULT>(0x80040272u); // Exiv2 failed while the metadata was applied or written
constexpr HRESULT KIV_E_MEMORY_FILE =
    static_cast<HRESULT>(0x80040300u); // the imaging kit's memory file over the bytes reports an error
constexpr HRESULT KIV_E_DECODE_FAILED = static_cast<HRESULT>(0x80040301u); // the imaging kit cannot decode the bytes

} // namespace KIVLib
