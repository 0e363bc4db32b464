// Import sources that are no regular file: a named pipe that nobody writes to, a folder, a device.
// Each import refuses them at once (a pipe opened for reading in the blocking way waits for a
// writer for ever) and changes nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "ExchangeFixture.h"
#include "platform/ui/MessageBox.h"

namespace ExchangeTest {
namespace {

class SourceKinds : public FixtureImageTest
{
protected:
    void SetUp() override
    {
        FixtureImageTest::SetUp();
        m_previous = SetMessageBoxHandler([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    MessageBoxHandler m_previous;
};

TEST_F(SourceKinds, SourcesThatAreNoFileAreRefusedAtOnce)
{
    const std::string pipe = m_dir.Path("pipe.xml");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct
    {
        const char* name;
        HRESULT (KIVLib::CKivImage::*import)(const char*);
    } imports[] = {
        {"XML", &KIVLib::CKivImage::ImportXml},
        {"text", &KIVLib::CKivImage::ImportText},
        {"Excel", &KIVLib::CKivImage::ImportExcel},
    };
    // The values as they were; the text and Excel imports mark every entry modified whatever
    // they read, as a merge of the collection's own copy does.
    const auto values = [this] {
        std::vector<std::pair<KIVLib::TagKey, std::string>> values;
        for (const EntryState& state : EntryStates(*m_metadata))
            values.emplace_back(state.key, state.text);
        return values;
    };
    const auto before = values();
    for (const std::string& source : {pipe, m_dir.Root(), std::string("/dev/null")}) {
        for (const auto& import : imports) {
            SCOPED_TRACE(std::string(import.name) + " of " + source);
            // A wait for a writer ends the test here instead of hanging the run.
            ::alarm(30);
            ((*m_image).*import.import)(source.c_str());
            ::alarm(0);
            EXPECT_EQ(values(), before);
        }
    }
}

} // namespace
} // namespace ExchangeTest
