// Helpers of the page's in-process tests: the shell-extension object as the shell makes and
// initialises it, and the Properties sheet of its pages on the calling thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/shell/IShellPropSheetExt.h"
#include "platform/ui/PropertySheet.h"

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

} // namespace PageTest
