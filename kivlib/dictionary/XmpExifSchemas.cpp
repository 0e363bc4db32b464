// XMP schemas 11 to 13: TIFF, Exif and the additional Exif properties.
#include "kivlib/dictionary/XmpTables.h"

namespace KIVLib {
namespace {

// Schema 11, prefix "tiff", group "Tiff".
// clang-format off
constexpr XmpPropertyRow kTiffProperties[] = {
    // key                        name                          type             description
    {"Artist",                    "Artist",                     KivTypeXmpText,  "Creator of the image"},
    {"BitsPerSample",             "Bits Per Sample",            KivTypeXmpText,  "Bits per component"},
    {"Compression",               "Compression",                KivTypeXmpText,  "Compression scheme"},
    {"Copyright",                 "Copyright",                  KivTypeXmpArray, "Copyright notice"},
    {"DateTime",                  "Date and Time",              KivTypeXmpText,  "Date and time the file was changed"},
    {"ImageDescription",          "Image Description",          KivTypeXmpArray, "Title of the image"},
    {"ImageLength",               "Image Length",               KivTypeXmpText,  "Number of rows of pixels"},
    {"ImageWidth",                "Image Width",                KivTypeXmpText,  "Number of columns of pixels"},
    {"Make",                      "Make",                       KivTypeXmpText,  "Manufacturer of the camera"},
    {"Model",                     "Model",                      KivTypeXmpText,  "Model of the camera"},
    {"Orientation",               "Orientation",                KivTypeXmpText,  "Orientation of the image"},
    {"PhotometricInterpretation", "Photometric Interpretation", KivTypeXmpText,  "Pixel composition"},
    {"PlanarConfiguration",       "Planar Configuration",       KivTypeXmpText,  "Data arrangement"},
    {"PrimaryChromaticities",     "Primary Chromaticities",     KivTypeXmpArray, "Chromaticities of the primaries"},
    {"ReferenceBlackWhite",       "Reference Black White",      KivTypeXmpArray, "Reference black and white values"},
    {"ResolutionUnit",            "Resolution Unit",            KivTypeXmpText,  "Unit of the resolutions"},
    {"SamplesPerPixel",           "Samples Per Pixel",          KivTypeXmpText,  "Components per pixel"},
    {"Software",                  "Software",                   KivTypeXmpText,  "Software used"},
    {"TransferFunction",          "Transfer Function",          KivTypeXmpArray, "Transfer function"},
    {"WhitePoint",                "White Point",                KivTypeXmpArray, "Chromaticity of the white point"},
    {"XResolution",               "X Resolution",               KivTypeXmpText,  "Horizontal resolution"},
    {"YCbCrCoefficients",         "YCbCr Coefficients",         KivTypeXmpArray, "Colour space transformation coefficients"},
    {"YCbCrPositioning",          "YCbCr Positioning",          KivTypeXmpText,  "Position of the chrominance samples"},
    {"YCbCrSubSampling",          "YCbCr Sub Sampling",         KivTypeXmpArray, "Chrominance subsampling ratio"},
    {"YResolution",               "Y Resolution",               KivTypeXmpText,  "Vertical resolution"},
};
// clang-format on
constexpr auto kTiffRows = MakeXmpRows<CountXmpRows(kTiffProperties)>(kTiffProperties);
// The 25 entries have indexes 0 to 24, and each has a name, so there are also 25 rows. The keys
// are in byte order: the three YCbCr keys (21 to 23) come before "YResolution" (24) because 'C' is
// less than 'R'. The argument has to be the TIFF array itself. The helper accepts arrays of
// different lengths, so passing another schema's properties would compile without complaint and
// give slots that describe the wrong keys. When a property is added, rows and slots are rebuilt by
// the compiler; only the entry itself has to be written by hand.
constexpr auto kTiffKeySlots = MakeXmpKeySlots(kTiffProperties);

// Schema 12, prefix "exif", group "Exif".
// clang-format off
constexpr XmpPropertyRow kExifProperties[] = {
    // key                       name                                   type             description
    {"ApertureValue",            "Aperture Value",                      KivTypeXmpText,  "Lens aperture"},
    {"BrightnessValue",          "Brightness Value",                    KivTypeXmpText,  "Brightness"},
    {"CFAPattern",               "CFA Pattern",                         KivTypeXmpText,  "Colour filter array pattern"},
    {"ColorSpace",               "Color Space",                         KivTypeXmpText,  "Colour space"},
    {"ComponentsConfiguration",  "Components Configuration",            KivTypeXmpArray, "Meaning of each component"},
    {"CompressedBitsPerPixel",   "Compressed Bits Per Pixel",           KivTypeXmpText,  "Compressed bits per pixel"},
    {"Contrast",                 "Contrast",                            KivTypeXmpText,  "Contrast processing"},
    {"CustomRendered",           "Custom Rendered",                     KivTypeXmpText,  "Special processing"},
    {"DateTimeDigitized",        "Date and Time Digitized",             KivTypeXmpText,  "Date and time the image was digitized"},
    {"DateTimeOriginal",         "Date and Time Original",              KivTypeXmpText,  "Date and time the image was taken"},
    {"DeviceSettingDescription", "Device Setting Description",          KivTypeXmpText,  "Picture-taking conditions of the camera"},
    {"DigitalZoomRatio",         "Digital Zoom Ratio",                  KivTypeXmpText,  "Digital zoom ratio"},
    {"ExifVersion",              "Exif Version",                        KivTypeXmpText,  "Exif version"},
    {"ExposureBiasValue",        "Exposure Bias Value",                 KivTypeXmpText,  "Exposure bias"},
    {"ExposureIndex",            "Exposure Index",                      KivTypeXmpText,  "Exposure index"},
    {"ExposureMode",             "Exposure Mode",                       KivTypeXmpText,  "Exposure mode"},
    {"ExposureProgram",          "Exposure Program",                    KivTypeXmpText,  "Exposure program"},
    {"ExposureTime",             "Exposure Time",                       KivTypeXmpText,  "Exposure time"},
    {"FNumber",                  "F Number",                            KivTypeXmpText,  "F number"},
    {"FileSource",               "File Source",                         KivTypeXmpText,  "Image source"},
    {"Flash",                    "Flash",                               KivTypeXmpText,  "Flash status"},
    {"FlashEnergy",              "Flash Energy",                        KivTypeXmpText,  "Strobe energy"},
    {"FlashpixVersion",          "Flashpix Version",                    KivTypeXmpText,  "Flashpix version"},
    {"FocalLength",              "Focal Length",                        KivTypeXmpText,  "Focal length of the lens"},
    {"FocalLengthIn35mmFilm",    "Focal Length In 35mm Film",           KivTypeXmpText,  "Focal length in 35 mm film"},
    {"FocalPlaneResolutionUnit", "Focal Plane Resolution Unit",         KivTypeXmpText,  "Unit of the focal plane resolution"},
    {"FocalPlaneXResolution",    "Focal Plane X Resolution",            KivTypeXmpText,  "Horizontal focal plane resolution"},
    {"FocalPlaneYResolution",    "Focal Plane Y Resolution",            KivTypeXmpText,  "Vertical focal plane resolution"},
    {"GPSAltitude",              "GPS Altitude",                        KivTypeXmpText,  "GPS altitude"},
    {"GPSAltitudeRef",           "GPS Altitude Reference",              KivTypeXmpText,  "GPS altitude reference"},
    {"GPSAreaInformation",       "GPS Area Information",                KivTypeXmpText,  "Name of the GPS area"},
    {"GPSDOP",                   "GPS DOP",                             KivTypeXmpText,  "GPS degree of precision"},
    {"GPSDestBearing",           "GPS Destination Bearing",             KivTypeXmpText,  "Bearing to the destination"},
    {"GPSDestBearingRef",        "GPS Destination Bearing Reference",   KivTypeXmpText,  "Reference of the destination bearing"},
    {"GPSDestDistance",          "GPS Destination Distance",            KivTypeXmpText,  "Distance to the destination"},
    {"GPSDestDistanceRef",       "GPS Destination Distance Refefrence", KivTypeXmpText,  "Unit of the destination distance"},
    {"GPSDestLatitude",          "GPS Destination Latitude",            KivTypeXmpText,  "Latitude of the destination"},
    {"GPSDestLongitude",         "GPS Destination Longitude",           KivTypeXmpText,  "Longitude of the destination"},
    {"GPSDifferential",          "GPS Differential",                    KivTypeXmpText,  "Differential GPS correction"},
    {"GPSImgDirection",          "GPS Image Direction",                 KivTypeXmpText,  "Direction of the image"},
    {"GPSImgDirectionRef",       "GPS Image Direction Reference",       KivTypeXmpText,  "Reference of the image direction"},
    {"GPSLatitude",              "GPS Latitude",                        KivTypeXmpText,  "GPS latitude"},
    {"GPSLongitude",             "GPS Longitude",                       KivTypeXmpText,  "GPS longitude"},
    {"GPSMapDatum",              "GPS Map Datum",                       KivTypeXmpText,  "Geodetic survey data"},
    {"GPSMeasureMode",           "GPS Measure Mode",                    KivTypeXmpText,  "GPS measurement mode"},
    {"GPSProcessingMethod",      "GPS Processing Method",               KivTypeXmpText,  "Name of the GPS processing method"},
    {"GPSSatellites",            "GPS Satellites",                      KivTypeXmpText,  "Satellites used for measurement"},
    {"GPSSpeed",                 "GPS Speed",                           KivTypeXmpText,  "Speed of the GPS receiver"},
    {"GPSSpeedRef",              "GPS Speed Reference",                 KivTypeXmpText,  "Unit of the speed"},
    {"GPSStatus",                "GPS Status",                          KivTypeXmpText,  "Status of the GPS receiver"},
    {"GPSTimeStamp",             "GPS Time Stamp",                      KivTypeXmpText,  "GPS time"},
    {"GPSTrack",                 "GPS Track",                           KivTypeXmpText,  "Direction of movement"},
    {"GPSTrackRef",              "GPS Track Reference",                 KivTypeXmpText,  "Reference of the direction of movement"},
    {"GPSVersionID",             "GPS Version ID",                      KivTypeXmpText,  "GPS version"},
    {"GainControl",              "Gain Control",                        KivTypeXmpText,  "Gain control"},
    {"ISOSpeedRatings",          "ISOSpeedRatings",                     KivTypeXmpArray, "ISO speed ratings"},
    {"ImageUniqueID",            "Image Unique ID",                     KivTypeXmpText,  "Unique identifier of the image"},
    {"LightSource",              "Light Source",                        KivTypeXmpText,  "Kind of light source"},
    {"MaxApertureValue",         "Max Aperture Value",                  KivTypeXmpText,  "Smallest F number of the lens"},
    {"MeteringMode",             "Metering Mode",                       KivTypeXmpText,  "Metering mode"},
    {"OECF",                     "OECF",                                KivTypeXmpText,  "Opto-electric conversion function"},
    {"PixelXDimension",          "Pixel X Dimension",                   KivTypeXmpText,  "Valid image width"},
    {"PixelYDimension",          "Pixel Y Dimension",                   KivTypeXmpText,  "Valid image height"},
    {"RelatedSoundFile",         "Related Sound File",                  KivTypeXmpText,  "Related audio file"},
    {"Saturation",               "Saturation",                          KivTypeXmpText,  "Saturation processing"},
    {"SceneCaptureType",         "Scene Capture Type",                  KivTypeXmpText,  "Type of scene captured"},
    {"SceneType",                "Scene Type",                          KivTypeXmpText,  "Scene type"},
    {"SensingMethod",            "Sensing Method",                      KivTypeXmpText,  "Image sensor type"},
    {"Sharpness",                "Sharpness",                           KivTypeXmpText,  "Sharpness processing"},
    {"ShutterSpeedValue",        "Shutter Speed Value",                 KivTypeXmpText,  "Shutter speed"},
    {"SpatialFrequencyResponse", "Spatial Frequency Response",          KivTypeXmpText,  "Spatial frequency response"},
    {"SpectralSensitivity",      "Spectral Sensitivity",                KivTypeXmpText,  "Spectral sensitivity"},
    {"SubjectArea",              "Subject Area",                        KivTypeXmpArray, "Location and area of the main subject"},
    {"SubjectDistance",          "Subject Distance",                    KivTypeXmpText,  "Distance to the subject"},
    {"SubjectDistanceRange",     "Subject Distance Range",              KivTypeXmpText,  "Range of the subject distance"},
    {"SubjectLocation",          "Subject Location",                    KivTypeXmpArray, "Location of the main subject"},
    {"UserComment",              "User Comment",                        KivTypeXmpArray, "User comments"},
    {"WhiteBalance",             "White Balance",                       KivTypeXmpText,  "White balance mode"},
};
// clang-format on
constexpr auto kExifRows = MakeXmpRows<CountXmpRows(kExifProperties)>(kExifProperties);
// With 78 entries, indexes 0 to 77, this is the longest list, and byte order shows in several
// places. "FNumber" (18) precedes "FileSource" (19) because 'N' is less than 'i', "GPSDOP" (31)
// precedes "GPSDestBearing" (32), and "ISOSpeedRatings" (55) precedes "ImageUniqueID" (56). Many
// keys are also the beginning of another, such as "GPSAltitude" and "GPSAltitudeRef", with the
// shorter one first. A key must therefore be compared over its full length; a match on the leading
// characters alone could pick the wrong property. The GPS keys form one run from 28 to 53.
constexpr auto kExifKeySlots = MakeXmpKeySlots(kExifProperties);

// Schema 13, prefix "aux", group "Additional Exif Properties".
constexpr XmpPropertyRow kExifAuxProperties[] = {
    // key           name             type            description
    {"Lens", "Lens", KivTypeXmpText, "Description of the lens"},
    {"SerialNumber", "Serial Number", KivTypeXmpText, "Serial number of the camera"},
};
// CountXmpRows gives 2 here, which becomes the fixed size of the row array. Because the count is
// computed from the entries, adding a named property enlarges the array without another edit. If
// an entry were given a null name, as Thumbnails has in schema 2, it would keep its index in the
// property array but have no row, and the row count would be lower than the property count.
constexpr auto kExifAuxRows = MakeXmpRows<CountXmpRows(kExifAuxProperties)>(kExifAuxProperties);
// "Lens" has index 0 and "SerialNumber" index 1. These indexes start again from 0 in each schema,
// so an index alone doesn't identify a property: index 0 is "Artist" in the TIFF schema and
// "ApertureValue" in the Exif schema. It has to be kept together with its schema.
constexpr auto kExifAuxKeySlots = MakeXmpKeySlots(kExifAuxProperties);

} // namespace

// The schema number is 11, following on from the numbering in the comments and not from the place
// in this file, where TIFF is the first table. Code that looks for a schema by number must compare
// this field and can't use the number as an offset into these three tables. Being constexpr, the
// table and the arrays it points to are ready before any dynamic initialization runs, so
// constructors of static objects in other files can read them without depending on the order in
// which files are initialized.
constexpr XmpSchemaTable kXmpTiffSchema = {"tiff",
                                           nullptr,
                                           kTiffProperties,
                                           std::size(kTiffProperties),
                                           {11, "Tiff", kTiffRows.data(), kTiffRows.size()},
                                           {kTiffKeySlots.data(), kTiffKeySlots.size()}};
// The entry types matter to a reader as well as the keys: five of the 78 properties are arrays
// (ComponentsConfiguration, ISOSpeedRatings, SubjectArea, SubjectLocation and UserComment) and the
// others are text. The type sits in the property entry, so it is reached through the property
// pointer and its count. The key slots have their own pointer and count, and their length should
// be taken from there and not assumed to be 78, since it is whatever MakeXmpKeySlots returned.
constexpr XmpSchemaTable kXmpExifSchema = {"exif",
                                           nullptr,
                                           kExifProperties,
                                           std::size(kExifProperties),
                                           {12, "Exif", kExifRows.data(), kExifRows.size()},
                                           {kExifKeySlots.data(), kExifKeySlots.size()}};
// These properties have a prefix of their own, "aux", and so need a table apart from "exif", even
// though the group name mentions Exif: a table has room for just one prefix. Adding "Lens" to the
// Exif list instead would put it under the wrong prefix and shift the indexes of the keys after
// it. A constexpr variable at namespace scope has internal linkage unless an extern declaration of
// it comes first, so the name and type here must agree with such a declaration for other files to
// link to the table.
constexpr XmpSchemaTable kXmpExifAuxSchema = {
    "aux",
    nullptr,
    kExifAuxProperties,
    std::size(kExifAuxProperties),
    {13, "Additional Exif Properties", kExifAuxRows.data(), kExifAuxRows.size()},
    {kExifAuxKeySlots.data(), kExifAuxKeySlots.size()}};

} // namespace KIVLib
