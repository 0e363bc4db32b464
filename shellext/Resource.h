// The module's resources. There are no resource sections here: the registry scripts are texts
// compiled into the module (RegistryScripts.cpp), the dialog templates are tables and the icons
// and icon strips PNG bytes compiled in (resources/), registered under the module's instance when
// it loads (RegisterModuleResources). The menu bitmap does not exist, so its handle is null and the
// menu items are shown without it.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr UINT IDR_TESSARELSHLEXT = 102; // registry script of the class (type "REGISTRY")
constexpr UINT IDB_MENUITEM = 201;       // 16 x 16 bitmap drawn beside the menu items
constexpr UINT IDR_TYPELIB = 1;          // the type library (type "TYPELIB")

// The text of the registry script resource id; null for an id that is not one.
const char* FindRegistryScript(UINT id);

// The menu bitmap resource: always null here (no bitmaps can be loaded).
HBITMAP LoadMenuBitmap(HINSTANCE module, UINT id);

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
