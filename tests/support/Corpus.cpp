/*
 * Locates the corpus from the environment and lists its files. CorpusSkipMessage checks the path
 * that CorpusPath builds on CorpusDir, and CorpusFiles goes on only when that message is empty, so
 * both agree on what counts as absent. Nothing is cached: each call reads the environment again.
 */
#include "support/Corpus.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace KivTest {
namespace fs = std::filesystem;

std::string CorpusDir()
{
    const char* corpus = std::getenv("KIV_CORPUS_DIR");
    if (corpus != nullptr && *corpus != '\0')
        return corpus;
    const char* source = std::getenv("KIV_SOURCE_DIR");
    // The ".." is folded as text, without looking at the disk: /w/kiv gives /w/shared/corpus.
    if (source != nullptr && *source != '\0')
        return (fs::path(source) / ".." / "shared" / "corpus").lexically_normal().string();
    return {};
}

std::string CorpusPath(const std::string& folder)
{
    const std::string root = CorpusDir();
    return root.empty() ? std::string() : (fs::path(root) / folder).string();
}

std::string CorpusSkipMessage(const std::string& folder)
{
    const std::string path = CorpusPath(folder);
    if (path.empty())
        return "no corpus folder " + folder + ": neither KIV_CORPUS_DIR nor KIV_SOURCE_DIR is set";
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (!fs::is_directory(path, error))
        return "no corpus folder " + path;
    return {};
}

bool CorpusRequired()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

std::vector<std::string> CorpusFiles(const std::string& folder)
{
    std::vector<std::string> files;
    if (!CorpusSkipMessage(folder).empty())
        return files;
    std::error_code error;
    for (fs::directory_iterator it(CorpusPath(folder), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && it->is_regular_file(error))
            files.push_back(it->path().string());
    }
    // Directory iteration has no specified order; sorting gives tests a stable one.
    std::sort(files.begin(), files.end());
    return files;
}

std::string BaseName(const std::string& path)
{
    return fs::path(path).filename().string();
}

} // namespace KivTest
