/*
 * Follows reference counts through a smart pointer's creation, copying, assignment, release and
 * comparison. The counted class adds one to a static counter when an object dies, so both a leak
 * and a double destruction show up as a wrong number. The fixture resets that counter before each
 * test; the separate flag that makes construction throw is set back by the test that uses it.
 * Derived classes show that pointers of different types can share one object and one count.
 */
#include <gtest/gtest.h>

#include <new>

#include "kivlib/object/KivPtr.h"
#include "kivlib/object/KivRefCounted.h"

namespace KIVLib {
namespace {

// Counts its destructions, so that a test sees an object die exactly once.
class Counted : public CKivRefCounted
{
    KIV_DECLARE_RUNTIME_CLASS(Counted)
    ~Counted() override { ++destroyed; }
    // The tests read this member although the class has no access label, so the declaring macro
    // has to leave the section public.
    static int destroyed;
};
int Counted::destroyed = 0;

class CountedDerived : public Counted
{
    // Has no counter of its own; the base destructor counts each derived object once.
    KIV_DECLARE_RUNTIME_CLASS(CountedDerived)
};

// Its construction fails the way an allocation does while failNext is set.
class MaybeFailing : public CKivRefCounted
{
public:
    MaybeFailing()
    {
        // Throwing inside the constructor leaves new without an object to hand over, which is what
        // CreateInstance must cope with.
        if (failNext)
            throw std::bad_alloc();
    }
    static bool failNext;
};
bool MaybeFailing::failNext = false;

KIV_IMPLEMENT_RUNTIME_CLASS(Counted, CKivRefCounted)
KIV_IMPLEMENT_RUNTIME_CLASS(CountedDerived, Counted)

class KivPtrTest : public ::testing::Test
{
protected:
    void SetUp() override { Counted::destroyed = 0; }
};

TEST_F(KivPtrTest, CreateInstanceHoldsTheOnlyReferenceAndTheLastHolderDestroysOnce)
{
    {
        CKivPtr<Counted> first;
        first.CreateInstance();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetRefCount(), 1);
        {
            CKivPtr<Counted> second(first);
            EXPECT_EQ(first.Get(), second.Get());
            EXPECT_EQ(first->GetRefCount(), 2);
        }
        EXPECT_EQ(first->GetRefCount(), 1);
        EXPECT_EQ(Counted::destroyed, 0);
    }
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(KivPtrTest, AssigningTheHeldObjectToItselfKeepsItAliveWithCountOne)
{
    CKivPtr<Counted> p(new Counted);
    CKivPtr<Counted>& alias = p;
    // Releasing the old object before taking the new reference would drop the count from 1 to 0
    // and destroy the very object being assigned.
    p = alias;
    EXPECT_EQ(p->GetRefCount(), 1);
    p = p.Get();
    EXPECT_EQ(p->GetRefCount(), 1);
    EXPECT_EQ(Counted::destroyed, 0);
}

TEST_F(KivPtrTest, AssignmentMovesOneReferenceFromTheOldObjectToTheNew)
{
    CKivPtr<Counted> a(new Counted);
    CKivPtr<Counted> keepA(a);
    CKivPtr<Counted> b(new Counted);
    ASSERT_EQ(a->GetRefCount(), 2);

    // The first object goes from 2 holders to 1 and the second from 1 to 2; clearing keepA then
    // destroys the first.
    a = b;
    EXPECT_EQ(keepA->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 2);
    EXPECT_EQ(a.Get(), b.Get());

    keepA = nullptr;
    EXPECT_FALSE(keepA);
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(KivPtrTest, ReleaseDropsTheReferenceAndDoesNothingOnNull)
{
    CKivPtr<Counted> p(new Counted);
    const bool heldBefore = p;
    p.Release();
    const bool heldAfter = p;
    EXPECT_TRUE(heldBefore);
    EXPECT_FALSE(heldAfter);
    EXPECT_FALSE(p);
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_EQ(Counted::destroyed, 1);
    p.Release();
    EXPECT_EQ(Counted::destroyed, 1);

    CKivPtr<Counted> fromNull(static_cast<Counted*>(nullptr));
    CKivPtr<Counted> copyOfNull(fromNull);
    EXPECT_FALSE(copyOfNull);
}

TEST_F(KivPtrTest, CreateInstanceReleasesTheObjectHeldBefore)
{
    CKivPtr<Counted> p(new Counted);
    p.CreateInstance();
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_NE(p.Get(), nullptr);
    EXPECT_EQ(p->GetRefCount(), 1);
}

TEST_F(KivPtrTest, FailedCreateInstanceKeepsWhatThePointerHeld)
{
    MaybeFailing::failNext = false;
    CKivPtr<MaybeFailing> p;
    p.CreateInstance();
    MaybeFailing* held = p.Get();
    CKivPtr<MaybeFailing> empty;

    // The new object must exist before the old one is released; releasing first would leave p
    // empty or dangling when the constructor throws.
    MaybeFailing::failNext = true;
    EXPECT_THROW(p.CreateInstance(), std::bad_alloc);
    EXPECT_THROW(empty.CreateInstance(), std::bad_alloc);
    MaybeFailing::failNext = false;

    EXPECT_EQ(p.Get(), held);
    EXPECT_EQ(p->GetRefCount(), 1);
    EXPECT_FALSE(empty);
}

CKivPtr<Counted> MakeDerivedAsBase()
{
    CKivPtr<CountedDerived> derived;
    derived.CreateInstance();
    // The returned base pointer is the sole holder once the local is gone, so the caller sees
    // count 1.
    return derived;
}

TEST_F(KivPtrTest, DerivedPointerConvertsToBasePointerSharingTheReference)
{
    CKivPtr<Counted> base = MakeDerivedAsBase();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->GetRefCount(), 1);
    EXPECT_TRUE(base->IsExactClass(KIV_RUNTIME_CLASS(CountedDerived)));

    CKivPtr<CountedDerived> derived(new CountedDerived);
    CKivPtr<CKivRefCounted> root;
    root = derived;
    EXPECT_EQ(derived->GetRefCount(), 2);
    // This drops the last reference to the object base held and adds a third to the new one,
    // beside derived and root.
    base = derived;
    EXPECT_EQ(derived->GetRefCount(), 3);
    EXPECT_EQ(Counted::destroyed, 1); // the object made by MakeDerivedAsBase
}

// Two pointers are equal when they hold the same object, whatever their classes; two that hold
// different objects are not, though both convert to true.
TEST_F(KivPtrTest, PointersCompareByTheObjectTheyHold)
{
    CKivPtr<CountedDerived> derived(new CountedDerived);
    const CKivPtr<Counted> sameAsBase = derived;
    const CKivPtr<Counted> other(new Counted);
    const CKivPtr<Counted> none;

    EXPECT_TRUE(sameAsBase == derived);
    EXPECT_TRUE(derived == sameAsBase);
    EXPECT_FALSE(sameAsBase != derived);
    EXPECT_FALSE(other == sameAsBase);
    EXPECT_TRUE(other != sameAsBase);
    EXPECT_TRUE(sameAsBase == derived.Get());
    EXPECT_TRUE(derived.Get() == sameAsBase);
    EXPECT_FALSE(other == derived.Get());
    EXPECT_TRUE(derived.Get() != other);
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(nullptr == none);
    EXPECT_TRUE(other != nullptr);
    EXPECT_TRUE(nullptr != other);
    EXPECT_FALSE(none == other);
    // Two empty pointers are equal, since both hold null.
    EXPECT_EQ(none, CKivPtr<Counted>());
    EXPECT_NE(other, sameAsBase);
}

} // namespace
} // namespace KIVLib
