// The corpus's broken, truncated and hostile files: each is refused with a code or read, its
// entries print, a file that reads also saves (or is refused with a code) into a file that
// reads again, and the corpus file stays as it was. A crash ends the run, a file that takes too
// long ends it with its name, and under the sanitizer build any fault the sanitizers see ends it
// with their report.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "kivlib/image/KivImage.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/registry/TagsRegistry.h"
#include "support/Corpus.h"
#include "support/Figures.h"
#include "support/FixtureImages.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace {

#if KIV_ASAN
constexpr int kSecondsPerFile = 120;
#else
constexpr int kSecondsPerFile = 30;
#endif

// Ends the process with a message naming the file when one file takes longer than the limit, so
// that a hang shows which file it was instead of running into the test's time-out.
class Watchdog
{
public:
    Watchdog() : m_thread([this] { Watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Start(const std::string& file)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_file = file;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsPerFile);
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (m_file.empty()) {
                m_changed.wait(lock);
                continue;
            }
            const auto deadline = m_deadline;
            if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout && !m_stop && deadline == m_deadline) {
                std::fprintf(stderr, "%s: still not done after %d seconds\n", m_file.c_str(), kSecondsPerFile);
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_file;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_stop = false;
    std::thread m_thread;
};

bool IsReadFailure(HRESULT hr)
{
    return hr == KIV_E_READ_FAILED || hr == KIV_E_MEMORY_FILE;
}

bool IsSaveFailure(HRESULT hr)
{
    return hr == KIV_E_WRITE_NOT_SUPPORTED || hr == KIV_E_WRITE_FAILED;
}

// Every entry's texts, as the property page would show them.
void PrintEntries(const CTagsRegistry& registry, const CKivMetadata& metadata)
{
    for (POSITION pos = metadata.FirstOfFamily(0); pos != nullptr; metadata.NextOfFamily(pos, 0)) {
        const CKivMetadataEntry& entry = metadata.GetAt(pos);
        CStringA text;
        registry.GetTagTitle(text, entry.GetKey());
        registry.FormatTagValue(text, entry.GetKey(), entry.GetValue());
        if (entry.GetValue())
            entry.GetValue()->ToText(text, 0);
    }
}

TEST(BadFiles, AreRefusedOrReadWithoutHarm)
{
    KIV_SKIP_WITHOUT_CORPUS("bad");
    CTagsRegistry registry;
    KivTest::TempDir dir;
    KivTest::Figures figures;
    for (const char* figure :
         {"files", "refused at open", "refused at reading", "read", "pictures decoded", "refused at saving", "saved"})
        figures.Add(figure, 0);
    Watchdog watchdog;
    int index = 0;
    for (const std::string& path : KivTest::CorpusFiles("bad")) {
        const std::string file = KivTest::BaseName(path);
        SCOPED_TRACE(file);
        watchdog.Start(file);
        figures.Add("files");
        const KivTest::Bytes bytes = KivTest::ReadFileBytes(path);
        {
            CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
            if (!image) {
                figures.Add("refused at open");
            } else {
                const HRESULT hr = image->ReadMetadata();
                if (hr != S_OK) {
                    EXPECT_TRUE(IsReadFailure(hr)) << std::hex << hr;
                    figures.Add("refused at reading");
                } else {
                    figures.Add("read");
                    ASSERT_TRUE(image->GetMetadata());
                    PrintEntries(registry, *image->GetMetadata());
                    CxImage picture;
                    const HRESULT decoded = image->DecodePicture(&picture);
                    EXPECT_TRUE(decoded == S_OK || decoded == KIV_E_DECODE_FAILED) << std::hex << decoded;
                    if (decoded == S_OK)
                        figures.Add("pictures decoded");

                    const std::string out = dir.Path(std::to_string(index++) + "-" + file);
                    const HRESULT saved = image->Save(out.c_str());
                    if (saved != S_OK) {
                        EXPECT_TRUE(IsSaveFailure(saved)) << std::hex << saved;
                        figures.Add("refused at saving");
                    } else {
                        figures.Add("saved");
                        CKivPtr<CKivImage> again = OpenImageFile(out.c_str());
                        ASSERT_TRUE(again) << "the saved file does not open";
                        EXPECT_EQ(again->ReadMetadata(), S_OK) << "the saved file does not read";
                    }
                }
            }
        }
        EXPECT_TRUE(KivTest::ReadFileBytes(path) == bytes) << "the corpus file changed";
    }
    figures.Report("bad");
}

} // namespace
} // namespace KIVLib
