// Helpers of the page's in-process tests: the shell-extension object as the shell makes and
// initialises it, the Properties sheet of its pages on the calling thread, the page's content
// shown on its own, and what the content shows, read back by the controls' messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/shell/IShellPropSheetExt.h"
#include "platform/ui/PropertySheet.h"
#include "ui/MainDlg.h"

namespace PageTest {

// A new object of the module's class, initialised with a drop list of the files; *initialized
// gets Initialize's answer. Null, with the test failed, when it cannot be made.
IShellPropSheetExt* MakeExtension(const std::vector<std::string>& files, HRESULT* initialized = nullptr);

// The Properties sheet of the files, as the shell shows it: the pages the object adds, shown on
// the calling thread, the object released. Closed when the object dies.
class CPageSheet
{
public:
    // more adds further pages before the sheet is shown.
    explicit CPageSheet(const std::vector<std::string>& files,
                        const std::function<void(CPropertySheetHost&)>& more = nullptr);

    HWND Sheet() const { return m_host.Window(); }
    // The page's window (the sheet's current page) and its content (CMainDlg's window); null when
    // there is none.
    HWND Page() const;
    HWND Content() const;
    void Close() { m_host.Close(); }

private:
    CPropertySheetHost m_host;
};

// The page's content on its own, in a top-level window of a sheet's client size, for the tests
// that reach the dialog's document and its save.
class CShownContent : public CMainDlg
{
public:
    // Shows the first of the files.
    explicit CShownContent(const std::vector<std::string>& files);
    ~CShownContent() override;

    HWND Frame() const { return m_frame; }
    KIVLib::CKivPtr<KIVLib::CKivImage>& Image() { return m_pImage; }
    // Runs UI script lines against the frame; the test fails when the script does.
    void Script(const std::string& lines);

private:
    HWND m_frame = nullptr;
};

// What the content window shows: its tabs as "*File | Exif" (the selected one marked) and its
// rows, "[<category>]" and "<title>: <value>", in order.
std::string Tabs(HWND content);
std::vector<std::string> Rows(HWND content);
// The rows of one category (those after "[<category>]" up to the next category).
std::vector<std::string> RowsOf(HWND content, const std::string& category);

} // namespace PageTest
