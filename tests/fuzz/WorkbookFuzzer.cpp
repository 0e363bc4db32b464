// The driver's workbook reader, over whole files and over bare Workbook streams: any input is read
// or refused with a reason, and a workbook read as writable comes back the same from a rewrite.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/exceldriver/Biff8Reader.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileReader.h"
#include "platform/exceldriver/CompoundFileWriter.h"

using namespace exceldriver;

namespace {

// The cells as a rewrite keeps them: without trailing blank cells and rows.
std::vector<std::vector<std::string>> Normalized(const Sheet& sheet)
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : sheet.rows) {
        std::vector<std::string> texts;
        for (const Cell& cell : row)
            texts.push_back((cell.numeric ? "#" : "'") + cell.text);
        while (!texts.empty() && texts.back() == "'")
            texts.pop_back();
        rows.push_back(texts);
    }
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}

void CheckRewrite(const Workbook& book)
{
    if (!book.writable)
        return;
    const Bytes file = BuildCompoundFile(BuildWorkbookStream(book));
    CompoundFileContents contents;
    Workbook back;
    std::string why;
    if (!ReadCompoundFile(file.data(), file.size(), contents, why) ||
        !ParseWorkbookStream(contents.workbook, back, why))
        KivFuzz::Broken("a rewrite does not read back: " + why);
    if (back.sheets.size() != book.sheets.size())
        KivFuzz::Broken("a rewrite has another number of sheets");
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        if (back.sheets[i].name != book.sheets[i].name || Normalized(back.sheets[i]) != Normalized(book.sheets[i]))
            KivFuzz::Broken("a rewrite changed the sheet " + book.sheets[i].name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string why;
    CompoundFileContents contents;
    Workbook book;
    if (ReadCompoundFile(data, size, contents, why) && ParseWorkbookStream(contents.workbook, book, why)) {
        if (contents.hasOtherParts)
            book.MarkReadOnly("other parts");
        CheckRewrite(book);
    } else if (why.empty()) {
        KivFuzz::Broken("a file refused without a reason");
    }

    Workbook stream;
    why.clear();
    if (ParseWorkbookStream(Bytes(data, data + size), stream, why))
        CheckRewrite(stream);
    else if (why.empty())
        KivFuzz::Broken("a stream refused without a reason");
    return 0;
}
