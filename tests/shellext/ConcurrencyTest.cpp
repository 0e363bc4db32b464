// Replacements under concurrency and kills, through the host: several processes importing into
// one image at once, and hosts killed part way. Every change that a process reports done is in
// the image, the Trash lists only whole files, and a killed replacement's temporary files go
// with the next replacement in the folder, another program's never.
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ShellHostFixture.h"
#include "faults/Faults.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {
namespace {

class ConcurrencyTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        RegisterModule();
    }

    // A text import source setting one Exif text.
    std::string Source(const std::string& name, const std::string& path, const std::string& value)
    {
        const std::string source = Path(name);
        WriteText(source, "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n\"" +
                              path + "\", \"" + value + "\"\r\n");
        return source;
    }

    KivTest::CommandResult Import(const std::string& source, const std::string& image,
                                  const std::vector<std::string>& prefix = {})
    {
        return Host({"run", "--open", source, "Import Exif/Iptc Info>CSV", image}, prefix);
    }

    // The Trash's listed entries (an info that names a path) whose file is not the given bytes.
    std::vector<std::string> TornTrashEntries(const KivTest::Bytes& whole) const
    {
        std::vector<std::string> torn;
        const std::string info = TrashFolder() + "/info";
        for (const std::string& name : Names(info)) {
            if (ReadText(info + "/" + name).find("\nPath=") == std::string::npos)
                continue;
            const std::string file = TrashFolder() + "/files/" + name.substr(0, name.size() - 10);
            if (!Exists(file) || KivTest::ReadFileBytes(file) != whole)
                torn.push_back(name);
        }
        return torn;
    }

    static std::vector<std::string> Names(const std::string& folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// n processes import into one image at once, each a text of its own tag: each one that says
// "Import completed." has its tag in the image, and every one of them does (each waits for the one
// before and works on the file it left); the Trash holds one copy per replacement.
TEST_F(ConcurrencyTest, ImportsIntoOneImageAtOnceAllLand)
{
    const char* const tags[] = {"Artist",   "Copyright",    "Make",         "Model",
                                "Software", "HostComputer", "DocumentName", "ProcessingSoftware"};
    for (const size_t processes : {size_t(2), size_t(8)}) {
        SCOPED_TRACE(std::to_string(processes) + " processes");
        const std::string image = FixtureImage("shared" + std::to_string(processes) + ".jpg");
        std::vector<std::string> sources;
        for (size_t i = 0; i < processes; ++i)
            sources.push_back(Source("source" + std::to_string(processes) + "-" + std::to_string(i) + ".txt",
                                     std::string("/Exif/Image/") + tags[i], "value " + std::to_string(i)));
        std::vector<KivTest::CommandResult> results(processes);
        std::vector<std::thread> runs;
        for (size_t i = 0; i < processes; ++i)
            runs.emplace_back([&, i] { results[i] = Import(sources[i], image); });
        for (std::thread& run : runs)
            run.join();

        for (size_t i = 0; i < processes; ++i) {
            SCOPED_TRACE(tags[i]);
            const std::vector<MessageBoxText> boxes = MessageBoxes(results[i].out);
            ASSERT_EQ(boxes.size(), 1u) << results[i].out << results[i].err;
            EXPECT_EQ(boxes[0].text, kImportCompleted);
            if (boxes[0].text == kImportCompleted) {
                EXPECT_EQ(ExifText(image, std::string("Exif.Image.") + tags[i]), "value " + std::to_string(i));
            }
        }
        const std::string name = image.substr(image.rfind('/') + 1);
        size_t copies = 0;
        for (const std::string& file : Names(TrashFolder() + "/files"))
            copies += file.compare(0, name.size() - 4, name.substr(0, name.size() - 4)) == 0 ? 1 : 0;
        EXPECT_EQ(copies, processes);
        EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
    }
}

// A host killed while it copies the old image into the Trash (here by the file-size limit: the
// cleared image is small, the old one large, so the first write past the limit is the Trash
// copy's; the image has a second name, so it is copied, not linked) leaves the image as it was
// and no torn file listed in the Trash. The next replacement in the folder removes the temporary
// file it left, but not another program's.
TEST_F(ConcurrencyTest, KillDuringTheTrashCopyLeavesNothingTornAndTheNextReplacementCleansUp)
{
    const std::string image = Path("large.jpg");
    KivTest::WriteFileBytes(image, KivTest::MakeJpeg(64, 48));
    KivTest::StandardFixtureMetadata()
        .exif("Exif.Image.ImageDescription", std::string(60000, 'e'))
        .xmp("Xmp.dc.description", std::string(60000, 'x'))
        .applyTo(image);
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    ASSERT_GT(original.size(), 100000u);
    ASSERT_EQ(::link(image.c_str(), Path("large-alias.jpg").c_str()), 0);
    const std::string foreign = Path("KIV1234.TMP");
    WriteText(foreign, "another program's");

    // The host ignores the limit's signal (a write past the limit fails); kept fatal, it ends the
    // host part way through the Trash copy.
    std::vector<std::string> prefix = WithFaults({KivTest::kKeepSizeLimitFatal});
    prefix.insert(prefix.end(), {"/bin/sh", "-c", "ulimit -f 128 && exec \"$0\" \"$@\""});
    const KivTest::CommandResult killed = Host({"run", "Clear Exif/Iptc/Xmp Info", image}, prefix);
    ASSERT_FALSE(killed.exited) << killed.Describe({"run"}) << "\n" << killed.out;
    EXPECT_EQ(KivTest::ReadFileBytes(image), original);
    EXPECT_TRUE(TornTrashEntries(original).empty());
    ASSERT_GE(TempFilesIn(m_dir.Root()).size(), 2u) << "the killed replacement's file is left";

    const KivTest::CommandResult next = Host({"run", "Clear Exif/Iptc/Xmp Info", image});
    ASSERT_TRUE(next.Succeeded()) << next.Describe({"run"}) << "\n" << next.out;
    EXPECT_EQ(CountMetadata(image).exif, 0);
    char mark[8];
    EXPECT_LT(::getxattr(image.c_str(), "user.tessarel.temp", mark, sizeof mark), 0) << "marked as a temporary file";
    EXPECT_EQ(TempFilesIn(m_dir.Root()), std::vector<std::string>{"KIV1234.TMP"});
    EXPECT_EQ(ReadText(foreign), "another program's");
    EXPECT_TRUE(TornTrashEntries(original).empty());
    EXPECT_FALSE(Names(TrashFolder() + "/files").empty());
}

// Hosts killed at moments spread over an import (as long as one takes here): the image is always
// the old file or the new one, whole, and the Trash lists only whole copies of the old one. A
// replacement afterwards leaves no temporary file of the killed ones.
TEST_F(ConcurrencyTest, KillsAtAnyMomentLeaveTheImageAndTheTrashWhole)
{
    const std::string image = FixtureImage("photo.jpg");
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    const std::string source = Source("source.txt", "/Exif/Image/Artist", "Imported Artist");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Import(source, image).Succeeded());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const int kTrials = 30;
    for (int trial = 1; trial <= kTrials; ++trial) {
        KivTest::WriteFileBytes(image, original);
        char delay[16];
        std::snprintf(delay, sizeof delay, "%.4f", seconds * trial / kTrials);
        Import(source, image, {"timeout", "--signal=KILL", delay});
        SCOPED_TRACE(std::string("killed after ") + delay + " s");
        if (KivTest::ReadFileBytes(image) != original) {
            EXPECT_EQ(ExifText(image, "Exif.Image.Artist"), "Imported Artist");
        }
        EXPECT_TRUE(TornTrashEntries(original).empty());
    }
    KivTest::WriteFileBytes(image, original);
    const KivTest::CommandResult last = Import(source, image);
    ASSERT_TRUE(last.Succeeded()) << last.Describe({"run"}) << "\n" << last.out;
    EXPECT_EQ(ExifText(image, "Exif.Image.Artist"), "Imported Artist");
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

} // namespace
} // namespace ShellTest
