/*
 * Reads the Exif data of a file through Exiv2 into plain structs, together with the messages
 * logged on the way. ReadExifDatums first creates a LogCapture, which points g_collecting at the
 * result and swaps the log handler, so that Collect can sort messages into errors and warnings.
 * The global is needed because the handler is a plain function without a context argument. The
 * destructor puts the previous handler back, also after an exception.
 */
#include "support/ApiReader.h"

#include <cstdio>
#include <exception>

#include <exiv2/exiv2.hpp>

namespace KivTest {
namespace {

ExifDatums* g_collecting = nullptr;

void Collect(int level, const char* message)
{
    if (g_collecting == nullptr || message == nullptr)
        return;
    std::string line = message;
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (level >= Exiv2::LogMsg::error)
        g_collecting->errors.push_back("Error: " + line);
    else
        g_collecting->warnings.push_back("Warning: " + line);
}

// Exiv2's log goes into the result while the object lives.
class LogCapture
{
public:
    explicit LogCapture(ExifDatums& into) : m_previous(Exiv2::LogMsg::handler())
    {
        g_collecting = &into;
        Exiv2::LogMsg::setHandler(Collect);
    }
    ~LogCapture()
    {
        Exiv2::LogMsg::setHandler(m_previous);
        g_collecting = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    Exiv2::LogMsg::Handler m_previous;
};

} // namespace

ExifDatums ReadExifDatums(const std::string& path)
{
    ExifDatums result;
    LogCapture capture(result);
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        for (const Exiv2::Exifdatum& datum : image->exifData()) {
            ExifDatumInfo info;
            info.key = datum.key();
            info.groupName = datum.groupName();
            info.tag = datum.tag();
            info.ifdId = int(datum.ifdId());
            info.typeId = uint32_t(datum.typeId());
            if (const char* name = datum.typeName()) {
                info.typeName = name;
            } else {
                char hex[8];
                // The mask keeps four digits: with "0x" and the terminator they take 7 of the 8
                // bytes.
                std::snprintf(hex, sizeof hex, "0x%04x", unsigned(info.typeId & 0xFFFF));
                info.typeName = hex;
            }
            info.count = datum.count();
            info.size = datum.size();
            info.value = datum.value().toString();
            // copy writes the value's bytes without knowing the buffer's length, so the room must
            // be there first.
            info.raw.resize(size_t(info.size));
            if (info.size > 0)
                datum.copy(info.raw.data(), Exiv2::littleEndian);
            result.datums.push_back(std::move(info));
        }
        // An exception halfway leaves ok false, with the datums read so far still in the list.
        result.ok = true;
    }
    catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

} // namespace KivTest
