// Reads the "Workbook" stream out of a compound document. Every offset, sector id and chain is
// checked against the file: a chain that runs outside it, loops or is too short for the stream's
// size makes the read fail with a message; a hostile file can neither crash nor hang it.
#pragma once

#include <string>

#include "platform/exceldriver/LittleEndian.h"

namespace exceldriver {

struct CompoundFileContents
{
    Bytes workbook;
    // The file also holds storages or streams (macros, pivot caches, ...) that a rewrite would drop.
    bool hasOtherParts = false;
};

// False with a short reason in error when the file holds no readable Workbook stream.
bool ReadCompoundFile(const uint8_t* file, size_t size, CompoundFileContents& out, std::string& error);

} // namespace exceldriver
