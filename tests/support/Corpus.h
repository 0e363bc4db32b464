// The shared corpus of real image files: camera/ (photos of real cameras), formats/ (the other
// containers) and bad/ (broken and hostile files). Tests read the files in place.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace KivTest {

// $KIV_CORPUS_DIR when it is set and not empty; otherwise ../shared/corpus beside $KIV_SOURCE_DIR;
// empty when neither is set.
std::string CorpusDir();

// The path of one folder of the corpus ("camera", "formats" or "bad").
std::string CorpusPath(const std::string& folder);

// Why a test of the folder cannot run ("no corpus folder ..."); empty when the folder exists.
std::string CorpusSkipMessage(const std::string& folder);

// A CI run (CI=true) must have the corpus: its corpus tests fail where others skip.
bool CorpusRequired();

// The full paths of the regular files of the folder, sorted, hidden files left out; empty when the
// folder does not exist.
std::vector<std::string> CorpusFiles(const std::string& folder);

// The file name of a path, for messages.
std::string BaseName(const std::string& path);

} // namespace KivTest

// Skips the current test, with the message, when the corpus folder is absent; under CI=true fails
// it instead. Use it in the test body itself (GTEST_SKIP and GTEST_FAIL return from the enclosing
// function).
#define KIV_SKIP_WITHOUT_CORPUS(folder)                                             \
    do {                                                                            \
        const std::string kivSkipMessage_ = ::KivTest::CorpusSkipMessage(folder);   \
        if (!kivSkipMessage_.empty() && ::KivTest::CorpusRequired())                \
            GTEST_FAIL() << kivSkipMessage_ << ", and a run with CI=true needs it"; \
        if (!kivSkipMessage_.empty())                                               \
            GTEST_SKIP() << kivSkipMessage_;                                        \
    } while (false)
