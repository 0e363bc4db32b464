// The image reader, with the three exports and the save: any file is read or refused; what is read
// is exported and saved, and a save that succeeds leaves a file that reads again.
#include <cstdio>

#include "FuzzSupport.h"

using KIVLib::CKivImage;
using KIVLib::CKivPtr;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KivFuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = KivFuzz::ScratchPath("input");
    KivFuzz::WriteFile(input, data, size);
    CKivPtr<CKivImage> image = KivFuzz::OpenAndRead(input);
    if (!image)
        return 0;
    image->ExportXml(KivFuzz::ScratchPath("input.xml").c_str());
    image->ExportText(KivFuzz::ScratchPath("input.txt").c_str());
    image->ExportExcel(KivFuzz::ScratchPath("input.xls").c_str());
    const std::string saved = KivFuzz::ScratchPath("saved");
    std::remove(saved.c_str());
    if (SUCCEEDED(image->Save(saved.c_str())) && !KivFuzz::OpenAndRead(saved))
        KivFuzz::Broken("a save answered success and its file does not read");
    return 0;
}
