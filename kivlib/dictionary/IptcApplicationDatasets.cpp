// IPTC record 2: the datasets of the Iptc group Application.
#include "kivlib/dictionary/IptcTables.h"

namespace KIVLib {
namespace {

// In the order of creation.
// clang-format off
constexpr TagRow kRows[] = {
    // id name                   type              flags              min   max     description                                               values   format
    {0,   "RecordVersion",       KivTypeUShort,    TagFlagMandatory,  2,    2,      "Version of the application record",                      nullptr, TagFormat::None},
    {3,   "ObjectType",          KivTypeAscii,     0,                 3,    67,     "Type of the object",                                     nullptr, TagFormat::None},
    {4,   "ObjectAttribute",     KivTypeAscii,     TagFlagRepeatable, 4,    68,     "Attribute of the object",                                nullptr, TagFormat::None},
    {5,   "ObjectName",          KivTypeAscii,     0,                 0,    64,     "Short reference name of the object",                     nullptr, TagFormat::None},
    {7,   "EditStatus",          KivTypeAscii,     0,                 0,    64,     "Editorial status of the object",                         nullptr, TagFormat::None},
    {8,   "EditorialUpdate",     KivTypeAscii,     0,                 2,    2,      "Kind of editorial update",                               nullptr, TagFormat::None},
    {10,  "Urgency",             KivTypeAscii,     0,                 1,    1,      "Editorial urgency of the content",                       nullptr, TagFormat::None},
    {12,  "Subject",             KivTypeAscii,     TagFlagRepeatable, 13,   236,    "Subject reference of the content",                       nullptr, TagFormat::None},
    {15,  "Category",            KivTypeAscii,     0,                 0,    3,      "Subject category of the object",                         nullptr, TagFormat::None},
    {20,  "SuppCategory",        KivTypeAscii,     TagFlagRepeatable, 0,    32,     "Supplemental category of the object",                    nullptr, TagFormat::None},
    {22,  "FixtureIdentifier",   KivTypeAscii,     0,                 0,    32,     "Object that recurs often and predictably",               nullptr, TagFormat::None},
    {25,  "Keywords",            KivTypeAscii,     TagFlagRepeatable, 0,    64,     "Keyword for searching the object",                       nullptr, TagFormat::None},
    {26,  "LocationCode",        KivTypeAscii,     TagFlagRepeatable, 3,    3,      "Code of a country or region of the content",             nullptr, TagFormat::None},
    {27,  "LocationName",        KivTypeAscii,     TagFlagRepeatable, 0,    64,     "Name of a country or region of the content",             nullptr, TagFormat::None},
    {30,  "ReleaseDate",         KivTypeIptcDate,  0,                 8,    8,      "Earliest date the object may be used",                   nullptr, TagFormat::None},
    {35,  "ReleaseTime",         KivTypeIptcTime,  0,                 11,   11,     "Earliest time the object may be used",                   nullptr, TagFormat::None},
    {37,  "ExpirationDate",      KivTypeIptcDate,  0,                 8,    8,      "Latest date the object may be used",                     nullptr, TagFormat::None},
    {38,  "ExpirationTime",      KivTypeIptcTime,  0,                 11,   11,     "Latest time the object may be used",                     nullptr, TagFormat::None},
    {40,  "SpecialInstructions", KivTypeAscii,     0,                 0,    256,    "Editorial instructions on the use of the object",        nullptr, TagFormat::None},
    {42,  "ActionAdvised",       KivTypeAscii,     0,                 2,    2,      "Action advised for earlier versions of the object",      nullptr, TagFormat::None},
    {45,  "ReferenceService",    KivTypeAscii,     TagFlagRepeatable, 0,    10,     "Service of a prior envelope the object refers to",       nullptr, TagFormat::None},
    {47,  "ReferenceDate",       KivTypeIptcDate,  TagFlagRepeatable, 8,    8,      "Date of a prior envelope the object refers to",          nullptr, TagFormat::None},
    {50,  "ReferenceNumber",     KivTypeAscii,     TagFlagRepeatable, 8,    8,      "Number of a prior envelope the object refers to",        nullptr, TagFormat::None},
    {55,  "DateCreated",         KivTypeIptcDate,  0,                 8,    8,      "Date the intellectual content was created",              nullptr, TagFormat::None},
    {60,  "TimeCreated",         KivTypeIptcTime,  0,                 11,   11,     "Time the intellectual content was created",              nullptr, TagFormat::None},
    {62,  "DigitizationDate",    KivTypeIptcDate,  0,                 8,    8,      "Date the digital representation was created",            nullptr, TagFormat::None},
    {63,  "DigitizationTime",    KivTypeIptcTime,  0,                 11,   11,     "Time the digital representation was created",            nullptr, TagFormat::None},
    {65,  "Program",             KivTypeAscii,     0,                 0,    32,     "Program that created the object",                        nullptr, TagFormat::None},
    {70,  "ProgramVersion",      KivTypeAscii,     0,                 0,    10,     "Version of the program that created the object",         nullptr, TagFormat::None},
    {75,  "ObjectCycle",         KivTypeAscii,     0,                 1,    1,      "Editorial cycle of the object",                          nullptr, TagFormat::None},
    {80,  "Byline",              KivTypeAscii,     TagFlagRepeatable, 0,    32,     "Name of the creator of the object",                      nullptr, TagFormat::None},
    {85,  "BylineTitle",         KivTypeAscii,     TagFlagRepeatable, 0,    32,     "Title of the creator of the object",                     nullptr, TagFormat::None},
    {90,  "City",                KivTypeAscii,     0,                 0,    32,     "City of origin of the object",                           nullptr, TagFormat::None},
    {92,  "SubLocation",         KivTypeAscii,     0,                 0,    32,     "Location within the city of origin",                     nullptr, TagFormat::None},
    {95,  "ProvinceState",       KivTypeAscii,     0,                 0,    32,     "Province or state of origin of the object",              nullptr, TagFormat::None},
    {100, "CountryCode",         KivTypeAscii,     0,                 3,    3,      "Code of the country of origin",                          nullptr, TagFormat::None},
    {101, "CountryName",         KivTypeAscii,     0,                 0,    64,     "Name of the country of origin",                          nullptr, TagFormat::None},
    {103, "TransmissionRef",     KivTypeAscii,     0,                 0,    32,     "Reference for tracking the transmission",                nullptr, TagFormat::None},
    {105, "Headline",            KivTypeAscii,     0,                 0,    256,    "Synopsis of the content",                                nullptr, TagFormat::None},
    {110, "Credit",              KivTypeAscii,     0,                 0,    32,     "Provider of the object",                                 nullptr, TagFormat::None},
    {115, "Source",              KivTypeAscii,     0,                 0,    32,     "Original owner of the content",                          nullptr, TagFormat::None},
    {116, "Copyright",           KivTypeAscii,     0,                 0,    128,    "Copyright notice",                                       nullptr, TagFormat::None},
    {118, "Contact",             KivTypeAscii,     TagFlagRepeatable, 0,    128,    "Person or organisation to contact for more information", nullptr, TagFormat::None},
    {120, "Caption",             KivTypeAscii,     0,                 0,    2000,   "Textual description of the object",                      nullptr, TagFormat::None},
    {122, "Writer",              KivTypeAscii,     TagFlagRepeatable, 0,    32,     "Writer of the caption",                                  nullptr, TagFormat::None},
    {125, "RasterizedCaption",   KivTypeUndefined, 0,                 7360, 7360,   "Caption rendered as a bitmap",                           nullptr, TagFormat::None},
    {130, "ImageType",           KivTypeAscii,     0,                 2,    2,      "Colour components and their number",                     nullptr, TagFormat::None},
    {131, "ImageOrientation",    KivTypeAscii,     0,                 1,    1,      "Layout of the image area",                               nullptr, TagFormat::None},
    {135, "Language",            KivTypeAscii,     0,                 2,    3,      "Language of the text of the object",                     nullptr, TagFormat::None},
    {150, "AudioType",           KivTypeAscii,     0,                 2,    2,      "Channels and kind of the audio content",                 nullptr, TagFormat::None},
    {151, "AudioRate",           KivTypeAscii,     0,                 6,    6,      "Sampling rate of the audio in hertz",                    nullptr, TagFormat::None},
    {152, "AudioResolution",     KivTypeAscii,     0,                 2,    2,      "Bits per audio sample",                                  nullptr, TagFormat::None},
    {153, "AudioDuration",       KivTypeAscii,     0,                 6,    6,      "Running time of the audio",                              nullptr, TagFormat::None},
    {154, "AudioOutcue",         KivTypeAscii,     0,                 0,    64,     "Content at the end of the audio",                        nullptr, TagFormat::None},
    {200, "PreviewFormat",       KivTypeUShort,    0,                 2,    2,      "File format of the preview",                             nullptr, TagFormat::None},
    {201, "PreviewVersion",      KivTypeUShort,    0,                 2,    2,      "Version of the preview file format",                     nullptr, TagFormat::None},
    {202, "PreviewData",         KivTypeUndefined, 0,                 0,    256000, "Preview of the object data",                             nullptr, TagFormat::None},
};
// clang-format on

} // namespace

// The group id 2 is the IPTC record number, and a row id is unique only within its record: 20 is
// SuppCategory here but FileFormat in the Envelope group, so a dataset is identified by both
// numbers. The limits count bytes, not values: Urgency takes exactly 1, Subject 13 to 236, and a
// UShort row has 2 and 2 because the number occupies two bytes. A minimum of 0 admits an empty
// value. Dates have 8 bytes and times 11, as in 120000+0100: six digits, a sign and four digits of
// zone offset. RecordVersion is the only mandatory row.
constexpr TagGroupTable kIptcApplicationGroup = MakeGroupTable(2, "Application", kRows);

} // namespace KIVLib
