// The fixture of the shell extension's tests: a temporary folder with its own registry file and
// home folder (so the Trash is the test's), the shell host run on it, and readers of what the
// host printed, of the registry and of the images.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/Registry.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace ShellTest {

// A message box as the host printed it.
struct MessageBoxText
{
    std::string caption;
    std::string icon;
    std::string text;
};

// The completion texts, as the user must see them.
extern const char kExportCompleted[];
extern const char kImportCompleted[];
extern const char kClearCompleted[];

class ShellHostTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the host with the arguments; prefix goes before the host (a program that runs it).
    KivTest::CommandResult Host(const std::vector<std::string>& arguments, const std::vector<std::string>& prefix = {});
    // Registers the built module; the test fails when that does not succeed.
    void RegisterModule();
    // Copies the host, the module and the platform library they share into the test's folder and
    // makes the copies the host that Host runs and the registered module: another user runs them
    // there, since the build tree may sit in a folder that only its owner may enter.
    void UseCopiesOfTheBuild();
    // The superuser writes into any folder: the prefix under which the host runs as an ordinary
    // user instead (on copies of the build), who may read the test's files but not write a folder
    // without write permission; empty when the test does not run as the superuser. False, with
    // why the test must skip, when that user cannot be had.
    bool OrdinaryUser(std::vector<std::string>& prefix, std::string& why);

    // The prefix under which the host runs with the faults of the settings on (faults/Faults.h).
    static std::vector<std::string> WithFaults(const std::vector<std::string>& settings);

    std::string Path(const std::string& name) const { return m_dir.Path(name); }
    // Writes the standard fixture image (a 64 x 48 JPEG with Exif, IPTC and XMP) at name.
    std::string FixtureImage(const std::string& name);
    // Writes a file that is not an image (named as one, so that the selection keeps it).
    std::string UnreadableFile(const std::string& name);

    static std::string HostPath();
    static std::string ModulePath(); // its real path
    static std::string PlatformLibraryPath();
    const std::string& RegistryFile() const { return m_registryFile; }
    std::string TrashFolder() const;

    KivTest::TempDir m_dir;
    std::string m_registryFile;
    std::string m_host; // the host that Host runs
};

// What the host printed.
std::vector<MessageBoxText> MessageBoxes(const std::string& out);
// The number of open dialogs it printed.
int OpenDialogCount(const std::string& out);
// The hexadecimal result after "<label>: " on a line of its own ("invoke", "query", ...), as
// text such as "0x00000000"; empty when there is none.
std::string Answer(const std::string& out, const std::string& label);

// Files and folders.
bool Exists(const std::string& path);
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
// Names in the folder that begin with "KIV" (the replacement's temporary files).
std::vector<std::string> TempFilesIn(const std::string& folder);
mode_t PermissionsOf(const std::string& path);
ino_t InodeOf(const std::string& path);

// The registry, read in this process from the same file.
bool KeyExists(HKEY root, const std::string& key);
// The text of a value (empty name: the default value); nullopt-like: false when it is missing.
bool ReadTextValue(HKEY root, const std::string& key, const std::string& name, std::string& text);

// Images, read with Exiv2.
std::string ExifText(const std::string& path, const std::string& key);
std::string IptcText(const std::string& path, const std::string& key);
struct MetadataCounts
{
    bool read = false;
    long exif = 0;
    long iptc = 0;
    long xmp = 0;
};
MetadataCounts CountMetadata(const std::string& path);

} // namespace ShellTest
