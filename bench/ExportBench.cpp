// The XML and text exports over the camera corpus: each file is opened, read and exported, as
// the context-menu command does it. Reported as files per second (items_per_second, by the
// wall clock, as the other readers are timed in bench/compare-exports.sh).
//
//   kiv_bench --benchmark_filter=Export
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kivlib/image/KivImage.h"
#include "kivlib/registry/TagsRegistry.h"

namespace {

using namespace KIVLib;

std::string CameraFolder()
{
    const char* corpus = std::getenv("KIV_CORPUS_DIR");
    return std::string(corpus != nullptr && *corpus != '\0' ? corpus : KIV_DEFAULT_CORPUS_DIR) + "/camera";
}

// The regular files of the camera folder, sorted; empty without the corpus.
std::vector<std::string> CameraFiles()
{
    std::vector<std::string> files;
    const std::string folder = CameraFolder();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return files;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files.push_back(path);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

// Opens, reads and exports every corpus file with exportTo, into a temporary file.
void ExportEveryFile(benchmark::State& state, HRESULT (CKivImage::*exportTo)(const char*), const char* extension)
{
    const CTagsRegistry registry;
    const std::vector<std::string> files = CameraFiles();
    if (files.empty()) {
        state.SkipWithError(("no corpus files in " + CameraFolder()).c_str());
        return;
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string out = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kiv-bench-export-" +
                            std::to_string(getpid()) + extension;
    for (auto _ : state) {
        for (const std::string& file : files) {
            CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
            if (image && SUCCEEDED(image->ReadMetadata()))
                (image.Get()->*exportTo)(out.c_str());
            // Each export writes a new file, as the command writes one beside each image (an
            // existing file emptied and written again costs the file system a flush).
            std::remove(out.c_str());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(files.size()));
    state.counters["files"] = static_cast<double>(files.size());
}

void BM_ExportXml(benchmark::State& state)
{
    ExportEveryFile(state, &CKivImage::ExportXml, ".xml");
}

void BM_ExportText(benchmark::State& state)
{
    ExportEveryFile(state, &CKivImage::ExportText, ".txt");
}

BENCHMARK(BM_ExportXml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace
