// Stands in for the fixed-width types and result codes of the Windows headers.
// Where Windows says "long" it means 32 bits: LONG and ULONG are int32_t and uint32_t here.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint8_t UCHAR;
typedef uint16_t WORD;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef float FLOAT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef char16_t WCHAR;
typedef const char* LPCSTR;
typedef const char* LPCCH;
typedef char* LPSTR;
typedef const WCHAR* LPCWSTR;
typedef const WCHAR* LPCWCH;
typedef WCHAR* LPWSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef BOOL* LPBOOL;
typedef int* LPINT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* HANDLE;
// Window-system handles, as without STRICT: all the same opaque pointer type.
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HMENU;
typedef HANDLE HBITMAP;
typedef HANDLE HICON;
typedef int32_t HRESULT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// The result codes the system uses; each is the value Windows gives it.
constexpr HRESULT S_OK = 0;                                           // success
constexpr HRESULT S_FALSE = 1;                                        // success, nothing done
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);      // not implemented
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);  // interface not supported
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);      // invalid pointer
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);         // unspecified failure
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);   // catastrophic failure
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u); // access denied
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);  // out of memory
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);   // invalid argument

constexpr uint32_t FACILITY_WIN32 = 7;

// A Win32 error code as an HRESULT (0 stays S_OK).
constexpr HRESULT HRESULT_FROM_WIN32(uint32_t error)
{
    return static_cast<HRESULT>(error) <= 0
               ? static_cast<HRESULT>(error)
               : static_cast<HRESULT>((error & 0x0000FFFFu) | (FACILITY_WIN32 << 16) | 0x80000000u);
}

// Word and byte packing, as the Windows headers' macros do it.
constexpr WORD MAKEWORD(BYTE low, BYTE high)
{
    return static_cast<WORD>(low | (static_cast<WORD>(high) << 8));
}
constexpr LONG MAKELONG(WORD low, WORD high)
{
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WORD LOWORD(DWORD_PTR value)
{
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD_PTR value)
{
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(DWORD_PTR value)
{
    return static_cast<BYTE>(value & 0xFF);
}
constexpr BYTE HIBYTE(DWORD_PTR value)
{
    return static_cast<BYTE>((value >> 8) & 0xFF);
}
