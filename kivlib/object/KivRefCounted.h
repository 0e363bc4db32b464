// Root of the library's shared objects: an intrusive reference count and a static run-time
// class record per class, for exact-class and kind-of tests.
#pragma once

#include <cstdint>

#include "platform/atl/CStringA.h"

namespace KIVLib {

// One constant record per reference-counted class. Records are compared by address only; each
// names its class ("KIVLib::" and the class name) and points at the record of its direct base
// (null for CKivRefCounted). The constructor is constexpr, so every record is built by constant
// initialisation, before any code runs, and may be used from static initialisers of other files.
// The name is kept as a literal; GetName gives it as a CStringA.
class CKivRuntimeClass
{
public:
    constexpr CKivRuntimeClass(const char* name, const CKivRuntimeClass* base) : m_pszName(name), m_pBaseClass(base) {}

    // A record stands for its class by its address: a copy would be a different class.
    CKivRuntimeClass(const CKivRuntimeClass&) = delete;
    CKivRuntimeClass& operator=(const CKivRuntimeClass&) = delete;

    CStringA GetName() const;

    const char* const m_pszName;
    const CKivRuntimeClass* const m_pBaseClass;
};

// In a class body (derived from CKivRefCounted, at its top): declares the class's record
// `ClassName::runtimeClass` and its GetRuntimeClass override. Leaves the access at public.
#define KIV_DECLARE_RUNTIME_CLASS(ClassName)              \
public:                                                   \
    static const ::KIVLib::CKivRuntimeClass runtimeClass; \
    const ::KIVLib::CKivRuntimeClass* GetRuntimeClass() const override;

// In the class's .cpp, inside namespace KIVLib, with unqualified names: defines the record
// ("KIVLib::ClassName", base record of BaseName) and GetRuntimeClass.
#define KIV_IMPLEMENT_RUNTIME_CLASS(ClassName, BaseName)                                                      \
    const ::KIVLib::CKivRuntimeClass ClassName::runtimeClass{"KIVLib::" #ClassName, &BaseName::runtimeClass}; \
    const ::KIVLib::CKivRuntimeClass* ClassName::GetRuntimeClass() const                                      \
    {                                                                                                         \
        return &ClassName::runtimeClass;                                                                      \
    }

// The record of a class, for IsExactClass and IsKindOf: KIV_RUNTIME_CLASS(CKivVarByte).
#define KIV_RUNTIME_CLASS(ClassName) (&ClassName::runtimeClass)

// Intrusive, non-atomic reference count: an object and the pointers that hold it are used by
// one thread at a time. A new object, and a copy, start at 0; the Release that brings the
// count back to 0 deletes the object, so such objects must be created with new. An object
// that lives as a member or a local keeps count 0 and is never handed to a CKivPtr.
class CKivRefCounted
{
public:
    static const CKivRuntimeClass runtimeClass;

    CKivRefCounted() : m_nRefCount(0) {}
    // A count is never copied: the copy is a new object, and assignment keeps the target's count.
    CKivRefCounted(const CKivRefCounted&) : m_nRefCount(0) {}
    CKivRefCounted& operator=(const CKivRefCounted&) { return *this; }

    virtual const CKivRuntimeClass* GetRuntimeClass() const;
    virtual ~CKivRefCounted();

    void AddRef() { ++m_nRefCount; }
    void Release()
    {
        if (--m_nRefCount == 0)
            delete this;
    }

    // True when the object's own record is pClass (a derived class's object is not exactly
    // of its base class).
    bool IsExactClass(const CKivRuntimeClass* pClass) const;
    // True when pClass is the object's own record or one of its bases.
    bool IsKindOf(const CKivRuntimeClass* pClass) const;

    // The number of references held (for tests and diagnostics).
    int32_t GetRefCount() const { return m_nRefCount; }

private:
    int32_t m_nRefCount;
};

} // namespace KIVLib
