#include <gtest/gtest.h>

#include "kivlib/object/KivPtr.h"
#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVar.h"

namespace KIVLib {
namespace {

// The smallest value: one text item, in two classes that share type code 2 the way the
// Exif date-time shares it with the ASCII value.
template <KivTypeCode Code>
class TestVarBase : public CKivVar
{
public:
    TestVarBase() : CKivVar(CKivVarType(Code)) {}
    ~TestVarBase() override { ++destroyed; }
    // This and the overrides below are fixed answers that make the class concrete; the tests rely
    // on the type code, the records and the destructor.
    bool IsValid() const override { return GetType().IsValid(); }
    CKivPtr<CKivVar> Clone() const override { return nullptr; }
    void CopyTo(CKivPtr<CKivVar>&) const override {}
    int GetCount() const override { return 1; }
    int GetSize() const override { return GetType().GetElementSize(); }
    int Compare(const CKivVar*) const override { return 0; }
    bool GetLong(int32_t*, int) const override { return false; }
    bool SetLong(int32_t, int) override { return false; }
    bool ReadRaw(const uint8_t*, int, int, int) override { return false; }
    bool WriteRaw(uint8_t*, int, int) const override { return false; }
    bool ToText(CStringA&, int) const override { return false; }
    bool FromText(const CStringA&, int) override { return false; }
    bool ToShortText(CStringA&) const override { return false; }
    // One counter per Code, so TestVarText and TestVarDate add to the same one.
    static int destroyed;
};
template <KivTypeCode Code>
int TestVarBase<Code>::destroyed = 0;

class TestVarText : public TestVarBase<KivTypeAscii>
{
    KIV_DECLARE_RUNTIME_CLASS(TestVarText)
};
class TestVarDate : public TestVarBase<KivTypeAscii>
{
    KIV_DECLARE_RUNTIME_CLASS(TestVarDate)
};
// CKivVar is named as the base because the template between them declares no record of its own.
KIV_IMPLEMENT_RUNTIME_CLASS(TestVarText, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(TestVarDate, CKivVar)

TEST(KivVarTest, ClassesSharingACodeAreToldApartOnlyByTheirRecords)
{
    CKivPtr<CKivVar> date(new TestVarDate);
    CKivPtr<CKivVar> text(new TestVarText);
    EXPECT_EQ(date->GetType(), text->GetType());
    EXPECT_TRUE(date->GetType() == KivTypeAscii);

    EXPECT_TRUE(date->IsKindOf(KIV_RUNTIME_CLASS(CKivVar)));
    EXPECT_TRUE(date->IsKindOf(KIV_RUNTIME_CLASS(CKivRefCounted)));
    EXPECT_TRUE(date->IsExactClass(KIV_RUNTIME_CLASS(TestVarDate)));
    EXPECT_FALSE(date->IsExactClass(KIV_RUNTIME_CLASS(TestVarText)));
    EXPECT_FALSE(date->IsKindOf(KIV_RUNTIME_CLASS(TestVarText)));
    EXPECT_FALSE(date->IsExactClass(KIV_RUNTIME_CLASS(CKivVar)));
}

TEST(KivVarTest, TheLastBasePointerDestroysTheValueThroughItsOwnDestructor)
{
    // Other tests destroy values as well, so the count has to start from zero here.
    TestVarBase<KivTypeAscii>::destroyed = 0;
    {
        CKivPtr<CKivVar> value(new TestVarText);
        CKivPtr<CKivVar> second(value);
        EXPECT_EQ(value->GetRefCount(), 2);
    }
    // Two pointers shared one object, so leaving the block must give one destruction, not two or
    // none.
    EXPECT_EQ(TestVarBase<KivTypeAscii>::destroyed, 1);
}

} // namespace
} // namespace KIVLib
