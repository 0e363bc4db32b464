#include "shellext/TessarelShlExt.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <new>

#include "platform/atl/Registrar.h"
#include "platform/com/Drop.h"
#include "platform/shell/ReplacementLock.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/win32/ShlwApi.h"
#include "shellext/ContextMenuCommand.h"
#include "shellext/Resource.h"
#include "shellext/SelectedFiles.h"
#include "shellext/ShellExtResults.h"
#include "shellext/SupportedExtensions.h"
#include "shellext/TessarelIds.h"
#include "shellext/TessarelModule.h"
#include "ui/PropertyPage.h"

using KIVLib::CKivImage;
using KIVLib::CKivPtr;

namespace {

// The open dialog of each import, by format (XML, CSV, MS Excel).
struct ImportDialog
{
    const char* defaultExtension;
    const char* filter; // pairs of description and pattern, each ending in a zero, then a zero
    DWORD flags;
};

constexpr ImportDialog kImportDialogs[] = {
    {"xml", "XML Files (*.xml)\0*.xml\0All Files (*.*)\0*.*\0",
     OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT},
    {"txt", "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0",
     OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT},
    {"xls", "Microsoft Office Excel (*.xls)\0*.xls\0All Files (*.*)\0*.*\0", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY},
};
static_assert(std::size(kImportDialogs) == std::size(kFormatMenuTexts), "one dialog per format");
static_assert(std::size(kExportExtensions) == std::size(kFormatMenuTexts), "one export extension per format");

// The format (0 XML, 1 CSV, 2 MS Excel) of an export or import command.
UINT FormatOf(UINT offset)
{
    return offset % std::size(kFormatMenuTexts);
}

// The path as the document's file IO keeps it: a name without any "/" joined to the current
// folder with one "/", any other path as it is.
CStringA ImagePathOf(const CStringA& path)
{
    // In the folder /home/u, "a.jpg" becomes "/home/u/a.jpg", while "sub/a.jpg" stays as it is.
    // When the current folder cannot be read, the bare name is returned.
    if (path.Find('/') >= 0)
        return path;
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr)
        return path;
    CStringA joined(folder);
    joined += "/";
    joined += path;
    return joined;
}

} // namespace

CTessarelShlExt::CTessarelShlExt()
{
    m_hMenuBitmap = LoadBitmapA(CTessarelModule::Get().GetModuleInstance(), MAKEINTRESOURCEA(IDB_MENUITEM));
    CTessarelModule::Get().Lock();
}

CTessarelShlExt::~CTessarelShlExt()
{
    m_pImage = nullptr;
    if (m_hMenuBitmap != nullptr)
        DeleteObject(m_hMenuBitmap);
    m_hMenuBitmap = nullptr;
    CTessarelModule::Get().Unlock();
}

HRESULT CTessarelShlExt::UpdateRegistry(BOOL bRegister)
{
    const char* script = FindRegistryScript(IDR_TESSARELSHLEXT);
    if (script == nullptr)
        return E_UNEXPECTED;
    // An allocation failure must leave as a result code, because the callers up to the module's C
    // exports do not catch exceptions.
    try {
        CRegObject registrar;
        registrar.AddReplacement("MODULE", CTessarelModule::Get().GetModulePath());
        return bRegister ? registrar.StringRegister(script) : registrar.StringUnregister(script);
    }
    catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// ---- IUnknown

HRESULT CTessarelShlExt::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // IUnknown is always answered through ITessarelShlExt: COM clients compare IUnknown pointers
    // to tell whether two interfaces belong to one object. The casts matter, as each base
    // interface may lie at its own address within the object.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_ITessarelShlExt)
        *object = static_cast<ITessarelShlExt*>(this);
    else if (riid == IID_IShellExtInit)
        *object = static_cast<IShellExtInit*>(this);
    else if (riid == IID_IContextMenu)
        *object = static_cast<IContextMenu*>(this);
    else if (riid == IID_IShellPropSheetExt)
        *object = static_cast<IShellPropSheetExt*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CTessarelShlExt::AddRef()
{
    return ++m_refCount;
}

ULONG CTessarelShlExt::Release()
{
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

// ---- IDispatch

HRESULT CTessarelShlExt::GetTypeInfoCount(UINT* count)
{
    // Zero means that no type information is offered, in line with GetTypeInfo, which refuses
    // every index, and with the two methods below, which know no names and no members.
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CTessarelShlExt::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info == nullptr)
        return E_POINTER;
    *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CTessarelShlExt::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids)
{
    // A null array is accepted only when no names are asked for; otherwise each slot is set to
    // DISPID_UNKNOWN before the failure is returned.
    if (ids == nullptr && count > 0)
        return E_POINTER;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CTessarelShlExt::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return DISP_E_MEMBERNOTFOUND;
}

// ---- IShellExtInit

HRESULT CTessarelShlExt::Initialize(PCIDLIST_ABSOLUTE, IDataObject* dataObject, HKEY)
{
    try {
        // Both lists are emptied before anything can fail, so a refused data object does not leave
        // the files of an earlier selection behind for the next command.
        m_selection.clear();
        CSelectedFiles::Replace(m_selection);
        if (dataObject == nullptr)
            return E_INVALIDARG;
        FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        if (FAILED(dataObject->GetData(&format, &medium)))
            return E_INVALIDARG;
        if (GlobalLock(medium.hGlobal) == nullptr) {
            ReleaseStgMedium(&medium);
            return E_INVALIDARG;
        }
        const HDROP drop = medium.hGlobal;
        // The index 0xFFFFFFFF asks for the number of files instead of a path.
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
        std::vector<CStringA> kept;
        for (UINT i = 0; i < count; ++i) {
            // Sized from the path's own length, so that a long path is never cut (a cut path
            // could name another file).
            const UINT length = DragQueryFileA(drop, i, nullptr, 0);
            if (length == 0)
                continue;
            // DragQueryFileA reports lengths without the terminating zero: a path of 10 characters
            // needs a buffer of 11 and must again report 10. Any other answer drops the path.
            std::vector<char> buffer(static_cast<size_t>(length) + 1);
            if (DragQueryFileA(drop, i, buffer.data(), length + 1) != length)
                continue;
            const CStringA path(buffer.data(), static_cast<int>(length));
            if (PathIsDirectoryA(path))
                continue;
            if (HasSupportedExtension(path, static_cast<size_t>(path.GetLength())))
                kept.push_back(path);
        }
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        m_selection = kept;
        CSelectedFiles::Replace(kept);
        // A selection of nothing but folders or unsupported files ends here as a failure, with
        // both lists empty.
        return kept.empty() ? E_FAIL : S_OK;
    }
    catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// ---- IContextMenu

BOOL CTessarelShlExt::InsertMenuItemWithBitmap(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCSTR text,
                                               HBITMAP bitmap)
{
    // An item inserted at a position past the end is appended: its bitmap goes where it went.
    const int count = GetMenuItemCount(menu);
    if (!InsertMenuA(menu, position, flags, idOrMenu, text))
        return FALSE;
    if (bitmap != nullptr) {
        const bool appended = (flags & MF_BYPOSITION) != 0 && count >= 0 && position > static_cast<UINT>(count);
        SetMenuItemBitmaps(menu, appended ? static_cast<UINT>(count) : position, MF_BYPOSITION, bitmap, nullptr);
    }
    return TRUE;
}

BOOL CTessarelShlExt::AppendMenuItemWithBitmap(HMENU menu, UINT id, UINT position, HBITMAP bitmap, LPCSTR text)
{
    if (!AppendMenuA(menu, MF_STRING, id, text))
        return FALSE;
    if (bitmap != nullptr)
        SetMenuItemBitmaps(menu, position, MF_BYPOSITION, bitmap, nullptr);
    return TRUE;
}

HRESULT CTessarelShlExt::QueryContextMenu(HMENU menu, UINT index, UINT first, UINT last, UINT flags)
{
    if ((flags & CMF_DEFAULTONLY) != 0)
        return S_OK;
    // The seven ids first to first + 6 must lie within last; never more ids are claimed than
    // there are up to last.
    if (last < first || last - first < kContextMenuCommandCount - 1)
        return S_OK;
    const UINT available = last - first;
    const UINT claimed = available >= kContextMenuClaimedIds - 1 ? kContextMenuClaimedIds : available + 1;

    // The two submenus, built before they are inserted: XML, a separator, CSV, a separator,
    // MS Excel, with the export ids from first and the import ids from first + 3.
    HMENU submenus[2] = {CreatePopupMenu(), CreatePopupMenu()};
    const UINT firstIds[2] = {first + CmdExportXml, first + CmdImportXml};
    bool built = submenus[0] != nullptr && submenus[1] != nullptr;
    for (int s = 0; s < 2 && built; ++s) {
        for (UINT f = 0; f < std::size(kFormatMenuTexts) && built; ++f) {
            if (f > 0)
                built = AppendMenuA(submenus[s], MF_SEPARATOR, 0, nullptr) != FALSE;
            built = built &&
                    AppendMenuItemWithBitmap(submenus[s], firstIds[s] + f, 2 * f, m_hMenuBitmap, kFormatMenuTexts[f]);
        }
    }
    if (!built) {
        const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
        for (HMENU submenu : submenus) {
            if (submenu != nullptr)
                DestroyMenu(submenu);
        }
        return FAILED(hr) ? hr : E_FAIL;
    }

    struct Item
    {
        UINT flags;
        UINT_PTR idOrMenu;
        const char* text;
        bool bitmap;
    };
    const Item items[] = {
        {MF_SEPARATOR | MF_BYPOSITION, 0, nullptr, false},
        {MF_POPUP | MF_BYPOSITION, reinterpret_cast<UINT_PTR>(submenus[0]), kExportMenuText, true},
        {MF_POPUP | MF_BYPOSITION, reinterpret_cast<UINT_PTR>(submenus[1]), kImportMenuText, true},
        {MF_SEPARATOR | MF_BYPOSITION, 0, nullptr, false},
        {MF_STRING | MF_BYPOSITION, first + CmdClearMetadata, kClearMenuText, true},
        {MF_SEPARATOR | MF_BYPOSITION, 0, nullptr, false},
    };
    for (size_t i = 0; i < std::size(items); ++i) {
        const Item& item = items[i];
        if (!InsertMenuItemWithBitmap(menu, index + static_cast<UINT>(i), item.flags, item.idOrMenu, item.text,
                                      item.bitmap ? m_hMenuBitmap : nullptr)) {
            const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
            // The submenus are items 1 and 2: one not inserted yet is still ours to destroy.
            for (size_t s = 0; s < 2; ++s) {
                if (i <= s + 1)
                    DestroyMenu(submenus[s]);
            }
            return FAILED(hr) ? hr : E_FAIL;
        }
    }
    // A success code whose value is the number of ids claimed.
    return static_cast<HRESULT>(claimed);
}

HRESULT CTessarelShlExt::InvokeCommand(LPCMINVOKECOMMANDINFO info)
{
    // lpVerb is either a pointer to a verb's name or a command offset in its low word. Only the
    // offset form is accepted.
    if (info == nullptr || !IS_INTRESOURCE(info->lpVerb))
        return E_INVALIDARG;
    const UINT offset = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info->lpVerb) & 0xFFFFu);
    // Exceptions must not cross the COM boundary. They also skip RunCommand's own resets of
    // m_pImage, so the handlers drop the document here.
    try {
        return RunCommand(offset, info->hwnd);
    }
    catch (const std::bad_alloc&) {
        m_pImage = nullptr;
        return E_OUTOFMEMORY;
    }
    catch (...) {
        m_pImage = nullptr;
        return E_UNEXPECTED;
    }
}

HRESULT CTessarelShlExt::GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT)
{
    return E_NOTIMPL;
}

// ---- IShellPropSheetExt

HRESULT CTessarelShlExt::AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM lParam)
{
    std::vector<CStringA> selected;
    try {
        selected = CSelectedFiles::Copy();
    }
    catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (selected.empty())
        return S_OK;
    // The page's own copy of the first path, which its callback frees when the page goes.
    const CStringA& first = selected.front();
    const size_t length = static_cast<size_t>(first.GetLength());
    char* path = new (std::nothrow) char[length + 1];
    if (path == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(path, first.GetString(), length + 1);

    PROPSHEETPAGEA registration;
    FillPageRegistration(registration, CTessarelModule::Get().GetModuleInstance(), path);
    HPROPSHEETPAGE page = CreatePropertySheetPageA(&registration);
    if (page == nullptr) {
        delete[] path;
        return S_OK;
    }
    // A refused page is destroyed here, which runs its release once (and frees the path).
    if (addPage == nullptr || !addPage(page, lParam))
        DestroyPropertySheetPage(page);
    return S_OK;
}

HRESULT CTessarelShlExt::ReplacePage(UINT, LPFNADDPROPSHEETPAGE, LPARAM)
{
    return E_NOTIMPL;
}

// ---- The commands

HRESULT CTessarelShlExt::RunCommand(UINT offset, HWND owner)
{
    bool sourceChosen = false;
    std::vector<CommandFailure> failures;
    std::vector<SkippedRows> skipped;
    CReplacementRun replacements;
    for (size_t i = 0; i < m_selection.size(); ++i) {
        const CStringA path = m_selection[i];
        // An import that has no source (its first file failed, or the dialog was cancelled)
        // fails nothing more: it does nothing to the later files.
        const bool counts = !IsImportCommand(offset) || i == 0 || sourceChosen;

        m_pImage = nullptr;
        // A command that replaces the image holds it from the opening to the rename: another
        // replacement by this system waits, and then opens the file this one left.
        CReplacementLock lock;
        HRESULT hr = IsExportCommand(offset) ? S_OK : HRESULT_FROM_WIN32(lock.Lock(path, kImageLockTimeoutMs));
        if (FAILED(hr)) {
            if (counts && offset <= CmdClearMetadata)
                failures.push_back({path, hr, CStringA(), CStringA()});
            continue;
        }
        CKivPtr<CKivImage> image;
        image.CreateInstance();
        // Stamped before it is opened: a file that another program puts in its place while the
        // document is opened no longer matches, and is not replaced.
        CImageFileStamp stamp;
        const bool stamped = stamp.Take(path);
        hr = image->Open(path);
        if (SUCCEEDED(hr) && !stamped)
            hr = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        if (SUCCEEDED(hr)) {
            m_pImage = image;
            image = nullptr;
            hr = m_pImage->ReadMetadata();
        }
        if (FAILED(hr)) {
            m_pImage = nullptr;
            if (counts && offset <= CmdClearMetadata)
                failures.push_back({path, hr, CStringA(), CStringA()});
            continue;
        }

        const CStringA imagePath = ImagePathOf(path);
        CStringA reason;
        if (IsExportCommand(offset)) {
            hr = ExportImage(offset, imagePath, reason);
        } else if (IsImportCommand(offset)) {
            if (i == 0)
                sourceChosen = ChooseImportSource(offset, owner);
            if (sourceChosen) {
                KIVLib::ExchangeReport report;
                hr = ImportImage(offset, report);
                if (FAILED(hr) && !report.reason.IsEmpty())
                    reason = DescribeCommandFailure(hr) + ": " + report.reason;
                // An image that no row applies to is left as it was: nothing to save.
                if (SUCCEEDED(hr) && report.applied == 0)
                    hr = SHX_E_NO_ROW_APPLIES;
                if (SUCCEEDED(hr))
                    hr = SaveImageThroughTempFile(imagePath, stamp, reason, replacements);
                if (!report.skipped.empty())
                    skipped.push_back({path, std::move(report.skipped)});
            }
        } else if (offset == CmdClearMetadata) {
            m_pImage->ClearMetadata();
            m_pImage->SetMetadata(nullptr);
            hr = SaveImageThroughTempFile(imagePath, stamp, reason, replacements);
        } else {
            m_pImage = nullptr;
            return E_INVALIDARG;
        }
        if (FAILED(hr)) {
            // A refused save keeps the document, which says why.
            const std::string detail = m_pImage ? m_pImage->GetSaveFailure() : std::string();
            failures.push_back({path, hr, CStringA(detail.c_str()), reason});
        }
        m_pImage = nullptr;
    }
    // The replacements are on disk before anything is said of them; those whose folder could
    // not be flushed are named.
    for (const UnflushedImage& image : replacements.Finish())
        failures.push_back({image.path, SHX_E_NOT_FLUSHED, DescribeCommandFailure(image.result), CStringA()});
    ShowCommandResult(offset, owner, sourceChosen, failures, skipped);
    return failures.empty() ? S_OK : SHX_E_COMMAND_FAILED;
}

HRESULT CTessarelShlExt::ExportImage(UINT offset, const CStringA& imagePath, CStringA& reason)
{
    const UINT format = FormatOf(offset);
    m_exportTarget = imagePath;
    m_exportTarget += kExportExtensions[format];
    KIVLib::ExchangeReport report;
    HRESULT hr = S_OK;
    if (offset == CmdExportXml)
        hr = m_pImage->ExportXml(m_exportTarget, &report);
    else if (offset == CmdExportText)
        hr = m_pImage->ExportText(m_exportTarget, &report);
    else
        hr = m_pImage->ExportExcel(m_exportTarget, &report);
    if (FAILED(hr)) {
        reason = m_exportTarget;
        reason += " was not written: ";
        reason += report.reason.IsEmpty() ? DescribeCommandFailure(hr) : report.reason;
    }
    return hr;
}

bool CTessarelShlExt::ChooseImportSource(UINT offset, HWND owner)
{
    const ImportDialog& spec = kImportDialogs[FormatOf(offset)];
    // The owner is the invoking window, else the active one.
    const HWND dialogOwner = owner != nullptr ? owner : ::GetActiveWindow();
    CFileDialog dialog(TRUE, spec.defaultExtension, nullptr, spec.flags, spec.filter, dialogOwner);
    if (dialog.DoModal(dialogOwner) != IDOK)
        return false;
    m_importSource = dialog.m_szFileName;
    return true;
}

HRESULT CTessarelShlExt::ImportImage(UINT offset, KIVLib::ExchangeReport& report)
{
    if (offset == CmdImportXml)
        return m_pImage->ImportXml(m_importSource, &report);
    if (offset == CmdImportText)
        return m_pImage->ImportText(m_importSource, &report);
    return m_pImage->ImportExcel(m_importSource, &report);
}

HRESULT CTessarelShlExt::SaveImageThroughTempFile(const CStringA& imagePath, const CImageFileStamp& stamp,
                                                  CStringA& reason, CReplacementRun& run)
{
    bool trashFailed = false;
    const HRESULT hr = ReplaceImageFile(m_pImage, imagePath, stamp, m_bAllowUndo, run, &trashFailed);
    if (trashFailed)
        reason = "no copy of the old file could go to the Trash: " + DescribeCommandFailure(hr);
    return hr;
}

void CTessarelShlExt::ShowCommandResult(UINT offset, HWND owner, bool sourceChosen,
                                        const std::vector<CommandFailure>& failures,
                                        const std::vector<SkippedRows>& skipped) const
{
    if (!failures.empty()) {
        MessageBoxA(owner, FormatCommandFailures(offset, failures, sourceChosen) + FormatSkippedRows(skipped),
                    kCommandResultCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    const char* text = nullptr;
    if (IsExportCommand(offset))
        text = kExportCompletedText;
    else if (IsImportCommand(offset))
        text = sourceChosen ? kImportCompletedText : nullptr;
    else if (offset == CmdClearMetadata)
        text = kClearCompletedText;
    if (text != nullptr)
        MessageBoxA(owner, text + FormatSkippedRows(skipped), kCommandResultCaption, MB_OK | MB_ICONINFORMATION);
}
