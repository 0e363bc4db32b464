// XMP schemas 1 to 6: Dublin Core, XMP basic, rights, media management, job ticket, paged text.
#include "kivlib/dictionary/XmpTables.h"

namespace KIVLib {
namespace {

// Schema 1, prefix "dc", group "Dublin Core Schema".
// clang-format off
constexpr XmpPropertyRow kDcProperties[] = {
    // key          name           type             description
    {"contributor", "Contributor", KivTypeXmpArray, "Contributors to the resource"},
    {"coverage",    "Coverage",    KivTypeXmpText,  "Extent or scope of the resource"},
    {"creator",     "Creator",     KivTypeXmpArray, "Authors of the resource"},
    {"date",        "Date",        KivTypeXmpArray, "Dates of events in the life of the resource"},
    {"description", "Description", KivTypeXmpArray, "Textual descriptions of the content"},
    {"format",      "Format",      KivTypeXmpArray, "Media type of the resource"},
    {"identifier",  "Identifier",  KivTypeXmpText,  "Unique identifier of the resource"},
    {"language",    "Language",    KivTypeXmpArray, "Languages of the content"},
    {"publisher",   "Publisher",   KivTypeXmpArray, "Publishers of the resource"},
    {"relation",    "Relation",    KivTypeXmpArray, "Related resources"},
    {"rights",      "Rights",      KivTypeXmpArray, "Rights statements"},
    {"source",      "Source",      KivTypeXmpText,  "Resource the resource is derived from"},
    {"subject",     "Subject",     KivTypeXmpArray, "Keywords of the content"},
    {"title",       "Title",       KivTypeXmpArray, "Title of the resource"},
    {"type",        "Type",        KivTypeXmpArray, "Nature or genre of the content"},
};
// clang-format on
constexpr auto kDcRows = MakeXmpRows<CountXmpRows(kDcProperties)>(kDcProperties);
// The slots are built from the property array and not from kDcRows, so they cover keys, while the
// rows carry what is listed for display. Properties are numbered by position from 0: "contributor"
// is 0, "description" is 4 and "type" is 14. The keys stand in byte order; a new key placed
// between "date" and "description" would move "description" and everything after it up by one, so
// an index kept elsewhere would then point at the wrong property.
constexpr auto kDcKeySlots = MakeXmpKeySlots(kDcProperties);

// Schema 2, prefix "xmp", group "Xmp".
// Thumbnails has an index and no row.
// clang-format off
constexpr XmpPropertyRow kBasicProperties[] = {
    // key           name             type             description
    {"Advisory",     "Advisory",      KivTypeXmpArray, "Properties that may have changed"},
    {"BaseURL",      "Base URL",      KivTypeXmpText,  "Base URL for relative URLs"},
    {"CreateDate",   "Create Date",   KivTypeXmpText,  "Date the resource was created"},
    {"CreatorTool",  "Creator Tool",  KivTypeXmpText,  "Tool that created the resource"},
    {"Identifier",   "Identifier",    KivTypeXmpArray, "Identifiers of the resource"},
    {"Label",        "Label",         KivTypeXmpText,  "Label given by the user"},
    {"MetadataDate", "Metadata Date", KivTypeXmpText,  "Date the metadata was last changed"},
    {"ModifyDate",   "Modify Date",   KivTypeXmpText,  "Date the resource was last modified"},
    {"Nickname",     "Nickname",      KivTypeXmpText,  "Short informal name"},
    {"Rating",       "Rating",        KivTypeXmpText,  "Rating given by the user"},
    {"Thumbnails",   nullptr,         KivTypeXmpText,  nullptr},
};
// clang-format on
constexpr auto kBasicRows = MakeXmpRows<CountXmpRows(kBasicProperties)>(kBasicProperties);
// Rows and key slots differ in extent here. The array has 11 entries, but Thumbnails has a null
// name and description, so kBasicRows holds 10 rows while the slots are still made from all 11
// entries. Thumbnails is also the last entry, at index 10, so the ten named entries before it keep
// the positions 0 to 9. A nameless entry in the middle would leave the later rows out of step with
// their property indexes.
constexpr auto kBasicKeySlots = MakeXmpKeySlots(kBasicProperties);

// Schema 3, prefix "xmpRights", group "Rights Management".
// clang-format off
constexpr XmpPropertyRow kRightsProperties[] = {
    // key           name             type             description
    {"Certificate",  "Certificate",   KivTypeXmpText,  "Web URL of a rights certificate"},
    {"Marked",       "Marked",        KivTypeXmpText,  "Whether the resource is rights-managed"},
    {"Owner",        "Owner",         KivTypeXmpArray, "Legal owners of the resource"},
    {"UsageTerms",   "Usage Terms",   KivTypeXmpArray, "Instructions on the legal use of the resource"},
    {"WebStatement", "Web Statement", KivTypeXmpText,  "Web URL of a rights statement"},
};
// clang-format on
constexpr auto kRightsRows = MakeXmpRows<CountXmpRows(kRightsProperties)>(kRightsProperties);
// All five entries have a name, so rows and properties have the same count. The keys begin with
// capitals and must keep their exact spelling, because XMP property names are case-sensitive.
constexpr auto kRightsKeySlots = MakeXmpKeySlots(kRightsProperties);

// Schema 4, prefix "xmpMM", group "Media Management".
// clang-format off
constexpr XmpPropertyRow kMediaManagementProperties[] = {
    // key              name                type            description
    {"DerivedFrom",     "Derived From",     KivTypeXmpText, "Resource the resource was derived from"},
    {"DocumentID",      "Document ID",      KivTypeXmpText, "Identifier of all renditions of the document"},
    {"History",         "History",          KivTypeXmpText, "History of changes"},
    {"InstanceID",      "Instance ID",      KivTypeXmpText, "Identifier of this rendition"},
    {"LastURL",         "Last URL",         KivTypeXmpText, "Last URL of the file"},
    {"ManageTo",        "Manage To",        KivTypeXmpText, "URI known to the asset management system"},
    {"ManageUI",        "Manage UI",        KivTypeXmpText, "Web page of the asset management system"},
    {"ManagedFrom",     "Managed From",     KivTypeXmpText, "Reference to the managed document"},
    {"Manager",         "Manager",          KivTypeXmpText, "Asset management system"},
    {"ManagerVariant",  "Manager Variant",  KivTypeXmpText, "Variant of the asset management system"},
    {"RenditionClass",  "Rendition Class",  KivTypeXmpText, "Rendition class name"},
    {"RenditionOf",     "Rendition Of",     KivTypeXmpText, "Original document of this rendition"},
    {"RenditionParams", "Rendition Params", KivTypeXmpText, "Parameters of the rendition"},
    {"SaveID",          "Save ID",          KivTypeXmpText, "Save identifier"},
    {"VersionID",       "Version ID",       KivTypeXmpText, "Version identifier"},
    {"Versions",        "Versions",         KivTypeXmpText, "Version history"},
};
// clang-format on
constexpr auto kMediaManagementRows = MakeXmpRows<CountXmpRows(kMediaManagementProperties)>(kMediaManagementProperties);
// The order of the keys is by byte value, not alphabetical without regard to case. Capitals sort
// before small letters, so "ManageTo" (5) and "ManageUI" (6) come before "ManagedFrom" (7) and
// "Manager" (8), and "VersionID" (14) comes before "Versions" (15). An editor's case-insensitive
// sort would reorder these entries and change their indexes.
constexpr auto kMediaManagementKeySlots = MakeXmpKeySlots(kMediaManagementProperties);

// Schema 5, prefix "xmpBJ", group "Job Information".
constexpr XmpPropertyRow kJobTicketProperties[] = {
    // key     name             type            description
    {"JobRef", "Job Reference", KivTypeXmpText, "Jobs the resource is used in"},
};
// The row count is passed as a template argument because it fixes the size of the result, and a
// constexpr function can't size its return type from the values of its parameters. CountXmpRows
// therefore runs first, as a constant expression of its own; here it yields 1.
constexpr auto kJobTicketRows = MakeXmpRows<CountXmpRows(kJobTicketProperties)>(kJobTicketProperties);
// No count is given here: the size can follow from the array's type, which holds the number of
// entries but not whether an entry has a name.
constexpr auto kJobTicketKeySlots = MakeXmpKeySlots(kJobTicketProperties);

// Schema 6, prefix "xmpTPg", group "Text Appearing".
// clang-format off
constexpr XmpPropertyRow kPagedTextProperties[] = {
    // key          name                 type             description
    {"Colorants",   "Colorants",         KivTypeXmpText,  "Colorants used by the document"},
    {"Fonts",       "Fonts",             KivTypeXmpText,  "Fonts used by the document"},
    {"MaxPageSize", "Maximum Page Size", KivTypeXmpText,  "Size of the largest page"},
    {"NPages",      "Number of Pages",   KivTypeXmpText,  "Number of pages"},
    {"PlateNames",  "Plate Names",       KivTypeXmpArray, "Names of the plates"},
};
// clang-format on
constexpr auto kPagedTextRows = MakeXmpRows<CountXmpRows(kPagedTextProperties)>(kPagedTextProperties);
// Both derived arrays must follow kPagedTextProperties, since a constexpr initializer can read
// only constants that are already defined. The table further down in turn needs all three.
constexpr auto kPagedTextKeySlots = MakeXmpKeySlots(kPagedTextProperties);

} // namespace

// The table copies no entries. It holds pointers to the arrays above, which have static storage,
// so they stay valid for the whole run and nobody has to free them. The arrays are local to this
// file through the unnamed namespace, and other code reaches them through this table. Two counts
// are kept apart: std::size gives the number of properties, and the count in the nested braces
// gives the number of rows. For this schema both are 15.
constexpr XmpSchemaTable kXmpDublinCoreSchema = {"dc",
                                                 nullptr,
                                                 kDcProperties,
                                                 std::size(kDcProperties),
                                                 {1, "Dublin Core Schema", kDcRows.data(), kDcRows.size()},
                                                 {kDcKeySlots.data(), kDcKeySlots.size()}};
// This is the table where the two counts differ: 11 properties against 10 rows. Neither may stand
// in for the other; walking the rows with the property count would read one element past the end
// of kBasicRows.
constexpr XmpSchemaTable kXmpBasicSchema = {"xmp",
                                            nullptr,
                                            kBasicProperties,
                                            std::size(kBasicProperties),
                                            {2, "Xmp", kBasicRows.data(), kBasicRows.size()},
                                            {kBasicKeySlots.data(), kBasicKeySlots.size()}};
// The number 3 in the nested braces is the schema number and is written by hand, so nothing ties
// it to the position of this definition in the file.
constexpr XmpSchemaTable kXmpRightsSchema = {"xmpRights",
                                             nullptr,
                                             kRightsProperties,
                                             std::size(kRightsProperties),
                                             {3, "Rights Management", kRightsRows.data(), kRightsRows.size()},
                                             {kRightsKeySlots.data(), kRightsKeySlots.size()}};
// Pointer and length are taken from the same array in each pair. Mixing arrays would still
// compile, because the length is an ordinary number by then, and a reader would run past the
// shorter one.
constexpr XmpSchemaTable kXmpMediaManagementSchema = {
    "xmpMM",
    nullptr,
    kMediaManagementProperties,
    std::size(kMediaManagementProperties),
    {4, "Media Management", kMediaManagementRows.data(), kMediaManagementRows.size()},
    {kMediaManagementKeySlots.data(), kMediaManagementKeySlots.size()}};
// With one property the arrays have one element each, but they are still passed as pointer and
// count, so a reader needs no special case for this schema.
constexpr XmpSchemaTable kXmpJobTicketSchema = {"xmpBJ",
                                                nullptr,
                                                kJobTicketProperties,
                                                std::size(kJobTicketProperties),
                                                {5, "Job Information", kJobTicketRows.data(), kJobTicketRows.size()},
                                                {kJobTicketKeySlots.data(), kJobTicketKeySlots.size()}};
// The prefix "xmpTPg" is what stands before the colon in a property such as xmpTPg:NPages, so its
// mixed case matters. The group name "Text Appearing" is a separate label and may differ freely
// from the prefix.
constexpr XmpSchemaTable kXmpPagedTextSchema = {"xmpTPg",
                                                nullptr,
                                                kPagedTextProperties,
                                                std::size(kPagedTextProperties),
                                                {6, "Text Appearing", kPagedTextRows.data(), kPagedTextRows.size()},
                                                {kPagedTextKeySlots.data(), kPagedTextKeySlots.size()}};

} // namespace KIVLib
