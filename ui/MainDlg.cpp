#include "ui/MainDlg.h"

#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ListBoxControl.h"

using KIVLib::CKivImage;
using KIVLib::CKivPtr;

namespace {

constexpr char kEditButtonText[] = "Edit Exif/Iptc";

constexpr DWORD kEditButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON; // 0x50000000
constexpr DWORD kPropertyListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                                     LBS_OWNERDRAWVARIABLE | LBS_USETABSTOPS |
                                     LBS_NOINTEGRALHEIGHT; // 0x503101a0

} // namespace

LRESULT CMainDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CreateEditButton();
    CreatePropertyList();
    if (!m_fileList.empty())
        OpenShownImage(m_fileList.front());
    CenterWindow();
    return TRUE;
}

LRESULT CMainDlg::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    m_pImage = nullptr;
    handled = FALSE;
    return 0;
}

LRESULT CMainDlg::OnCloseCmd(WORD, WORD id, HWND, BOOL&)
{
    EndDialog(id);
    return 0;
}

LRESULT CMainDlg::OnEditMetadata(WORD, WORD, HWND, BOOL&)
{
    return S_OK;
}

void CMainDlg::CreateEditButton()
{
    const int w = m_pageWidth;
    const int h = m_pageHeight;
    ::CreateWindowExA(0, "BUTTON", kEditButtonText, kEditButtonStyle, 2, h - 115, w - 25 - 2, 25,
                      m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_EDITMETADATA)),
                      _AtlBaseModule.GetModuleInstance(), nullptr);
}

void CMainDlg::CreatePropertyList()
{
    const int w = m_pageWidth;
    const int h = m_pageHeight;
    m_propertyList = ::CreateWindowExA(WS_EX_STATICEDGE, "LISTBOX", nullptr, kPropertyListStyle, 2, 30,
                                       w - 25 - 2, h - 117 - 30, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PROPERTYLIST)),
                                       _AtlBaseModule.GetModuleInstance(), nullptr);
}

HRESULT CMainDlg::OpenShownImage(const CStringA& path)
{
    m_pImage = nullptr;
    m_stamp.Take(path);
    m_pImage = KIVLib::OpenImageFile(path);
    if (!m_pImage)
        return E_FAIL;
    return m_pImage->ReadMetadata();
}
