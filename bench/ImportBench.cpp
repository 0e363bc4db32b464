// The text import of many lines of one repeated tag (IPTC keywords, one line each) into the
// collection of one image read from the corpus: the time grows with the number of lines, not
// with its square. Reported as lines per second; the complexity line fits the times to N.
//
//   kiv_bench --benchmark_filter=ImportTextKeywords
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kivlib/image/KivImage.h"
#include "kivlib/registry/TagsRegistry.h"

namespace {

using namespace KIVLib;

// The image: $KIV_BENCH_IMAGE, or the corpus's es-xmp-no_exif.jpg.
std::string ImagePath()
{
    const char* image = std::getenv("KIV_BENCH_IMAGE");
    if (image != nullptr && *image != '\0')
        return image;
    const char* corpus = std::getenv("KIV_CORPUS_DIR");
    return std::string(corpus != nullptr && *corpus != '\0' ? corpus : KIV_DEFAULT_CORPUS_DIR) +
           "/camera/es-xmp-no_exif.jpg";
}

// A text export holding lines keyword lines and nothing else.
std::string WriteKeywordLines(int64_t lines)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kiv-bench-keywords-" +
                             std::to_string(getpid()) + ".txt";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n";
    for (int64_t i = 0; i < lines; ++i)
        out << "\"/Iptc/Application/Keywords\", \"keyword " << i << "\"\r\n";
    return path;
}

void BM_ImportTextKeywords(benchmark::State& state)
{
    const CTagsRegistry registry;
    const std::string image = ImagePath();
    const int64_t lines = state.range(0);
    const std::string source = WriteKeywordLines(lines);
    for (auto _ : state) {
        state.PauseTiming();
        CKivPtr<CKivImage> document = OpenImageFile(image.c_str());
        if (!document || FAILED(document->ReadMetadata())) {
            state.SkipWithError(("cannot read " + image).c_str());
            break;
        }
        state.ResumeTiming();
        document->ImportText(source.c_str());
        benchmark::DoNotOptimize(document->GetMetadata()->GetCount(0));
    }
    std::remove(source.c_str());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
    state.SetComplexityN(lines);
}

} // namespace

BENCHMARK(BM_ImportTextKeywords)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
