// The module's resources. There are no resource sections here: the registry scripts are texts
// compiled into the module (RegistryScripts.cpp), the dialog templates are tables and the icons,
// bitmaps and icon strips PNG bytes compiled in (resources/), registered under the module's
// instance when it loads (RegisterModuleResources).
#pragma once

#include "platform/win32/WinTypes.h"

constexpr UINT IDR_TESSARELSHLEXT = 102; // registry script of the class (type "REGISTRY")
constexpr UINT IDB_MENUITEM = 201;       // 16 x 16 bitmap drawn beside the menu items
constexpr UINT IDR_TYPELIB = 1;          // the type library (type "TYPELIB")

// The text of the registry script resource id; null for an id that is not one.
const char* FindRegistryScript(UINT id);

// Icons.
constexpr UINT IDI_PROPPAGE = 201; // the Properties page's tab, 16 x 16 with alpha

// Bitmaps: strips of 16-pixel icons.
constexpr UINT IDB_EDITBUTTONS = 205; // the edit pages' buttons, mask colour 0xFF00FF
constexpr UINT IDB_REVERT = 207;      // the revert button, mask colour 0xC0C0C0

// Dialog templates.
constexpr UINT IDD_PROPPAGE = 203;             // the Properties page: an empty frame, 200 x 250
constexpr UINT IDD_EDITDATETIME = 208;         // "Edit Date and Time"
constexpr UINT IDD_EDITMETADATA = 236;         // "Edit Properties", the three edit pages' tabs
constexpr UINT IDD_EDITMETA_GENERAL = 237;     // page "Exif General"
constexpr UINT IDD_EDITMETA_EXIFGPS = 238;     // page "Exif GPS"
constexpr UINT IDD_EDITGPSCOORD = 239;         // "Edit Coordinates"
constexpr UINT IDD_EDITMETA_IPTCGENERAL = 241; // page "IPTC General"
constexpr UINT IDD_EDITMETA_IPTCIMAGE = 242;   // an empty page that no dialog shows
constexpr UINT IDD_MAINDLG = 243;              // the page's content (CMainDlg), 260 x 260

// Controls of the page's content; CMainDlg makes them itself.
constexpr int IDC_PROPERTYLIST = 236; // the property list
constexpr int IDC_EDITMETADATA = 246; // "Edit Exif/Iptc"

// Controls of "Edit Date and Time".
constexpr int IDC_DATETIME_SET = 1029;      // radio: set a new date and time
constexpr int IDC_DATETIME_ADD = 1030;      // radio: add a span
constexpr int IDC_DATETIME_SUBTRACT = 1031; // radio: subtract a span
constexpr int IDC_DATETIME_DATE = 1032;     // picker: the new date
constexpr int IDC_DATETIME_TIME = 1033;     // picker: the new time of day
constexpr int IDC_DATETIME_ADDDAYS = 1034;  // edit: days to add
constexpr int IDC_DATETIME_ADDSPIN = 1035;  // up-down of the days to add
constexpr int IDC_DATETIME_SUBDAYS = 1036;  // edit: days to subtract
constexpr int IDC_DATETIME_SUBSPIN = 1037;  // up-down of the days to subtract
constexpr int IDC_DATETIME_ADDTIME = 1038;  // picker: the time of day to add
constexpr int IDC_DATETIME_SUBTIME = 1039;  // picker: the time of day to subtract

// Controls of "Edit Coordinates".
constexpr int IDC_GPS_NONE = 1029;        // radio: no coordinate
constexpr int IDC_GPS_DMS = 1030;         // radio: degrees, minutes and seconds
constexpr int IDC_GPS_DM = 1031;          // radio: degrees and decimal minutes
constexpr int IDC_GPS_DECIMAL = 1032;     // radio: decimal degrees
constexpr int IDC_GPS_DMS_DEGREES = 1034; // edit
constexpr int IDC_GPS_DMS_MINUTES = 1035; // edit
constexpr int IDC_GPS_DMS_SECONDS = 1036; // edit
constexpr int IDC_GPS_DM_DEGREES = 1037;  // edit
constexpr int IDC_GPS_DM_MINUTES = 1038;  // edit
constexpr int IDC_GPS_DEGREES = 1039;     // edit: decimal degrees

// Not a Windows function: registers the module's dialog templates, icons and bitmaps above under
// module (Resources.h); FALSE when one of them is registered there already. The module's
// unload takes them away again (UnregisterModuleResources).
BOOL RegisterModuleResources(HINSTANCE module);

// Controls of "Edit Properties".
constexpr int IDC_EDITMETA_TAB = 242; // the tab control of the three pages

// Controls of the page "Exif General": the rows' fields, the date rows' buttons and the revert
// buttons.
constexpr int IDC_GENERAL_MODEL = 1018;
constexpr int IDC_GENERAL_MAKE = 1019;
constexpr int IDC_GENERAL_HIDDEN_EDIT = 1020; // hidden, of no row
constexpr int IDC_GENERAL_ARTIST = 1021;
constexpr int IDC_GENERAL_COPYRIGHT = 1022;
constexpr int IDC_GENERAL_DESCRIPTION = 1023;
constexpr int IDC_GENERAL_COMMENT = 1024;
constexpr int IDC_GENERAL_DATETIME = 1025;           // read-only
constexpr int IDC_GENERAL_DATETIME_ORIGINAL = 1026;  // read-only
constexpr int IDC_GENERAL_DATETIME_DIGITIZED = 1027; // read-only
constexpr int IDC_GENERAL_EDIT_DATETIME = 1028;
constexpr int IDC_GENERAL_EDIT_DATETIME_ORIGINAL = 1029;
constexpr int IDC_GENERAL_EDIT_DATETIME_DIGITIZED = 1030;
constexpr int IDC_GENERAL_REVERT_MODEL = 1031;
constexpr int IDC_GENERAL_REVERT_MAKE = 1032;
constexpr int IDC_GENERAL_HIDDEN_BUTTON = 1033; // hidden and disabled, of no row
constexpr int IDC_GENERAL_REVERT_ARTIST = 1034;
constexpr int IDC_GENERAL_REVERT_COPYRIGHT = 1035;
constexpr int IDC_GENERAL_REVERT_DESCRIPTION = 1036;
constexpr int IDC_GENERAL_REVERT_COMMENT = 1037;
constexpr int IDC_GENERAL_REVERT_DATETIME = 1038;
constexpr int IDC_GENERAL_REVERT_DATETIME_ORIGINAL = 1039;
constexpr int IDC_GENERAL_REVERT_DATETIME_DIGITIZED = 1040;

// Controls of the page "Exif GPS".
constexpr int IDC_GPS_LATITUDE_REF = 1055;  // drop-down list
constexpr int IDC_GPS_LONGITUDE_REF = 1056; // drop-down list
constexpr int IDC_GPS_ALTITUDE_REF = 1057;  // drop-down list
constexpr int IDC_GPS_LATITUDE = 1060;      // read-only
constexpr int IDC_GPS_LONGITUDE = 1061;     // read-only
constexpr int IDC_GPS_ALTITUDE = 1062;
constexpr int IDC_GPS_TIMESTAMP = 1063; // time picker
constexpr int IDC_GPS_EDIT_LONGITUDE = 1065;
constexpr int IDC_GPS_EDIT_LATITUDE = 1066;
constexpr int IDC_GPS_REVERT_LATITUDE_REF = 1071;
constexpr int IDC_GPS_REVERT_LATITUDE = 1072;
constexpr int IDC_GPS_REVERT_LONGITUDE_REF = 1073;
constexpr int IDC_GPS_REVERT_LONGITUDE = 1074;
constexpr int IDC_GPS_REVERT_ALTITUDE_REF = 1075;
constexpr int IDC_GPS_REVERT_ALTITUDE = 1076;
constexpr int IDC_GPS_REVERT_TIMESTAMP = 1077;

// Controls of the page "IPTC General".
constexpr int IDC_IPTC_OBJECT_NAME = 1080;
constexpr int IDC_IPTC_HEADLINE = 1081;
constexpr int IDC_IPTC_BYLINE = 1082;
constexpr int IDC_IPTC_BYLINE_TITLE = 1083;
constexpr int IDC_IPTC_CREDIT = 1084;
constexpr int IDC_IPTC_COPYRIGHT = 1085;
constexpr int IDC_IPTC_WRITER = 1086;
constexpr int IDC_IPTC_SOURCE = 1087;
constexpr int IDC_IPTC_CAPTION = 1088;              // many lines
constexpr int IDC_IPTC_SPECIAL_INSTRUCTIONS = 1089; // many lines
constexpr int IDC_IPTC_REVERT_OBJECT_NAME = 1090;
constexpr int IDC_IPTC_REVERT_HEADLINE = 1091;
constexpr int IDC_IPTC_REVERT_BYLINE = 1092;
constexpr int IDC_IPTC_REVERT_BYLINE_TITLE = 1093;
constexpr int IDC_IPTC_REVERT_CREDIT = 1094;
constexpr int IDC_IPTC_REVERT_COPYRIGHT = 1095;
constexpr int IDC_IPTC_REVERT_WRITER = 1096;
constexpr int IDC_IPTC_REVERT_SOURCE = 1097;
constexpr int IDC_IPTC_REVERT_CAPTION = 1098;
constexpr int IDC_IPTC_REVERT_SPECIAL_INSTRUCTIONS = 1099;
