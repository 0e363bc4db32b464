// Inside the window system: the pages of PropertySheet.h as the sheet window sees them. A sheet
// takes the pages it is given out of the free pages (DestroyPropertySheetPage then refuses them)
// and releases each once when it closes.
#pragma once

#include <memory>

#include "platform/ui/PropertySheet.h"

namespace WindowSystem {

class CSheetPage
{
public:
    virtual ~CSheetPage() = default;
    // The page's own copy of its PROPSHEETPAGEA.
    virtual PROPSHEETPAGEA* Copy() = 0;
};

// The page of a handle, taken out of the free pages for a sheet (or for its destruction); null
// for a handle that is not a live free page.
std::shared_ptr<CSheetPage> TakeSheetPage(HPROPSHEETPAGE page);
// Runs the page's release (PSPCB_RELEASE, the parent count) and forgets it.
void ReleaseSheetPage(const std::shared_ptr<CSheetPage>& page);

} // namespace WindowSystem
