// Intrusive smart pointer over CKivRefCounted and its derived classes. A null pointer means
// "no object" (or a failed operation) throughout the library.
#pragma once

#include <cstddef>
#include <type_traits>

#include "kivlib/object/KivRefCounted.h"

namespace KIVLib {

// Holds exactly one reference on its object, or nothing. Not thread-safe (see CKivRefCounted).
// A CKivPtr<Derived> converts to a CKivPtr<Base>; a raw pointer argument (T*) takes no
// reference of its own.
template <class T>
class CKivPtr
{
public:
    CKivPtr() : m_p(nullptr) {}

    // Takes a reference on p when it is not null (implicit, so that `new T` and nullptr convert).
    CKivPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }

    CKivPtr(const CKivPtr& other) : CKivPtr(other.m_p) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CKivPtr(const CKivPtr<U>& other) : CKivPtr(other.Get())
    {
    }

    ~CKivPtr() { Release(); }

    CKivPtr& operator=(const CKivPtr& other) { return *this = other.m_p; }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CKivPtr& operator=(const CKivPtr<U>& other)
    {
        return *this = other.Get();
    }

    // The new reference is taken before the old one is dropped, so assigning the object
    // already held (or the pointer itself) keeps it alive with its count unchanged.
    CKivPtr& operator=(T* p)
    {
        if (p)
            p->AddRef();
        T* old = m_p;
        m_p = p;
        if (old)
            old->Release();
        return *this;
    }

    // Drops the reference held, if any, and becomes null.
    void Release()
    {
        T* old = m_p;
        m_p = nullptr;
        if (old)
            old->Release();
    }

    // Creates a new T with its default constructor and holds it (count 1), releasing the
    // object held before. If the allocation throws, the pointer keeps what it held.
    void CreateInstance()
    {
        T* p = new T();
        p->AddRef();
        T* old = m_p;
        m_p = p;
        if (old)
            old->Release();
    }

    // True when not null; implicit, so that `bool held = p;` holds what `if (p)` tests.
    operator bool() const { return m_p != nullptr; }

    // The raw pointer, without a reference.
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }

    // Equal when both hold the same object, or both none; without these, the bool conversion
    // would make any two pointers that hold an object compare equal.
    template <class U>
    bool operator==(const CKivPtr<U>& other) const
    {
        return m_p == other.Get();
    }
    template <class U>
    bool operator!=(const CKivPtr<U>& other) const
    {
        return m_p != other.Get();
    }
    template <class U>
    bool operator==(U* p) const
    {
        return m_p == p;
    }
    template <class U>
    bool operator!=(U* p) const
    {
        return m_p != p;
    }
    bool operator==(std::nullptr_t) const { return m_p == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_p != nullptr; }

private:
    T* m_p;
};

template <class T, class U>
bool operator==(U* p, const CKivPtr<T>& held)
{
    return held == p;
}
template <class T, class U>
bool operator!=(U* p, const CKivPtr<T>& held)
{
    return held != p;
}
template <class T>
bool operator==(std::nullptr_t, const CKivPtr<T>& held)
{
    return held == nullptr;
}
template <class T>
bool operator!=(std::nullptr_t, const CKivPtr<T>& held)
{
    return held != nullptr;
}

} // namespace KIVLib
