// Stands in for ATL's registrar (CRegObject): runs a registry script to register or unregister.
// 8-bit texts here (ATL takes OLECHAR); the script comes as text, there are no resources.
// Leaves out the Delete rule, the b and m value types and HKEY_CURRENT_USER.
//
// The script, its tokens separated by white space:
//
//   HKCR
//   {
//       NoRemove CLSID
//       {
//           ForceRemove {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8} = s 'TessarelShlExt Class'
//           {
//               InprocServer32 = s '%MODULE%'
//               {
//                   val ThreadingModel = s 'Apartment'
//               }
//           }
//       }
//   }
//
// A root (HKCR or HKEY_CLASSES_ROOT, HKLM or HKEY_LOCAL_MACHINE) opens a block of keys. A key is
// a name, bare or in single quotes ('' stands for a quote; quote a name that is a keyword),
// optionally preceded by ForceRemove or NoRemove, optionally followed by "= s 'text'" (its
// default value, REG_SZ) or "= d 'number'" (REG_DWORD, decimal or 0x hex), and optionally by a
// block of its subkeys and of "val name = s 'text'" named values. Keywords and roots are read
// without regard to case. %NAME% in a name or a value stands for the text given to
// AddReplacement; %% for a single %.
//
// Registering creates every key (ForceRemove: after deleting it with all its subkeys) and sets
// its values, in script order; it stops at the first failure, leaving what was written so far.
// Unregistering deletes a ForceRemove key with all its subkeys; deletes a plain key once its
// script subkeys, its default value given by the script and its script values are removed and
// nothing else is left in it (a key that others also use stays); never deletes a NoRemove key,
// but walks into it. Keys and values that are missing already are no failure when unregistering.
// A script that does not parse, or names a replacement that was not added, changes nothing.
// Runs in other processes or threads wait for one another (RegStandInBeginRun), so registrations
// made at once each leave the whole script written.
#pragma once

#include <map>
#include <string>

#include "platform/win32/WinTypes.h"

class CRegObject
{
public:
    // Adds or replaces the replacement for %key% (key without the percent signs, compared
    // without regard to case). E_INVALIDARG for a null or empty key or a null item.
    HRESULT AddReplacement(LPCSTR key, LPCSTR item);
    HRESULT ClearReplacements();

    // S_OK on success; E_INVALIDARG (ATL: DISP_E_EXCEPTION) for a null script, one that does not
    // parse or one naming a replacement not added; otherwise the registry's first failure as
    // HRESULT_FROM_WIN32 (E_ACCESSDENIED for a read-only root). Unregistering goes on after a
    // failure and answers the first one.
    HRESULT StringRegister(LPCSTR script);
    HRESULT StringUnregister(LPCSTR script);

private:
    HRESULT Run(LPCSTR script, bool registering);

    std::map<std::string, std::string> m_replacements; // by folded key
};
