// XMP schemas 7 to 10: Adobe dynamic media, PDF, Photoshop, Camera Raw.
#include "kivlib/dictionary/XmpTables.h"

namespace KIVLib {
namespace {

// Schema 7, prefix "xmpDM", group "Adobe Dynamic Media Group".
// clang-format off
constexpr XmpPropertyRow kDynamicMediaProperties[] = {
    // key                           name                                type            description
    {"absPeakAudioFilePath",         "Absolute Peak Audio File Path",    KivTypeXmpText, "Absolute path of the peak audio file"},
    {"album",                        "Album",                            KivTypeXmpText, "Name of the album"},
    {"altTapeName",                  "Alternative Tape Name",            KivTypeXmpText, "Alternative name of the tape"},
    {"altTimecode",                  "Alternative Time code",            KivTypeXmpText, "Alternative time code"},
    {"artist",                       "Artist",                           KivTypeXmpText, "Name of the artist"},
    {"audioChannelType",             "Audio Channel Type\t",             KivTypeXmpText, "Audio channel layout"},
    {"audioCompressor",              "Audio Compressor",                 KivTypeXmpText, "Audio compression"},
    {"audioModDate",                 "Audio Modified Date",              KivTypeXmpText, "Date the audio was last modified"},
    {"audioSampleRate",              "Audio Sample Rate",                KivTypeXmpText, "Audio sample rate"},
    {"audioSampleType",              "Audio Sample Type",                KivTypeXmpText, "Audio sample type"},
    {"beatSpliceParams",             "Beat Splice Parameters",           KivTypeXmpText, "Beat splice parameters"},
    {"composer",                     "Composer",                         KivTypeXmpText, "Name of the composer"},
    {"contributedMedia",             "Contributed Media",                KivTypeXmpText, "Media contributed to the resource"},
    {"copyright",                    "Copyright",                        KivTypeXmpText, "Copyright statement"},
    {"duration",                     "Duration",                         KivTypeXmpText, "Duration of the media"},
    {"engineer",                     "Engineer",                         KivTypeXmpText, "Name of the engineer"},
    {"fileDataRate",                 "File Data Rate",                   KivTypeXmpText, "Data rate of the file"},
    {"genre",                        "Genre",                            KivTypeXmpText, "Genre of the media"},
    {"instrument",                   "Instrument",                       KivTypeXmpText, "Musical instrument"},
    {"introTime",                    "introTime",                        KivTypeXmpText, "Length of the intro"},
    {"key",                          "Key",                              KivTypeXmpText, "Musical key"},
    {"logComment",                   "Log Comment",                      KivTypeXmpText, "Log comment"},
    {"loop",                         "Loop",                             KivTypeXmpText, "Whether the clip loops"},
    {"markers",                      "Markers",                          KivTypeXmpText, "Markers of the media"},
    {"metadataModDate",              "Metadata Modified Date",           KivTypeXmpText, "Date the metadata was last modified"},
    {"numberOfBeats",                "Number Of Beats",                  KivTypeXmpText, "Number of beats"},
    {"outCue",                       "Out Cue",                          KivTypeXmpText, "Time at which the out cue fades"},
    {"projectRef",                   "Project Reference",                KivTypeXmpText, "Reference to the project"},
    {"pullDown",                     "Pull Down",                        KivTypeXmpText, "Pull-down phase"},
    {"relativePeakAudioFilePath",    "Relative Peak Audio File Path",    KivTypeXmpText, "Relative path of the peak audio file"},
    {"relativeTimestamp",            "Relative Timestamp",               KivTypeXmpText, "Start time relative to the media"},
    {"releaseDate",                  "Release Date",                     KivTypeXmpText, "Date the media was released"},
    {"resampleParams",               "Resample Parameters",              KivTypeXmpText, "Resample parameters"},
    {"scaleType",                    "Scale Type",                       KivTypeXmpText, "Scale type"},
    {"scene",                        "Scene",                            KivTypeXmpText, "Name of the scene"},
    {"shotDate",                     "Shot Date",                        KivTypeXmpText, "Date of the shot"},
    {"shotLocation",                 "Shot Location",                    KivTypeXmpText, "Location of the shot"},
    {"shotName",                     "Shot Name",                        KivTypeXmpText, "Name of the shot"},
    {"speakerPlacement",             "Speaker Placement",                KivTypeXmpText, "Speaker placement"},
    {"startTimecode",                "Start Time Code",                  KivTypeXmpText, "Time code of the first frame"},
    {"stretchMode",                  "Stretch Mode",                     KivTypeXmpText, "Stretch mode"},
    {"tapeName",                     "Tape Name",                        KivTypeXmpText, "Name of the tape"},
    {"tempo",                        "Tempo",                            KivTypeXmpText, "Tempo in beats per minute"},
    {"timeScaleParams",              "Time Scale Parameters",            KivTypeXmpText, "Time scale parameters"},
    {"timeSignature",                "Time Signature",                   KivTypeXmpText, "Time signature"},
    {"trackNumber",                  "Track Number",                     KivTypeXmpText, "Number of the track"},
    {"videoAlphaMode",               "Video Alpha Mode",                 KivTypeXmpText, "Alpha mode of the video"},
    {"videoAlphaPremultipleColor",   "Video Alpha Premultiple Color",    KivTypeXmpText, "Premultiplied alpha colour"},
    {"videoAlphaUnityIsTransparent", "Video Alpha Unity Is Transparent", KivTypeXmpText, "Whether alpha unity is transparent"},
    {"videoColorSpace",              "Video Color Space",                KivTypeXmpText, "Colour space of the video"},
    {"videoCompressor",              "Video Compressor",                 KivTypeXmpText, "Video compression"},
    {"videoFieldOrder",              "Video Field Order",                KivTypeXmpText, "Field order of the video"},
    {"videoFrameRate",               "Video Frame Rate",                 KivTypeXmpText, "Frame rate of the video"},
    {"videoFrameSize",               "Video Frame Size",                 KivTypeXmpText, "Frame size of the video"},
    {"videoModDate",                 "Video Modified Date",              KivTypeXmpText, "Date the video was last modified"},
    {"videoPixelAspectRatio",        "Video Pixel Aspect Ratio",         KivTypeXmpText, "Pixel aspect ratio of the video"},
    {"videoPixelDepth",              "Video Pixel Depth",                KivTypeXmpText, "Bit depth of the video pixels"},
};
// clang-format on
constexpr auto kDynamicMediaRows = MakeXmpRows<CountXmpRows(kDynamicMediaProperties)>(kDynamicMediaProperties);
constexpr auto kDynamicMediaKeySlots = MakeXmpKeySlots(kDynamicMediaProperties);

// Schema 8, prefix "pdf", group "Adobe PDF documents".
// clang-format off
constexpr XmpPropertyRow kPdfProperties[] = {
    // key         name           type            description
    {"Keywords",   "Keywords",    KivTypeXmpText, "Keywords of the document"},
    {"PDFVersion", "PDF Version", KivTypeXmpText, "PDF file version"},
    {"Producer",   "Producer",    KivTypeXmpText, "Tool that produced the PDF"},
};
// clang-format on
constexpr auto kPdfRows = MakeXmpRows<CountXmpRows(kPdfProperties)>(kPdfProperties);
constexpr auto kPdfKeySlots = MakeXmpKeySlots(kPdfProperties);

// Schema 9, prefix "photoshop", group "Adobe Photoshop".
// clang-format off
constexpr XmpPropertyRow kPhotoshopProperties[] = {
    // key                     name                       type            description
    {"AuthorsPosition",        "Authors Position",        KivTypeXmpText, "Job title of the author"},
    {"CaptionWriter",          "Caption Writer",          KivTypeXmpText, "Writer of the caption"},
    {"Category",               "Category",                KivTypeXmpText, "Subject category"},
    {"City",                   "City",                    KivTypeXmpText, "City of the content"},
    {"Country",                "Country",                 KivTypeXmpText, "Country of the content"},
    {"Credit",                 "Credit",                  KivTypeXmpText, "Provider credit"},
    {"DateCreated",            "Date Created",            KivTypeXmpText, "Date the content was created"},
    {"Headline",               "Headline",                KivTypeXmpText, "Synopsis of the content"},
    {"Instructions",           "Instructions",            KivTypeXmpText, "Special instructions"},
    {"Source",                 "Source",                  KivTypeXmpText, "Original owner of the content"},
    {"State",                  "State",                   KivTypeXmpText, "Province or state of the content"},
    {"SupplementalCategories", "Supplemental Categories", KivTypeXmpText, "Supplemental categories"},
    {"TransmissionReference",  "Transmission Reference",  KivTypeXmpText, "Reference for tracking the transmission"},
    {"Urgency",                "Urgency",                 KivTypeXmpText, "Editorial urgency"},
};
// clang-format on
constexpr auto kPhotoshopRows = MakeXmpRows<CountXmpRows(kPhotoshopProperties)>(kPhotoshopProperties);
constexpr auto kPhotoshopKeySlots = MakeXmpKeySlots(kPhotoshopProperties);

// Schema 10, prefix "crs", group "Camera Raw Schema".
// clang-format off
constexpr XmpPropertyRow kCameraRawProperties[] = {
    // key                   name                         type            description
    {"AutoBrightness",       "Auto Brightness",           KivTypeXmpText, "Whether brightness is automatic"},
    {"AutoContrast",         "Auto Contrast",             KivTypeXmpText, "Whether contrast is automatic"},
    {"AutoExposure",         "Auto Exposure",             KivTypeXmpText, "Whether exposure is automatic"},
    {"AutoShadows",          "Auto Shadows",              KivTypeXmpText, "Whether shadows are automatic"},
    {"BlueHue",              "Blue Hue",                  KivTypeXmpText, "Blue hue adjustment"},
    {"BlueSaturation",       "Blue Saturation",           KivTypeXmpText, "Blue saturation adjustment"},
    {"Brightness",           "Brightness",                KivTypeXmpText, "Brightness adjustment"},
    {"CameraProfile",        "Camera Profile",            KivTypeXmpText, "Camera profile used"},
    {"ChromaticAberrationB", "Chromatic Aberration Blue", KivTypeXmpText, "Blue chromatic aberration correction"},
    {"ChromaticAberrationR", "Chromatic Aberration Red",  KivTypeXmpText, "Red chromatic aberration correction"},
    {"ColorNoiseReduction",  "Color Noise Reduction",     KivTypeXmpText, "Colour noise reduction"},
    {"Contrast",             "Contrast",                  KivTypeXmpText, "Contrast adjustment"},
    {"CropTop",              "Crop Top",                  KivTypeXmpText, "Top edge of the crop"},
    {"CropLeft",             "Crop Left",                 KivTypeXmpText, "Left edge of the crop"},
    {"CropBottom",           "Crop Bottom",               KivTypeXmpText, "Bottom edge of the crop"},
    {"CropRight",            "Crop Right",                KivTypeXmpText, "Right edge of the crop"},
    {"CropAngle",            "Crop Angle",                KivTypeXmpText, "Angle of the crop"},
    {"CropWidth",            "Crop Width",                KivTypeXmpText, "Width of the crop"},
    {"CropHeight",           "Crop Height",               KivTypeXmpText, "Height of the crop"},
    {"CropUnits",            "Crop Units",                KivTypeXmpText, "Units of the crop size"},
    {"Exposure",             "Exposure",                  KivTypeXmpText, "Exposure adjustment"},
    {"GreenHue",             "Green Hue",                 KivTypeXmpText, "Green hue adjustment"},
    {"GreenSaturation",      "Green Saturation",          KivTypeXmpText, "Green saturation adjustment"},
    {"HasCrop",              "Has Crop",                  KivTypeXmpText, "Whether the image is cropped"},
    {"HasSettings",          "Has Settings",              KivTypeXmpText, "Whether settings are present"},
    {"LuminanceSmoothing",   "Luminance Smoothing",       KivTypeXmpText, "Luminance smoothing"},
    {"RawFileName",          "Raw File Name",             KivTypeXmpText, "Name of the raw file"},
    {"RedHue",               "Red Hue",                   KivTypeXmpText, "Red hue adjustment"},
    {"RedSaturation",        "Red Saturation",            KivTypeXmpText, "Red saturation adjustment"},
    {"Saturation",           "Saturation",                KivTypeXmpText, "Saturation adjustment"},
    {"Shadows",              "Shadows",                   KivTypeXmpText, "Shadows adjustment"},
    {"ShadowTint",           "Shadow Tint",               KivTypeXmpText, "Shadow tint adjustment"},
    {"Sharpness",            "Sharpness",                 KivTypeXmpText, "Sharpness adjustment"},
    {"Temperature",          "Temperature",               KivTypeXmpText, "Colour temperature"},
    {"Tint",                 "Tint",                      KivTypeXmpText, "Tint adjustment"},
    {"ToneCurve",            "Tone Curve",                KivTypeXmpText, "Points of the tone curve"},
    {"ToneCurveName",        "Tone Curve Name",           KivTypeXmpText, "Name of the tone curve"},
    {"Version",              "Version",                   KivTypeXmpText, "Version of Camera Raw"},
    {"VignetteAmount",       "Vignette Amount",           KivTypeXmpText, "Vignetting amount"},
    {"VignetteMidpoint",     "Vignette Midpoint",         KivTypeXmpText, "Vignetting midpoint"},
    {"WhiteBalance",         "White Balance",             KivTypeXmpText, "White balance setting"},
};
// clang-format on
constexpr auto kCameraRawRows = MakeXmpRows<CountXmpRows(kCameraRawProperties)>(kCameraRawProperties);
constexpr auto kCameraRawKeySlots = MakeXmpKeySlots(kCameraRawProperties);

} // namespace

constexpr XmpSchemaTable kXmpDynamicMediaSchema = {
    "xmpDM",
    nullptr,
    kDynamicMediaProperties,
    std::size(kDynamicMediaProperties),
    {7, "Adobe Dynamic Media Group", kDynamicMediaRows.data(), kDynamicMediaRows.size()},
    {kDynamicMediaKeySlots.data(), kDynamicMediaKeySlots.size()}};
constexpr XmpSchemaTable kXmpPdfSchema = {"pdf",
                                          nullptr,
                                          kPdfProperties,
                                          std::size(kPdfProperties),
                                          {8, "Adobe PDF documents", kPdfRows.data(), kPdfRows.size()},
                                          {kPdfKeySlots.data(), kPdfKeySlots.size()}};
constexpr XmpSchemaTable kXmpPhotoshopSchema = {"photoshop",
                                                nullptr,
                                                kPhotoshopProperties,
                                                std::size(kPhotoshopProperties),
                                                {9, "Adobe Photoshop", kPhotoshopRows.data(), kPhotoshopRows.size()},
                                                {kPhotoshopKeySlots.data(), kPhotoshopKeySlots.size()}};
constexpr XmpSchemaTable kXmpCameraRawSchema = {"crs",
                                                nullptr,
                                                kCameraRawProperties,
                                                std::size(kCameraRawProperties),
                                                {10, "Camera Raw Schema", kCameraRawRows.data(), kCameraRawRows.size()},
                                                {kCameraRawKeySlots.data(), kCameraRawKeySlots.size()}};

} // namespace KIVLib
