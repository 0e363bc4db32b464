// Opening and reading the corpus's camera and formats files, as every road of the system does it
// before it shows or changes an image; and, beside it, the same files read by Exiv2 alone, the
// part of the work that is Exiv2's. Reported as files per second (items_per_second).
//
//   kiv_bench --benchmark_filter=Read
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "kivlib/image/KivImage.h"
#include "kivlib/registry/TagsRegistry.h"

namespace {

using namespace KIVLib;

std::string CorpusFolder()
{
    const char* corpus = std::getenv("KIV_CORPUS_DIR");
    return corpus != nullptr && *corpus != '\0' ? corpus : KIV_DEFAULT_CORPUS_DIR;
}

// The regular files of camera/ and formats/, sorted; empty without the corpus.
std::vector<std::string> CorpusFiles()
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const char* folder : {"camera", "formats"}) {
        std::error_code error;
        for (fs::directory_iterator it(fs::path(CorpusFolder()) / folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().filename().string()[0] != '.' && it->is_regular_file(error))
                files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs readOne over every file per iteration; files per second in items_per_second.
template <class ReadOne>
void ReadEveryFile(benchmark::State& state, ReadOne readOne)
{
    const CTagsRegistry registry;
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty()) {
        state.SkipWithError(("no corpus files in " + CorpusFolder()).c_str());
        return;
    }
    int64_t entries = 0;
    for (auto _ : state) {
        for (const std::string& file : files)
            entries += readOne(registry, file);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(files.size()));
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["entries"] = benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kAvgIterations);
}

// The document opened and read; the number of its entries.
int64_t OpenAndRead(const CTagsRegistry&, const std::string& file)
{
    CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
    if (!image || FAILED(image->ReadMetadata()))
        return 0;
    return image->GetMetadata()->GetCount();
}

// The same, and every entry's name and display text, as the property page shows them.
int64_t OpenReadAndShow(const CTagsRegistry& registry, const std::string& file)
{
    CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
    if (!image || FAILED(image->ReadMetadata()))
        return 0;
    const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    int64_t shown = 0;
    CStringA name;
    CStringA text;
    for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0)) {
        const CKivMetadataEntry& entry = metadata->GetAt(pos);
        registry.GetTagName(name, entry.GetKey());
        registry.FormatTagValue(text, entry.GetKey(), entry.GetValue());
        shown += name.GetLength() > 0 ? 1 : 0;
    }
    return shown;
}

// Exiv2 alone: the file opened by path and its metadata read; the number of its datums.
int64_t Exiv2Read(const CTagsRegistry&, const std::string& file)
{
    try {
        auto image = Exiv2::ImageFactory::open(file);
        image->readMetadata();
        return static_cast<int64_t>(image->exifData().count() + image->iptcData().count() + image->xmpData().count());
    }
    catch (const std::exception&) {
        return 0;
    }
}

void BM_ReadOpen(benchmark::State& state)
{
    ReadEveryFile(state, OpenAndRead);
}

void BM_ReadOpenAndShow(benchmark::State& state)
{
    ReadEveryFile(state, OpenReadAndShow);
}

void BM_ReadExiv2Only(benchmark::State& state)
{
    ReadEveryFile(state, Exiv2Read);
}

BENCHMARK(BM_ReadOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOpenAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadExiv2Only)->Unit(benchmark::kMillisecond);

} // namespace
