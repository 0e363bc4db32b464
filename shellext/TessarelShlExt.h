// CTessarelShlExt: the shell extension object. The shell hands it the selection (Initialize),
// asks it for its context-menu items (QueryContextMenu) and runs the chosen command on every
// supported file of the selection (InvokeCommand). The commands export each image's metadata
// beside it (XML, CSV, MS Excel), import Exif and IPTC values into each image from one source
// file chosen once, or clear the Exif, IPTC and XMP metadata of each image.
//
// Made by the module's class factory; each object is used by one thread at a time (apartment
// model) and holds a module lock while it lives.
#pragma once

#include <vector>

#include "kivlib/image/KivImage.h"
#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagsRegistry.h"
#include "platform/atl/CStringA.h"
#include "platform/shell/IContextMenu.h"
#include "platform/shell/IShellExtInit.h"
#include "platform/shell/IShellPropSheetExt.h"
#include "shellext/CommandResult.h"
#include "shellext/ITessarelShlExt.h"
#include "shellext/ImageReplacement.h"

class CTessarelShlExt final : public ITessarelShlExt,
                              public IShellExtInit,
                              public IContextMenu,
                              public IShellPropSheetExt
{
public:
    // Reference count 0, the registry hold taken (may throw std::bad_alloc), no image, both
    // paths empty, the menu bitmap loaded.
    CTessarelShlExt();

    // Runs registry script 102 through the module's registrar: registers with register set,
    // unregisters with it clear. %MODULE% is the module's full path.
    static HRESULT UpdateRegistry(BOOL bRegister);

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IDispatch (ITessarelShlExt adds no members): no type information and no members here.
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

    // IShellExtInit. Only the data object is used: its drop list's supported files (not folders)
    // become SelectedFiles and this object's own selection, which its commands walk. S_OK when
    // one was kept, E_FAIL when none, E_INVALIDARG when the drop list cannot be had.
    HRESULT Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* dataObject, HKEY programKey) override;

    // IContextMenu. QueryContextMenu inserts the items at index, with ids first + offset: a
    // separator, the "Export Exif/Iptc Info" and "Import Exif/Iptc Info" submenus, a separator,
    // "Clear Exif/Iptc/Xmp Info", a separator. It answers the number of ids claimed: 16, or as
    // many as there are up to last when that is fewer. With CMF_DEFAULTONLY, or when the seven
    // command ids do not fit up to last, it inserts nothing and answers 0.
    HRESULT QueryContextMenu(HMENU menu, UINT index, UINT first, UINT last, UINT flags) override;
    // Runs the command whose offset is in lpVerb on every file of the selection: S_OK when it
    // did for every file, SHX_E_COMMAND_FAILED when it failed for any (its message names them).
    // E_INVALIDARG for a verb given as text (before any file is opened) and for an offset above 6.
    HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO info) override;
    HRESULT GetCommandString(UINT_PTR command, UINT kind, UINT* reserved, LPSTR name,
                             UINT size) override; // E_NOTIMPL

    // IShellPropSheetExt. AddPages hands the Properties page of the first file of SelectedFiles
    // to addPage (with lParam); a page it refuses is destroyed. S_OK also when SelectedFiles is
    // empty (no page) or the page cannot be made; E_OUTOFMEMORY when the path cannot be copied.
    HRESULT AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM lParam) override;
    // Replaces no page of the shell's own: E_NOTIMPL.
    HRESULT ReplacePage(UINT pageId, LPFNADDPROPSHEETPAGE replaceWith, LPARAM lParam) override;

    // Inserts an item into menu with InsertMenuA, then, when bitmap is not null, sets it as the
    // item's unchecked-state image (none for the checked state).
    static BOOL InsertMenuItemWithBitmap(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCSTR text,
                                         HBITMAP bitmap);
    // Appends a string item with AppendMenuA, then sets the bitmap as above at position.
    static BOOL AppendMenuItemWithBitmap(HMENU menu, UINT id, UINT position, HBITMAP bitmap, LPCSTR text);

private:
    ~CTessarelShlExt();

    // The walk of InvokeCommand over the selection.
    HRESULT RunCommand(UINT offset, HWND owner);
    // The export of the format of offset from the open image to imagePath plus its extension;
    // a failure gets reason, naming the export file and why it was not written.
    HRESULT ExportImage(UINT offset, const CStringA& imagePath, CStringA& reason);
    // The open dialog of the import of offset; true with m_importSource set when the user
    // confirmed a file.
    bool ChooseImportSource(UINT offset, HWND owner);
    // The import of the format of offset from m_importSource into the open image.
    HRESULT ImportImage(UINT offset, KIVLib::ExchangeReport& report);
    // The image replacement on m_pImage and m_bAllowUndo, one of the command's run; a failure of
    // the copy into the Trash gets reason, which says so.
    HRESULT SaveImageThroughTempFile(const CStringA& imagePath, const CImageFileStamp& stamp, CStringA& reason,
                                     CReplacementRun& run);
    // The completion message of the command, or the message naming the files that failed; then
    // the rows of an import's source that were not applied.
    void ShowCommandResult(UINT offset, HWND owner, bool sourceChosen, const std::vector<CommandFailure>& failures,
                           const std::vector<SkippedRows>& skipped) const;

    ULONG m_refCount = 0;

    HBITMAP m_hMenuBitmap = nullptr;
    KIVLib::CTagsRegistry m_registryHold;
    KIVLib::CKivPtr<KIVLib::CKivImage> m_pImage;
    CStringA m_importSource;
    CStringA m_exportTarget;

public:
    // Read by the image replacement: a replaced file is first copied to the Trash. Nothing of
    // the module clears it; it is on, so that the old file can always be restored.
    bool m_bAllowUndo = true;

private:
    // This object's copy of the selection it was initialised with.
    std::vector<CStringA> m_selection;
};
