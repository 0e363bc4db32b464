// CMainDlg: the content of the Properties page, a modeless child dialog (IDD_MAINDLG) that the
// page makes when it initialises. It reads the first file of its file list and shows it: a strip
// of tabs, one per metadata family present, and under it a property list with a category per
// group and a read-only row of title and value per tag; the "Edit Exif/Iptc" button under the
// list starts the edit command.
//
// Its controls are made at pixel rectangles from the page's size (the sheet's client area):
//   tab strip                     0, 5, 200, 27
//   "Edit Exif/Iptc" (246)        2, H-115, W-25, H-90
//   property list (236)           2, 30, W-25, H-117
#pragma once

#include <vector>

#include "kivlib/image/KivImage.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagsRegistry.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/atl/CStringA.h"
#include "platform/wtl/DDX.h"
#include "shellext/ImageReplacement.h"
#include "shellext/Resource.h"

class CMainDlg : public CDialogImpl<CMainDlg>, public CWinDataExchange<CMainDlg>
{
public:
    enum { IDD = IDD_MAINDLG };

    // Takes the registry hold (may throw std::bad_alloc).
    CMainDlg() = default;

    BEGIN_MSG_MAP(CMainDlg)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        COMMAND_ID_HANDLER(IDOK, OnCloseCmd)
        COMMAND_ID_HANDLER(IDCANCEL, OnCloseCmd)
        COMMAND_HANDLER(IDC_EDITMETADATA, BN_CLICKED, OnEditMetadata)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CMainDlg)
    END_DDX_MAP()

    void SetFileList(const std::vector<CStringA>& files) { m_fileList = files; }
    void SetPageWidth(int width) { m_pageWidth = width; }
    void SetPageHeight(int height) { m_pageHeight = height; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // Releases the image document, which closes the file.
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCloseCmd(WORD code, WORD id, HWND control, BOOL& handled);
    // The edit command fills this; until then the button does nothing.
    LRESULT OnEditMetadata(WORD code, WORD id, HWND control, BOOL& handled);

    void CreateEditButton();
    void CreatePropertyList();

    // Opens the file at path into the image member, stamped before it is opened (the replacement
    // refuses to overwrite a file that changed since), and reads it: ReadMetadata's answer, or
    // E_FAIL with no document when the file cannot be opened.
    HRESULT OpenShownImage(const CStringA& path);

    KIVLib::CTagsRegistry m_registryHold;
    KIVLib::CKivPtr<KIVLib::CKivImage> m_pImage;
    // The metadata handed from file to file by the edit command.
    KIVLib::CKivPtr<KIVLib::CKivMetadata> m_pSavedMetadata;
    // The copy of the shown metadata that the edit dialog works on.
    KIVLib::CKivMetadata m_editMetadata;
    // Read by the replacement: a replaced file is first copied to the Trash. Nothing sets it; it
    // is on, so that the old file can always be restored.
    bool m_bAllowUndo = true;
    // Read by the edit command: a file without an Exif thumbnail gets one. Nothing sets it.
    bool m_bCreateThumbnail = false;
    CWindow m_propertyList;
    // The copy of SelectedFiles taken when the page was made.
    std::vector<CStringA> m_fileList;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    // What the file of the image member was when it was opened.
    CImageFileStamp m_stamp;
};
