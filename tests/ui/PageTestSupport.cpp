#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include "platform/com/ClassFactory.h"
#include "platform/com/DropDataObject.h"
#include "platform/shell/IShellExtInit.h"
#include "shellext/TessarelIds.h"
#include "shellext/TessarelModule.h"

namespace PageTest {

IShellPropSheetExt* MakeExtension(const std::vector<std::string>& files, HRESULT* initialized)
{
    IClassFactory* factory = nullptr;
    EXPECT_EQ(CTessarelModule::Get().GetClassObject(CLSID_TessarelShlExt, IID_IClassFactory,
                                                    reinterpret_cast<void**>(&factory)),
              S_OK);
    if (factory == nullptr)
        return nullptr;
    IShellExtInit* init = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IShellExtInit, reinterpret_cast<void**>(&init)), S_OK);
    factory->Release();
    if (init == nullptr)
        return nullptr;
    IDataObject* selection = nullptr;
    EXPECT_EQ(CDropDataObject::Create(files, &selection), S_OK);
    const HRESULT hr = selection != nullptr ? init->Initialize(nullptr, selection, nullptr) : E_FAIL;
    if (selection != nullptr)
        selection->Release();
    if (initialized != nullptr)
        *initialized = hr;
    IShellPropSheetExt* extension = nullptr;
    EXPECT_EQ(init->QueryInterface(IID_IShellPropSheetExt, reinterpret_cast<void**>(&extension)), S_OK);
    init->Release();
    return extension;
}

CPageSheet::CPageSheet(const std::vector<std::string>& files,
                       const std::function<void(CPropertySheetHost&)>& more)
{
    IShellPropSheetExt* extension = MakeExtension(files);
    if (extension == nullptr)
        return;
    EXPECT_EQ(extension->AddPages(CPropertySheetHost::AddPage, m_host.AddPageParam()), S_OK);
    extension->Release();
    if (more)
        more(m_host);
    EXPECT_NE(m_host.Show("test"), nullptr);
    // What the page's making left in the queue; no input comes.
    m_host.Run();
}

HWND CPageSheet::Page() const
{
    return reinterpret_cast<HWND>(SendMessageA(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND CPageSheet::Content() const
{
    HWND page = Page();
    return page != nullptr ? GetWindow(page, GW_CHILD) : nullptr;
}

} // namespace PageTest
