// tessarel-sample-image <path>: writes a sample photo for trying the shell extension out: a
// 320 x 240 JPEG made by the imaging kit, with Exif (camera, exposure, GPS and a thumbnail),
// IPTC and XMP metadata set through Exiv2. The same bytes on every run.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "platform/imaging/CxImage.h"

namespace {

std::vector<BYTE> GradientJpeg(DWORD width, DWORD height)
{
    CxImage picture;
    if (!picture.Create(width, height, 24))
        throw std::runtime_error("the imaging kit cannot create the picture");
    for (DWORD y = 0; y < height; ++y) {
        for (DWORD x = 0; x < width; ++x) {
            const BYTE red = static_cast<BYTE>(255 * x / (width - 1));
            const BYTE green = static_cast<BYTE>(255 * y / (height - 1));
            picture.SetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y), RGBQUAD{160, green, red, 0});
        }
    }
    picture.SetJpegQuality(90);
    BYTE* buffer = nullptr;
    int32_t size = 0;
    if (!picture.Encode(buffer, size, CXIMAGE_FORMAT_JPG))
        throw std::runtime_error("the imaging kit cannot encode the picture");
    std::vector<BYTE> bytes(buffer, buffer + size);
    CxImage::FreeMemory(buffer);
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot create " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands first
    // in the condition so that the file is closed even after a short write.
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}

void SetMetadata(const std::string& path)
{
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.Image.Make"] = "Brisk Tern";
    exif["Exif.Image.Model"] = "Tessarel Sample";
    exif["Exif.Image.Orientation"] = uint16_t(1);
    exif["Exif.Image.DateTime"] = "2024:05:01 14:03:22";
    exif["Exif.Photo.DateTimeOriginal"] = "2024:05:01 14:03:22";
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 125);
    exif["Exif.Photo.FNumber"] = Exiv2::URational(56, 10);
    exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(200);
    exif["Exif.Photo.FocalLength"] = Exiv2::URational(35, 1);
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    Exiv2::URationalValue latitude;
    latitude.read("48/1 51/1 2904/100");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &latitude);
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
    Exiv2::URationalValue longitude;
    longitude.read("2/1 17/1 4020/100");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &longitude);
    const std::vector<BYTE> thumbnail = GradientJpeg(80, 60);
    Exiv2::ExifThumb(exif).setJpegThumbnail(thumbnail.data(), static_cast<long>(thumbnail.size()));

    Exiv2::IptcData& iptc = image->iptcData();
    iptc["Iptc.Application2.ObjectName"] = "Tessarel sample";
    iptc["Iptc.Application2.Keywords"] = "sample";
    iptc["Iptc.Application2.Caption"] = "A gradient made by the imaging kit";

    Exiv2::XmpData& xmp = image->xmpData();
    xmp["Xmp.dc.title"] = "lang=x-default Tessarel sample";

    image->writeMetadata();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessarel-sample-image <path>\n");
        return 2;
    }
    // Exiv2's own warnings are silenced so that stderr carries only this program's messages.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    try {
        WriteBytes(argv[1], GradientJpeg(320, 240));
        SetMetadata(argv[1]);
    }
    catch (const std::exception& e) {
        std::fprintf(stderr, "tessarel-sample-image: %s\n", e.what());
        return 1;
    }
    return 0;
}
