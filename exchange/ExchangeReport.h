// What an export or an import tells its caller beyond its result code: a failure's own words,
// and for an import how many rows of its source it applied and which it could not.
#pragma once

#include <vector>

#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

namespace KIVLib {

// The library's results of the exchange formats.
constexpr HRESULT KIV_E_SOURCE_UNREADABLE =
    static_cast<HRESULT>(0x80040280u); // the import's file cannot be opened or read
constexpr HRESULT KIV_E_NOT_XML_DOCUMENT = static_cast<HRESULT>(0x80040281u);  // not an XML exchange document
constexpr HRESULT KIV_E_NOT_TEXT_DOCUMENT = static_cast<HRESULT>(0x80040282u); // no line of the text exchange file
constexpr HRESULT KIV_E_WORKBOOK_NOT_OPEN = static_cast<HRESULT>(0x80040283u); // the workbook cannot be opened
constexpr HRESULT KIV_E_NOT_EXCEL_SHEET =
    static_cast<HRESULT>(0x80040284u); // the workbook has no readable sheet Tessarel
constexpr HRESULT KIV_E_WORKBOOK_NOT_WRITTEN =
    static_cast<HRESULT>(0x80040285u); // the driver refused to write the workbook

// A row of an import's source that was not applied: its tag path as the source gives it, and
// why, in words ("unknown tag", "empty value", ...).
struct ExchangeSkippedRow
{
    CStringA path;
    CStringA why;
};

struct ExchangeReport
{
    // Why the operation failed, in words, when its result code alone does not say it (the
    // driver's message); empty otherwise.
    CStringA reason;
    // Imports: the Exif and IPTC rows applied, those whose text was stored and those that hold
    // the entry's own text.
    unsigned applied = 0;
    // Imports: the Exif and IPTC rows that were not, in source order.
    std::vector<ExchangeSkippedRow> skipped;

    void Skip(const CStringA& path, const CStringA& why) { skipped.push_back({path, why}); }
};

} // namespace KIVLib
