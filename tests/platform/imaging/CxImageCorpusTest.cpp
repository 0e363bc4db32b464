// Every file of the shared corpus through every decoder: real camera pictures and broken or
// hostile files must never crash or hang the kit, nor make it print anything.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/imaging/CxImage.h"
#include "ImageFixtures.h"
#include "support/Corpus.h"

namespace {

namespace fs = std::filesystem;

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsJpegName(const fs::path& path)
{
    std::string extension = path.extension().string();
    for (char& ch : extension)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return extension == ".jpg" || extension == ".jpeg";
}

class CxImageCorpus : public ::testing::TestWithParam<const char*>
{};

TEST_P(CxImageCorpus, DecodesOrRefusesEveryFileQuietly)
{
    KIV_SKIP_WITHOUT_CORPUS(GetParam());
    const fs::path folder = KivTest::CorpusPath(GetParam());

    int jpegs = 0;
    int jpegsDecoded = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const Bytes bytes = ReadFile(entry.path());
        ::testing::internal::CaptureStderr();
        bool decoded[4] = {};
        const DWORD formats[] = {CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_TIF};
        for (int i = 0; i < 4; ++i) {
            CxImage picture;
            decoded[i] = picture.Decode(bytes.data(), DWORD(bytes.size()), formats[i]);
            if (decoded[i]) {
                EXPECT_TRUE(picture.GetWidth() > 0 && picture.GetHeight() > 0) << entry.path();
            }
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << entry.path();
        // Detection finds the format whose decoder works, when one does.
        EXPECT_EQ(decoded[0], decoded[1] || decoded[2] || decoded[3]) << entry.path();
        if (IsJpegName(entry.path())) {
            ++jpegs;
            jpegsDecoded += decoded[1];
        }
    }
    // Real camera pictures decode (a few in the corpus are metadata shells without pixel data).
    if (std::string(GetParam()) == "camera") {
        EXPECT_GT(jpegsDecoded, jpegs * 3 / 4) << jpegsDecoded << " of " << jpegs;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, CxImageCorpus, ::testing::Values("bad", "camera", "formats"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
