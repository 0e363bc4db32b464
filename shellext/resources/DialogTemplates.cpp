// The dialog templates of the edit dialogs, in the order of their controls, which is also the tab
// order. Positions are in dialog units.
#include "shellext/resources/DialogTemplates.h"

#include <iterator>

#include "platform/ui/CommCtrl.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/StaticControl.h"
#include "shellext/Resource.h"

namespace {

// The group box and the text labels of both dialogs share this id, so a lookup by it cannot tell
// them apart. A label that code must change needs an id of its own.
constexpr WORD IDC_STATIC = 0xFFFF; // a control that no code asks for

// The base of the buttons, which add their own tab and group bits. In both dialogs the first radio
// button has WS_GROUP and WS_TABSTOP, and the control after the last one has WS_GROUP again. Those
// two marks bound the set in which choosing one button clears the others, so a control put between
// them, or a lost WS_GROUP, changes the set.
constexpr DWORD kVisible = WS_VISIBLE;
// WS_POPUP with a caption and system menu makes a window of its own, not a child. DS_SHELLFONT
// includes the flag that says a font is given, so it goes with the size and face name in each
// template.
constexpr DWORD kModalDialog = DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// ES_AUTOHSCROLL lets a number longer than the box be typed. ES_NUMBER is absent, as it would
// refuse the decimal point and the minus sign; whoever reads the text must therefore expect input
// that is no number.
constexpr DWORD kCoordField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// No WS_TABSTOP, so the tab key passes the signs by. Each sits just after the field it belongs to:
// the first degree sign is at 80, and its field ends at 24 + 54 = 78.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
// ES_NUMBER takes digits only, so no minus sign can be typed; adding and subtracting have a box
// each instead. An empty box is still possible.
constexpr DWORD kDayCount = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
// UDS_AUTOBUDDY ties the spin to the control just before it, so each spin row must directly follow
// its day box in the table; a row put between them would become the buddy instead. UDS_SETBUDDYINT
// writes the position into that box as text, and UDS_ALIGNRIGHT sets the spin against the box's
// right edge.
constexpr DWORD kDaySpin = WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT;
// The format is left to the row, which adds a date or a time style. The pickers and day boxes of
// the add and subtract rows also get WS_DISABLED, so they take no input until code enables them,
// while the two of "Set up new" start enabled.
constexpr DWORD kPicker = WS_VISIBLE | WS_TABSTOP;

// clang-format off
constexpr DLGITEMTEMPLATE kEditDateTimeControls[] = {
    // text                                            id                     class                style                                                  x    y    cx   cy
    {"OK",                                             IDOK,                  "Button",            kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON,             85,  116, 50,  14},
    {"Cancel",                                         IDCANCEL,              "Button",            kVisible | WS_TABSTOP | BS_PUSHBUTTON,                146, 116, 50,  14},
    {nullptr,                                          IDC_STATIC,            "Button",            kVisible | BS_GROUPBOX,                               7,   6,   189, 106},
    {"Set up new (date / time)",                       IDC_DATETIME_SET,      "Button",            kVisible | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 16,  17,  94,  10},
    {"Add to current time (days / hh:mm:ss)",          IDC_DATETIME_ADD,      "Button",            kVisible | BS_AUTORADIOBUTTON,                        16,  48,  138, 10},
    {"Subtract from current time (days / hh:mm:ss)",   IDC_DATETIME_SUBTRACT, "Button",            kVisible | BS_AUTORADIOBUTTON,                        16,  76,  161, 10},
    {"",                                               IDC_DATETIME_DATE,     DATETIMEPICK_CLASS,  kPicker | WS_GROUP | DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN, 28, 28, 64, 13},
    {"",                                               IDC_DATETIME_TIME,     DATETIMEPICK_CLASS,  kPicker | DTS_TIMEFORMAT | DTS_RIGHTALIGN,            117, 28,  64,  13},
    {"",                                               IDC_DATETIME_ADDDAYS,  "Edit",              kDayCount | WS_DISABLED,                              28,  59,  64,  13},
    {"",                                               IDC_DATETIME_ADDSPIN,  UPDOWN_CLASS,        kDaySpin,                                             89,  59,  11,  14},
    {"",                                               IDC_DATETIME_ADDTIME,  DATETIMEPICK_CLASS,  kPicker | WS_DISABLED | DTS_TIMEFORMAT,               117, 59,  64,  13},
    {"",                                               IDC_DATETIME_SUBDAYS,  "Edit",              kDayCount | WS_DISABLED,                              27,  88,  64,  13},
    {"",                                               IDC_DATETIME_SUBSPIN,  UPDOWN_CLASS,        kDaySpin,                                             89,  87,  11,  14},
    {"",                                               IDC_DATETIME_SUBTIME,  DATETIMEPICK_CLASS,  kPicker | WS_DISABLED | DTS_TIMEFORMAT,               117, 88,  64,  13},
    {"/",                                              IDC_STATIC,            "Static",            kLabel,                                               105, 61,  8,   8},
    {"/",                                              IDC_STATIC,            "Static",            kLabel,                                               106, 90,  8,   8},
};
// clang-format on

// clang-format off
constexpr DLGITEMTEMPLATE kEditGpsCoordControls[] = {
    // text                      id                   class     style                                                  x    y    cx   cy
    {"None",                     IDC_GPS_NONE,        "Button", kVisible | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 10,  9,   33,  10},
    {"Degrees/Minutes/Seconds",  IDC_GPS_DMS,         "Button", kVisible | BS_AUTORADIOBUTTON,                        10,  27,  99,  10},
    {"GPS Coordinates",          IDC_GPS_DM,          "Button", kVisible | BS_AUTORADIOBUTTON,                        10,  61,  69,  10},
    {"Decimal Degrees",          IDC_GPS_DECIMAL,     "Button", kVisible | BS_AUTORADIOBUTTON,                        10,  95,  69,  10},
    {"",                         IDC_GPS_DMS_DEGREES, "Edit",   kCoordField | WS_GROUP,                               24,  40,  54,  14},
    {"",                         IDC_GPS_DMS_MINUTES, "Edit",   kCoordField,                                          88,  40,  54,  14},
    {"",                         IDC_GPS_DMS_SECONDS, "Edit",   kCoordField,                                          152, 40,  54,  14},
    {"",                         IDC_GPS_DM_DEGREES,  "Edit",   kCoordField,                                          24,  74,  85,  14},
    {"",                         IDC_GPS_DM_MINUTES,  "Edit",   kCoordField,                                          121, 74,  85,  14},
    {"",                         IDC_GPS_DEGREES,     "Edit",   kCoordField,                                          24,  108, 182, 14},
    {"°",                        IDC_STATIC,          "Static", kLabel,                                               80,  40,  8,   8},
    {"'",                        IDC_STATIC,          "Static", kLabel,                                               144, 40,  8,   8},
    {"\"",                       IDC_STATIC,          "Static", kLabel,                                               208, 40,  8,   8},
    {"°",                        IDC_STATIC,          "Static", kLabel,                                               112, 74,  8,   8},
    {"'",                        IDC_STATIC,          "Static", kLabel,                                               208, 73,  8,   8},
    {"°",                        IDC_STATIC,          "Static", kLabel,                                               208, 107, 8,   8},
    {"OK",                       IDOK,                "Button", kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON,             61,  133, 50,  14},
    {"Cancel",                   IDCANCEL,            "Button", kVisible | WS_TABSTOP | BS_PUSHBUTTON,                121, 133, 50,  14},
};
// clang-format on

} // namespace

// The header's extern declaration gives this constant external linkage; without that include a
// const here would be private to the file and the linker would not find it. The size leaves 7
// units around the contents: Cancel ends at 146 + 50 = 196 of 203 across and at 116 + 14 = 130 of
// 137 down.
const DLGTEMPLATE kEditDateTimeTemplate = {0,
                                           0,
                                           203,
                                           137,
                                           kModalDialog,
                                           0,
                                           "Edit Date and Time",
                                           8,
                                           "MS Shell Dlg",
                                           kEditDateTimeControls,
                                           static_cast<WORD>(std::size(kEditDateTimeControls))};

// The three input forms fill the same span, 24 to 206: three fields of 54 with gaps of 10, two of
// 85 with a gap of 12, or one of 182. OK and Cancel stand last in this table, so the tab key
// reaches them after the fields. They end at 133 + 14 = 147, which leaves 7 units below.
const DLGTEMPLATE kEditGpsCoordTemplate = {0,
                                           0,
                                           229,
                                           154,
                                           kModalDialog,
                                           0,
                                           "Edit Coordinates",
                                           8,
                                           "MS Shell Dlg",
                                           kEditGpsCoordControls,
                                           static_cast<WORD>(std::size(kEditGpsCoordControls))};
