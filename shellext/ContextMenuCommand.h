// The seven context-menu commands: each one's offset from the first command id the shell gave,
// and what the menu, the exports and the completion message say or write for it.
#pragma once

#include "platform/win32/WinTypes.h"

enum ContextMenuCommand : UINT {
    CmdExportXml = 0,
    CmdExportText = 1,
    CmdExportExcel = 2,
    CmdImportXml = 3,
    CmdImportText = 4,
    CmdImportExcel = 5,
    CmdClearMetadata = 6,
};

constexpr UINT kContextMenuCommandCount = 7;
// The ids QueryContextMenu claims when there is room for them (more than the commands use).
constexpr UINT kContextMenuClaimedIds = 16;

inline bool IsExportCommand(UINT offset)
{
    return offset <= CmdExportExcel;
}
inline bool IsImportCommand(UINT offset)
{
    return offset >= CmdImportXml && offset <= CmdImportExcel;
}

// Menu texts.
constexpr char kExportMenuText[] = "Export Exif/Iptc Info";
constexpr char kImportMenuText[] = "Import Exif/Iptc Info";
constexpr char kClearMenuText[] = "Clear Exif/Iptc/Xmp Info";
// The three entries of each submenu, in the order of the formats (XML, CSV, MS Excel).
constexpr const char* kFormatMenuTexts[] = {"XML", "CSV", "MS Excel"};

// What the export of each format appends to the image path, by format (XML, CSV, MS Excel).
constexpr const char* kExportExtensions[] = {".xml", ".txt", ".xls"};

// Completion texts, all shown with the caption kCommandResultCaption and the information icon.
constexpr char kCommandResultCaption[] = "Tessarel Vyn";
constexpr char kExportCompletedText[] =
    "Export completed. The resulting  files have the same names as the source images, but "
    "their extensions are different from those of the source images.";
constexpr char kImportCompletedText[] = "Import completed.";
constexpr char kClearCompletedText[] = "Exif/Iptc/Xmp data has been cleared successfully.";
