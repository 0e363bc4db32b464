/*
 * Keeps the shared list of window classes: registers them, finds them by name or atom, removes
 * them and reports their fields. The public functions check their arguments, take the table lock
 * and leave the work to RegisterLocked or FindClassLocked, which expect it to be held.
 * Registration and class queries call EnsureSystemClasses first, before locking. A class is held
 * by shared pointer, so a window can keep using the one it was created from. CreateWindowExA and
 * ForgetLocked keep its liveWindows count, which UnregisterClassA relies on.
 */
#include "platform/ui/WindowTable.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

using namespace WindowSystem;

namespace {

bool SameName(const std::string& a, LPCSTR b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// A name argument may be an atom packed into the pointer's low 16 bits, so it has to be tested
// before it is read as a string; 0xC001, for instance, is compared as a number and not
// dereferenced.
bool Matches(const WindowClass& windowClass, LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return SameName(windowClass.name, name);
}

bool IsGlobal(const WindowClass& windowClass)
{
    return (windowClass.style & CS_GLOBALCLASS) != 0;
}

// Adds a class to the list, or returns 0 with the last error set. Names are compared without case,
// so "Foo" and "foo" from one module clash. Two modules may each hold a local "Foo", and a global
// one may stand beside another module's local one, but two global ones clash whichever modules
// they come from.
ATOM RegisterLocked(const WNDCLASSEXA& wc, bool system)
{
    if (wc.lpfnWndProc == nullptr || wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) ||
        wc.lpszClassName[0] == '\0' || wc.cbClsExtra < 0 || wc.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& state = TheState();
    for (const auto& existing : state.classes) {
        if (!SameName(existing->name, wc.lpszClassName))
            continue;
        // A module may have a class of a system class's name: its own is found first.
        const bool clash = system ? existing->system
                                  : !existing->system && ((IsGlobal(*existing) && (wc.style & CS_GLOBALCLASS) != 0) ||
                                                          existing->instance == wc.hInstance);
        if (clash) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = wc.lpszClassName;
    // Taken once every check has passed, so a refused registration uses up no atom.
    windowClass->atom = state.nextAtom++;
    // System classes are also marked global, so IsGlobal is true for them too and callers must
    // test the system flag separately.
    windowClass->style = wc.style | (system ? CS_GLOBALCLASS : 0);
    windowClass->proc = wc.lpfnWndProc;
    windowClass->clsExtra = wc.cbClsExtra;
    windowClass->wndExtra = wc.cbWndExtra;
    windowClass->instance = wc.hInstance;
    windowClass->icon = wc.hIcon;
    windowClass->smallIcon = wc.hIconSm;
    windowClass->cursor = wc.hCursor;
    windowClass->background = wc.hbrBackground;
    // A menu name that is really a resource number is not a readable string, so it must not be
    // copied; menuName then stays empty.
    if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName))
        windowClass->menuName = wc.lpszMenuName;
    windowClass->system = system;
    state.classes.push_back(windowClass);
    return windowClass->atom;
}

WNDCLASSEXA Widen(const WNDCLASSA& wc)
{
    // Zeroing leaves hIconSm null, the one handle WNDCLASSA has no field for.
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof ex;
    ex.style = wc.style;
    ex.lpfnWndProc = wc.lpfnWndProc;
    ex.cbClsExtra = wc.cbClsExtra;
    ex.cbWndExtra = wc.cbWndExtra;
    ex.hInstance = wc.hInstance;
    ex.hIcon = wc.hIcon;
    ex.hCursor = wc.hCursor;
    ex.hbrBackground = wc.hbrBackground;
    ex.lpszMenuName = wc.lpszMenuName;
    ex.lpszClassName = wc.lpszClassName;
    return ex;
}

// Leaves cbSize alone, as GetClassInfoExA has already checked it. The class name handed out points
// into the WindowClass itself and is no copy.
void Fill(const WindowClass& windowClass, WNDCLASSEXA& out)
{
    out.style = windowClass.style;
    out.lpfnWndProc = windowClass.proc;
    out.cbClsExtra = windowClass.clsExtra;
    out.cbWndExtra = windowClass.wndExtra;
    out.hInstance = windowClass.instance;
    out.hIcon = windowClass.icon;
    out.hCursor = windowClass.cursor;
    out.hbrBackground = windowClass.background;
    out.lpszMenuName = nullptr;
    out.lpszClassName = windowClass.name.c_str(); // classes are never freed while registered
    out.hIconSm = windowClass.smallIcon;
}

// Sets a different error for a null name than for an unknown one. FindClassLocked sets none, which
// leaves CreateWindowExA free to report its own code.
std::shared_ptr<WindowClass> FindForInfo(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<WindowClass> found = FindClassLocked(name, instance);
    if (!found)
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return found;
}

} // namespace

namespace WindowSystem {

// Searches in three passes, and their order decides which class wins: the module's own local
// classes, then global ones from any module, then system ones. If a module registers a local class
// with a system class's name, lookups with its instance get the module's class, while lookups with
// another instance pass on to the system one. Atoms go through the same passes.
std::shared_ptr<WindowClass> FindClassLocked(LPCSTR name, HINSTANCE instance)
{
    if (name == nullptr)
        return nullptr;
    const auto& classes = TheState().classes;
    for (const auto& windowClass : classes) {
        if (!windowClass->system && !IsGlobal(*windowClass) && windowClass->instance == instance &&
            Matches(*windowClass, name))
            return windowClass;
    }
    for (const auto& windowClass : classes) {
        if (!windowClass->system && IsGlobal(*windowClass) && Matches(*windowClass, name))
            return windowClass;
    }
    for (const auto& windowClass : classes) {
        if (windowClass->system && Matches(*windowClass, name))
            return windowClass;
    }
    return nullptr;
}

// The system flag passed here means that the class clashes only with other system classes and that
// UnregisterClassA will pass over it.
ATOM RegisterSystemClass(const WNDCLASSA& wndClass)
{
    Lock lock = LockTable();
    return RegisterLocked(Widen(wndClass), true);
}

} // namespace WindowSystem

ATOM RegisterClassA(const WNDCLASSA* wndClass)
{
    if (wndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    EnsureSystemClasses();
    Lock lock = LockTable();
    return RegisterLocked(Widen(*wndClass), false);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wndClass)
{
    if (wndClass == nullptr || wndClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    EnsureSystemClasses();
    Lock lock = LockTable();
    return RegisterLocked(*wndClass, false);
}

// Removes the first class in registration order that the caller may remove. A global class can be
// removed with any instance, a local one only with the instance that registered it. System classes
// are skipped, so naming one gives the same error as an unknown class.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance)
{
    if (className == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock = LockTable();
    auto& classes = TheState().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        WindowClass& windowClass = **it;
        if (windowClass.system || !Matches(windowClass, className) ||
            (!IsGlobal(windowClass) && windowClass.instance != instance))
            continue;
        // Refused while windows of the class are in the table; ForgetLocked lowers the count as
        // each one goes.
        if (windowClass.liveWindows > 0) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
        // Erasing makes both the iterator and the windowClass reference unusable, so the function
        // has to return here and not go on with the loop.
        classes.erase(it);
        return TRUE;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}

// The caller must set cbSize beforehand. The lock is held until Fill is done, so the class's
// fields are read as one consistent set.
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA wndClass)
{
    if (wndClass == nullptr || wndClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    EnsureSystemClasses();
    Lock lock = LockTable();
    std::shared_ptr<WindowClass> found = FindForInfo(instance, className);
    if (!found)
        return FALSE;
    Fill(*found, *wndClass);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wndClass)
{
    if (wndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The query runs on a local structure with its own cbSize, since WNDCLASSA has no such field.
    // If it fails, the caller's structure is left untouched.
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof ex;
    if (!GetClassInfoExA(instance, className, &ex))
        return FALSE;
    wndClass->style = ex.style;
    wndClass->lpfnWndProc = ex.lpfnWndProc;
    wndClass->cbClsExtra = ex.cbClsExtra;
    wndClass->cbWndExtra = ex.cbWndExtra;
    wndClass->hInstance = ex.hInstance;
    wndClass->hIcon = ex.hIcon;
    wndClass->hCursor = ex.hCursor;
    wndClass->hbrBackground = ex.hbrBackground;
    wndClass->lpszMenuName = ex.lpszMenuName;
    wndClass->lpszClassName = ex.lpszClassName;
    return TRUE;
}

// The size counts the terminator, the result does not: for the class name "Button" and a size of
// 4, "But" and a null are written and 3 is returned.
int GetClassNameA(HWND window, LPSTR name, int size)
{
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    // Sizes of 0 or less must be turned away before the subtraction below, where 0 would become -1
    // and then a huge size_t.
    if (found == nullptr || name == nullptr || size <= 0)
        return 0;
    const std::string& text = found->windowClass->name;
    const size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(name, text.data(), copied);
    name[copied] = '\0';
    return static_cast<int>(copied);
}
