// IPTC record 1: the datasets of the Iptc group Envelope.
#include "kivlib/dictionary/IptcTables.h"

namespace KIVLib {
namespace {

// In the order of creation. FileName (1:1) is not an IIM envelope dataset; it has no limits.
// clang-format off
constexpr TagRow kRows[] = {
    // id name                 type              flags              min max   description                                           values   format
    {1,   "FileName",          KivTypeAscii,     0,                 0,  0,    nullptr,                                              nullptr, TagFormat::None},
    {0,   "ModelVersion",      KivTypeUShort,    TagFlagMandatory,  2,  2,    "Version of the information interchange model",       nullptr, TagFormat::None},
    {5,   "Destination",       KivTypeAscii,     TagFlagRepeatable, 0,  1024, "Routing information for the provider",               nullptr, TagFormat::None},
    {20,  "FileFormat",        KivTypeUShort,    TagFlagMandatory,  2,  2,    "File format of the object data",                     nullptr, TagFormat::None},
    {22,  "FileVersion",       KivTypeUShort,    TagFlagMandatory,  2,  2,    "Version of the file format",                         nullptr, TagFormat::None},
    {30,  "ServiceIdentifier", KivTypeAscii,     TagFlagMandatory,  0,  10,   "Provider and product of the service",                nullptr, TagFormat::None},
    {40,  "EnvelopeNumber",    KivTypeAscii,     TagFlagMandatory,  8,  8,    "Number of the envelope, unique per day and service", nullptr, TagFormat::None},
    {50,  "ProductID",         KivTypeAscii,     TagFlagRepeatable, 0,  32,   "Subset of the service the object belongs to",        nullptr, TagFormat::None},
    {60,  "EnvelopePriority",  KivTypeAscii,     0,                 1,  1,    "Handling priority of the envelope",                  nullptr, TagFormat::None},
    {70,  "DateSent",          KivTypeIptcDate,  TagFlagMandatory,  8,  8,    "Date the service sent the material",                 nullptr, TagFormat::None},
    {80,  "TimeSent",          KivTypeIptcTime,  0,                 11, 11,   "Time the service sent the material",                 nullptr, TagFormat::None},
    {90,  "CodedCharacterSet", KivTypeUndefined, 0,                 0,  32,   "Control functions of the character set",             nullptr, TagFormat::None},
    {100, "UNO",               KivTypeAscii,     0,                 14, 80,   "Unique name of the object",                          nullptr, TagFormat::None},
    {120, "ARMIdentifier",     KivTypeUShort,    0,                 2,  2,    "Abstract relationship method used",                  nullptr, TagFormat::None},
    {122, "ARMVersion",        KivTypeUShort,    0,                 2,  2,    "Version of the abstract relationship method",        nullptr, TagFormat::None},
};
// clang-format on

} // namespace

// The rows keep creation order, not id order: FileName (1) stands before ModelVersion (0), so a
// search that relies on ascending ids would not work on them. FileName's 0 and 0 mean that no
// limits apply, not that the value must be empty; in Destination, 0 and 1024 are real bounds.
// DateSent is mandatory while TimeSent is not, so a date can stand without a time. A constexpr
// variable at namespace scope has internal linkage by default; the extern declaration in
// IptcTables.h, included above, is what lets kIptcGroups and other source files refer to this
// table.
constexpr TagGroupTable kIptcEnvelopeGroup = MakeGroupTable(1, "Envelope", kRows);

} // namespace KIVLib
