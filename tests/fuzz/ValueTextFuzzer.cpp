// The value classes' text readers, and the tags whose text is a formatter's: the first byte of an
// input picks the class or tag, the rest is the text. What is read gives a text that reads back
// to a value of the same text (text -> value -> text -> value -> text). The byte classes write
// hexadecimal and read decimal, so only their reading is exercised.
#include <functional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarGpsCoord.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/KivVarTexts.h"
#include "kivlib/values/ValueFactories.h"

using namespace KIVLib;

namespace {

// CheckValue calls make twice for each text, once for the value read from the input and once for
// the value that reads the written text back. The second object starts fresh, so it can only agree
// through the text itself.
struct ValueClass
{
    const char* name;
    std::function<CKivPtr<CKivVar>()> make;
    // False where the text a class writes is not in the notation it reads. CheckValue then still
    // runs FromText and ToText but returns before the comparison.
    bool readsItsText;
};

const std::vector<ValueClass>& Classes()
{
    // A row's position is the choice that selects it, so inserting, removing or moving a row, or
    // adding a tag to kTags, changes what the first byte of an already saved input stands for.
    static const std::vector<ValueClass> classes = {
        {"Byte", [] { return CKivPtr<CKivVar>(new CKivVarByte()); }, false},
        {"Undefined", [] { return CKivPtr<CKivVar>(new CKivVarUndefined()); }, false},
        {"Short", [] { return CKivPtr<CKivVar>(new CKivVarShort()); }, true},
        {"Long", [] { return CKivPtr<CKivVar>(new CKivVarLong()); }, true},
        {"SLong", [] { return CKivPtr<CKivVar>(new CKivVarSLong()); }, true},
        {"Rational", [] { return CKivPtr<CKivVar>(new CKivVarRational()); }, true},
        {"SRational", [] { return CKivPtr<CKivVar>(new CKivVarSRational()); }, true},
        {"Ascii", [] { return CKivPtr<CKivVar>(new CKivVarAscii()); }, true},
        {"XmpText", [] { return CKivPtr<CKivVar>(new CKivVarXmpText()); }, true},
        {"XmpArray", [] { return CreateValueForType(KivTypeXmpArray); }, true},
        {"ExifComment", [] { return CKivPtr<CKivVar>(new CKivVarExifComment()); }, true},
        {"ExifDateTime", [] { return CKivPtr<CKivVar>(new CKivVarExifDateTime()); }, true},
        {"IptcDate", [] { return CKivPtr<CKivVar>(new CKivVarIptcDate()); }, true},
        {"IptcTime", [] { return CKivPtr<CKivVar>(new CKivVarIptcTime()); }, true},
        {"ExifGpsCoord", [] { return CKivPtr<CKivVar>(new CKivVarExifGpsCoord()); }, true},
    };
    return classes;
}

// These choices follow the classes: with 15 rows in Classes(), choice 15 is the first path here
// and 20 the last.
const char* const kTags[] = {
    "/Exif/Photo/ExifVersion", "/Exif/Photo/FlashpixVersion", "/Exif/Iop/InteroperabilityVersion",
    "/Exif/Gps/VersionID",     "/Exif/Gps/Altitude",          "/Exif/Gps/TimeStamp",
};

// The length is passed along, so a text with a zero byte inside is reported whole instead of being
// cut at that byte.
std::string Shown(const CStringA& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void CheckValue(const ValueClass& c, const CStringA& text)
{
    CKivPtr<CKivVar> value = c.make();
    CStringA written;
    // A refused text is a valid outcome and ends the check quietly. The order matters: ToText is
    // only asked of a value whose FromText succeeded.
    if (!value->FromText(text, 0) || !value->ToText(written, 0) || !c.readsItsText)
        return;
    CKivPtr<CKivVar> back = c.make();
    CStringA again;
    if (!back->FromText(written, 0) || !back->ToText(again, 0))
        KivFuzz::Broken(std::string(c.name) + ": its text \"" + Shown(written) + "\" does not read back");
    // The comparison is with the first written text, not with the input, because the input may
    // spell the same value differently from the way the class writes it.
    if (again != written)
        KivFuzz::Broken(std::string(c.name) + ": \"" + Shown(written) + "\" reads back as \"" + Shown(again) + "\"");
}

void CheckTag(const char* path, const CStringA& text)
{
    CTagsRegNodeTag* tag = GetTagsRegistry()->FindTag(path);
    // The path comes from kTags and not from the input, so a miss means that the dictionary and
    // this list disagree. The code below uses tag without another check and so relies on Broken
    // not returning.
    if (tag == nullptr)
        KivFuzz::Broken(std::string("no tag ") + path);
    CKivPtr<CKivVar> value;
    // The pointer starts out empty and ParseText supplies the value; a result of 0 means that the
    // text was refused.
    if (tag->ParseText(value, text) == 0)
        return;
    CStringA written;
    // Stricter than CheckValue: there a value without a text ends the check, here it is a failure.
    if (tag->ValueToText(value, written) == 0)
        KivFuzz::Broken(std::string(path) + ": a value it parsed has no text");
    CKivPtr<CKivVar> back;
    CStringA again;
    if (tag->ParseText(back, written) == 0 || tag->ValueToText(back, again) == 0)
        KivFuzz::Broken(std::string(path) + ": its text \"" + Shown(written) + "\" does not read back");
    if (again != written)
        KivFuzz::Broken(std::string(path) + ": \"" + Shown(written) + "\" reads back as \"" + Shown(again) + "\"");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KivFuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no choice to read, and size - 1 below would wrap around. An
    // input of one byte is fine and tests the empty text.
    if (size == 0)
        return 0;
    const CStringA text(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    // With 15 classes and 6 tags the byte is taken modulo 21: 40 gives 19, which is past the
    // classes and selects kTags[4], the GPS altitude.
    const size_t choice = data[0] % (Classes().size() + std::size(kTags));
    if (choice < Classes().size())
        CheckValue(Classes()[choice], text);
    else
        CheckTag(kTags[choice - Classes().size()], text);
    return 0;
}
