// CMainDlg: the content of the Properties page, a modeless child dialog (IDD_MAINDLG) that the
// page makes when it initialises. It reads the first file of its file list and shows it: a strip
// of tabs, one per metadata family present (in the order the families first occur), and under it
// a property list with a category per group of the selected family and a read-only row of title
// and value per tag, in metadata order; the "Edit Exif/Iptc" button under the list starts the
// edit command. A file that cannot be opened or read shows an empty strip and an empty list.
//
// Its controls are made at pixel rectangles from the page's size (the sheet's client area, W x H):
//   tab strip                     0, 5, 200, 27
//   "Edit Exif/Iptc" (246)        2, H-115, W-25, H-90
//   property list (236)           2, 30, W-25, H-117
//
// Rows leave out tags that neither the registry nor Exiv2 knows and internal tags (offsets, IFD
// pointers); a group of only such tags is a category without rows. A value is shown as the
// registry formats it ("<undefined>" when it cannot be), cut after kMaxValueCharacters characters
// with "…", its control characters as blanks and a byte that is not part of a UTF-8 sequence as
// its Windows-1252 character.
#pragma once

#include <cstddef>
#include <vector>

#include "kivlib/image/KivImage.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagsRegistry.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/atl/CStringA.h"
#include "platform/kits/PropertyList/PropertyList.h"
#include "platform/kits/TabStrip/DotNetTabCtrl.h"
#include "platform/wtl/DDX.h"
#include "shellext/ImageReplacement.h"
#include "shellext/Resource.h"

class CMainDlg : public CDialogImpl<CMainDlg>, public CWinDataExchange<CMainDlg>
{
public:
    enum { IDD = IDD_MAINDLG };

    // A value's text is shown up to this many characters (a UTF-8 sequence is one, a byte that
    // is not part of one is one), then "…".
    static constexpr size_t kMaxValueCharacters = 1024;

    // Takes the registry hold (may throw std::bad_alloc).
    CMainDlg() = default;

    BEGIN_MSG_MAP(CMainDlg)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    COMMAND_ID_HANDLER(IDOK, OnCloseCmd)
    COMMAND_ID_HANDLER(IDCANCEL, OnCloseCmd)
    COMMAND_HANDLER(IDC_EDITMETADATA, BN_CLICKED, OnEditMetadata)
    NOTIFY_CODE_HANDLER(TCN_SELCHANGE, OnTabChanged)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CMainDlg)
    END_DDX_MAP()

    void SetFileList(const std::vector<CStringA>& files) { m_fileList = files; }
    void SetPageWidth(int width) { m_pageWidth = width; }
    void SetPageHeight(int height) { m_pageHeight = height; }

    // Replaces the file at imagePath by the document in the image member (its last reference),
    // saved through the replacement road, and then shows the file again: the tab selected before
    // stays selected (by its index; past the end the strip keeps the selection it gets). When the
    // reload cannot show the file (it cannot be opened or read, or the path holds a file that
    // another program put there), the strip stays empty and the list keeps its rows.
    // The replacement's answer; SHX_E_FILE_CHANGED, with nothing written and the page as it was,
    // when the document's file was changed in place since it was opened (its mapped bytes are
    // then not what the document read, and are not read again); SHX_E_NOT_FLUSHED, with the
    // flush's failure in flushFailure (when not null), when the file was replaced but its folder
    // could not be flushed to disk.
    HRESULT SaveImage(const CStringA& imagePath, HRESULT* flushFailure = nullptr);

protected:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // Releases the image document, which closes the file.
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCloseCmd(WORD code, WORD id, HWND control, BOOL& handled);
    // The edit command. The shown file is read again and its metadata copied into the edit copy,
    // which the edit dialog (owned by the active window) works on; after OK the changed fields go
    // into every file of the list, each opened and read afresh: merged into its own metadata (a
    // date shift moves its own date, a file without that date gets none), with a thumbnail 160
    // pixels on its longer side when it has none and m_bCreateThumbnail is set, and saved through
    // SaveImage, which shows it. A file listed twice (two paths, a hard link) is changed once; a
    // shift that would move a file's date out of the years 1000 to 9999 leaves that date as it
    // is. One message after the walk names each file that was not changed, or not in full, and
    // why; none when every file was. Afterwards the image member holds the file the page shows.
    // S_OK when nothing was saved (no document, the shown file unreadable, Cancel), else the
    // last file's save; E_OUTOFMEMORY.
    LRESULT OnEditMetadata(WORD code, WORD id, HWND control, BOOL& handled);
    // Fills the list with the family of the selected tab, from any sender's TCN_SELCHANGE.
    LRESULT OnTabChanged(int id, LPNMHDR header, BOOL& handled);

    void CreateTabStrip();
    void CreateEditButton();
    void CreatePropertyList();

    // Opens the file at path into the image member, stamped before it is opened (the replacement
    // refuses to overwrite a file that changed since), and reads it: ReadMetadata's answer, or
    // why the file cannot be opened, with no document.
    HRESULT OpenShownImage(const CStringA& path);
    // The edit command's steps: the shown file read again (opened again when it was written in
    // place since it was opened, so that its mapping no longer holds what was read; false,
    // nothing to edit, when that fails), the walk over the file list, the merge of the edit copy into one
    // file's metadata (the titles of the dates left out for leaving the Exif years in notMoved)
    // and its new thumbnail.
    bool RereadShownImage();
    HRESULT EditMetadata();
    void MergeEdits(KIVLib::CKivMetadata& metadata, std::vector<CStringA>& notMoved);
    void AddThumbnail();
    // The tabs of the document's families, shown, the one at selected selected with notification
    // (past the end the insertions' selection stays), and the list filled for the selected tab.
    void ShowFamilies(int selected);
    // The families of the entries, in the order they first occur.
    void CollectFamilies(std::vector<int>& families) const;
    // One tab per family, inserted at the end with selection, each tab's family known before its
    // insertion (which notifies).
    void CreateFamilyTabs(const std::vector<int>& families);
    void FillPropertyList(int family);
    // The groups (family * 256 + group) of the family's entries, in the order they first occur.
    void CollectGroups(int family, std::vector<KIVLib::TagGroupSelector>& groups) const;
    void AddGroupItems(const std::vector<KIVLib::TagGroupSelector>& groups);
    // The reload after a save: the tabs go, the image member is released and, with reopen, the
    // file at path is opened and read again and its tabs shown, the one selected before selected
    // again.
    void ReloadPage(const CStringA& path, bool reopen);

    KIVLib::CTagsRegistry m_registryHold;
    KIVLib::CKivPtr<KIVLib::CKivImage> m_pImage;
    // The metadata handed from file to file by the edit command.
    KIVLib::CKivPtr<KIVLib::CKivMetadata> m_pSavedMetadata;
    // The copy of the shown metadata that the edit dialog works on.
    KIVLib::CKivMetadata m_editMetadata;

public:
    // Read by the replacement: a replaced file is first copied to the Trash. On by default, so
    // that the old file can always be restored.
    bool m_bAllowUndo = true;
    // Read by the edit command: a file without an Exif thumbnail gets one. Off by default.
    bool m_bCreateThumbnail = false;

protected:
    CPropertyListCtrl m_propertyList;
    CDotNetButtonTabCtrl<CCustomTabItem> m_tabStrip;
    // The family of each tab, in tab order.
    std::vector<int> m_tabFamilies;
    // The copy of SelectedFiles taken when the page was made.
    std::vector<CStringA> m_fileList;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    // What the file of the image member was when it was opened.
    CImageFileStamp m_stamp;
    // The document path of the file the page shows; empty when it shows none.
    CStringA m_shownPath;
};
