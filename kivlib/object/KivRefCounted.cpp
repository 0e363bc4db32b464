/*
 * Answers class questions by comparing record addresses: the virtual GetRuntimeClass gives the
 * object's own record, and the base links lead from there up to the root.
 */
#include "kivlib/object/KivRefCounted.h"

namespace KIVLib {

CStringA CKivRuntimeClass::GetName() const
{
    return CStringA(m_pszName);
}

const CKivRuntimeClass CKivRefCounted::runtimeClass{"KIVLib::CKivRefCounted", nullptr};

const CKivRuntimeClass* CKivRefCounted::GetRuntimeClass() const
{
    return &runtimeClass;
}

CKivRefCounted::~CKivRefCounted() = default;

bool CKivRefCounted::IsExactClass(const CKivRuntimeClass* pClass) const
{
    return GetRuntimeClass() == pClass;
}

bool CKivRefCounted::IsKindOf(const CKivRuntimeClass* pClass) const
{
    // The root's null base ends the walk, so a null pClass matches nothing and gives false.
    for (const CKivRuntimeClass* p = GetRuntimeClass(); p != nullptr; p = p->m_pBaseClass) {
        if (p == pClass)
            return true;
    }
    return false;
}

} // namespace KIVLib
