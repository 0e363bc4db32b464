/*
 * Tests a registry that is kept in a text file, through the Win32 registry calls. The fixture
 * holds an isolated home and offers helpers that create keys, store text and read values back.
 * Tests work from both sides: they go through the calls and inspect the file, or write the file
 * and see what the calls make of it. They cover name matching, access rights, read-only roots,
 * deletion, enumeration, escaping and files that cannot be read or parsed. Since handles stay open
 * while the stored keys change, many checks look at what an old handle still permits.
 */
#include "platform/win32/Registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/IsolatedHome.h"

namespace {

using PlatformTest::IsolatedHome;

const char kApproved[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

class RegistryTest : public ::testing::Test
{
protected:
    // The read-only switch is set per root through a free function, outside the fixture, so it is
    // lifted here to keep a test that stops early from affecting the next one.
    void TearDown() override
    {
        RegStandInSetReadOnly(HKEY_CLASSES_ROOT, false);
        RegStandInSetReadOnly(HKEY_LOCAL_MACHINE, false);
    }

    // The caller owns the returned handle and must close it. A failure is recorded with EXPECT,
    // because the fatal ASSERT macros cannot be used in a function that returns a value; the test
    // then goes on with whatever handle it got.
    static HKEY Create(HKEY root, const char* path, REGSAM access = KEY_READ | KEY_WRITE)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, access, nullptr, &key, nullptr), ERROR_SUCCESS) << path;
        return key;
    }

    // Sends the ending zero along, as REG_SZ data normally carries it: "Both" is stored as 5
    // bytes.
    static LSTATUS SetText(HKEY key, const char* name, const std::string& text)
    {
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }

    // The value's bytes; "<status>" when it cannot be read.
    static std::string Query(HKEY root, const char* path, const char* name, DWORD* type = nullptr)
    {
        HKEY key = nullptr;
        LSTATUS status = RegOpenKeyExA(root, path, 0, KEY_READ, &key);
        if (status != ERROR_SUCCESS)
            return "<" + std::to_string(status) + ">";
        // The first query has no buffer and just asks for the size; the second fills a string of
        // that size. Stored zeros stay in the result, which is why expected texts are given with
        // explicit lengths.
        DWORD size = 0;
        status = RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
        std::string data(size, '\0');
        if (status == ERROR_SUCCESS)
            status = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(&data[0]), &size);
        RegCloseKey(key);
        return status == ERROR_SUCCESS ? data : "<" + std::to_string(status) + ">";
    }

    // Any failure to open counts as absent, including a file that cannot be read, so a false
    // result alone does not tell why.
    static bool KeyExists(HKEY root, const char* path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    IsolatedHome m_home;
};

TEST_F(RegistryTest, NamesAreFoundWithoutRegardToCaseAndKeepTheirOwn)
{
    HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}\\InprocServer32");
    ASSERT_EQ(SetText(key, nullptr, "/opt/tessarel/libtessarel.so"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
    const DWORD number = 0x1F;
    ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);

    const char* path = "clsid\\{5d0c2e71-9a4b-4f3e-8b21-6c7a0e93d4f8}\\INPROCSERVER32";
    DWORD type = 0;
    // The value was stored under a null name and is read under an empty one: both mean the key's
    // unnamed value. The path has 28 characters, 29 with its zero.
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, path, "", &type), std::string("/opt/tessarel/libtessarel.so\0", 29));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, path, "threadingmodel"), std::string("Apartment\0", 10));
    // The number 0x1F comes back as its four bytes in little-endian order.
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, path, "COUNT", &type), std::string("\x1F\0\0\0", 4));
    EXPECT_EQ(type, REG_DWORD);

    // Setting through another case replaces the value and keeps the first name.
    key = Create(HKEY_CLASSES_ROOT, path);
    ASSERT_EQ(SetText(key, "THREADINGMODEL", "Both"), ERROR_SUCCESS);
    char name[64];
    DWORD size = sizeof name;
    HKEY clsid = Create(HKEY_CLASSES_ROOT, "CLSID");
    // CLSID has one subkey, at index 0. Reopening it through the lower-case path must neither add
    // a second one nor change its spelling.
    ASSERT_EQ(RegEnumKeyExA(clsid, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}");
    RegCloseKey(clsid);
    RegCloseKey(key);
    const std::string file = IsolatedHome::Read(m_home.RegistryFile());
    EXPECT_NE(file.find("\"ThreadingModel\"=\"Both\"\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Count\"=dword:0000001f\n"), std::string::npos) << file;
}

TEST_F(RegistryTest, TheFileIsReadAfreshAtEveryCall)
{
    // This first create saves a registry to the file; the text written below then replaces it
    // whole.
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern\\Tessarel Vyn", KEY_READ);
    RegCloseKey(key);
    // Another process changes the file.
    IsolatedHome::Write(m_home.RegistryFile(), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brisk Tern\\Tessarel Vyn]\n"
                                               "\"PathToInstallFolder\"=\"C:\\\\Program Files\\\\Tessarel\"\n");
    // The backslashes are doubled in the file and single in the value: 25 characters and the zero
    // make 26 bytes.
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "Software\\Brisk Tern\\Tessarel Vyn", "PathToInstallFolder"),
              std::string("C:\\Program Files\\Tessarel\0", 26));
    // The list is part of a fresh registry, so its absence shows that the starting keys are not
    // mixed into a file that already exists.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kApproved)); // the file holds no more than that
}

TEST_F(RegistryTest, TheFileLiesWhereTheEnvironmentSays)
{
    struct Case
    {
        const char* variable;
        const char* value;
        std::string expected;
    };
    // A relative XDG_CONFIG_HOME is ignored in favour of the default below the home folder.
    // TESSAREL_REGISTRY names the file itself, not a folder to put it in.
    const Case cases[] = {
        {nullptr, nullptr, m_home.Home() + "/.config/tessarel/registry.txt"},
        {"XDG_CONFIG_HOME", "/etc/xdg-test", "/etc/xdg-test/tessarel/registry.txt"},
        {"XDG_CONFIG_HOME", "relative/config", m_home.Home() + "/.config/tessarel/registry.txt"},
        {"TESSAREL_REGISTRY", "/srv/registry.txt", "/srv/registry.txt"},
    };
    // The variable is removed again after its row, so that rows do not influence one another.
    for (const Case& c : cases) {
        if (c.variable != nullptr)
            ::setenv(c.variable, c.value, 1);
        EXPECT_EQ(RegStandInFilePath(), c.expected) << (c.variable ? c.variable : "default");
        if (c.variable != nullptr)
            ::unsetenv(c.variable);
    }
    const std::string chosen = m_home.File("chosen.txt");
    ::setenv("TESSAREL_REGISTRY", chosen.c_str(), 1);
    // The rows above compare just the path; this create shows that the chosen file is really the
    // one written and that the usual one is not made.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt"));
    ::unsetenv("TESSAREL_REGISTRY");
    EXPECT_TRUE(IsolatedHome::Exists(chosen));
    EXPECT_FALSE(IsolatedHome::Exists(m_home.RegistryFile()));
}

TEST_F(RegistryTest, AFreshRegistryHasTheApprovedListAndNothingElse)
{
    HKEY approved = nullptr;
    // Opened, not created, so this succeeds only if the key is there before anything has been
    // stored.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, KEY_SET_VALUE, &approved), ERROR_SUCCESS);
    ASSERT_EQ(SetText(approved, "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}", "TessarelVyn"), ERROR_SUCCESS);
    RegCloseKey(approved);
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, kApproved, "{5d0c2e71-9a4b-4f3e-8b21-6c7a0e93d4f8}"),
              std::string("TessarelVyn\0", 12));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    // Only the file itself is left in its folder: no temporary files.
    EXPECT_EQ(IsolatedHome::Names(m_home.Home() + "/.config/tessarel"), std::vector<std::string>{"registry.txt"});
}

// A client may keep a root in 32 bits (a LONG or DWORD field) and widen it again with its sign, as
// Windows' own definition of the roots does: the handle it gets back is the root itself.
TEST_F(RegistryTest, ARootKeptIn32BitsIsTheRootItself)
{
    struct Case
    {
        DWORD kept;
        HKEY root;
    };
    const std::vector<Case> cases = {{0x80000000u, HKEY_CLASSES_ROOT}, {0x80000002u, HKEY_LOCAL_MACHINE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        // As a LONG, 0x80000000 is negative, so on a 64-bit system widening gives
        // 0xFFFFFFFF80000000. That must be taken for the same root as the constant.
        const HKEY widened = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(c.kept)));
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(widened, "Kept", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
        EXPECT_EQ(SetText(key, "Name", "value"), ERROR_SUCCESS);
        RegCloseKey(key);
        // Written through the widened handle and read through the constant, so both have to reach
        // the same key.
        EXPECT_EQ(Query(c.root, "Kept", "Name"), std::string("value\0", 6));
        EXPECT_EQ(RegCloseKey(widened), ERROR_SUCCESS);
    }
}

TEST_F(RegistryTest, QueriesReportSizesAndNeverOverrunTheBuffer)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern\\Tessarel Vyn");
    ASSERT_EQ(SetText(key, "PathToInstallFolder", "/opt/tessarel"), ERROR_SUCCESS);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // The value needs 14 bytes, 13 characters and a zero, but 8 are offered. The call must report
    // 14 and leave the buffer untouched rather than copy a part.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "PathToInstallFolder", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(buffer[0], 'x');
    // Without a buffer the same shortage is no error: the call succeeds and gives the size to
    // allocate.
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "PathToInstallFolder", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // With a buffer but no size the call could not know how much room there is, so it is refused.
    EXPECT_EQ(RegQueryValueExA(key, "PathToInstallFolder", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AHandleAllowsOnlyTheRightsItWasOpenedWith)
{
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern"));
    HKEY reader = nullptr;
    HKEY setter = nullptr;
    // Two handles to one key with opposite rights: what one may do, the other must be denied.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern", 0, KEY_READ, &reader), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern", 0, KEY_SET_VALUE, &setter), ERROR_SUCCESS);
    EXPECT_EQ(SetText(reader, "a", "b"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(reader, "a"), ERROR_ACCESS_DENIED);
    HKEY child = nullptr;
    // Making a subkey needs a right on the parent handle; asking for mere read access to the child
    // does not help.
    EXPECT_EQ(RegCreateKeyExA(reader, "Child", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetText(setter, "a", "b"), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(setter, "a", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    char name[16];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(setter, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    // The right to set values is also enough to delete them. The second delete shows that the
    // first one worked.
    EXPECT_EQ(RegDeleteValueA(setter, "a"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(setter, "a"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(reader);
    RegCloseKey(setter);
}

TEST_F(RegistryTest, AReadOnlyRootRefusesEveryChange)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern\\Tessarel Vyn");
    ASSERT_EQ(SetText(key, "PathToInstallFolder", "/opt/tessarel"), ERROR_SUCCESS);
    const std::string before = IsolatedHome::Read(m_home.RegistryFile());
    ASSERT_EQ(RegStandInSetReadOnly(HKEY_LOCAL_MACHINE, true), ERROR_SUCCESS);

    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, KEY_SET_VALUE, &opened), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, KEY_ALL_ACCESS, &opened), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0, KEY_READ, nullptr, &opened, nullptr),
              ERROR_ACCESS_DENIED);
    // This handle got its write access before the root became read-only, so the state of the root
    // must be checked at each change and not just at the open.
    EXPECT_EQ(SetText(key, "PathToInstallFolder", "/elsewhere"), ERROR_ACCESS_DENIED); // opened before
    EXPECT_EQ(RegDeleteValueA(key, "PathToInstallFolder"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern\\Tessarel Vyn"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brisk Tern\\Tessarel Vyn", "PathToInstallFolder"),
              std::string("/opt/tessarel\0", 14));
    // MAXIMUM_ALLOWED asks for whatever can be granted, so the open succeeds on a read-only root,
    // but the handle must not allow writing.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, MAXIMUM_ALLOWED, &opened), ERROR_SUCCESS);
    EXPECT_EQ(SetText(opened, "x", "y"), ERROR_ACCESS_DENIED);
    RegCloseKey(opened);
    // Compared before the next create, which legitimately changes the file through the other root.
    EXPECT_EQ(IsolatedHome::Read(m_home.RegistryFile()), before);

    RegCloseKey(Create(HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt")); // the other root still writes
    RegStandInSetReadOnly(HKEY_LOCAL_MACHINE, false);
    // The same old handle works again once the root is writable, so the refusals did not spoil it.
    EXPECT_EQ(SetText(key, "PathToInstallFolder", "/elsewhere"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegStandInSetReadOnly(reinterpret_cast<HKEY>(0x1234), true), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, KeysWithSubkeysAreNotDeletedAndDeletedKeysAreNoticed)
{
    HKEY parent = Create(HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt");
    HKEY child = Create(parent, "CLSID");
    // A key that has a subkey cannot be deleted. The child goes first, after which the same call
    // succeeds further down.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(parent, "clsid"), ERROR_SUCCESS);
    // The handle outlives its key: use of it reports the deletion, not an invalid handle, and it
    // still has to be closed.
    EXPECT_EQ(SetText(child, nullptr, "x"), ERROR_KEY_DELETED);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(child, nullptr, nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKeyA(parent, "CLSID"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt"), ERROR_SUCCESS);
    // An empty or null path would mean the root itself, which must not be deleted.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    // The first close released the handle, so a second one is an error. The root handles differ,
    // as closing them succeeds without ending their use.
    EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(child, nullptr, 0, KEY_READ, &opened), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, SubkeysAreEnumeratedByNameWithoutRegardToCase)
{
    HKEY handlers = Create(HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers");
    // Created out of order so that the sorting shows. The name "_x" tells the two ways of ignoring
    // case apart: '_' comes after 'Z' but before 'a', so it would sort first if names were
    // lower-cased.
    for (const char* name : {"beta", "Alpha", "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}", "_x", "Gamma"})
        RegCloseKey(Create(handlers, name));
    std::vector<std::string> names;
    char name[64];
    DWORD index = 0;
    while (true) {
        // Has to be set anew for each call, as the call replaces it with the length of the name
        // without its zero. After "beta" it would be 4, too little for "Gamma", which needs 6.
        DWORD size = sizeof name;
        const LSTATUS status = RegEnumKeyExA(handlers, index++, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(size, std::strlen(name));
        names.push_back(name);
    }
    // Sorted as upper-cased: '{' comes after the letters, '_' too.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Alpha", "beta", "Gamma", "_x", "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}"}));
    DWORD size = 5; // "Alpha" needs 6 with its zero
    EXPECT_EQ(RegEnumKeyExA(handlers, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    DWORD subKeys = 0;
    DWORD longest = 0;
    EXPECT_EQ(RegQueryInfoKeyA(handlers, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 5u);
    // The longest name is the braced identifier: 36 characters and two braces, with no ending zero
    // counted.
    EXPECT_EQ(longest, 38u);
    RegCloseKey(handlers);
}

TEST_F(RegistryTest, EmptyNamesInAPathAreRefused)
{
    HKEY key = nullptr;
    // The empty name stands at the start, in the middle and at the end of the path.
    for (const char* path : {"\\CLSID", "CLSID\\\\x", "CLSID\\"}) {
        EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
                  ERROR_BAD_PATHNAME)
            << path;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key), ERROR_BAD_PATHNAME) << path;
    }
    // The paths are refused before anything is stored, so not even a fresh file appears.
    EXPECT_FALSE(IsolatedHome::Exists(m_home.RegistryFile()));
}

TEST_F(RegistryTest, AnyNameAndDataSurviveTheFile)
{
    // Holds the characters that matter to a bracketed key line: a closing bracket, the percent
    // sign used for escapes, a byte outside ASCII and a control character.
    const std::string keyName = "odd ]%[ \xE9\x01 key";
    const std::string valueName = "say \"=\" \\ \n@";
    HKEY key = Create(HKEY_CLASSES_ROOT, keyName.c_str());
    struct Case
    {
        const char* name;
        DWORD type;
        std::string data;
    };
    // The data must come back byte for byte even where it does not fit its type: text without a
    // zero or with one inside, and a REG_DWORD of two bytes. This is why SetText, which adds a
    // zero, is not used.
    const Case cases[] = {
        {"text with a zero inside", REG_SZ, std::string("a\0b\0", 4)},
        {"text without its zero", REG_SZ, "abc"},
        {"expandable", REG_EXPAND_SZ, std::string("%ProgramFiles%\\x\0", 17)},
        {"short dword", REG_DWORD, "\x01\x02"},
        {"binary", REG_BINARY, std::string("\0\xFF\x7F", 3)},
        {"empty", REG_NONE, ""},
        {valueName.c_str(), REG_SZ, std::string("\xE9t\xE9\t\"\\\0", 7)},
    };
    for (const Case& c : cases)
        ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                                 static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS)
            << c.name;
    RegCloseKey(key);
    for (const Case& c : cases) {
        DWORD type = 0;
        EXPECT_EQ(Query(HKEY_CLASSES_ROOT, keyName.c_str(), c.name, &type), c.data) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    const std::string file = IsolatedHome::Read(m_home.RegistryFile());
    // ']' becomes %5d, '%' becomes %25, and the bytes E9 and 01 become %e9 and %01, while '[' is
    // harmless inside the name and stays.
    EXPECT_NE(file.find("[HKEY_CLASSES_ROOT\\odd %5d%25[ %e9%01 key]\n"), std::string::npos) << file;
}

TEST_F(RegistryTest, AFileThatDoesNotParseIsNeverOverwritten)
{
    // Each text breaks one rule: a value before any key, a root that is not supported, an empty
    // name in a path, an unknown escape, a dword with 3 digits instead of 8, a comma with no byte
    // after it, a type number above 32 bits, a missing closing quote, blanks around the equals
    // sign, and a percent sign without hex digits.
    const std::string broken[] = {
        "\"orphan\"=\"a value before any key\"\n",
        "[HKEY_CURRENT_USER\\Software]\n",
        "[HKEY_CLASSES_ROOT\\a\\\\b]\n",
        "[HKEY_CLASSES_ROOT\\a]\n\"v\"=\"bad \\q escape\"\n",
        "[HKEY_CLASSES_ROOT\\a]\n\"v\"=dword:123\n",
        "[HKEY_CLASSES_ROOT\\a]\n\"v\"=hex(3):01,02,\n",
        "[HKEY_CLASSES_ROOT\\a]\n\"v\"=hex(99999999999):01\n",
        "[HKEY_CLASSES_ROOT\\a]\n\"v\"=\"unterminated\n",
        "[HKEY_CLASSES_ROOT\\a]\n\"v\" = \"blanks\"\n",
        "[HKEY_CLASSES_ROOT\\a%zz]\n",
    };
    // No registry call has run yet in this test, so the folder for the file has to be made by
    // hand.
    std::filesystem::create_directories(m_home.Home() + "/.config/tessarel");
    for (const std::string& text : broken) {
        IsolatedHome::Write(m_home.RegistryFile(), text);
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT) << text;
        // The dangerous case: a create that took the broken file for an empty registry would save
        // over it and lose the user's contents.
        EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "b", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_REGISTRY_CORRUPT)
            << text;
        EXPECT_EQ(IsolatedHome::Read(m_home.RegistryFile()), text);
    }
}

TEST_F(RegistryTest, AnUnreadableFileIsNeverOverwritten)
{
    // File permissions do not stop root from reading, so the failure could not be brought about.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "a"));
    ASSERT_EQ(::chmod(m_home.RegistryFile().c_str(), 0), 0);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "b", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_CANTREAD);
    ::chmod(m_home.RegistryFile().c_str(), 0600);
    // Readable again by now, which the check needs: on an unreadable file KeyExists would return
    // false whether or not the key had been stored.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "b"));
}

} // namespace
