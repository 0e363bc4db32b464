// XMP schemas 14 to 16: IPTC Core, digiKam, Microsoft Photo.
#include "kivlib/dictionary/XmpTables.h"

namespace KIVLib {
namespace {

// Schema 14, prefix "iptc", group "Iptc".
// clang-format off
constexpr XmpPropertyRow kIptcCoreProperties[] = {
    // key                 name                           type            description
    {"CiAdrCity",          "Contact Info-City",           KivTypeXmpText, "City of the contact"},
    {"CiAdrCtry",          "Contact Info-Country",        KivTypeXmpText, "Country of the contact"},
    {"CiAdrExtadr",        "Contact Info-Address",        KivTypeXmpText, "Address of the contact"},
    {"CiAdrPcode",         "Contact Info-Postal Code",    KivTypeXmpText, "Postal code of the contact"},
    {"CiAdrRegion",        "Contact Info-State/Province", KivTypeXmpText, "State or province of the contact"},
    {"CiEmailWork",        "Contact Info-Email",          KivTypeXmpText, "E-mail address of the contact"},
    {"CiTelWork",          "Contact Info-Phone",          KivTypeXmpText, "Phone number of the contact"},
    {"CiUrlWork",          "Contact Info-Web URL",        KivTypeXmpText, "Web URL of the contact"},
    {"CountryCode",        "Country Code",                KivTypeXmpText, "Code of the country of the content"},
    {"CreatorContactInfo", "Creator's Contact Info",      KivTypeXmpText, "Contact information of the creator"},
    {"IntellectualGenre",  "Intellectual Genre",          KivTypeXmpText, "Intellectual genre of the content"},
    {"Location",           "Location",                    KivTypeXmpText, "Location of the content"},
    {"Scene",              "IPTC Scene",                  KivTypeXmpText, "Scene codes"},
    {"SubjectCode",        "IPTC SubjectCode",            KivTypeXmpText, "Subject codes"},
};
// clang-format on
constexpr auto kIptcCoreRows = MakeXmpRows<CountXmpRows(kIptcCoreProperties)>(kIptcCoreProperties);
// The 14 keys get 32 slots, the first power of two that is at least 28, so 18 stay empty. A slot
// stores list position plus one: "Scene", at index 12, is stored as 13. Inserting a property in
// the middle of the list shifts the index of each later key and the id of its row with it.
constexpr auto kIptcCoreKeySlots = MakeXmpKeySlots(kIptcCoreProperties);

// Schema 15, prefix "digiKam", group "DigiKam Photo Management".
constexpr XmpPropertyRow kDigiKamProperties[] = {
    // key       name        type             description
    {"TagsList", "TagsList", KivTypeXmpArray, "Hierarchical tags"},
};
// The row count is a template argument because it sets the size of the returned array, so
// CountXmpRows has to run at compile time. The single property has a name, which gives one row
// with id 0.
constexpr auto kDigiKamRows = MakeXmpRows<CountXmpRows(kDigiKamProperties)>(kDigiKamProperties);
// One key still gets two slots: one holds 1 (index 0 plus one), the other stays 0. That empty slot
// is what stops a lookup of an unknown key, which passes the filled slot at most once.
constexpr auto kDigiKamKeySlots = MakeXmpKeySlots(kDigiKamProperties);

// Schema 16, prefix "MicrosoftPhoto_1_", group "Microsoft Photo".
// clang-format off
constexpr XmpPropertyRow kMicrosoftPhotoProperties[] = {
    // key                 name                    type             description
    {"CameraSerialNumber", "Camera Serial Number", KivTypeXmpText,  "Serial number of the camera"},
    {"DateAcquired",       "Date Acquired",        KivTypeXmpText,  "Date the image was acquired"},
    {"FlashManufacturer",  "Flash Manufacturer",   KivTypeXmpText,  "Manufacturer of the flash"},
    {"FlashModel",         "Flash Model",          KivTypeXmpText,  "Model of the flash"},
    {"LastKeywordIPTC",    "Last Keyword IPTC",    KivTypeXmpArray, "Last keywords from IPTC"},
    {"LastKeywordXMP",     "Last Keyword XMP",     KivTypeXmpArray, "Last keywords from XMP"},
    {"LensManufacturer",   "Lens Manufacturer",    KivTypeXmpText,  "Manufacturer of the lens"},
    {"LensModel",          "Lens Model",           KivTypeXmpText,  "Model of the lens"},
    {"Rating",             "Rating Percent",       KivTypeXmpText,  "Rating in percent"},
};
// clang-format on
constexpr auto kMicrosoftPhotoRows = MakeXmpRows<CountXmpRows(kMicrosoftPhotoProperties)>(kMicrosoftPhotoProperties);
// Nine keys need at least 18 slots, which rounds up to 32. The hash is taken from the key and not
// from the row's name, so the last property is found as "Rating", stored as 9 for index 8, and not
// as "Rating Percent".
constexpr auto kMicrosoftPhotoKeySlots = MakeXmpKeySlots(kMicrosoftPhotoProperties);

} // namespace

// A constexpr object at namespace scope has internal linkage by default; the extern declaration in
// XmpTables.h, seen first, makes this one reachable from kXmpSchemas. The table only points to the
// arrays above, which can be done in a constant because they have static storage. The group id 14
// has to agree with the table's place in kXmpSchemas, element 13, since LookupXmpSchemaIndex
// derives the index from that place and not from the id.
constexpr XmpSchemaTable kXmpIptcCoreSchema = {"iptc",
                                               nullptr,
                                               kIptcCoreProperties,
                                               std::size(kIptcCoreProperties),
                                               {14, "Iptc", kIptcCoreRows.data(), kIptcCoreRows.size()},
                                               {kIptcCoreKeySlots.data(), kIptcCoreKeySlots.size()}};
// With no alternate prefix, LookupXmpSchemaIndex matches this schema by "digiKam" alone, case
// included, and returns 15 from array element 14. The property count is the size of the list, not
// of the rows, so a property without a name would still count in GetXmpPropertyMapSize.
constexpr XmpSchemaTable kXmpDigiKamSchema = {
    "digiKam",
    nullptr,
    kDigiKamProperties,
    std::size(kDigiKamProperties),
    {15, "DigiKam Photo Management", kDigiKamRows.data(), kDigiKamRows.size()},
    {kDigiKamKeySlots.data(), kDigiKamKeySlots.size()}};
// Exiv2 0.27 reports this schema with the prefix "MicrosoftPhoto".
constexpr XmpSchemaTable kXmpMicrosoftPhotoSchema = {
    "MicrosoftPhoto_1_",
    "MicrosoftPhoto",
    kMicrosoftPhotoProperties,
    std::size(kMicrosoftPhotoProperties),
    {16, "Microsoft Photo", kMicrosoftPhotoRows.data(), kMicrosoftPhotoRows.size()},
    {kMicrosoftPhotoKeySlots.data(), kMicrosoftPhotoKeySlots.size()}};

} // namespace KIVLib
