// kiv-export: opens, reads and exports image files as the context-menu's export commands do
// (for bench/compare-exports.sh). Every export goes to OUTPUT, which is removed again after
// each file, as the command writes a new file beside each image.
//
//   kiv-export xml|text|excel OUTPUT FILE...
//
// Exits with 1 when a file does not open or read (after the other files), 2 on a usage error.
#include <cstdio>
#include <cstring>

#include "kivlib/image/KivImage.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/registry/TagsRegistry.h"

int main(int argc, char** argv)
{
    using namespace KIVLib;
    using Export = HRESULT (CKivImage::*)(const char*);
    struct Format
    {
        const char* name;
        Export write;
    };
    const Format formats[] = {
        {"xml", &CKivImage::ExportXml},
        {"text", &CKivImage::ExportText},
        {"excel", &CKivImage::ExportExcel},
    };
    const Format* format = nullptr;
    for (const Format& f : formats) {
        if (argc > 1 && std::strcmp(argv[1], f.name) == 0)
            format = &f;
    }
    if (format == nullptr || argc < 4) {
        std::fprintf(stderr, "usage: %s xml|text|excel OUTPUT FILE...\n", argv[0]);
        return 2;
    }
    const char* output = argv[2];
    const CTagsRegistry registry;
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        CKivPtr<CKivImage> image = OpenImageFile(argv[i]);
        const HRESULT hr = image ? image->ReadMetadata() : KIV_E_IMAGE_NOT_OPEN;
        if (FAILED(hr)) {
            std::fprintf(stderr, "%s: not read (0x%08x)\n", argv[i], static_cast<unsigned>(hr));
            status = 1;
            continue;
        }
        (image.Get()->*format->write)(output);
        std::remove(output);
    }
    return status;
}
