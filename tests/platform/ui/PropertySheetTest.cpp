/*
 * Drives property sheets through CPropertySheetHost and PropertySheetA and checks how pages are
 * made, shown, asked, refused and released. Each test page carries the address of a Probe in its
 * lParam; PageProc and PageCallback read their answers from it and log what they hear as
 * "name:event" in g_events. The tests act on the sheet by injected clicks, keys or PSM_ messages,
 * then take the events and compare them in order. A page handle passes to the host when AddPage
 * accepts it, and the Probe must live until the page is released.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "SurfaceProbe.h"
#include "WindowTestSupport.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Input.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"
#include "support/TestOutput.h"

using KivTest::PumpMessages;
using KivTest::ScriptedInput;

namespace {

// An arbitrary value that serves as the key for the registered resources; a page must name this
// same module for its template or icon to be found.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7a000);
constexpr WORD kSecondTemplate = 301;

// clang-format off
constexpr DLGITEMTEMPLATE kPageControls[] = {
    // text               id    class     style                                          x  y   cx  cy
    {"Keep the picture",  1001, "Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,     7, 7,  90, 10},
    {"Edit Exif/Iptc",    1002, "Button", WS_VISIBLE | WS_TABSTOP,                       7, 24, 70, 14},
};
// clang-format on
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
// Its style includes WS_CAPTION, so the template carries a title that can name the tab. The page
// window itself is made without the caption.
constexpr DLGTEMPLATE kSmallPage = {0,
                                    0,
                                    200,
                                    150,
                                    kPageStyle,
                                    0,
                                    "Small",
                                    8,
                                    "MS Shell Dlg",
                                    kPageControls,
                                    static_cast<WORD>(std::size(kPageControls))};
// Larger than the other template in both directions, so that a sheet holding both has to take its
// size from this one.
constexpr DLGTEMPLATE kLargePage = {0,
                                    0,
                                    260,
                                    200,
                                    kPageStyle,
                                    0,
                                    "Second",
                                    8,
                                    "MS Shell Dlg",
                                    kPageControls,
                                    static_cast<WORD>(std::size(kPageControls))};

// What a page does and what it saw; its lParam.
struct Probe
{
    // Prefixes every event of this page, so it has to be unique within a test that compares
    // events.
    std::string name;
    LRESULT apply = PSNRET_NOERROR; // PSN_APPLY's answer
    LRESULT keep = FALSE;           // PSN_KILLACTIVE's
    LRESULT stay = FALSE;           // PSN_QUERYCANCEL's
    // Zero refuses the page's dialog, and the sheet then goes on without that page.
    UINT create = 1;                // PSPCB_CREATE's
    HWND window = nullptr;
    HWND parent = nullptr;
    // Kept at that moment because a page may lay itself out by the sheet's size during its
    // initialisation, so the sheet must already have its final size.
    RECT parentClient{}; // the parent's client area at WM_INITDIALOG
    // Points at the sheet's copy of the structure, not at the caller's, so it is valid only while
    // the page exists.
    const PROPSHEETPAGEA* initParam = nullptr;
};

// "name:event" in the order they came, on every page of the test.
std::vector<std::string> g_events;

void Note(const Probe& probe, const std::string& event)
{
    g_events.push_back(probe.name + ":" + event);
}

// Turns a notification into the word used in the expected lists. For PSN_APPLY, lParam tells OK,
// which closes the sheet, from the Apply button, which does not. An unlisted code is logged with
// its number, so an unexpected notification fails the comparison instead of going unnoticed.
std::string NotificationName(const PSHNOTIFY& notify)
{
    switch (notify.hdr.code) {
    case PSN_SETACTIVE:
        return "setactive";
    case PSN_KILLACTIVE:
        return "killactive";
    case PSN_APPLY:
        return notify.lParam ? "apply-ok" : "apply";
    case PSN_RESET:
        return "reset";
    case PSN_HELP:
        return "help";
    case PSN_QUERYCANCEL:
        return "querycancel";
    default:
        return "notify " + std::to_string(static_cast<int>(notify.hdr.code));
    }
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // At WM_INITDIALOG lParam is the page structure, whose own lParam holds the Probe. Later
        // messages do not bring it, so the address is stored in the window's DWLP_USER slot.
        auto* copy = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* probe = reinterpret_cast<Probe*>(copy->lParam);
        SetWindowLongPtrA(page, DWLP_USER, copy->lParam);
        probe->window = page;
        probe->parent = GetParent(page);
        GetClientRect(probe->parent, &probe->parentClient);
        probe->initParam = copy;
        Note(*probe, "init");
        return TRUE;
    }
    auto* probe = reinterpret_cast<Probe*>(GetWindowLongPtrA(page, DWLP_USER));
    // The slot is still zero for messages sent before WM_INITDIALOG, when there is no Probe to
    // note them on.
    if (probe == nullptr)
        return FALSE;
    if (message == WM_NOTIFY) {
        const auto& notify = *reinterpret_cast<const PSHNOTIFY*>(lParam);
        Note(*probe, NotificationName(notify));
        LRESULT answer = 0;
        if (notify.hdr.code == PSN_APPLY)
            answer = probe->apply;
        else if (notify.hdr.code == PSN_KILLACTIVE)
            answer = probe->keep;
        else if (notify.hdr.code == PSN_QUERYCANCEL)
            answer = probe->stay;
        // The return value of a dialog procedure only says that the message was handled. The
        // answer to the notification goes through DWLP_MSGRESULT, and without it the sheet would
        // not see a refusal.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, answer);
        return TRUE;
    }
    // Noted only; returning FALSE leaves the destruction to the default handling.
    if (message == WM_DESTROY)
        Note(*probe, "destroy");
    return FALSE;
}

// The return value matters for PSPCB_CREATE alone, where zero stops the dialog from being made.
// Only creation and release are logged, so other messages such as PSPCB_ADDREF do not appear in
// the expected lists.
UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEA* page)
{
    auto* probe = reinterpret_cast<Probe*>(page->lParam);
    if (message == PSPCB_CREATE) {
        Note(*probe, "create");
        return probe->create;
    }
    if (message == PSPCB_RELEASE)
        Note(*probe, "release");
    return 1;
}

// A page of probe; by default the small template given directly, with the callback and a title.
HPROPSHEETPAGE MakePage(Probe& probe, DWORD flags = PSP_DLGINDIRECT | PSP_USECALLBACK | PSP_USETITLE,
                        LPCDLGTEMPLATEA dialog = &kSmallPage)
{
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = flags;
    page.hInstance = kModule;
    // pResource and pszTemplate share storage, so just one may be set, and PSP_DLGINDIRECT says
    // which. Without that flag the template is looked up by its number in kModule, where SetUp
    // registered the large one.
    if ((flags & PSP_DLGINDIRECT) != 0)
        page.pResource = dialog;
    else
        page.pszTemplate = MAKEINTRESOURCEA(kSecondTemplate);
    // Set on every page but used only with PSP_USETITLE; otherwise the tab takes the caption of
    // the template.
    page.pszTitle = "Tessarel Vyn";
    page.pfnDlgProc = PageProc;
    page.lParam = reinterpret_cast<LPARAM>(&probe);
    page.pfnCallback = PageCallback;
    // The caller owns the handle until a sheet accepts it, and must destroy it if the sheet
    // refuses.
    return CreatePropertySheetPageA(&page);
}

// Each event's count among those noted.
std::map<std::string, int> Counts()
{
    // Counts suit the checks where the order does not matter, and reading them leaves the log as
    // it was.
    std::map<std::string, int> counts;
    for (const std::string& each : g_events)
        ++counts[each];
    return counts;
}

std::vector<std::string> TakeEvents()
{
    std::vector<std::string> taken;
    // The swap empties the global log, so the next call returns only what came after this one.
    taken.swap(g_events);
    return taken;
}

std::string TabText(HWND tab, int index)
{
    // The control copies the text into this buffer, cut to its 64 characters; the std::string
    // returned is a copy that outlives it.
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

// A click on a tab, as a user's.
void ClickTab(HWND sheet, int index)
{
    HWND tab = GetDlgItem(sheet, ID_PROPSHEET_TAB);
    RECT rect{};
    // The rectangle is in the client coordinates of the tab control. Its middle is mapped to the
    // screen and then taken relative to the corner of the sheet's window, because injected input
    // counts from there.
    ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tab, &point);
    RECT frame;
    GetWindowRect(sheet, &frame);
    point.x -= frame.left;
    point.y -= frame.top;
    InjectMouseButton(sheet, point, VK_LBUTTON, TRUE);
    InjectMouseButton(sheet, point, VK_LBUTTON, FALSE);
    PumpMessages();
}

void Click(HWND sheet, int id)
{
    // ClickWindow fails on a disabled button, so this also asserts that the button can be pressed.
    // The assertion leaves only this helper, not the calling test.
    ASSERT_TRUE(ClickWindow(GetDlgItem(sheet, id)));
    PumpMessages();
}

HWND CurrentPage(HWND sheet)
{
    // Null once the sheet has finished, which the tests use to tell a closed sheet from one that
    // stayed open.
    return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        // Registered afresh for each test and removed in TearDown, which also takes away an icon
        // that a test adds to the module.
        RegisterDialogResource(kModule, kSecondTemplate, &kLargePage);
    }
    void TearDown() override { UnregisterModuleResources(kModule); }
};

TEST_F(PropertySheetTest, APageIsMadeWhenFirstShownAsAChildOfTheSheetOverTheTabsDisplayArea)
{
    // Declared before the host and so destroyed after it: the host may still release pages, and
    // their callback writes through these probes.
    Probe first{"first"};
    Probe second{"second"};
    CPropertySheetHost host;
    // The first page has a title and help; the second is a module's template, titled by its caption.
    ASSERT_TRUE(CPropertySheetHost::AddPage(
        MakePage(first, PSP_DLGINDIRECT | PSP_USECALLBACK | PSP_USETITLE | PSP_HASHELP), host.AddPageParam()));
    // No PSP_USETITLE and no PSP_DLGINDIRECT, so both the dialog and the tab's title come from the
    // registered template.
    ASSERT_TRUE(CPropertySheetHost::AddPage(MakePage(second, PSP_USECALLBACK), host.AddPageParam()));
    HWND sheet = host.Show("photo.jpg");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(IsWindowVisible(sheet));
    char caption[64];
    GetWindowTextA(sheet, caption, sizeof caption);
    EXPECT_STREQ(caption, "photo.jpg Properties");
    HWND tab = GetDlgItem(sheet, ID_PROPSHEET_TAB);
    ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(TabText(tab, 0), "Tessarel Vyn");
    EXPECT_EQ(TabText(tab, 1), "Second");

    // Only the page shown is made: its callback, its dialog as the sheet's child, then activation.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"first:create", "first:init", "first:setactive"}));
    EXPECT_EQ(first.parent, sheet);
    RECT client;
    GetClientRect(sheet, &client);
    // The client area seen during initialisation equals the final one, so the sheet was not
    // resized after the page was made.
    EXPECT_TRUE(EqualRect(&first.parentClient, &client));
    ASSERT_NE(first.initParam, nullptr);
    EXPECT_EQ(first.initParam->lParam, reinterpret_cast<LPARAM>(&first)); // the sheet's copy
    EXPECT_EQ(CurrentPage(sheet), first.window);
    // WS_CAPTION is made of two bits. Comparing the masked style with WS_CHILD alone requires both
    // to be gone although the template asks for them.
    EXPECT_EQ(GetWindowLongPtrA(first.window, GWL_STYLE) & (WS_CHILD | WS_CAPTION), WS_CHILD);
    RECT area;
    GetClientRect(tab, &area);
    // With FALSE, TCM_ADJUSTRECT turns the control's whole area into the part left for the page
    // below the tabs.
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(tab, sheet, reinterpret_cast<POINT*>(&area), 2);
    RECT page;
    GetWindowRect(first.window, &page);
    // The window rectangle is in screen coordinates, which a null source stands for. Both
    // rectangles have to be relative to the sheet before they can be compared.
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&page), 2);
    EXPECT_TRUE(EqualRect(&page, &area));
    // A page sits at most 11 pixels in from the sheet's sides (a page laying itself out by the
    // sheet's width W puts controls up to W - 25).
    EXPECT_GT(page.left, 0);
    EXPECT_LE(page.left, 11);
    EXPECT_LE(client.right - page.right, 11);
    // The display area holds the largest page template.
    RECT largest{0, 0, kLargePage.cx, kLargePage.cy};
    // The template is sized in dialog units, which depend on the page's font, so the page's own
    // window converts them to pixels.
    MapDialogRect(first.window, &largest);
    EXPECT_GE(area.right - area.left, largest.right);
    EXPECT_GE(area.bottom - area.top, largest.bottom);
    // Help follows the page shown, here one with PSP_HASHELP, and goes grey again on the second
    // page. Apply stays disabled until a page reports a change.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, IDHELP)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, ID_APPLY_NOW)));

    ClickTab(sheet, 1);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"first:killactive", "second:create", "second:init", "second:setactive"}));
    EXPECT_EQ(second.parent, sheet);
    EXPECT_EQ(CurrentPage(sheet), second.window);
    EXPECT_TRUE(IsWindowVisible(second.window));
    EXPECT_FALSE(IsWindowVisible(first.window));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDHELP)));
    // Back again: the first page is not made twice. A page keeping itself keeps its tab.
    ClickTab(sheet, 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"second:killactive", "first:setactive"}));
    // Any answer but zero to PSN_KILLACTIVE refuses the switch. The tab control must go back to
    // tab 0 as well, or the tab marked would not match the page shown.
    first.keep = TRUE;
    ClickTab(sheet, 1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"first:killactive"});
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(CurrentPage(sheet), first.window);
    first.keep = FALSE;
    EXPECT_TRUE(SendMessageA(sheet, PSM_SETCURSEL, 1, 0));
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 1);
    // With two pages the valid indexes are 0 and 1, so 2 is refused.
    EXPECT_FALSE(SendMessageA(sheet, PSM_SETCURSEL, 2, 0));
    TakeEvents();

    // Closing cancels, destroys the pages' windows (the one made last is on top), then releases
    // each page.
    host.Close();
    EXPECT_FALSE(IsWindow(sheet));
    // Only the page shown is asked whether the sheet may close, but every page made hears the
    // reset, in page order.
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"second:querycancel", "first:reset", "second:reset", "second:destroy",
                                        "first:destroy", "first:release", "second:release"}));
}

TEST_F(PropertySheetTest, OkAndApplyAskEveryPageMadeAndAPageThatRefusesKeepsTheSheetOpen)
{
    Probe first{"first"};
    Probe second{"second"};
    Probe unseen{"unseen"};
    CPropertySheetHost host;
    // The third page is never shown. It must therefore not turn up in any round of questions, only
    // in the releases at the end.
    for (Probe* probe : {&first, &second, &unseen})
        CPropertySheetHost::AddPage(MakePage(*probe), host.AddPageParam());
    HWND sheet = host.Show("photo.jpg");
    ASSERT_NE(sheet, nullptr);
    ClickTab(sheet, 1);
    TakeEvents();

    // Apply waits for a change.
    HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
    EXPECT_FALSE(ClickWindow(apply));
    // The change is reported for the second page, yet Apply then asks all the pages that were
    // made, not just this one.
    SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(second.window), 0);
    EXPECT_TRUE(IsWindowEnabled(apply));
    Click(sheet, ID_APPLY_NOW);
    // The page shown must first agree to be left, then the pages are asked in order. As the sheet
    // stays open, the shown page is activated again at the end.
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"second:killactive", "first:apply", "second:apply", "second:setactive"}));
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_EQ(CurrentPage(sheet), second.window);

    // OK: a page that answers PSNRET_INVALID is shown and the sheet stays.
    SendMessageA(sheet, PSM_SETCURSEL, 0, 0);
    first.apply = PSNRET_NOERROR;
    second.apply = PSNRET_INVALID;
    TakeEvents();
    Click(sheet, IDOK);
    // The first page accepts and the second refuses, so the sheet moves from page 0 to page 1 to
    // show who objected.
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"first:killactive", "first:apply-ok", "second:apply-ok", "second:setactive"}));
    EXPECT_EQ(CurrentPage(sheet), second.window);
    second.apply = PSNRET_INVALID_NOCHANGEPAGE;
    first.apply = PSNRET_INVALID_NOCHANGEPAGE;
    Click(sheet, IDOK);
    // The first page now refuses without asking to be shown. The round stops there, so the second
    // page is not asked, and the page on view stays.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"second:killactive", "first:apply-ok"}));
    EXPECT_EQ(CurrentPage(sheet), second.window);
    // Taken by all: closed; the owner destroys it.
    first.apply = second.apply = PSNRET_NOERROR;
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"second:killactive", "first:apply-ok", "second:apply-ok"}));
    // OK ends the sheet but leaves its windows alive until Close. Run returns true at once because
    // there is nothing left to wait for.
    EXPECT_EQ(CurrentPage(sheet), nullptr);
    EXPECT_TRUE(host.Run());
    host.Close();
    // After an accepted OK, Close neither asks about cancelling nor sends a reset; it only
    // destroys the windows and releases the pages.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"second:destroy", "first:destroy", "first:release",
                                                      "second:release", "unseen:release"}));
}

TEST_F(PropertySheetTest, CancelEscapeEnterAndHelpReachThePageShown)
{
    Probe first{"first"};
    CPropertySheetHost host;
    CPropertySheetHost::AddPage(MakePage(first, PSP_DLGINDIRECT | PSP_USECALLBACK | PSP_HASHELP), host.AddPageParam());
    HWND sheet = host.Show("a.jpg");
    ASSERT_NE(sheet, nullptr);
    TakeEvents();
    // The button and PSM_PRESSBUTTON must lead to the same notification.
    Click(sheet, IDHELP);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"first:help"});
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_HELP, 0);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"first:help"});

    // Escape asks the page; one that wants to stay keeps the sheet open until no input can come.
    first.stay = TRUE;
    {
        // The block limits the life of the script, so its steps are gone before the next one is
        // set up. Both the press and the release of the key are injected.
        ScriptedInput input({[] { InjectKey(VK_ESCAPE, TRUE); }, [] { InjectKey(VK_ESCAPE, FALSE); }});
        // False means that the input ran out while the sheet was still open.
        EXPECT_FALSE(host.Run());
    }
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"first:querycancel"});
    EXPECT_EQ(CurrentPage(sheet), first.window);
    first.stay = FALSE;
    {
        ScriptedInput input({[] { InjectKey(VK_ESCAPE, TRUE); }, [] { InjectKey(VK_ESCAPE, FALSE); }});
        EXPECT_TRUE(host.Run());
    }
    // Now that the page agrees, the question is followed by the reset and the sheet is finished.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"first:querycancel", "first:reset"}));
    EXPECT_EQ(CurrentPage(sheet), nullptr);
    host.Close();

    // Enter presses OK.
    Probe other{"other"};
    CPropertySheetHost again;
    CPropertySheetHost::AddPage(MakePage(other), again.AddPageParam());
    ASSERT_NE(again.Show("b.jpg"), nullptr);
    TakeEvents();
    {
        ScriptedInput input({[] { InjectKey(VK_RETURN, TRUE); }, [] { InjectKey(VK_RETURN, FALSE); }});
        EXPECT_TRUE(again.Run());
    }
    // Enter takes the path of OK: the page is asked to let go, then to apply with the closing
    // flag.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"other:killactive", "other:apply-ok"}));
}

// Five pages take different ways out, and each must give one release: neither none, which would
// leak what the page holds, nor two.
TEST_F(PropertySheetTest, EveryPageIsReleasedOnceWhetherShownRefusedFailedOrNeverShown)
{
    Probe shown{"shown"};
    Probe failing{"failing"};
    Probe never{"never"};
    Probe late{"late"};
    Probe kept{"kept"};
    failing.create = 0; // its callback refuses its dialog
    {
        CPropertySheetHost host;
        for (Probe* probe : {&failing, &shown, &never})
            ASSERT_TRUE(CPropertySheetHost::AddPage(MakePage(*probe), host.AddPageParam()));
        HWND sheet = host.Show("c.jpg");
        ASSERT_NE(sheet, nullptr);
        // The failing page was to be shown first: it is taken out and the next one shown.
        EXPECT_EQ(SendDlgItemMessageA(sheet, ID_PROPSHEET_TAB, TCM_GETITEMCOUNT, 0, 0), 2);
        // Three pages were added and one dropped out, which leaves two tabs with the second page
        // shown in place of the first.
        EXPECT_EQ(CurrentPage(sheet), shown.window);
        // Released as soon as it failed, while the sheet is still open. The total at the end shows
        // that closing does not release it a second time.
        EXPECT_EQ(Counts()["failing:release"], 1);
        // A shown sheet takes no more pages: the extension destroys what was refused.
        HPROPSHEETPAGE refused = MakePage(late);
        EXPECT_FALSE(CPropertySheetHost::AddPage(refused, host.AddPageParam()));
        // A refused page still belongs to whoever made it, so this call is what brings its
        // release.
        EXPECT_TRUE(DestroyPropertySheetPage(refused));
    }
    {
        CPropertySheetHost host; // closed without being shown
        CPropertySheetHost::AddPage(MakePage(kept), host.AddPageParam());
        // The count goes up when a page is accepted, before anything is shown. Leaving the block
        // then releases the page although Show never ran.
        EXPECT_EQ(host.PageCount(), 1u);
    }
    // Taken after both blocks, because the hosts release their remaining pages when they are
    // destroyed.
    const std::map<std::string, int> counts = Counts();
    for (const char* name : {"shown", "failing", "never", "late", "kept"}) {
        SCOPED_TRACE(name);
        // The lookup is guarded since at() throws for a missing key. A page that was never
        // released should read as 0 and fail the check under its name.
        EXPECT_EQ(counts.count(std::string(name) + ":release") ? counts.at(std::string(name) + ":release") : 0, 1);
    }
    EXPECT_EQ(counts.count("failing:init"), 0u);
    EXPECT_EQ(counts.count("never:init"), 0u);

    // At most MaxPages.
    CPropertySheetHost full;
    // One page more than the limit. The flags leave out PSP_USECALLBACK because this vector is
    // destroyed before the host above it, and a release noted then would reach a Probe that is
    // gone.
    std::vector<Probe> many(CPropertySheetHost::MaxPages + 1, Probe{"many"});
    for (Probe& probe : many)
        CPropertySheetHost::AddPage(MakePage(probe, PSP_DLGINDIRECT), full.AddPageParam());
    EXPECT_EQ(full.PageCount(), CPropertySheetHost::MaxPages);
}

TEST_F(PropertySheetTest, TwoSheetsOfDifferentSizesOpenAtOnceEachMeasureTheirOwnClientArea)
{
    Probe small{"small"};
    Probe large{"large"};
    CPropertySheetHost one;
    CPropertySheetHost two;
    CPropertySheetHost::AddPage(MakePage(small), one.AddPageParam());
    CPropertySheetHost::AddPage(MakePage(large, PSP_DLGINDIRECT, &kLargePage), two.AddPageParam());
    // Both sheets are open before anything is compared, so a size shared between them would show
    // up in one of the two checks.
    HWND first = one.Show("small.jpg");
    HWND second = two.Show("large.jpg");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    RECT client;
    GetClientRect(first, &client);
    EXPECT_TRUE(EqualRect(&small.parentClient, &client));
    GetClientRect(second, &client);
    EXPECT_TRUE(EqualRect(&large.parentClient, &client));
    EXPECT_LT(small.parentClient.right, large.parentClient.right);
    EXPECT_LT(small.parentClient.bottom, large.parentClient.bottom);
}

TEST_F(PropertySheetTest, SheetsOnTwoThreadsRunAtOnce)
{
    // Runs a whole sheet on the calling thread. It uses its own page procedure and a counter
    // reached through lParam instead of PageProc and g_events, since that log has no lock and two
    // threads would write to it at once.
    const auto run = [](std::string name, LPCDLGTEMPLATEA dialog, int* released) {
        PROPSHEETPAGEA page{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_DLGINDIRECT | PSP_USECALLBACK;
        page.pResource = dialog;
        page.pfnDlgProc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
        page.lParam = reinterpret_cast<LPARAM>(released);
        // Captures nothing, so that it converts to a callback pointer; the counter has to come
        // from the page's structure.
        page.pfnCallback = [](HWND, UINT message, PROPSHEETPAGEA* copy) -> UINT {
            if (message == PSPCB_RELEASE)
                ++*reinterpret_cast<int*>(copy->lParam);
            return 1;
        };
        CPropertySheetHost host;
        CPropertySheetHost::AddPage(CreatePropertySheetPageA(&page), host.AddPageParam());
        HWND sheet = host.Show(name.c_str());
        if (sheet == nullptr || CurrentPage(sheet) == nullptr)
            return;
        // Pressing OK by message finishes the sheet without running a message loop, and Close then
        // releases the page on the same thread.
        SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        host.Close();
    };
    int releasedOne = 0;
    int releasedTwo = 0;
    std::thread one(run, "one", &kSmallPage, &releasedOne);
    std::thread two(run, "two", &kLargePage, &releasedTwo);
    one.join();
    two.join();
    // Each counter is written by one thread and read only after both are joined, so plain ints are
    // enough.
    EXPECT_EQ(releasedOne, 1);
    EXPECT_EQ(releasedTwo, 1);
}

TEST_F(PropertySheetTest, PropertySheetARefusesWhatItDoesNotMakeAndDestroysThePagesItTook)
{
    struct Case
    {
        const char* what;
        DWORD size;
        DWORD flags;
        bool live;     // the page handed over is a live page
        bool released; // the sheet destroyed it
    };
    // The first case is refused because modal sheets are not made, yet it counts as having taken
    // its pages and destroys them. The others are refused before any page is taken: a dead handle,
    // pages given as structures instead of handles, and a header one byte too short.
    const Case cases[] = {
        {"modal", sizeof(PROPSHEETHEADERA), PSH_PROPTITLE, true, true},
        {"no live page", sizeof(PROPSHEETHEADERA), PSH_MODELESS, false, false},
        {"pages by structure", sizeof(PROPSHEETHEADERA), PSH_MODELESS | PSH_PROPSHEETPAGE, true, false},
        {"no header", sizeof(PROPSHEETHEADERA) - 1, PSH_MODELESS, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Probe probe{"page"};
        HPROPSHEETPAGE page = MakePage(probe);
        if (!each.live)
            DestroyPropertySheetPage(page);
        // Drops the release logged when the page was destroyed on purpose, so that only what
        // PropertySheetA does is compared.
        TakeEvents();
        PROPSHEETHEADERA header{};
        header.dwSize = each.size;
        header.dwFlags = each.flags;
        header.nPages = 1;
        header.phpage = &page;
        EXPECT_EQ(PropertySheetA(&header), -1);
        // The single page must be released by the failed call when it was taken, and left alone
        // when it was not. The destroy below checks the same from the other side, since it
        // succeeds just for a page that is live and was not taken.
        EXPECT_EQ(TakeEvents(), each.released ? std::vector<std::string>{"page:release"} : std::vector<std::string>{});
        // What the sheet did not take is still its owner's to destroy.
        EXPECT_EQ(DestroyPropertySheetPage(page), each.live && !each.released);
    }
    EXPECT_EQ(PropertySheetA(nullptr), -1);
}

// PNG bytes of a square of one colour.
std::string SquarePng(int side, double red, double green, double blue)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The bytes are held in a string of their own, so the surface can be destroyed before they are
    // returned.
    std::string png = KivTest::PngBytes(image);
    cairo_surface_destroy(image);
    return png;
}

// The middle pixel of an image of the list, 0xAARRGGBB; 0 when there is none.
uint32_t ImageColour(HIMAGELIST list, int index)
{
    // The list hands out an icon that the caller must destroy. The surface from IconImage is used
    // after that and is released separately at the end.
    HICON icon = ImageList_GetIcon(list, index, ILD_NORMAL);
    cairo_surface_t* image = IconImage(icon);
    DestroyIcon(icon);
    if (image == nullptr)
        return 0;
    cairo_surface_flush(image);
    // Half the width serves as both row and column, so the image has to be square. The row is
    // found in bytes by the stride before the cast to pixels.
    const int middle = cairo_image_surface_get_width(image) / 2;
    const auto* row = cairo_image_surface_get_data(image) + middle * cairo_image_surface_get_stride(image);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[middle];
    cairo_surface_destroy(image);
    return pixel;
}

TEST_F(PropertySheetTest, ATabShowsItsPagesIconFromItsResourceOrItsHandle)
{
    constexpr WORD kIcon = 302;
    // Larger than the blue icon and different in colour, so the list has to bring both to one
    // size, and a mix-up of the two would show.
    const std::string red = SquarePng(32, 1, 0, 0);
    ASSERT_TRUE(RegisterIconResource(kModule, kIcon, red.data(), red.size()));
    const std::string blue = SquarePng(16, 0, 0, 1);
    HICON given = CreateIconFromPng(blue.data(), blue.size());
    ASSERT_NE(given, nullptr);

    // By resource, none, by handle.
    Probe probes[3] = {{"byId"}, {"none"}, {"byHandle"}};
    const DWORD flags[3] = {PSP_USEICONID, PSP_DEFAULT, PSP_USEHICON};
    CPropertySheetHost host;
    for (int i = 0; i < 3; ++i) {
        PROPSHEETPAGEA page{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | flags[i];
        page.hInstance = kModule;
        page.pResource = &kSmallPage;
        // pszIcon and hIcon share storage as well; the flag tells the sheet which of them is set.
        if (flags[i] == PSP_USEICONID)
            page.pszIcon = MAKEINTRESOURCEA(kIcon);
        else if (flags[i] == PSP_USEHICON)
            page.hIcon = given;
        page.pszTitle = "Tessarel Vyn";
        page.pfnDlgProc = PageProc;
        page.lParam = reinterpret_cast<LPARAM>(&probes[i]);
        ASSERT_TRUE(CPropertySheetHost::AddPage(CreatePropertySheetPageA(&page), host.AddPageParam()));
    }
    HWND sheet = host.Show("photo.jpg");
    ASSERT_NE(sheet, nullptr);
    HWND tab = GetDlgItem(sheet, ID_PROPSHEET_TAB);
    const auto icons = reinterpret_cast<HIMAGELIST>(SendMessageA(tab, TCM_GETIMAGELIST, 0, 0));
    ASSERT_NE(icons, nullptr);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(icons, &cx, &cy));
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(cy, GetSystemMetrics(SM_CYSMICON));
    // Only pages with an icon take a place in the list, so the third tab uses image 1, not 2, and
    // the tab without an icon has -1.
    const int expected[3] = {0, -1, 1};
    for (int i = 0; i < 3; ++i) {
        TCITEMA item{};
        item.mask = TCIF_IMAGE;
        ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(item.iImage, expected[i]) << probes[i].name;
    }
    // Three tabs but two images, for the same reason. The colours below carry a full alpha byte in
    // front: 0xFF, then red or blue.
    EXPECT_EQ(ImageList_GetImageCount(icons), 2);
    EXPECT_EQ(ImageColour(icons, 0), 0xFFFF0000u);
    EXPECT_EQ(ImageColour(icons, 1), 0xFF0000FFu);

    // The sheet's icons go with it; the page's own handle stays the caller's.
    host.Close();
    // The count of 0 shows that the handle kept from before no longer names a list.
    EXPECT_EQ(ImageList_GetImageCount(icons), 0);
    SIZE size{};
    // The icon passed by handle still answers after the sheet is gone, so destroying it remains
    // the task of this test.
    EXPECT_TRUE(GetIconSize(given, &size));
    DestroyIcon(given);
}

TEST_F(PropertySheetTest, ASheetWithATestPageIsPictured)
{
    Probe first{"first"};
    Probe second{"second"};
    CPropertySheetHost host;
    CPropertySheetHost::AddPage(MakePage(first, PSP_DLGINDIRECT | PSP_USETITLE | PSP_HASHELP), host.AddPageParam());
    // PSP_DEFAULT takes the template from the registered resource, so the sheet is sized for the
    // large page while the small one is in view.
    CPropertySheetHost::AddPage(MakePage(second, PSP_DEFAULT), host.AddPageParam());
    HWND sheet = host.Show("DSC_0001.jpg");
    ASSERT_NE(sheet, nullptr);
    // A reported change makes the picture show an enabled Apply button, and the focus goes to the
    // page's check box.
    SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(first.window), 0);
    SetFocus(GetDlgItem(first.window, 1001));
    const std::string kept = KivTest::TestOutputPath("property-sheet.png");
    // When no output place is set the picture goes to a temporary file. The process id in its name
    // keeps test runs at the same time from writing to the same file, and the file is removed at
    // the end.
    const std::string path = kept.empty() ? "/tmp/kiv-property-sheet-" + std::to_string(::getpid()) + ".png" : kept;
    ASSERT_TRUE(RenderWindowToPng(sheet, path.c_str()));
    cairo_surface_t* picture = ReadPngFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    RECT frame;
    GetWindowRect(sheet, &frame);
    // The picture has the size of the whole window, frame and caption included, not just of the
    // client area.
    EXPECT_EQ(cairo_image_surface_get_width(picture), frame.right - frame.left);
    EXPECT_EQ(cairo_image_surface_get_height(picture), frame.bottom - frame.top);
    cairo_surface_destroy(picture);
    if (kept.empty())
        std::remove(path.c_str());
}

} // namespace
