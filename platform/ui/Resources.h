// Stands in for a module's resources: there are no resource sections here, so a module registers
// its dialog templates (Dialog.h), bitmaps and icons (PNG bytes) under its HINSTANCE when it is
// loaded, and the Windows functions find them there: FindResourceA / LoadResource /
// LockResource / SizeofResource, CreateDialogParamA and DialogBoxParamA, LoadBitmapA,
// LoadIconA and LoadImageA. Resources are named by number (MAKEINTRESOURCEA); a name given as a
// text "#123" is the number 123, any other text names nothing.
//
// What is registered is kept by pointer, not copied: templates and PNG bytes are the module's
// constant data and must live until the module unregisters them. A null HINSTANCE is a module
// like any other (the program's own). Safe from any thread.
#pragma once

#include <cstddef>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/win32/WinTypes.h"

typedef HANDLE HRSRC;
typedef HANDLE HGLOBAL;

inline LPSTR MAKEINTRESOURCEA(WORD id)
{
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(id));
}

// Resource types.
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// LoadImageA flags (LR_DEFAULTSIZE and LR_SHARED are accepted; the others change nothing).
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

// Not Windows functions: registering a module's resources. TRUE when registered; FALSE with
// ERROR_INVALID_PARAMETER for null data or ERROR_ALREADY_EXISTS when the module has one of that
// type and id.
BOOL RegisterDialogResource(HINSTANCE module, WORD id, LPCDLGTEMPLATEA dialog);
BOOL RegisterBitmapResource(HINSTANCE module, WORD id, const void* png, size_t size);
BOOL RegisterIconResource(HINSTANCE module, WORD id, const void* png, size_t size);
// Forgets every resource of the module (when it unloads).
void UnregisterModuleResources(HINSTANCE module);

// The resource of that name and type (RT_DIALOG, RT_BITMAP, RT_ICON; RT_GROUP_ICON finds the
// icons); null with ERROR_RESOURCE_TYPE_NOT_FOUND or ERROR_RESOURCE_NAME_NOT_FOUND.
HRSRC FindResourceA(HINSTANCE module, LPCSTR name, LPCSTR type);
// The resource's data: LockResource gives a pointer to its DLGTEMPLATE, or to its PNG bytes of
// SizeofResource bytes. Nothing needs freeing.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);

// The template registered for a dialog name; null when there is none.
LPCDLGTEMPLATEA FindDialogTemplate(HINSTANCE module, LPCSTR name);

// A new bitmap (icon) of the registered PNG image; the caller deletes it with DeleteObject
// (DestroyIcon). Null with ERROR_RESOURCE_NAME_NOT_FOUND, or when the bytes are not a PNG image.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);
HICON LoadIconA(HINSTANCE module, LPCSTR name);
// IMAGE_BITMAP or IMAGE_ICON (Bitmap.h) of that name; cx and cy are ignored (images keep their
// own size).
HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// Modules register no string tables here: 0 with ERROR_RESOURCE_NAME_NOT_FOUND, the buffer (when
// there is room) emptied.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
// Stands in for ImageList_LoadImageA of the common controls: an image list of the registered
// bitmap strip (IMAGE_BITMAP only) cut into images cx wide and as high as the bitmap, the pixels
// of the mask colour (CLR_NONE: none) transparent; grow and flags are accepted and unused. Null
// when there is no such bitmap or cx is not positive.
HIMAGELIST ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int grow, COLORREF mask, UINT type, UINT flags);
