// Images read on several threads at once give what each gives read alone: Exiv2 decodes XMP in
// the toolkit's shared tables, which the reads must not enter together.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/image/KivImage.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistry.h"
#include "support/Corpus.h"

namespace KIVLib {
namespace {

// Every entry of the file as "<key> <title>: <display text>", one a line. Each read makes and
// drops a registry handle of its own, so that on threads the registry is built and torn down
// while others read through theirs.
std::string EntriesOf(const std::string& file)
{
    CTagsRegistry registry;
    CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
    if (!image || FAILED(image->ReadMetadata()) || !image->GetMetadata())
        return "unreadable";
    const CKivMetadata& metadata = *image->GetMetadata();
    std::string entries;
    for (POSITION pos = metadata.FirstOfFamily(0); pos != nullptr; metadata.NextOfFamily(pos, 0)) {
        const CKivMetadataEntry& entry = metadata.GetAt(pos);
        CStringA title;
        CStringA text;
        registry.GetTagTitle(title, entry.GetKey());
        registry.FormatTagValue(text, entry.GetKey(), entry.GetValue());
        char key[16];
        std::snprintf(key, sizeof key, "%08x ", entry.GetKey());
        entries += key + std::string(title) + ": " + std::string(text) + "\n";
    }
    return entries;
}

TEST(ConcurrentRead, CorpusImagesReadOnManyThreadsMatchTheirReadAlone)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    const std::vector<std::string> files = KivTest::CorpusFiles("camera");
    std::vector<std::string> alone;
    for (const std::string& file : files)
        alone.push_back(EntriesOf(file));

    // A few rounds: the reads that meet in Exiv2's XMP parsing change with the timing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> together(files.size());
        std::atomic<size_t> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([&] {
                for (size_t i; (i = next++) < files.size();)
                    together[i] = EntriesOf(files[i]);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(together[i], alone[i]) << KivTest::BaseName(files[i]);
    }
}

} // namespace
} // namespace KIVLib
