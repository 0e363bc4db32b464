/*
 * Runs the shell host on a temporary folder and turns what it prints, writes and registers into
 * values a test can compare. SetUp points the registry file and the home folder there through
 * environment variables, so it has to come before any run of the host. Host starts whatever m_host
 * names: the built program at first, a copy once UseCopiesOfTheBuild has run. The free functions
 * then take the printed output apart or look at files, registry keys and image metadata from the
 * test's own process.
 */
#include "ShellHostFixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <exiv2/exiv2.hpp>

#include "faults/Faults.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {

// Compared as a whole, so the two blanks before "files" have to stay.
const char kExportCompleted[] = "Export completed. The resulting  files have the same names as the source images, but "
                                "their extensions are different from those of the source images.";
const char kImportCompleted[] = "Import completed.";
const char kClearCompleted[] = "Exif/Iptc/Xmp data has been cleared successfully.";

namespace {

// Records a failure without stopping, since ASSERT macros cannot be used in a function that
// returns a value. The caller goes on with an empty string, but the test is already marked as
// failed.
std::string RequiredEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        ADD_FAILURE() << name << " is not set (the test runs from CTest)";
        return std::string();
    }
    return value;
}

// A final newline gives no extra entry, while empty lines inside are kept: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Copies the file into the folder, runnable by every user; gives the copy's path.
std::string CopyInto(const std::string& file, const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path copy = fs::path(folder) / fs::path(file).filename();
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms(0755));
    return copy.string();
}

} // namespace

void ShellHostTest::SetUp()
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    m_registryFile = m_dir.Path("registry.txt");
    ::mkdir(m_dir.Path("home").c_str(), 0700);
    ::setenv("TESSAREL_REGISTRY", m_registryFile.c_str(), 1);
    ::setenv("HOME", m_dir.Path("home").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    // The host's windows stay off the desktop of whoever runs the tests.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    m_host = HostPath();
}

void ShellHostTest::TearDown()
{
    // Folders a test made read-only must be emptied by the temporary folder's removal.
    ::chmod(m_dir.Root().c_str(), 0700);
}

KivTest::CommandResult ShellHostTest::Host(const std::vector<std::string>& arguments,
                                           const std::vector<std::string>& prefix)
{
    std::vector<std::string> argv = prefix;
    argv.push_back(m_host);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return KivTest::RunCommand(argv, 120);
}

void ShellHostTest::RegisterModule()
{
    const KivTest::CommandResult result = Host({"register", ModulePath()});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"register"}) << "\n" << result.out;
}

void ShellHostTest::UseCopiesOfTheBuild()
{
    const std::string folder = Path("build");
    ::mkdir(folder.c_str(), 0755);
    CopyInto(PlatformLibraryPath(), folder);
    const std::string module = CopyInto(ModulePath(), folder);
    // From here on Host runs the copy, so the registration below is done by the copied host and
    // makes the registry name the copied module instead of the build's.
    m_host = CopyInto(HostPath(), folder);
    // The build's run path names its own folder; the loader looks in LD_LIBRARY_PATH first.
    const char* libraries = std::getenv("LD_LIBRARY_PATH");
    ::setenv("LD_LIBRARY_PATH", (folder + (libraries != nullptr ? ":" + std::string(libraries) : "")).c_str(), 1);
    const KivTest::CommandResult result = Host({"register", module});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"register"}) << "\n" << result.out;
}

bool ShellHostTest::OrdinaryUser(std::vector<std::string>& prefix, std::string& why)
{
    prefix.clear();
    if (::geteuid() != 0)
        return true;
    if (!Exists("/usr/bin/setpriv")) {
        why = "running as root without setpriv to drop the rights";
        return false;
    }
    // The copies come before the permission changes, as their registration writes to the registry
    // file that is then made readable.
    UseCopiesOfTheBuild();
    ::chmod(m_dir.Root().c_str(), 0755);
    ::chmod(m_registryFile.c_str(), 0644);
    // Both ids change and the supplementary groups go too, otherwise the process would keep group
    // rights of the superuser.
    prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    std::vector<std::string> probe = prefix;
    // Tried as that user, because the copy's mode alone does not show whether each folder above it
    // can be entered.
    probe.insert(probe.end(), {"/usr/bin/test", "-x", Path("build/tessarel-shell")});
    if (!KivTest::RunCommand(probe).Succeeded()) {
        why = "user 65534 cannot reach the copies of the build in " + m_dir.Root();
        return false;
    }
    return true;
}

std::vector<std::string> ShellHostTest::WithFaults(const std::vector<std::string>& settings)
{
    return KivTest::PreloadFaults(RequiredEnvironment("KIV_FAULTS_LIBRARY"), settings);
}

std::string ShellHostTest::FixtureImage(const std::string& name)
{
    const std::string path = Path(name);
    KivTest::WriteStandardFixture(path);
    return path;
}

std::string ShellHostTest::UnreadableFile(const std::string& name)
{
    const std::string path = Path(name);
    WriteText(path, "this is not an image");
    return path;
}

std::string ShellHostTest::HostPath()
{
    return RequiredEnvironment("KIV_SHELL_HOST");
}

std::string ShellHostTest::ModulePath()
{
    const std::string path = RequiredEnvironment("KIV_SHELL_MODULE");
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string ShellHostTest::PlatformLibraryPath()
{
    return RequiredEnvironment("KIV_SHELL_PLATFORM");
}

std::string ShellHostTest::TrashFolder() const
{
    // Follows from SetUp: with XDG_DATA_HOME unset, the data folder defaults to .local/share under
    // HOME.
    return m_dir.Path("home/.local/share/Trash");
}

std::vector<MessageBoxText> MessageBoxes(const std::string& out)
{
    std::vector<MessageBoxText> boxes;
    const std::string head = "message box: ";
    // A box is a head line, "message box: Title [icon]", followed by its text in lines indented by
    // two blanks. inBox stays true from the head until the first line without that indent, so
    // later indented output is not taken for text.
    bool inBox = false;
    bool firstLine = false;
    for (const std::string& line : Lines(out)) {
        if (line.compare(0, head.size(), head) == 0) {
            // The last " [" is taken, so a caption may hold brackets: "message box: A [b] [stop]"
            // gives "A [b]" and "stop". The 3 takes off " [" and the closing bracket.
            const size_t bracket = line.rfind(" [");
            boxes.push_back({line.substr(head.size(), bracket - head.size()),
                             line.substr(bracket + 2, line.size() - bracket - 3), ""});
            inBox = true;
            firstLine = true;
        } else if (inBox && line.compare(0, 2, "  ") == 0) {
            // Only the lines after the first get a newline before them. A line of just two blanks
            // becomes an empty line of the text.
            boxes.back().text += (firstLine ? "" : "\n") + line.substr(2);
            firstLine = false;
        } else {
            inBox = false;
        }
    }
    return boxes;
}

int OpenDialogCount(const std::string& out)
{
    int count = 0;
    for (const std::string& line : Lines(out))
        count += line.compare(0, 13, "open dialog: ") == 0 ? 1 : 0;
    return count;
}

std::string Answer(const std::string& out, const std::string& label)
{
    const std::string head = label + ": ";
    for (const std::string& line : Lines(out)) {
        if (line.compare(0, head.size(), head) == 0)
            return line.substr(head.size());
    }
    return std::string();
}

bool Exists(const std::string& path)
{
    struct stat st;
    // lstat looks at a link itself, so one whose target is gone still exists.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> TempFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, 3, "KIV") == 0)
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

mode_t PermissionsOf(const std::string& path)
{
    struct stat st;
    // The mask drops the file type and keeps the special bits: 0100644 becomes 0644. Links are
    // followed, and 0 also stands for a failed stat.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

ino_t InodeOf(const std::string& path)
{
    struct stat st;
    // A number that changes across a run shows that the file was replaced by another one rather
    // than written in place.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool KeyExists(HKEY root, const std::string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

bool ReadTextValue(HKEY root, const std::string& key, const std::string& name, std::string& text)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return false;
    char data[4096] = {};
    // One byte is held back, so the zeroed array ends the text even if the stored data has no
    // terminator. Data over 4095 bytes makes the query fail and gives false, with text left
    // untouched.
    DWORD size = sizeof data - 1;
    DWORD type = REG_NONE;
    const LSTATUS status = RegQueryValueExA(opened, name.empty() ? nullptr : name.c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return false;
    text = data;
    return true;
}

namespace {

template <typename Read>
std::string ReadWithExiv2(const std::string& path, Read read)
{
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        // Runs inside the try, so a key that Exiv2 rejects also ends as "<exiv2: ...>" text, which
        // a failed comparison then prints.
        return read(*image);
    }
    catch (const std::exception& e) {
        return std::string("<exiv2: ") + e.what() + ">";
    }
}

} // namespace

std::string ExifText(const std::string& path, const std::string& key)
{
    return ReadWithExiv2(path, [&](Exiv2::Image& image) {
        const auto found = image.exifData().findKey(Exiv2::ExifKey(key));
        return found == image.exifData().end() ? std::string("<none>") : found->toString();
    });
}

std::string IptcText(const std::string& path, const std::string& key)
{
    return ReadWithExiv2(path, [&](Exiv2::Image& image) {
        const auto found = image.iptcData().findKey(Exiv2::IptcKey(key));
        return found == image.iptcData().end() ? std::string("<none>") : found->toString();
    });
}

MetadataCounts CountMetadata(const std::string& path)
{
    MetadataCounts counts;
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        // Set only once the metadata was read: after an exception it stays false, which tells zero
        // counts of an unreadable file from those of one without metadata.
        counts.read = true;
        counts.exif = image->exifData().count();
        counts.iptc = image->iptcData().count();
        counts.xmp = image->xmpData().count();
    }
    catch (const std::exception&) {
    }
    return counts;
}

} // namespace ShellTest
