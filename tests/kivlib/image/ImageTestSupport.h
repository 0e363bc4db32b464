// What the image document's tests share: a live registry and a temporary folder per test, fixture
// images written there, keys from Exiv2's key texts, and the datums of a file as Exiv2 reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/image/KivImage.h"
#include "kivlib/registry/Exiv2Bridge.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace ImageTest {

// The Exif TagKey of an Exiv2 key text ("Exif.Photo.FNumber"), through the group table.
inline TagKey ExifKeyOf(const std::string& exiv2Key)
{
    const Exiv2::ExifKey key(exiv2Key);
    int group = 0;
    EXPECT_TRUE(Exiv2GroupIdFromName(key.groupName().c_str(), group)) << exiv2Key;
    return key.tag() | (static_cast<TagKey>((group & 0xFF) | 0x200) << 16);
}

inline TagKey IptcKeyOf(const std::string& exiv2Key)
{
    const Exiv2::IptcKey key(exiv2Key);
    return key.tag() | (static_cast<TagKey>((key.record() & 0xFF) | 0x300) << 16);
}

inline TagKey PathKey(const char* path)
{
    return GetTagsRegistry()->TagKeyFromPath(path);
}

// The full text of the first entry of key ("<none>" without one, "<no value>" without a value).
inline std::string TextOf(const CKivMetadata& metadata, TagKey key)
{
    const POSITION pos = metadata.Find(key);
    if (pos == nullptr)
        return "<none>";
    const CKivPtr<CKivVar> value = metadata.GetAt(pos).GetValue();
    if (!value)
        return "<no value>";
    CStringA text;
    value->ToText(text, 0);
    return text.GetString();
}

// One datum of a file as Exiv2 reads it.
struct FileDatum
{
    std::string key;
    uint32_t typeId = 0;
    long count = 0;
    std::vector<uint8_t> bytes; // little-endian
    std::string text;           // Exiv2::Value::toString
};

struct FileDatums
{
    std::vector<FileDatum> exif;
    std::vector<FileDatum> iptc;
    std::vector<FileDatum> xmp;
    bool hasThumbnail = false;

    // The datums of key in order.
    std::vector<FileDatum> Of(const std::string& key) const
    {
        std::vector<FileDatum> found;
        for (const auto* list : {&exif, &iptc, &xmp}) {
            for (const FileDatum& datum : *list) {
                if (datum.key == key)
                    found.push_back(datum);
            }
        }
        return found;
    }
};

template <class Datum>
FileDatum ToFileDatum(const Datum& datum)
{
    FileDatum out;
    out.key = datum.key();
    out.typeId = static_cast<uint32_t>(datum.typeId());
    out.count = datum.count();
    out.bytes.resize(static_cast<size_t>(datum.size()));
    if (!out.bytes.empty())
        datum.copy(out.bytes.data(), Exiv2::littleEndian);
    out.text = datum.toString();
    return out;
}

inline FileDatums ReadFileDatums(const std::string& path)
{
    FileDatums out;
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    for (const Exiv2::Exifdatum& datum : image->exifData())
        out.exif.push_back(ToFileDatum(datum));
    for (const Exiv2::Iptcdatum& datum : image->iptcData())
        out.iptc.push_back(ToFileDatum(datum));
    for (const Exiv2::Xmpdatum& datum : image->xmpData()) {
        FileDatum item;
        item.key = datum.key();
        item.typeId = static_cast<uint32_t>(datum.typeId());
        item.count = datum.count();
        item.text = datum.toString();
        out.xmp.push_back(item);
    }
    out.hasThumbnail = Exiv2::ExifThumbC(image->exifData()).copy().size_ > 0;
    return out;
}

// A live registry and a temporary folder for each test.
class ImageDocumentTest : public ::testing::Test
{
protected:
    // A 64 x 48 JPEG carrying metadata, written to name in the test's folder.
    std::string WriteImage(const std::string& name, const KivTest::FixtureMetadata& metadata)
    {
        const std::string path = m_dir.Path(name);
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(64, 48));
        metadata.applyTo(path);
        return path;
    }

    std::string WriteStandardImage(const std::string& name)
    {
        const std::string path = m_dir.Path(name);
        KivTest::WriteStandardFixture(path);
        return path;
    }

    // The document of path, opened and read; null (with a test failure) when either fails.
    CKivPtr<CKivImage> OpenAndRead(const std::string& path)
    {
        CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
        EXPECT_TRUE(image) << path;
        if (!image)
            return nullptr;
        const HRESULT hr = image->ReadMetadata();
        EXPECT_EQ(hr, S_OK) << path;
        return SUCCEEDED(hr) ? image : nullptr;
    }

    CTagsRegistry m_registry;
    KivTest::TempDir m_dir;
};

} // namespace ImageTest
} // namespace KIVLib
