// kiv-read: opens and reads image files as the system does and prints each entry's name and
// display text, one line each (the counterpart of `exiv2 -pa` for bench/compare-read.sh).
//
//   kiv-read FILE...
//
// Exits with 1 when a file does not open or read (after the other files), 2 without files.
#include <cstdio>

#include "kivlib/image/KivImage.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/registry/TagsRegistry.h"

int main(int argc, char** argv)
{
    using namespace KIVLib;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    const CTagsRegistry registry;
    int status = 0;
    CStringA name;
    CStringA text;
    for (int i = 1; i < argc; ++i) {
        CKivPtr<CKivImage> image = OpenImageFile(argv[i]);
        const HRESULT hr = image ? image->ReadMetadata() : KIV_E_IMAGE_NOT_OPEN;
        if (FAILED(hr)) {
            std::fprintf(stderr, "%s: not read (0x%08x)\n", argv[i], static_cast<unsigned>(hr));
            status = 1;
            continue;
        }
        const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
        for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0)) {
            const CKivMetadataEntry& entry = metadata->GetAt(pos);
            registry.GetTagName(name, entry.GetKey());
            registry.FormatTagValue(text, entry.GetKey(), entry.GetValue());
            std::printf("%08x %-32s %s\n", static_cast<unsigned>(entry.GetKey()), name.GetString(), text.GetString());
        }
    }
    return status;
}
