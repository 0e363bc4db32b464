// The templates of "Edit Properties" and of its pages. A page's rows are stacked top to bottom in
// the order of its table: the label at the left, the field, the field's button when it has one,
// and the revert button at the right edge. Positions are in dialog units.
#include "shellext/resources/DialogTemplates.h"

#include <iterator>

#include "platform/ui/CommCtrl.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/StaticControl.h"
#include "shellext/Resource.h"

namespace {

// Every caption of the page tables has this id, so none can be found by it. The unnamed namespace
// keeps this name and the styles below private to the file, so that another source file can define
// the same names with other values.
constexpr WORD IDC_STATIC = 0xFFFF; // a control that no code asks for

// DS_CONTROL lets the tab key move between a page's controls and those of the dialog around it.
// WS_CHILD means a page needs a parent window when it is created, and without WS_VISIBLE it stays
// hidden until it is shown.
constexpr DWORD kPage = DS_SHELLFONT | DS_CONTROL | WS_CHILD;
// Captions take no focus: there is no WS_TABSTOP, so the tab key goes from one row's last button
// to the next row's field.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
// One line of text that scrolls sideways; without ES_AUTOHSCROLL typing would stop at the width of
// the box.
constexpr DWORD kField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Built on kField, so it keeps the tab stop, and its text can still be selected and copied. Each
// row with this style also has an edit button, since the user cannot type here: the three dates,
// the latitude and the longitude.
constexpr DWORD kReadOnlyField = kField | ES_READONLY;
// Without ES_AUTOHSCROLL long lines wrap at the box's edge. ES_WANTRETURN makes Enter start a new
// line; without it Enter would press the dialog's default button, OK, while the user is still
// writing.
constexpr DWORD kLinesField =
    WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
// CBS_DROPDOWNLIST allows only a choice from the list, no typed text. CBS_SORT orders the entries
// by their text, so an entry's index need not be the order in which it was added: look entries up
// by text or item data, not by a fixed index.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;
// BS_ICON shows a picture in place of text, which is why the rows give nullptr as the caption. The
// template names no picture, so code must set one on each button or its face stays blank.
constexpr DWORD kIconButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON;

// The rows: labels 7 to 83, fields from 86, buttons 16 wide with 3 between, 7 from the right edge.
constexpr short kLabelX = 7;
// Together with kLabelX this ends the captions 3 units before kFieldX. A wider caption column
// means moving kFieldX by as much, or the captions run under the fields.
constexpr short kLabelWidth = 76;
// Shared by all three pages with rows. FieldWidth subtracts it, so moving it shifts only the left
// edge of the fields: at 90 a plain field of the first page would be 176 wide and still end at
// 266.
constexpr short kFieldX = 86;
// Both button columns use it. One unit more narrows a plain field by 1 and a field with its own
// button by 2, as the width is taken off once for each button.
constexpr short kButtonWidth = 16;
// Must stay below the smallest row step, the 17 units of the IPTC page, or neighbouring rows
// overlap. The revert buttons beside the tall text boxes keep this height too.
constexpr short kRowHeight = 14;

// The right edge's revert button, the field's button before it, and the field up to either.
constexpr short RevertX(short pageWidth)
{
    // The margin of 7 matches kLabelX on the left. For a page 292 wide the button starts at 292 -
    // 7 - 16 = 269 and ends at 285. The helpers are constexpr because the constexpr tables are
    // built from their results.
    return pageWidth - 7 - kButtonWidth;
}
constexpr short ButtonX(short pageWidth)
{
    // Measured back from the revert button, so the two stay 3 units apart at any page width: for
    // 292 it is 269 - 3 - 16 = 250, and the button ends at 266.
    return RevertX(pageWidth) - 3 - kButtonWidth;
}
constexpr short FieldWidth(short pageWidth, bool button)
{
    // button says whether the row has an edit button, and so which column the field must stop
    // short of. For a page 292 wide that gives 250 - 3 - 86 = 161 with the button and 269 - 3 - 86
    // = 180 without. With the button the width is the page's less 131, so a page must be wider
    // than that.
    return (button ? ButtonX(pageWidth) : RevertX(pageWidth)) - 3 - kFieldX;
}

// "Exif General", 292 x 180: rows every 19 units from 8.
constexpr short kGeneralWidth = 292;
// Top of a row, counted from 0. Row 8, the last in use, starts at 8 + 19 * 8 = 160 and ends at 174
// of the page's 180. A row 9 would start at 179, so one more row needs a taller page or a smaller
// step.
constexpr short G(int row)
{
    // The sum is an int, and the cast makes the narrowing to short explicit. A step of 19 with
    // rows 14 high leaves 5 units between them.
    return static_cast<short>(8 + 19 * row);
}
// 180 units, from 86 to 266, for the rows that can be typed in directly. The hidden edit has the
// same place and width as the Camera Model field, so making it visible would put it over that row.
constexpr short kGeneralField = FieldWidth(kGeneralWidth, false);
// 161 units, from 86 to 247: 19 less than a plain field, which is the edit button and its gap of
// 3. Only the three date rows use it.
constexpr short kGeneralDateField = FieldWidth(kGeneralWidth, true);
// 250, the edit buttons of the dates. The hidden button has this column on row 0, where the Camera
// Model field runs up to 266; it stays out of the way only because its style lacks WS_VISIBLE.
constexpr short kGeneralButton = ButtonX(kGeneralWidth);
// 269, the same for all nine rows, so the revert buttons form one column whether or not a row has
// an edit button.
constexpr short kGeneralRevert = RevertX(kGeneralWidth);

// clang-format off
constexpr DLGITEMTEMPLATE kGeneralControls[] = {
    // text                   id                                   class     style             x               y          cx                 cy
    {"Camera Model",          IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(0) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_MODEL,                   "Edit",   kField,           kFieldX,        G(0),      kGeneralField,     kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_MODEL,            "Button", kIconButton,      kGeneralRevert, G(0),      kButtonWidth,      kRowHeight},
    {"Camera Manufacturer",   IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(1) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_MAKE,                    "Edit",   kField,           kFieldX,        G(1),      kGeneralField,     kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_MAKE,             "Button", kIconButton,      kGeneralRevert, G(1),      kButtonWidth,      kRowHeight},
    {"Artist",                IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(2) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_ARTIST,                  "Edit",   kField,           kFieldX,        G(2),      kGeneralField,     kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_ARTIST,           "Button", kIconButton,      kGeneralRevert, G(2),      kButtonWidth,      kRowHeight},
    {"Copyright",             IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(3) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_COPYRIGHT,               "Edit",   kField,           kFieldX,        G(3),      kGeneralField,     kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_COPYRIGHT,        "Button", kIconButton,      kGeneralRevert, G(3),      kButtonWidth,      kRowHeight},
    {"Image Description",     IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(4) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_DESCRIPTION,             "Edit",   kField,           kFieldX,        G(4),      kGeneralField,     kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_DESCRIPTION,      "Button", kIconButton,      kGeneralRevert, G(4),      kButtonWidth,      kRowHeight},
    {"Comment",               IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(5) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_COMMENT,                 "Edit",   kField,           kFieldX,        G(5),      kGeneralField,     kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_COMMENT,          "Button", kIconButton,      kGeneralRevert, G(5),      kButtonWidth,      kRowHeight},
    {"Date Time",             IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(6) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_DATETIME,                "Edit",   kReadOnlyField,   kFieldX,        G(6),      kGeneralDateField, kRowHeight},
    {nullptr,                 IDC_GENERAL_EDIT_DATETIME,           "Button", kIconButton,      kGeneralButton, G(6),      kButtonWidth,      kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_DATETIME,         "Button", kIconButton,      kGeneralRevert, G(6),      kButtonWidth,      kRowHeight},
    {"Date Time Original",    IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(7) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_DATETIME_ORIGINAL,       "Edit",   kReadOnlyField,   kFieldX,        G(7),      kGeneralDateField, kRowHeight},
    {nullptr,                 IDC_GENERAL_EDIT_DATETIME_ORIGINAL,  "Button", kIconButton,      kGeneralButton, G(7),      kButtonWidth,      kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_DATETIME_ORIGINAL, "Button", kIconButton,     kGeneralRevert, G(7),      kButtonWidth,      kRowHeight},
    {"Date Time Digitized",   IDC_STATIC,                          "Static", kLabel,           kLabelX,        G(8) + 2,  kLabelWidth,       10},
    {"",                      IDC_GENERAL_DATETIME_DIGITIZED,      "Edit",   kReadOnlyField,   kFieldX,        G(8),      kGeneralDateField, kRowHeight},
    {nullptr,                 IDC_GENERAL_EDIT_DATETIME_DIGITIZED, "Button", kIconButton,      kGeneralButton, G(8),      kButtonWidth,      kRowHeight},
    {nullptr,                 IDC_GENERAL_REVERT_DATETIME_DIGITIZED, "Button", kIconButton,    kGeneralRevert, G(8),      kButtonWidth,      kRowHeight},
    // Of no row.
    {"",                      IDC_GENERAL_HIDDEN_EDIT,             "Edit",   WS_BORDER | ES_AUTOHSCROLL, kFieldX, G(0), kGeneralField,  kRowHeight},
    {nullptr,                 IDC_GENERAL_HIDDEN_BUTTON,           "Button", WS_DISABLED | BS_PUSHBUTTON, kGeneralButton, G(0), kButtonWidth, kRowHeight},
};
// clang-format on

// "Exif GPS", 311 x 180: rows every 19 units from 8.
constexpr short kGpsWidth = 311;
// The same spacing as G, but a function of its own: changing one page's step leaves the other page
// as it is. The last row in use is 6, from 122 to 136, and row 8 is the last that would fit in
// 180.
constexpr short P(int row)
{
    // Captions are placed 2 units below this value and are 10 high, which centres them on a row of
    // 14: in row 1 the field covers 27 to 41 and its caption 29 to 39.
    return static_cast<short>(8 + 19 * row);
}
// 199 units, from 86 to 285, for the lists, the altitude and the time stamp, which have no edit
// button.
constexpr short kGpsField = FieldWidth(kGpsWidth, false);
// 180 units, from 86 to 266, for the latitude and longitude. The value equals kGeneralField only
// because this page is 19 units wider, so the two constants cannot stand in for each other once a
// width changes.
constexpr short kGpsCoordField = FieldWidth(kGpsWidth, true);
// 269, which is also where the revert column of the narrower first page falls. Take care to use
// each page's own constants in its table.
constexpr short kGpsButton = ButtonX(kGpsWidth);
// 288, so the button ends at 304 and leaves the margin of 7 before the page's 311.
constexpr short kGpsRevert = RevertX(kGpsWidth);
// A combo box takes its template height as the closed box plus the open list. With kRowHeight the
// list would have next to no room to open. The 60 units reach over the rows below, but cover them
// only while the list is down.
constexpr short kListHeight = 60; // with the dropped list

// clang-format off
constexpr DLGITEMTEMPLATE kExifGpsControls[] = {
    // text              id                            class               style                                        x           y         cx              cy
    {"LatitudeRef",      IDC_STATIC,                   "Static",           kLabel,                                      kLabelX,    P(0) + 2, kLabelWidth,       10},
    {"",                 IDC_GPS_LATITUDE_REF,         "ComboBox",         kList,                                       kFieldX,    P(0),     kGpsField,      kListHeight},
    {nullptr,            IDC_GPS_REVERT_LATITUDE_REF,  "Button",           kIconButton,                                 kGpsRevert, P(0),     kButtonWidth,   kRowHeight},
    {"Latitude",         IDC_STATIC,                   "Static",           kLabel,                                      kLabelX,    P(1) + 2, kLabelWidth,       10},
    {"",                 IDC_GPS_LATITUDE,             "Edit",             kReadOnlyField,                              kFieldX,    P(1),     kGpsCoordField, kRowHeight},
    {nullptr,            IDC_GPS_EDIT_LATITUDE,        "Button",           kIconButton,                                 kGpsButton, P(1),     kButtonWidth,   kRowHeight},
    {nullptr,            IDC_GPS_REVERT_LATITUDE,      "Button",           kIconButton,                                 kGpsRevert, P(1),     kButtonWidth,   kRowHeight},
    {"LongitudeRef",     IDC_STATIC,                   "Static",           kLabel,                                      kLabelX,    P(2) + 2, kLabelWidth,       10},
    {"",                 IDC_GPS_LONGITUDE_REF,        "ComboBox",         kList,                                       kFieldX,    P(2),     kGpsField,      kListHeight},
    {nullptr,            IDC_GPS_REVERT_LONGITUDE_REF, "Button",           kIconButton,                                 kGpsRevert, P(2),     kButtonWidth,   kRowHeight},
    {"Longitude",        IDC_STATIC,                   "Static",           kLabel,                                      kLabelX,    P(3) + 2, kLabelWidth,       10},
    {"",                 IDC_GPS_LONGITUDE,            "Edit",             kReadOnlyField,                              kFieldX,    P(3),     kGpsCoordField, kRowHeight},
    {nullptr,            IDC_GPS_EDIT_LONGITUDE,       "Button",           kIconButton,                                 kGpsButton, P(3),     kButtonWidth,   kRowHeight},
    {nullptr,            IDC_GPS_REVERT_LONGITUDE,     "Button",           kIconButton,                                 kGpsRevert, P(3),     kButtonWidth,   kRowHeight},
    {"AltitudeRef",      IDC_STATIC,                   "Static",           kLabel,                                      kLabelX,    P(4) + 2, kLabelWidth,       10},
    {"",                 IDC_GPS_ALTITUDE_REF,         "ComboBox",         kList,                                       kFieldX,    P(4),     kGpsField,      kListHeight},
    {nullptr,            IDC_GPS_REVERT_ALTITUDE_REF,  "Button",           kIconButton,                                 kGpsRevert, P(4),     kButtonWidth,   kRowHeight},
    {"Altitude",         IDC_STATIC,                   "Static",           kLabel,                                      kLabelX,    P(5) + 2, kLabelWidth,       10},
    {"",                 IDC_GPS_ALTITUDE,             "Edit",             kField,                                      kFieldX,    P(5),     kGpsField,      kRowHeight},
    {nullptr,            IDC_GPS_REVERT_ALTITUDE,      "Button",           kIconButton,                                 kGpsRevert, P(5),     kButtonWidth,   kRowHeight},
    {"Time Stamp",       IDC_STATIC,                   "Static",           kLabel,                                      kLabelX,    P(6) + 2, kLabelWidth,       10},
    {"",                 IDC_GPS_TIMESTAMP,            DATETIMEPICK_CLASS, WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT | DTS_SHOWNONE | DTS_RIGHTALIGN,
                                                                                                                        kFieldX,    P(6),     kGpsField,      kRowHeight},
    {nullptr,            IDC_GPS_REVERT_TIMESTAMP,     "Button",           kIconButton,                                 kGpsRevert, P(6),     kButtonWidth,   kRowHeight},
};
// clang-format on

// "IPTC General", 393 x 208: eight rows every 17 units from 7, then the two of many lines.
constexpr short kIptcWidth = 393;
// Rows 0 to 7 hold one line and rows 8 and 9 hold several. Row 7 starts at 7 + 17 * 7 = 126 and
// ends at 140; row 8 starts at 143, where the first formula would put it as well, so the gap of 3
// runs on unbroken. Row 9 starts at 143 + 31 = 174.
constexpr short I(int row)
{
    // The 31 is kLinesHeight plus the gap of 3 and must change with it. The static_assert below
    // the table checks only the page's bottom edge: with boxes 32 high, row 9 would end at 206 and
    // pass, though row 8 would end at 175, past the start of row 9. The 143 likewise depends on
    // the first step and on the count of short rows.
    return static_cast<short>(row < 8 ? 7 + 17 * row : 143 + 31 * (row - 8));
}
// 281 units, from 86 to 367, for the short and the tall boxes alike. No row of this page has an
// edit button, so there is no second width.
constexpr short kIptcField = FieldWidth(kIptcWidth, false);
// 370, so the buttons end at 386 of 393. Beside a tall box the button lines up with the top of the
// box and does not grow with it.
constexpr short kIptcRevert = RevertX(kIptcWidth);
// Twice kRowHeight. Row 9 then ends at 174 + 28 = 202, which leaves 6 units below it on the page.
constexpr short kLinesHeight = 28;

// clang-format off
constexpr DLGITEMTEMPLATE kIptcGeneralControls[] = {
    // text                  id                                     class     style        x            y         cx           cy
    {"Object Name",          IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(0) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_OBJECT_NAME,                  "Edit",   kField,      kFieldX,     I(0),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_OBJECT_NAME,           "Button", kIconButton, kIptcRevert, I(0),     kButtonWidth, kRowHeight},
    {"Headline",             IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(1) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_HEADLINE,                     "Edit",   kField,      kFieldX,     I(1),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_HEADLINE,              "Button", kIconButton, kIptcRevert, I(1),     kButtonWidth, kRowHeight},
    {"Byline",               IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(2) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_BYLINE,                       "Edit",   kField,      kFieldX,     I(2),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_BYLINE,                "Button", kIconButton, kIptcRevert, I(2),     kButtonWidth, kRowHeight},
    {"Byline Title",         IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(3) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_BYLINE_TITLE,                 "Edit",   kField,      kFieldX,     I(3),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_BYLINE_TITLE,          "Button", kIconButton, kIptcRevert, I(3),     kButtonWidth, kRowHeight},
    {"Credit",               IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(4) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_CREDIT,                       "Edit",   kField,      kFieldX,     I(4),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_CREDIT,                "Button", kIconButton, kIptcRevert, I(4),     kButtonWidth, kRowHeight},
    {"Copyright",            IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(5) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_COPYRIGHT,                    "Edit",   kField,      kFieldX,     I(5),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_COPYRIGHT,             "Button", kIconButton, kIptcRevert, I(5),     kButtonWidth, kRowHeight},
    {"Writer",               IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(6) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_WRITER,                       "Edit",   kField,      kFieldX,     I(6),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_WRITER,                "Button", kIconButton, kIptcRevert, I(6),     kButtonWidth, kRowHeight},
    {"Source",               IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(7) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_SOURCE,                       "Edit",   kField,      kFieldX,     I(7),     kIptcField,  kRowHeight},
    {nullptr,                IDC_IPTC_REVERT_SOURCE,                "Button", kIconButton, kIptcRevert, I(7),     kButtonWidth, kRowHeight},
    {"Caption",              IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(8) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_CAPTION,                      "Edit",   kLinesField, kFieldX,     I(8),     kIptcField,  kLinesHeight},
    {nullptr,                IDC_IPTC_REVERT_CAPTION,               "Button", kIconButton, kIptcRevert, I(8),     kButtonWidth, kRowHeight},
    {"Special Instructions", IDC_STATIC,                            "Static", kLabel,      kLabelX,     I(9) + 2, kLabelWidth,       10},
    {"",                     IDC_IPTC_SPECIAL_INSTRUCTIONS,         "Edit",   kLinesField, kFieldX,     I(9),     kIptcField,  kLinesHeight},
    {nullptr,                IDC_IPTC_REVERT_SPECIAL_INSTRUCTIONS,  "Button", kIconButton, kIptcRevert, I(9),     kButtonWidth, kRowHeight},
};
// clang-format on
static_assert(I(9) + kLinesHeight <= 208, "the last row fits the page");

// "Edit Properties", 404 x 252: the tab control over nearly all of it (its display area holds the
// largest page, 393 x 208), OK and Cancel below at the right.
// clang-format off
constexpr DLGITEMTEMPLATE kEditMetadataControls[] = {
    // text      id                class          style                                       x    y    cx   cy
    {"OK",       IDOK,             "Button",      WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 290, 233, 50,  14},
    {"Cancel",   IDCANCEL,         "Button",      WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,    347, 233, 50,  14},
    {"",         IDC_EDITMETA_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP,                    2,   2,   400, 227},
};
// clang-format on

} // namespace

// WS_THICKFRAME gives a border that can be dragged, so the positions in the table are those the
// dialog opens with. The tab control covers 2 to 402 across and 2 to 229 down; the buttons start 4
// units below it and end at 247 of 252. OK and Cancel come before the tab control in the table, so
// they come before it in the tab order too.
const DLGTEMPLATE kEditMetadataTemplate = {0,
                                           0,
                                           404,
                                           252,
                                           DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                               WS_THICKFRAME,
                                           0,
                                           "Edit Properties",
                                           8,
                                           "MS Shell Dlg",
                                           kEditMetadataControls,
                                           static_cast<WORD>(std::size(kEditMetadataControls))};
// The width is the constant the columns are computed from, so page and buttons move together. The
// height is a plain number that nothing ties to G, so it must be checked by hand when a row is
// added. The title is null because a child page has no caption bar.
const DLGTEMPLATE kEditMetaGeneralTemplate = {0,
                                              0,
                                              kGeneralWidth,
                                              180,
                                              kPage,
                                              0,
                                              nullptr,
                                              8,
                                              "MS Shell Dlg",
                                              kGeneralControls,
                                              static_cast<WORD>(std::size(kGeneralControls))};
// The count is taken from the table, here 23 controls, so a row can be added or removed without
// touching the template. The table has static storage, so the pointer to it stays good for as long
// as the module is loaded.
const DLGTEMPLATE kEditMetaExifGpsTemplate = {0,
                                              0,
                                              kGpsWidth,
                                              180,
                                              kPage,
                                              0,
                                              nullptr,
                                              8,
                                              "MS Shell Dlg",
                                              kExifGpsControls,
                                              static_cast<WORD>(std::size(kExifGpsControls))};
// The height stands here and again in the static_assert, and the two must change together for the
// check to mean anything. This is the largest page, so if it grows, the tab control and the dialog
// around it must grow as well.
const DLGTEMPLATE kEditMetaIptcGeneralTemplate = {0,
                                                  0,
                                                  kIptcWidth,
                                                  208,
                                                  kPage,
                                                  0,
                                                  nullptr,
                                                  8,
                                                  "MS Shell Dlg",
                                                  kIptcGeneralControls,
                                                  static_cast<WORD>(std::size(kIptcGeneralControls))};
// No controls.
const DLGTEMPLATE kEditMetaIptcImageTemplate = {0, 0, 311, 180, kPage, 0, nullptr, 8, "MS Shell Dlg"};
