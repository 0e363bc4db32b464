// kiv-save: sets one Exif tag in image files and saves each in place as the system saves (the
// rebuilt image written into a temporary file beside the file, read back, renamed over it; not
// flushed to disk); the counterpart of `exiv2 -M"set Exif.Image.Artist TEXT" mo` for
// bench/compare-save.sh.
//
//   kiv-save TEXT FILE...      sets Exif.Image.Artist to TEXT
//
// A file whose save is refused (a symbolic link among them) stays as it was; a line on standard
// error says why ("FILE: refused (0x80040272): Exif.Olympus2.CameraSettings would be lost").
// Exits with 1 when a file was not saved (after the other files), 2 without files.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "kivlib/image/KivImage.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "platform/shell/MoveFile.h"
#include "platform/shell/TempFileFolder.h"
#include "platform/win32/FileApi.h"

namespace {

using namespace KIVLib;

// Saves the document of path into a temporary file beside it, then, once the document has let
// the file go, renames the saved file over it.
HRESULT SaveInPlace(const char* path, TagKey artist, const char* text, std::string& why)
{
    // The rename would put the saved file in a link's place and leave the file it points to as
    // it was, so a link is refused as the system's replacement refuses it.
    struct stat st;
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        why = "a symbolic link, which is not replaced";
        return E_INVALIDARG;
    }
    CKivPtr<CKivImage> image = OpenImageFile(path);
    if (!image)
        return KIV_E_IMAGE_NOT_OPEN;
    HRESULT hr = image->ReadMetadata();
    if (FAILED(hr))
        return hr;
    if (!image->GetMetadata()->SetValueFromText(artist, text))
        return E_INVALIDARG;
    const std::string file = path;
    const size_t slash = file.rfind('/');
    CTempFileFolder temps(slash == std::string::npos ? "" : file.substr(0, slash + 1).c_str(), "KIV", false);
    char saved[MAX_PATH] = "";
    if (temps.MakeTempFile(saved) == 0)
        return HRESULT_FROM_WIN32(GetLastError());
    hr = image->SaveIntoTempFile(saved);
    why = image->GetSaveFailure();
    image = nullptr;
    // The new file takes the old one's permission bits, as a replaced image does.
    struct stat old;
    if (SUCCEEDED(hr) && (::stat(path, &old) != 0 || ::chmod(saved, old.st_mode & 0777) != 0))
        hr = HRESULT_FROM_WIN32(Win32ErrorFromErrno(errno));
    if (SUCCEEDED(hr) && !MoveFileExA(saved, path, MOVEFILE_REPLACE_EXISTING))
        hr = HRESULT_FROM_WIN32(GetLastError());
    if (FAILED(hr)) {
        // It may hold a read-only file's permission bits already, which DeleteFileA refuses.
        ::chmod(saved, S_IRUSR | S_IWUSR);
        DeleteFileA(saved);
        return hr;
    }
    CTempFileFolder::Unmark(path); // an image, no longer a temporary file
    return S_OK;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TEXT FILE...\n", argv[0]);
        return 2;
    }
    const CTagsRegistry registry;
    const TagKey artist = GetTagsRegistry()->TagKeyFromPath("/Exif/Image/Artist");
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        std::string why;
        const HRESULT hr = SaveInPlace(argv[i], artist, argv[1], why);
        if (FAILED(hr)) {
            std::fprintf(stderr, "%s: refused (0x%08x)%s%s\n", argv[i], static_cast<unsigned>(hr),
                         why.empty() ? "" : ": ", why.c_str());
            status = 1;
        }
    }
    return status;
}
