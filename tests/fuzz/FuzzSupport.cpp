/*
 * Sets up the process that a fuzz target runs in, and gives targets their file handling and their
 * failure exit. Initialize has to come before ScratchPath and whatever builds on it, since it
 * makes the folder whose path g_scratch holds. The import check writes the fixture's bytes there,
 * opens them, imports the input's file, saves, and opens the result again. A failed check ends in
 * Broken.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <exiv2/exiv2.hpp>

#include "kivlib/registry/TagsRegistry.h"
#include "platform/ui/MessageBox.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace KivFuzz {
namespace {

std::string g_scratch;

void RemoveScratch()
{
    // File system errors go into this argument instead of being thrown; an exception leaving an
    // atexit handler would end the process through std::terminate.
    std::error_code ignored;
    if (!g_scratch.empty())
        std::filesystem::remove_all(g_scratch, ignored);
}

} // namespace

void Initialize()
{
    // Doubles as the mark that the set-up is done: it is filled last, and a second call returns at
    // once.
    static std::unique_ptr<KIVLib::CTagsRegistry> registry;
    if (registry)
        return;
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    // The driver as the build registered it, and no data sources.
    ::setenv("ODBCSYSINI", KIV_FUZZ_ODBC_DIR, 1);
    ::setenv("ODBCINI", KIV_FUZZ_ODBC_DIR "/odbc.ini", 1);
    SetMessageBoxHandler([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real folder name. With TMPDIR unset or empty it starts as /tmp/kivfuzz-XXXXXX.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kivfuzz-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr)
        Broken("no scratch folder from " + pattern);
    g_scratch = pattern;
    std::atexit(RemoveScratch);
    registry = std::make_unique<KIVLib::CTagsRegistry>();
}

std::string ScratchPath(const std::string& name)
{
    return g_scratch + "/" + name;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        Broken("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    WriteFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

KIVLib::CKivPtr<KIVLib::CKivImage> OpenAndRead(const std::string& path)
{
    KIVLib::CKivPtr<KIVLib::CKivImage> image;
    image.CreateInstance();
    if (FAILED(image->Open(path.c_str())) || FAILED(image->ReadMetadata()))
        return KIVLib::CKivPtr<KIVLib::CKivImage>();
    return image;
}

const std::string& FixtureBytes()
{
    static const std::string bytes = [] {
        const std::string path = ScratchPath("fixture-made.jpg");
        KivTest::WriteStandardFixture(path);
        return ReadFile(path);
    }();
    return bytes;
}

void ImportIntoFixture(HRESULT (KIVLib::CKivImage::*import)(const char*), const std::string& source)
{
    const std::string image = ScratchPath("fixture.jpg");
    const std::string saved = ScratchPath("saved.jpg");
    WriteFile(image, FixtureBytes());
    // Without this, a file saved for an earlier input could be taken for this one's.
    std::remove(saved.c_str());
    KIVLib::CKivPtr<KIVLib::CKivImage> document = OpenAndRead(image);
    if (!document)
        Broken("the fixture image does not read");
    ((*document).*import)(source.c_str());
    // The import's own result is not looked at: refused or not, the document goes on to the save.
    if (SUCCEEDED(document->Save(saved.c_str())) && !OpenAndRead(saved))
        Broken("a save answered success and its file does not read");
}

// abort runs no atexit handlers, so RemoveScratch is skipped and the scratch files stay.
void Broken(const std::string& what)
{
    std::fprintf(stderr, "\nbroken: %s\n", what.c_str());
    std::abort();
}

} // namespace KivFuzz
