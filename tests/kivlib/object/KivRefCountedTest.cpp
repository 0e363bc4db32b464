/*
 * Checks run-time class records: each names its class and points to the record of its direct base,
 * and an object is asked whether its own record or one of its ancestors' matches. Small classes
 * form a chain with one side branch, so that the class itself, ancestors, siblings and unrelated
 * classes can be told apart. Further tests look at whether records are ready during start-up and
 * at what copying an object does to its reference count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kivlib/object/KivPtr.h"
#include "kivlib/object/KivRefCounted.h"
#include "kivlib/values/KivVar.h"

namespace KIVLib {
namespace {

// Test classes shaped like the registry's node hierarchy: the longest chain of records.
class TestNode : public CKivRefCounted
{
    KIV_DECLARE_RUNTIME_CLASS(TestNode)
};
class TestNodeTag : public TestNode
{
    KIV_DECLARE_RUNTIME_CLASS(TestNodeTag)
};
class TestNodeContainer : public TestNode
{
    KIV_DECLARE_RUNTIME_CLASS(TestNodeContainer)
};
class TestNodeEnum : public TestNodeTag
{
    KIV_DECLARE_RUNTIME_CLASS(TestNodeEnum)
};

KIV_IMPLEMENT_RUNTIME_CLASS(TestNode, CKivRefCounted)
KIV_IMPLEMENT_RUNTIME_CLASS(TestNodeTag, TestNode)
KIV_IMPLEMENT_RUNTIME_CLASS(TestNodeContainer, TestNode)
KIV_IMPLEMENT_RUNTIME_CLASS(TestNodeEnum, TestNodeTag)

// Read during static initialisation of this file, whatever order the files are initialised in.
const CKivRuntimeClass* const g_varBaseSeenBeforeMain = CKivVar::runtimeClass.m_pBaseClass;
// Copied this early because by the time a test runs the records would be complete, and one built
// late would go unnoticed.
const char* const g_varNameSeenBeforeMain = CKivVar::runtimeClass.m_pszName;

TEST(KivRefCountedTest, KindOfFollowsTheWholeBaseChainButExactClassOnlyTheOwnRecord)
{
    struct Case
    {
        const CKivRuntimeClass* record;
        bool kindOf;
        bool exact;
    };
    // The chain is TestNodeEnum, TestNodeTag, TestNode, CKivRefCounted; a null record is no error
    // and simply matches nothing.
    const std::vector<Case> cases = {
        {KIV_RUNTIME_CLASS(TestNodeEnum), true, true},        {KIV_RUNTIME_CLASS(TestNodeTag), true, false},
        {KIV_RUNTIME_CLASS(TestNode), true, false},           {KIV_RUNTIME_CLASS(CKivRefCounted), true, false},
        {KIV_RUNTIME_CLASS(TestNodeContainer), false, false}, // a sibling of the chain
        {KIV_RUNTIME_CLASS(CKivVar), false, false},           {nullptr, false, false},
    };
    TestNodeEnum node;
    for (const Case& c : cases) {
        const char* name = c.record ? c.record->m_pszName : "null";
        EXPECT_EQ(node.IsKindOf(c.record), c.kindOf) << name;
        EXPECT_EQ(node.IsExactClass(c.record), c.exact) << name;
    }
}

TEST(KivRefCountedTest, TheTestsAskTheObjectNotTheStaticTypeOfThePointer)
{
    // The pointer's type is the root class, so an answer taken from that type would fail the first
    // two checks.
    CKivPtr<CKivRefCounted> p(new TestNodeContainer);
    EXPECT_TRUE(p->IsExactClass(KIV_RUNTIME_CLASS(TestNodeContainer)));
    EXPECT_TRUE(p->IsKindOf(KIV_RUNTIME_CLASS(TestNode)));
    EXPECT_FALSE(p->IsKindOf(KIV_RUNTIME_CLASS(TestNodeTag)));

    CKivRefCounted root;
    EXPECT_TRUE(root.IsExactClass(KIV_RUNTIME_CLASS(CKivRefCounted)));
    EXPECT_FALSE(root.IsKindOf(KIV_RUNTIME_CLASS(TestNode)));
}

TEST(KivRefCountedTest, RecordsCarryTheQualifiedNameAndTheDirectBase)
{
    EXPECT_STREQ(CKivRefCounted::runtimeClass.m_pszName, "KIVLib::CKivRefCounted");
    EXPECT_EQ(CKivRefCounted::runtimeClass.m_pBaseClass, nullptr);
    EXPECT_STREQ(CKivVar::runtimeClass.m_pszName, "KIVLib::CKivVar");
    EXPECT_EQ(CKivVar::runtimeClass.m_pBaseClass, &CKivRefCounted::runtimeClass);
    // The unnamed namespace around the class does not appear in its recorded name.
    EXPECT_STREQ(TestNodeEnum::runtimeClass.GetName(), "KIVLib::TestNodeEnum");
    EXPECT_EQ(TestNodeEnum::runtimeClass.m_pBaseClass, &TestNodeTag::runtimeClass);
}

TEST(KivRefCountedTest, RecordsAreBuiltBeforeAnyStaticInitialiserRuns)
{
    EXPECT_EQ(g_varBaseSeenBeforeMain, &CKivRefCounted::runtimeClass);
    ASSERT_NE(g_varNameSeenBeforeMain, nullptr);
    EXPECT_STREQ(g_varNameSeenBeforeMain, "KIVLib::CKivVar");
}

TEST(KivRefCountedTest, CopiesStartAtCountZeroAndAssignmentKeepsTheTargetsCount)
{
    CKivPtr<TestNodeTag> source(new TestNodeTag);
    CKivPtr<TestNodeTag> second = source;
    ASSERT_EQ(source->GetRefCount(), 2);

    // The count tells how many hold this very object and is not part of its value: taking over 2
    // would credit the copy with holders it does not have.
    TestNodeTag copy(*source);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_TRUE(copy.IsExactClass(KIV_RUNTIME_CLASS(TestNodeTag)));

    CKivPtr<TestNodeTag> target(new TestNodeTag);
    *target = *source;
    // With the source's count of 2, the target's single holder could bring it down only to 1, and
    // the object would never be destroyed.
    EXPECT_EQ(target->GetRefCount(), 1);
    EXPECT_EQ(source->GetRefCount(), 2);
}

} // namespace
} // namespace KIVLib
