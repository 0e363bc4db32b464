// The Properties page shown in a sheet, as text, read from its windows by their messages: the
// page's tab strip (its tabs, the selected one marked with "*"), then for the selected tab each
// category of its property list in brackets and each row below it as two blanks, the title,
// ": " and the value:
//
//   tabs: *File | Exif | Xmp
//   [Main]
//     File Name: photo.jpg
//
// A page without a strip or list prints "tabs:" alone.
#pragma once

#include <string>

#include "platform/ui/Window.h"

std::string PageText(HWND sheet);
