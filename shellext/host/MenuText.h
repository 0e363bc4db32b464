// The context menu as text, and the look-up of a command by its menu texts.
//
//   0: separator
//   1: popup "Export Exif/Iptc Info"
//     0: item "XML" id 1
//   ...
//   4: item "Clear Exif/Iptc/Xmp Info" id 7 [bitmap]
#pragma once

#include <string>

#include "platform/win32/WinTypes.h"

// Prints every item of menu on standard output, submenus indented below their item.
void PrintMenu(HMENU menu, int depth = 0);

// The command id of the item reached by the texts of path, separated by '>' (for example
// "Export Exif/Iptc Info>XML"); false when no item has that path or it is not a command.
bool FindMenuCommand(HMENU menu, const std::string& path, UINT& id);
