// The XML and text exports over the camera corpus: each file is opened, read and exported, as
// the context-menu command does it. Reported as files per second (items_per_second, by the
// wall clock, as the other readers are timed in bench/compare-exports.sh).
//
// Beside them, one image read once and exported again and again to XML and to a workbook,
// workbooks of 1 to 6400 rows written through the Excel driver, whose time should grow with the
// rows and no faster (one row: what every workbook costs), and a connection alone. The Excel
// benchmarks need the driver registered (ODBCSYSINI, as bench/compare-exports.sh sets it).
//
//   kiv_bench --benchmark_filter=Export
//   kiv_bench --benchmark_filter='One|Excel'
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/ExcelExchange.h"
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

std::string TempPath(const char* extension)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kiv-bench-one-" + std::to_string(getpid()) +
           extension;
}

// The image of the one-image benchmarks: $KIV_BENCH_IMAGE, or the corpus's es-xmp-no_exif.jpg: 342
// rows in a workbook, against 35 properties in its XML export, which leaves out the 292 XMP
// properties that the dictionary does not list. es-Canon_PowerShot_S40.jpg gives both 127.
std::string OneImagePath()
{
    const char* image = std::getenv("KIV_BENCH_IMAGE");
    return image != nullptr && *image != '\0' ? image : CameraFolder() + "/es-xmp-no_exif.jpg";
}

// The rows that an export of image writes: the lines of its text export but the header.
int64_t RowsOf(CKivImage& image)
{
    const std::string path = TempPath(".txt");
    image.ExportText(path.c_str());
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    int64_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines > 0 ? lines - 1 : 0;
}

// The one image, read once, exported with exportTo into a new file per iteration.
void ExportOneImage(benchmark::State& state, HRESULT (CKivImage::*exportTo)(const char*), const char* extension)
{
    const CTagsRegistry registry;
    const std::string file = OneImagePath();
    CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
    if (!image || FAILED(image->ReadMetadata())) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    const std::string out = TempPath(extension);
    (image.Get()->*exportTo)(out.c_str());
    struct stat info;
    if (stat(out.c_str(), &info) != 0) {
        state.SkipWithError(("the export wrote no " + out + " (for a workbook: is the driver registered?)").c_str());
        return;
    }
    std::remove(out.c_str());
    for (auto _ : state) {
        (image.Get()->*exportTo)(out.c_str());
        std::remove(out.c_str());
    }
    state.counters["rows"] = static_cast<double>(RowsOf(*image));
}

void BM_ExportOneXml(benchmark::State& state)
{
    ExportOneImage(state, &CKivImage::ExportXml, ".xml");
}

void BM_ExportOneExcel(benchmark::State& state)
{
    ExportOneImage(state, &CKivImage::ExportExcel, ".xls");
}

// What every Excel export pays before its first row: a connection to a new workbook, through the
// driver manager, opened and closed with nothing written (no file is made).
void BM_ExcelConnect(benchmark::State& state)
{
    const std::string out = TempPath(".xls");
    for (auto _ : state) {
        CExcelWorkbook workbook;
        if (!workbook.Open(out.c_str())) {
            state.SkipWithError("cannot connect to a workbook (is the driver registered?)");
            return;
        }
        workbook.Close();
    }
    struct stat info;
    if (stat(out.c_str(), &info) == 0) {
        std::remove(out.c_str());
        state.SkipWithError("a connection without statements wrote its workbook");
    }
}

// A new workbook of state.range(0) rows of the exports' table, written through the driver as
// the export writes it: one INSERT per row, the file written when the connection closes.
void BM_ExcelRows(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    const std::string out = TempPath(".xls");
    std::vector<CStringA> statements;
    for (int64_t i = 0; i < rows; ++i) {
        const std::string value = "keyword " + std::to_string(i);
        statements.push_back(ExcelInsertStatement("/Iptc/Application/Keywords", value.c_str()));
    }
    for (auto _ : state) {
        CExcelWorkbook workbook;
        if (!workbook.Open(out.c_str()) || !workbook.Execute(kExcelCreateTable)) {
            state.SkipWithError("cannot make a workbook (is the driver registered?)");
            return;
        }
        for (const CStringA& statement : statements)
            workbook.Execute(statement);
        workbook.Close();
        struct stat info;
        if (stat(out.c_str(), &info) != 0) {
            state.SkipWithError("the workbook was not written");
            return;
        }
        std::remove(out.c_str());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * rows);
    state.SetComplexityN(rows);
}

BENCHMARK(BM_ExportXml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ExportOneXml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_ExportOneExcel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_ExcelConnect)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_ExcelRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1)
    ->Arg(1)
    ->Arg(500)
    ->Arg(3200)
    ->Arg(6400)
    ->Complexity(benchmark::oN);

} // namespace
