// The formatters of undefined bytes: version characters and the components configuration.
#include <cstdint>
#include <iterator>

#include "kivlib/registry/FormatterSupport.h"
#include "kivlib/registry/ValueFormatters.h"
#include "kivlib/values/KivVarIntegers.h"

namespace KIVLib {
namespace {

constexpr int kVersionLength = 4;

// The channel of each byte value of the components configuration; 0 stands for none.
constexpr const char* kChannels[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};

} // namespace

// Takes the bytes up to the first zero as text: 30 32 33 30 (hex) gives "0230", and 30 31 00 00
// gives "01". No bytes, or a zero in front, still count as success with an empty text.
int FormatVersionBytes(CKivPtr<CKivVar> value, CStringA* out)
{
    const CKivVarUndefined* bytes = ExactValue<CKivVarUndefined>(value);
    if (bytes == nullptr || out == nullptr)
        return 0;
    const uint8_t* data = bytes->GetData();
    const int count = bytes->GetCount();
    int length = 0;
    // The count is tested before the byte is read, because the data need not end in a zero.
    while (length < count && data[length] != 0)
        ++length;
    out->Empty();
    if (length > 0)
        out->Append(reinterpret_cast<const char*>(data), length);
    return 1;
}

int ParseVersionBytes(CKivPtr<CKivVar>& value, const CStringA& text)
{
    CKivVarUndefined* bytes = ExactValue<CKivVarUndefined>(value);
    if (bytes == nullptr || text.GetLength() != kVersionLength)
        return 0;
    // The text of a zero byte ends the version's text, and control bytes do not survive the
    // export files: a version holding either would not come back from its own text.
    for (int i = 0; i < kVersionLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return 0;
    }
    bytes->SetData(reinterpret_cast<const uint8_t*>(text.GetString()), kVersionLength);
    return 1;
}

int FormatComponentsConfiguration(CKivPtr<CKivVar> value, CStringA* out)
{
    const CKivVarUndefined* bytes = ExactValue<CKivVarUndefined>(value);
    if (bytes == nullptr || out == nullptr)
        return 0;
    const uint8_t* data = bytes->GetData();
    out->Empty();
    // The bound is tested before the table is indexed. Bytes 1 2 3 0 give "YCbCr", as 0 adds
    // nothing, and a byte of 7 or more adds "?".
    for (int i = 0; i < bytes->GetCount(); ++i)
        *out += data[i] < std::size(kChannels) ? kChannels[data[i]] : "?";
    return 1;
}

} // namespace KIVLib
