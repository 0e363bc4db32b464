// Images read and saved on several threads at once give what each gives alone: Exiv2 decodes
// and encodes XMP in the toolkit's shared tables, which no two documents may enter together.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "kivlib/image/KivImage.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistry.h"
#include "support/Corpus.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace {

// Every entry of the file but its File facts, as "<key> <title>: <display text>", one a line.
// Each read makes and drops a registry handle of its own, so that on threads the registry is
// built and torn down while others read through theirs.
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
        if (TagKeyFamily(entry.GetKey()) == TagFamilyFile)
            continue;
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

// The file saved to out with one Exif text changed: empty, or why the save failed.
std::string SaveEdited(const std::string& file, const std::string& out)
{
    CTagsRegistry registry;
    CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
    if (!image || FAILED(image->ReadMetadata()) || !image->GetMetadata())
        return "unreadable";
    image->GetMetadata()->SetValueFromText(ImageTest::ExifKeyOf("Exif.Image.Software"), "On a thread");
    const HRESULT hr = image->Save(out.c_str());
    return SUCCEEDED(hr) ? std::string() : "save failed (" + std::to_string(hr) + "): " + image->GetSaveFailure();
}

// Runs work(i) for i in [0, count) on six threads.
void OnThreads(size_t count, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < count;)
                work(i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

class ConcurrentImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIV_SKIP_WITHOUT_CORPUS("camera");
        m_files = KivTest::CorpusFiles("camera");
    }

    std::string Saved(const std::string& tag, size_t i) const
    {
        return m_dir.Path(tag + std::to_string(i) + "-" + KivTest::BaseName(m_files[i]));
    }

    std::vector<std::string> m_files;
    KivTest::TempDir m_dir;
};

TEST_F(ConcurrentImages, ReadOnManyThreadsTheyMatchTheirReadAlone)
{
    std::vector<std::string> alone;
    for (const std::string& file : m_files)
        alone.push_back(EntriesOf(file));

    // A few rounds: the reads that meet in Exiv2's XMP parsing change with the timing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> together(m_files.size());
        OnThreads(m_files.size(), [&](size_t i) { together[i] = EntriesOf(m_files[i]); });
        for (size_t i = 0; i < m_files.size(); ++i)
            EXPECT_EQ(together[i], alone[i]) << KivTest::BaseName(m_files[i]);
    }
}

// Each save on threads succeeds where the save alone does, and its file reads back as that one
// (the bytes may differ: the XMP prefixes that Exiv2 writes follow the packets it read before).
// The files with XMP, so that their saves meet often.
TEST_F(ConcurrentImages, SavedOnManyThreadsTheyMatchTheirSaveAlone)
{
    std::vector<std::string> withXmp;
    for (const std::string& file : m_files) {
        const std::string entries = EntriesOf(file);
        if (entries.rfind("04", 0) == 0 || entries.find("\n04") != std::string::npos)
            withXmp.push_back(file);
    }
    ASSERT_FALSE(withXmp.empty());
    m_files = withXmp;
    std::vector<std::string> failures(m_files.size());
    std::vector<std::string> alone(m_files.size());
    for (size_t i = 0; i < m_files.size(); ++i) {
        failures[i] = SaveEdited(m_files[i], Saved("alone", i));
        alone[i] = failures[i].empty() ? EntriesOf(Saved("alone", i)) : failures[i];
    }

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string tag = "round" + std::to_string(round) + "-";
        std::vector<std::string> together(m_files.size());
        OnThreads(m_files.size(), [&](size_t i) { together[i] = SaveEdited(m_files[i], Saved(tag, i)); });
        for (size_t i = 0; i < m_files.size(); ++i) {
            const std::string read = together[i].empty() ? EntriesOf(Saved(tag, i)) : together[i];
            EXPECT_EQ(read, alone[i]) << KivTest::BaseName(m_files[i]);
        }
    }
}

} // namespace
} // namespace KIVLib
