// Stands in for the Win32 registry functions the system calls, over two roots, HKEY_CLASSES_ROOT
// and HKEY_LOCAL_MACHINE, kept in one text file (see RegStandInFilePath). Leaves out the other
// roots, security descriptors, key classes, volatile keys (kept like the others), notifications
// and the 32/64-bit views.
//
// Key and value names are compared without regard to the case of ASCII letters (other bytes
// compare exactly) and keep the case they were created with. Every call reads the file afresh,
// and every change writes the whole file again through a temporary file renamed over it, under
// an exclusive lock of its folder, so processes sharing the file see each other's changes and a
// failed write leaves the file as it was. A file that cannot be read or parsed is never
// overwritten: every call then fails (ERROR_CANTREAD, ERROR_REGISTRY_CORRUPT).
//
// An open key is known by its path: once the key is deleted, calls on its handle fail with
// ERROR_KEY_DELETED (also when a key of that name is created again; Windows keeps the handle
// on the deleted key, to the same effect).
#pragma once

#include <string>

#include "platform/win32/FileTime.h"
#include "platform/win32/LastError.h"
#include "platform/win32/SecurityAttributes.h"
#include "platform/win32/WinTypes.h"

typedef HANDLE HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS; // an ERROR_* code; ERROR_SUCCESS on success

// The predefined roots are 32-bit LONG values widened with their sign, as on 64-bit Windows
// (HKEY_CLASSES_ROOT is 0xFFFFFFFF80000000 there), so a root kept as a LONG converts back to it.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(0x80000000u))))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(0x80000002u))))

// Value types. Data is kept as the bytes given, whatever the type; for REG_SZ and REG_EXPAND_SZ
// the caller includes the terminating zero in the size, as on Windows.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Access rights of a key handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM DELETE = 0x00010000;
constexpr REGSAM READ_CONTROL = 0x00020000;
constexpr REGSAM WRITE_DAC = 0x00040000;
constexpr REGSAM WRITE_OWNER = 0x00080000;
constexpr REGSAM MAXIMUM_ALLOWED = 0x02000000; // every right the root allows
constexpr REGSAM KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr REGSAM KEY_WRITE = READ_CONTROL | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;     // RegCreateKeyExA made the key
constexpr DWORD REG_OPENED_EXISTING_KEY = 2; // RegCreateKeyExA opened a key that existed

// The registry's own result codes (the values Windows gives them).
constexpr DWORD ERROR_BAD_PATHNAME = 161;      // an empty name in a key path ("a\\b", "\\a")
constexpr DWORD ERROR_MORE_DATA = 234;         // the buffer is too small; the size says how big
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;     // enumeration past the last subkey
constexpr DWORD ERROR_CANTREAD = 1012;         // the registry file cannot be read
constexpr DWORD ERROR_CANTWRITE = 1013;        // the registry file cannot be written
constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015; // the registry file does not parse
constexpr DWORD ERROR_KEY_DELETED = 1018;      // the open key was deleted

// Opens the key subKey below key, creating it and any missing key above it. *disposition (when
// given) tells whether it was created. ERROR_ACCESS_DENIED when a key must be created and key
// lacks KEY_CREATE_SUB_KEY, or when the root is read-only and a key must be created or desired
// holds a right to change anything. subKey null or empty opens key itself again. keyClass and
// security are ignored; reserved must be 0.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);

// Opens the existing key subKey below key (null or empty: key itself) with the rights desired.
// ERROR_FILE_NOT_FOUND when it does not exist; ERROR_ACCESS_DENIED when its root is read-only
// and desired holds a right to change anything (KEY_SET_VALUE, KEY_CREATE_SUB_KEY, DELETE, ...).
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);

// Sets the value valueName (null or empty: the key's default value) to dataSize bytes of data.
// Needs KEY_SET_VALUE; ERROR_ACCESS_DENIED on a read-only root. data may be null only with a
// size of 0 (else ERROR_INVALID_PARAMETER); reserved must be 0.
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);

// Reads the value valueName (null or empty: the default value): *type gets its type when type is
// given; with data null, *dataSize gets its size; otherwise the data is copied when *dataSize
// holds it, and *dataSize gets its size; ERROR_MORE_DATA (data untouched) when it does not.
// ERROR_FILE_NOT_FOUND when the value does not exist. Needs KEY_QUERY_VALUE. data needs
// dataSize; reserved must be null.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);

// Deletes the value valueName (null or empty: the default value). Needs KEY_SET_VALUE;
// ERROR_FILE_NOT_FOUND when it does not exist; ERROR_ACCESS_DENIED on a read-only root.
LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName);

// Deletes the key subKey below key with its values. ERROR_ACCESS_DENIED when it has subkeys (as
// on Windows) or its root is read-only; ERROR_FILE_NOT_FOUND when it does not exist;
// ERROR_INVALID_PARAMETER for a null or empty subKey (a key cannot delete itself here).
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey);

// The name of subkey number index of key, subkeys sorted by name without regard to case. *nameSize
// holds the buffer's size with its terminating zero and gets the name's length without it;
// ERROR_MORE_DATA when the name does not fit (nothing written), ERROR_NO_MORE_ITEMS past the last
// one. Needs KEY_ENUMERATE_SUB_KEYS. keyClass (with classSize) gets an empty text; lastWriteTime
// gets zero (no times are kept); reserved must be null.
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                      LPDWORD classSize, LPFILETIME lastWriteTime);

// Counts of key: *subKeys its subkeys, *values its values; *maxSubKeyLength and
// *maxValueNameLength the longest names (without terminating zero), *maxValueLength the largest
// data. Any of them may be null. keyClass (with classSize) gets an empty text, *maxClassLength
// and *securityDescriptorSize 0, lastWriteTime zero. Needs KEY_QUERY_VALUE; reserved must be null.
LSTATUS RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                         LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                         LPDWORD maxValueLength, LPDWORD securityDescriptorSize, LPFILETIME lastWriteTime);

// Closes an open key; closing HKEY_CLASSES_ROOT or HKEY_LOCAL_MACHINE does nothing and succeeds.
// ERROR_INVALID_HANDLE for any other handle that is not open.
LSTATUS RegCloseKey(HKEY key);

// Not Windows functions: the stand-in's own controls.

// Makes a root read-only for this process, as for a user who may not write there, or writable
// again. ERROR_INVALID_HANDLE for a handle other than the two roots.
LSTATUS RegStandInSetReadOnly(HKEY root, bool readOnly);

// Waits for and takes the lock that orders runs of several changes (a registrar script) between
// processes and threads: a run that holds it is never interleaved with another run, so that one
// run's ForceRemove cannot delete keys that another is writing. The lock is the file named like the
// registry file with ".lock" added; the calls of the run take their own lock as usual. Answers the
// lock for RegStandInEndRun, or -1 when the lock file cannot be made (its folder cannot be written,
// nor then the registry file). A run must not begin another: that one would wait for it forever.
int RegStandInBeginRun();
// Gives up a lock of RegStandInBeginRun; -1 does nothing.
void RegStandInEndRun(int run);

// The registry file: $TESSAREL_REGISTRY when set and not empty; else tessarel/registry.txt in
// $XDG_CONFIG_HOME when that is an absolute path; else .config/tessarel/registry.txt in $HOME
// (or in the home folder of the user's account). Read anew at every call; empty when no home
// folder can be found. Its folder is made on the first write. A missing file is a fresh registry
// holding only the key every Windows system has and the system opens without creating it:
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Shell Extensions\Approved.
std::string RegStandInFilePath();
