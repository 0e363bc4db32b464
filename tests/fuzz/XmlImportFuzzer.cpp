// The XML import into the fixture image, then a save: any file imports or is refused, and a
// save that succeeds leaves a file that reads again.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KivFuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source = KivFuzz::ScratchPath("source.xml");
    KivFuzz::WriteFile(source, data, size);
    KivFuzz::ImportIntoFixture(&KIVLib::CKivImage::ImportXml, source);
    return 0;
}
