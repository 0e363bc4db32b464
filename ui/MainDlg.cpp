#include "ui/MainDlg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "kivlib/dictionary/TagTable.h"
#include "kivlib/values/Conversions.h"
#include "kivlib/values/KivVarDates.h"
#include "platform/shell/ReplacementLock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "shellext/CommandResult.h"
#include "shellext/ContextMenuCommand.h"
#include "shellext/ShellExtResults.h"
#include "ui/EditMetadataPropertyDlg.h"

using KIVLib::CKivImage;
using KIVLib::CKivMetadata;
using KIVLib::CKivMetadataEntry;
using KIVLib::CKivPtr;
using KIVLib::CKivVar;
using KIVLib::CKivVarExifDateTime;
using KIVLib::TagGroupSelector;
using KIVLib::TagKey;

namespace {

constexpr char kEditButtonText[] = "Edit Exif/Iptc";

constexpr DWORD kTabStripStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN; // 0x56000000
constexpr DWORD kEditButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;                   // 0x50000000
constexpr DWORD kPropertyListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                                     LBS_OWNERDRAWVARIABLE | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT; // 0x503101a0
// Categories collapse and expand; the selected row stays marked without the focus.
constexpr DWORD kPropertyListExStyle = PLS_EX_CATEGORIZED | PLS_EX_SHOWSELALWAYS; // 9

constexpr char kEllipsis[] = "\xE2\x80\xA6"; // "…"

// Whether the UTF-8 sequence of length bytes at text is a control character (C0, DEL, C1).
bool IsControl(const char* text, int length)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    return (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
           (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
}

// A value as a row shows it: at most CMainDlg::kMaxValueCharacters characters, then "…";
// control characters as blanks; a byte that is not part of a UTF-8 sequence as its Windows-1252
// character, as every text of the system is shown.
CStringA ShownValueText(const CStringA& text)
{
    const char* bytes = text.GetString();
    const size_t size = static_cast<size_t>(text.GetLength());
    std::string shown;
    shown.reserve(std::min(size, CMainDlg::kMaxValueCharacters * 4) + sizeof kEllipsis);
    size_t characters = 0;
    for (size_t at = 0; at < size; ++characters) {
        if (characters == CMainDlg::kMaxValueCharacters) {
            shown += kEllipsis;
            break;
        }
        const int length = KIVLib::Utf8SequenceLength(bytes + at, size - at);
        CStringA character;
        if (length > 0)
            character = CStringA(bytes + at, length);
        else if (!KIVLib::Cp1252ToAnsi(CStringA(bytes + at, 1), character))
            character = "?";
        at += length > 0 ? static_cast<size_t>(length) : 1;
        if (IsControl(character.GetString(), character.GetLength()))
            shown += ' ';
        else
            shown.append(character.GetString(), static_cast<size_t>(character.GetLength()));
    }
    return CStringA(shown.data(), static_cast<int>(shown.size()));
}

// A control of the dialog at rect (left, top, right, bottom), shown.
void MakeControl(HWND dialog, DWORD exStyle, LPCSTR windowClass, LPCSTR text, DWORD style, const RECT& rect, int id)
{
    HWND control = ::CreateWindowExA(exStyle, windowClass, text, style, rect.left, rect.top, rect.right - rect.left,
                                     rect.bottom - rect.top, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     _AtlBaseModule.GetModuleInstance(), nullptr);
    ::ShowWindow(control, SW_SHOW);
}

// The longer side of a thumbnail the edit command makes.
constexpr double kThumbnailSide = 160.0;

// The years an Exif date holds ("YYYY:MM:DD HH:MM:SS" as readers take it).
constexpr int kFirstExifYear = 1000;
constexpr int kLastExifYear = 9999;

// The file at a path (links followed), as it was before the edit command changed any file.
struct FileIdentity
{
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity& other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};

FileIdentity IdentityOf(const char* path)
{
    FileIdentity identity;
    struct stat st;
    if (::stat(path, &st) == 0) {
        identity.known = true;
        identity.device = st.st_dev;
        identity.inode = st.st_ino;
    }
    return identity;
}

// The Exif date-time that edit (a shift) makes of own (the file's date), when both are such
// values; false otherwise.
bool ShiftedDate(const CKivVar* edit, const CKivVar* own, COleDateTime& moved)
{
    const KIVLib::CKivRuntimeClass* dateClass = KIV_RUNTIME_CLASS(CKivVarExifDateTime);
    if (edit == nullptr || own == nullptr || !edit->IsExactClass(dateClass) || !own->IsExactClass(dateClass))
        return false;
    const auto* shift = static_cast<const CKivVarExifDateTime*>(edit);
    const auto* date = static_cast<const CKivVarExifDateTime*>(own);
    if (date->GetOperation() != '=')
        return false;
    if (shift->GetOperation() == '+')
        moved = date->GetDateTime() + shift->GetTimeShift();
    else if (shift->GetOperation() == '-')
        moved = date->GetDateTime() - shift->GetTimeShift();
    else
        return false;
    return true;
}

bool IsExifYearDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.GetYear() >= kFirstExifYear &&
           date.GetYear() <= kLastExifYear;
}

} // namespace

LRESULT CMainDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CreateTabStrip();
    CreateEditButton();
    CreatePropertyList();
    m_propertyList.SubclassWindow(GetDlgItem(IDC_PROPERTYLIST));
    m_propertyList.SetExtendedListStyle(kPropertyListExStyle);
    if (!m_fileList.empty() && SUCCEEDED(OpenShownImage(m_fileList.front()))) {
        ShowFamilies(0);
        m_shownPath = m_pImage->GetPath();
    }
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
    // Nothing may leave a window procedure.
    try {
        return EditMetadata();
    }
    catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

bool CMainDlg::RereadShownImage()
{
    if (!m_pImage)
        return false;
    // A file written in place no longer holds, in the document's mapping, what the document
    // read, and may end before it: it is opened again. A file deleted or replaced by a rename
    // stays mapped whole.
    const CStringA path = m_pImage->GetPath();
    if (m_stamp.ChangedInPlace(path))
        return SUCCEEDED(OpenShownImage(path)) && m_pImage->GetMetadata();
    return SUCCEEDED(m_pImage->ReadMetadata()) && m_pImage->GetMetadata();
}

HRESULT CMainDlg::EditMetadata()
{
    if (!RereadShownImage())
        return S_OK;
    m_editMetadata.Assign(*m_pImage->GetMetadata());
    const HWND owner = ::GetActiveWindow();
    {
        CEditMetadataPropertyDlg dialog(&m_editMetadata);
        if (dialog.DoModal(owner) != IDOK)
            return S_OK;
    }

    // Taken before any file changes: a replaced file is another file afterwards, while its other
    // paths and hard links still name the file it was.
    std::vector<FileIdentity> identities;
    for (const CStringA& path : m_fileList)
        identities.push_back(IdentityOf(path));
    std::vector<FileIdentity> changed;
    std::vector<CommandFailure> failures;
    HRESULT result = S_OK;
    for (size_t i = 0; i < m_fileList.size(); ++i) {
        const CStringA& path = m_fileList[i];
        result = S_OK;
        if (std::find(changed.begin(), changed.end(), identities[i]) != changed.end())
            continue;
        HRESULT hr = OpenShownImage(path);
        if (FAILED(hr)) {
            m_pImage = nullptr;
            failures.push_back({path, hr, CStringA(), CStringA()});
            continue;
        }
        const CStringA target = m_pImage->GetPath();
        if (!m_pImage->GetMetadata()) {
            CKivPtr<CKivMetadata> empty;
            empty.CreateInstance();
            m_pImage->SetMetadata(empty);
        }
        m_pSavedMetadata = m_pImage->GetMetadata();
        std::vector<CStringA> notMoved;
        MergeEdits(*m_pSavedMetadata, notMoved);
        if (m_bCreateThumbnail && !m_pImage->GetThumbnail())
            AddThumbnail();
        HRESULT flushFailure = S_OK;
        hr = SaveImage(target, &flushFailure);
        result = hr;
        if (FAILED(hr) && hr != SHX_E_NOT_FLUSHED) {
            // A refused save keeps the document, which says why.
            const std::string detail = m_pImage ? m_pImage->GetSaveFailure() : std::string();
            failures.push_back({path, hr, CStringA(detail.c_str()), CStringA()});
            continue;
        }
        // Replaced, but not known to be on disk: named, and not written again.
        if (hr == SHX_E_NOT_FLUSHED)
            failures.push_back({path, hr, DescribeCommandFailure(flushFailure), CStringA()});
        changed.push_back(identities[i]);
        for (const CStringA& title : notMoved)
            failures.push_back(
                {path, S_OK, CStringA(), title + " was not moved: the date would leave the years 1000 to 9999"});
    }

    // The page shows the last file saved (or, with none, the file it showed); the document of a
    // file that failed after it is not that one.
    if (!m_pImage || m_pImage->GetPath() != m_shownPath) {
        m_pImage = nullptr;
        if (!m_shownPath.IsEmpty())
            OpenShownImage(m_shownPath);
    }
    if (!failures.empty())
        ::MessageBoxA(owner, FormatEditFailures(failures), kCommandResultCaption, MB_OK | MB_ICONWARNING);
    return result;
}

void CMainDlg::MergeEdits(CKivMetadata& metadata, std::vector<CStringA>& notMoved)
{
    std::vector<TagKey> leftOut;
    for (POSITION pos = m_editMetadata.FirstOfFamily(0); pos != nullptr; m_editMetadata.NextOfFamily(pos, 0)) {
        const CKivMetadataEntry& entry = m_editMetadata.GetAt(pos);
        COleDateTime moved;
        if (entry.IsModified() == 0 ||
            !ShiftedDate(entry.GetValue().Get(), metadata.GetValue(entry.GetKey()).Get(), moved) ||
            IsExifYearDate(moved))
            continue;
        leftOut.push_back(entry.GetKey());
        CStringA title;
        m_registryHold.GetTagTitle(title, entry.GetKey());
        notMoved.push_back(title);
    }
    if (leftOut.empty()) {
        metadata.Merge(m_editMetadata);
        return;
    }
    CKivMetadata kept;
    for (POSITION pos = m_editMetadata.FirstOfFamily(0); pos != nullptr; m_editMetadata.NextOfFamily(pos, 0)) {
        const CKivMetadataEntry& entry = m_editMetadata.GetAt(pos);
        if (entry.IsModified() != 0 && std::find(leftOut.begin(), leftOut.end(), entry.GetKey()) == leftOut.end())
            kept.AddEntryCopy(entry);
    }
    metadata.Merge(kept);
}

void CMainDlg::AddThumbnail()
{
    CxImage picture;
    if (FAILED(m_pImage->DecodePicture(&picture)) || picture.GetWidth() == 0 || picture.GetHeight() == 0)
        return;
    const double ratio = static_cast<double>(picture.GetWidth()) / static_cast<double>(picture.GetHeight());
    int32_t width = static_cast<int32_t>(kThumbnailSide);
    int32_t height = static_cast<int32_t>(kThumbnailSide);
    // The shorter side is truncated, but kept to one pixel at least: a picture narrower than
    // 1:160 would otherwise get no thumbnail.
    if (ratio > 1)
        height = std::max<int32_t>(1, static_cast<int32_t>(kThumbnailSide / ratio));
    else
        width = std::max<int32_t>(1, static_cast<int32_t>(kThumbnailSide * ratio));
    CKivPtr<KIVLib::CKivThumbnail> thumbnail(new KIVLib::CKivThumbnailCompressed);
    if (thumbnail->ResampleFrom(&picture, width, height))
        m_pImage->SetThumbnail(thumbnail);
}

LRESULT CMainDlg::OnTabChanged(int, LPNMHDR, BOOL&)
{
    const int selected = m_tabStrip.GetCurSel();
    if (selected >= 0 && static_cast<size_t>(selected) < m_tabFamilies.size())
        FillPropertyList(m_tabFamilies[static_cast<size_t>(selected)]);
    return 0;
}

void CMainDlg::CreateTabStrip()
{
    m_tabStrip.Create(m_hWnd, RECT{0, 5, 200, 27}, nullptr, kTabStripStyle);
    m_tabStrip.ShowWindow(SW_SHOW);
}

void CMainDlg::CreateEditButton()
{
    const int w = m_pageWidth;
    const int h = m_pageHeight;
    MakeControl(m_hWnd, 0, "BUTTON", kEditButtonText, kEditButtonStyle, RECT{2, h - 115, w - 25, h - 90},
                IDC_EDITMETADATA);
}

void CMainDlg::CreatePropertyList()
{
    const int w = m_pageWidth;
    const int h = m_pageHeight;
    MakeControl(m_hWnd, WS_EX_STATICEDGE, "LISTBOX", nullptr, kPropertyListStyle, RECT{2, 30, w - 25, h - 117},
                IDC_PROPERTYLIST);
}

HRESULT CMainDlg::OpenShownImage(const CStringA& path)
{
    m_pImage = nullptr;
    m_stamp.Take(path);
    HRESULT hr = S_OK;
    m_pImage = KIVLib::OpenImageFile(path, &hr);
    if (!m_pImage)
        return hr;
    return m_pImage->ReadMetadata();
}

void CMainDlg::ShowFamilies(int selected)
{
    std::vector<int> families;
    CollectFamilies(families);
    CreateFamilyTabs(families);
    m_tabStrip.ShowWindow(SW_SHOW);
    m_tabStrip.SetCurSel(selected, true);
    const int current = m_tabStrip.GetCurSel();
    if (current >= 0 && static_cast<size_t>(current) < m_tabFamilies.size())
        FillPropertyList(m_tabFamilies[static_cast<size_t>(current)]);
}

void CMainDlg::CollectFamilies(std::vector<int>& families) const
{
    const CKivPtr<CKivMetadata> metadata = m_pImage ? m_pImage->GetMetadata() : nullptr;
    if (!metadata)
        return;
    for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0)) {
        const int family = KIVLib::TagKeyFamily(metadata->GetAt(pos).GetGroupSelector());
        if (std::find(families.begin(), families.end(), family) == families.end())
            families.push_back(family);
    }
}

void CMainDlg::CreateFamilyTabs(const std::vector<int>& families)
{
    for (const int family : families) {
        CCustomTabItem* item = m_tabStrip.CreateNewItem();
        if (item == nullptr)
            continue;
        CStringA title;
        m_registryHold.GetTagTitle(title, static_cast<TagKey>(family));
        item->SetText(title);
        // The insertion selects the tab and notifies: its family must be known by then.
        m_tabFamilies.push_back(family);
        if (m_tabStrip.InsertItem(m_tabStrip.GetItemCount(), item, true) < 0)
            m_tabFamilies.pop_back();
    }
}

void CMainDlg::FillPropertyList(int family)
{
    m_propertyList.ResetContent();
    if (m_pImage) {
        std::vector<TagGroupSelector> groups;
        CollectGroups(family, groups);
        AddGroupItems(groups);
    }
    m_propertyList.SetFocus();
}

void CMainDlg::CollectGroups(int family, std::vector<TagGroupSelector>& groups) const
{
    const CKivPtr<CKivMetadata> metadata = m_pImage->GetMetadata();
    if (!metadata)
        return;
    for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0)) {
        const TagGroupSelector group = metadata->GetAt(pos).GetGroupSelector();
        if (KIVLib::TagKeyFamily(group) == family && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
}

void CMainDlg::AddGroupItems(const std::vector<TagGroupSelector>& groups)
{
    const CKivPtr<CKivMetadata> metadata = m_pImage->GetMetadata();
    if (!metadata)
        return;
    for (const TagGroupSelector group : groups) {
        CStringA title;
        m_registryHold.GetTagTitle(title, group);
        m_propertyList.AddItem(PropCreateCategory(title));
        for (POSITION pos = metadata->FirstOfFamily(group); pos != nullptr; metadata->NextOfFamily(pos, group)) {
            const KIVLib::CKivMetadataEntry& entry = metadata->GetAt(pos);
            const TagKey key = entry.GetKey();
            if (!m_registryHold.IsKnownTag(key) || (m_registryHold.GetTagFlags(key) & KIVLib::TagFlagInternal) != 0)
                continue;
            CStringA name;
            CStringA value;
            m_registryHold.GetTagTitle(name, key);
            m_registryHold.FormatTagValue(value, key, entry.GetValue());
            m_propertyList.AddItem(PropCreateReadOnlyItem(name, ShownValueText(value)));
        }
    }
}

HRESULT CMainDlg::SaveImage(const CStringA& imagePath, HRESULT* flushFailure)
{
    if (!m_pImage)
        return E_UNEXPECTED;
    // Another replacement of the file by this system finishes first; this one then finds the
    // file that one left, which no longer matches the stamp.
    CReplacementLock lock;
    HRESULT hr = HRESULT_FROM_WIN32(lock.Lock(imagePath, kImageLockTimeoutMs));
    if (FAILED(hr))
        return hr;
    if (m_stamp.ChangedInPlace(imagePath))
        return SHX_E_FILE_CHANGED;
    // The one rename is flushed before the answer; a folder that cannot be flushed is named.
    CReplacementRun run;
    hr = ReplaceImageFile(m_pImage, imagePath, m_stamp, m_bAllowUndo, run);
    for (const UnflushedImage& unflushed : run.Finish()) {
        hr = SHX_E_NOT_FLUSHED;
        if (flushFailure != nullptr)
            *flushFailure = unflushed.result;
    }
    // The road lets the document go once the new file is written: the page then shows the file
    // at the path, when it is the new one or still the old one, else nothing.
    if (!m_pImage)
        ReloadPage(imagePath, SUCCEEDED(hr) || hr == SHX_E_NOT_FLUSHED || m_stamp.Matches(imagePath));
    return hr;
}

void CMainDlg::ReloadPage(const CStringA& path, bool reopen)
{
    const int selected = m_tabStrip.GetCurSel();
    m_tabStrip.DeleteAllItems(false);
    m_tabFamilies.clear();
    m_pImage = nullptr;
    m_shownPath.Empty();
    if (reopen && SUCCEEDED(OpenShownImage(path))) {
        ShowFamilies(selected);
        m_shownPath = m_pImage->GetPath();
    }
}
