// The module's COM identities: the class, its dual interface and the type library, and the
// texts under which they are registered.
#pragma once

#include "platform/com/Guid.h"

// {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}
inline constexpr CLSID CLSID_TessarelShlExt = {
    0x5D0C2E71, 0x9A4B, 0x4F3E, {0x8B, 0x21, 0x6C, 0x7A, 0x0E, 0x93, 0xD4, 0xF8}};
// {3F6B2D90-8C1E-4A57-B2D4-7E09C5A1F836}
inline constexpr IID IID_ITessarelShlExt = {
    0x3F6B2D90, 0x8C1E, 0x4A57, {0xB2, 0xD4, 0x7E, 0x09, 0xC5, 0xA1, 0xF8, 0x36}};
// {A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}
inline constexpr GUID LIBID_TessarelLib = {
    0xA7F31C02, 0x6E58, 0x4B9D, {0x93, 0xC4, 0x1F, 0x2B, 0x8D, 0x6E, 0x0A, 0x57}};

// The class id as text: the name of the class key, of both handler keys and of the
// approved-extensions value.
inline constexpr char kTessarelClassIdText[] = "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}";

// The shell's list of approved extensions (under HKEY_LOCAL_MACHINE) and our entry in it.
inline constexpr char kApprovedExtensionsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";
inline constexpr char kApprovedExtensionsData[] = "TessarelVyn";
