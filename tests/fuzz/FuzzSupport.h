// What the fuzz targets share: a scratch folder of their own for the files an input becomes, the
// live tags registry, the Excel driver registered for the process, message boxes answered
// silently, and the check that stops a run on a broken promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kivlib/image/KivImage.h"
#include "kivlib/object/KivPtr.h"

namespace KivFuzz {

// Called once from LLVMFuzzerInitialize: the registry, the driver, the scratch folder (removed
// at exit), Exiv2's log muted, message boxes answered with their default button.
void Initialize();

// The scratch folder's path for name.
std::string ScratchPath(const std::string& name);

// Writes size bytes at path (created or truncated); aborts when it cannot.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// The document of the file at path, opened and read; null when it is refused.
KIVLib::CKivPtr<KIVLib::CKivImage> OpenAndRead(const std::string& path);

// The fixture image that the imports go into: the test support's standard fixture.
const std::string& FixtureBytes();

// An import of the file at source into the fixture image, then a save: a save that succeeds must
// leave a file that opens and reads again. import is one of CKivImage's three imports.
void ImportIntoFixture(HRESULT (KIVLib::CKivImage::*import)(const char*), const std::string& source);

// Prints what broke and aborts, so that the fuzzer keeps the input.
[[noreturn]] void Broken(const std::string& what);

} // namespace KivFuzz
