/*
 * Makes the module's shell-extension object through its class factory, hands it files as a drop
 * selection, and shows either its pages in a property sheet or the content dialog alone in a bare
 * frame. The readers then query the content's child controls by window message and turn the
 * answers into plain strings that a test can compare. Set-up faults are recorded with non-fatal
 * EXPECT checks, so the code runs on after one and callers still have to test the pointers and
 * windows they get.
 */
#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/com/ClassFactory.h"
#include "platform/com/DropDataObject.h"
#include "platform/kits/PropertyList/PropertyList.h"
#include "platform/kits/TabStrip/DotNetTabCtrl.h"
#include "platform/shell/IShellExtInit.h"
#include "platform/ui/script/UiScript.h"
#include "shellext/TessarelIds.h"
#include "shellext/TessarelModule.h"

namespace PageTest {

IShellPropSheetExt* MakeExtension(const std::vector<std::string>& files, HRESULT* initialized)
{
    IClassFactory* factory = nullptr;
    EXPECT_EQ(CTessarelModule::Get().GetClassObject(CLSID_TessarelShlExt, IID_IClassFactory,
                                                    reinterpret_cast<void**>(&factory)),
              S_OK);
    // EXPECT_EQ only records the failure and goes on, so the pointer needs its own test before
    // use.
    if (factory == nullptr)
        return nullptr;
    IShellExtInit* init = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IShellExtInit, reinterpret_cast<void**>(&init)), S_OK);
    factory->Release();
    if (init == nullptr)
        return nullptr;
    IDataObject* selection = nullptr;
    EXPECT_EQ(CDropDataObject::Create(files, &selection), S_OK);
    // A failing Initialize does not fail the test here: the result goes out through initialized
    // and the object is still returned, so a test can check what it does with unsupported files.
    const HRESULT hr = selection != nullptr ? init->Initialize(nullptr, selection, nullptr) : E_FAIL;
    if (selection != nullptr)
        selection->Release();
    if (initialized != nullptr)
        *initialized = hr;
    IShellPropSheetExt* extension = nullptr;
    // The second interface takes its own reference before init gives up the first, which keeps the
    // object alive. The caller owns that reference and must release it.
    EXPECT_EQ(init->QueryInterface(IID_IShellPropSheetExt, reinterpret_cast<void**>(&extension)), S_OK);
    init->Release();
    return extension;
}

CPageSheet::CPageSheet(const std::vector<std::string>& files, const std::function<void(CPropertySheetHost&)>& more)
{
    IShellPropSheetExt* extension = MakeExtension(files);
    if (extension == nullptr)
        return;
    EXPECT_EQ(extension->AddPages(CPropertySheetHost::AddPage, m_host.AddPageParam()), S_OK);
    extension->Release();
    // An empty function tests false, so the default nullptr adds nothing. This has to come before
    // Show, which builds the sheet from the pages held by then.
    if (more)
        more(m_host);
    EXPECT_NE(m_host.Show("test"), nullptr);
    // What the page's making left in the queue; no input comes.
    m_host.Run();
}

HWND CPageSheet::Page() const
{
    // The answer is null once OK or Cancel has ended the sheet, which tests use to see that it
    // closed.
    return reinterpret_cast<HWND>(SendMessageA(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND CPageSheet::Content() const
{
    HWND page = Page();
    return page != nullptr ? GetWindow(page, GW_CHILD) : nullptr;
}

namespace {

// The frame: a dialog of about a sheet's size.
constexpr DLGTEMPLATE kFrame = {0, 0, 226, 294, DS_SETFONT | WS_POPUP | WS_VISIBLE, 0, "page", 8, "MS Shell Dlg"};

// FALSE leaves every message to the default dialog handling; the frame only has to hold the
// content.
INT_PTR CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

} // namespace

CShownContent::CShownContent(const std::vector<std::string>& files)
{
    // The frame comes first because its client area gives the page size and it is the parent
    // passed to Create.
    m_frame = CreateDialogIndirectParamA(nullptr, &kFrame, nullptr, FrameProc, 0);
    EXPECT_NE(m_frame, nullptr);
    RECT client{};
    ::GetClientRect(m_frame, &client);
    std::vector<CStringA> list;
    for (const std::string& file : files)
        list.emplace_back(file.c_str());
    SetFileList(list);
    SetPageWidth(client.right);
    SetPageHeight(client.bottom);
    EXPECT_NE(Create(m_frame), nullptr);
    ShowWindow(SW_SHOW);
}

// Destroying the frame takes the content window with it while this object is still whole, as the
// base destructor runs only after this body.
CShownContent::~CShownContent()
{
    ::DestroyWindow(m_frame);
}

void CShownContent::Script(const std::string& lines)
{
    std::istringstream script(lines);
    std::ostringstream out, err;
    EXPECT_EQ(RunUiScript(m_frame, script, "test", out, err), 0) << err.str() << out.str();
}

std::string Tabs(HWND content)
{
    HWND strip = nullptr;
    for (HWND child = GetWindow(content, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == WC_BUTTONTABSTRIPA)
            strip = child;
    }
    // Tells a missing strip from one without tabs, which gives an empty string.
    if (strip == nullptr)
        return "(no strip)";
    std::string tabs;
    const int count = static_cast<int>(SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0));
    const int selected = static_cast<int>(SendMessageA(strip, TCM_GETCURSEL, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(strip, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // With File and Exif and index 1 selected this builds "File | *Exif"; a selection of -1
        // marks none.
        tabs += std::string(i > 0 ? " | " : "") + (i == selected ? "*" : "") + text;
    }
    return tabs;
}

std::vector<std::string> Rows(HWND content)
{
    std::vector<std::string> rows;
    HWND list = GetDlgItem(content, IDC_PROPERTYLIST);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        PLROWINFOA info{};
        info.cbSize = sizeof info;
        // The first call passes no buffers and learns the text lengths; the second, below, fetches
        // the text. A name of 5 characters gets 6 bytes for the terminator, which pop_back then
        // drops.
        if (!SendMessageA(list, PLM_GETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info))) {
            ADD_FAILURE() << "row " << i << " cannot be read";
            // An unreadable row fails the test and is left out, so later rows move up in the
            // result.
            continue;
        }
        std::string name(static_cast<size_t>(info.nameLength) + 1, '\0');
        std::string value(static_cast<size_t>(info.valueLength) + 1, '\0');
        info.name = &name[0];
        info.cchName = static_cast<int>(name.size());
        info.value = &value[0];
        info.cchValue = static_cast<int>(value.size());
        SendMessageA(list, PLM_GETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        name.pop_back();
        value.pop_back();
        rows.push_back(info.kind == PLK_CATEGORY ? "[" + name + "]" : name + ": " + value);
    }
    return rows;
}

std::vector<std::string> RowsOf(HWND content, const std::string& category)
{
    std::vector<std::string> rows;
    bool in = false;
    for (const std::string& row : Rows(content)) {
        // Each heading switches collecting on or off: for "[A]", "x: 1", "[B]", "y: 2" and
        // category B only "y: 2" is kept. A category that appears twice gives the rows of both.
        if (!row.empty() && row[0] == '[')
            in = row == "[" + category + "]";
        else if (in)
            rows.push_back(row);
    }
    return rows;
}

} // namespace PageTest
