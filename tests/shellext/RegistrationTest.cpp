// Registration through the host's register and unregister verbs (the module's DllRegisterServer
// and DllUnregisterServer), read back from the registry file.
#include <set>
#include <sstream>

#include "ShellHostFixture.h"

namespace ShellTest {
namespace {

// The tests run the host's register and unregister verbs as separate processes and then read the
// registry back in the test process. What registration must leave behind is held in tables: values
// with their data, keys without a value, keys that outlive unregistration and keys that do not.
// The tables are built from the same ids, so a changed id has to change here only once. Apart from
// the refused registration and the check of the exports, each test starts by registering the
// module and then compares the registry with the tables or with an earlier copy of the file.
const std::string kClassId = "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}";
const std::string kLibraryId = "{A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}";
const std::string kInterfaceId = "{3F6B2D90-8C1E-4A57-B2D4-7E09C5A1F836}";
// Built from kClassId when the program starts. Constants in one source file are initialised from
// top to bottom, so kClassId has to stay above this line.
const std::string kClassKey = "CLSID\\" + kClassId;
const std::string kApproved = "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

struct ExpectedValue
{
    HKEY root;
    std::string key;
    std::string name; // empty: the default value
    std::string data; // "%MODULE%": the module's real path
};

// The table is made on the first call, after the constants above it exist. The module's path is
// known only at run time, so the rows carry "%MODULE%" and the comparing test puts ModulePath() in
// its place.
const std::vector<ExpectedValue>& RegisteredValues()
{
    // clang-format off
    static const std::vector<ExpectedValue> values = {
        // root              key                                             name              data
        {HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt.1",                     "",               "TessarelShlExt Class"},
        {HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt.1\\CLSID",              "",               kClassId},
        {HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt",                       "",               "TessarelShlExt Class"},
        {HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt\\CLSID",                "",               kClassId},
        {HKEY_CLASSES_ROOT, "Tessarel.TessarelShlExt\\CurVer",               "",               "Tessarel.TessarelShlExt.1"},
        {HKEY_CLASSES_ROOT, kClassKey,                                       "",               "TessarelShlExt Class"},
        {HKEY_CLASSES_ROOT, kClassKey + "\\ProgID",                          "",               "Tessarel.TessarelShlExt.1"},
        {HKEY_CLASSES_ROOT, kClassKey + "\\VersionIndependentProgID",        "",               "Tessarel.TessarelShlExt"},
        {HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32",                  "",               "%MODULE%"},
        {HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32",                  "ThreadingModel", "Apartment"},
        {HKEY_CLASSES_ROOT, kClassKey + "\\TypeLib",                         "",               kLibraryId},
        {HKEY_CLASSES_ROOT, "TypeLib\\" + kLibraryId + "\\1.0",              "",               "Tessarel 1.0 Type Library"},
        {HKEY_CLASSES_ROOT, "TypeLib\\" + kLibraryId + "\\1.0\\0\\win32",    "",               "%MODULE%"},
        {HKEY_CLASSES_ROOT, "Interface\\" + kInterfaceId,                    "",               "ITessarelShlExt"},
        {HKEY_CLASSES_ROOT, "Interface\\" + kInterfaceId + "\\TypeLib",      "",               kLibraryId},
        {HKEY_LOCAL_MACHINE, kApproved,                                      kClassId,         "TessarelVyn"},
    };
    // clang-format on
    return values;
}

// Keys registration makes without a value of their own.
const std::vector<std::string>& RegisteredBareKeys()
{
    // Only the existence of these keys is checked, as there is no data to compare.
    static const std::vector<std::string> keys = {
        kClassKey + "\\Programmable",
        "*\\ShellEx\\PropertySheetHandlers\\" + kClassId,
        "*\\ShellEx\\ContextMenuHandlers\\" + kClassId,
    };
    return keys;
}

// Keys others share: unregistration keeps them.
const std::vector<std::string>& SharedKeys()
{
    // All of these lie under HKEY_CLASSES_ROOT. The Approved key is shared too, but it is under
    // HKEY_LOCAL_MACHINE and is checked on its own.
    static const std::vector<std::string> keys = {
        "*",       "*\\ShellEx", "*\\ShellEx\\PropertySheetHandlers", "*\\ShellEx\\ContextMenuHandlers", "CLSID",
        "TypeLib", "Interface",
    };
    return keys;
}

// Every key and value that registration added, gone after unregistration.
const std::vector<std::string>& RemovedKeys()
{
    // The topmost key of each registered tree is enough: a registry key cannot exist without its
    // parent, so a missing class key also means that InprocServer32, ProgID and TypeLib below it
    // are gone.
    static const std::vector<std::string> keys = {
        kClassKey,
        "*\\ShellEx\\PropertySheetHandlers\\" + kClassId,
        "*\\ShellEx\\ContextMenuHandlers\\" + kClassId,
        "Tessarel.TessarelShlExt.1",
        "Tessarel.TessarelShlExt",
        "TypeLib\\" + kLibraryId,
        "Interface\\" + kInterfaceId,
    };
    return keys;
}

class RegistrationTest : public ShellHostTest
{
protected:
    // Options go between the verb and the module path, as in "unregister --hklm-read-only
    // <module>". Success is required with any options, so a test that passes a restriction also
    // states that unregistration still answers 0x00000000.
    void Unregister(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments = {"unregister"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(ModulePath());
        const KivTest::CommandResult result = Host(arguments);
        // A failed ASSERT returns from this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(result.Succeeded()) << result.Describe(arguments) << "\n" << result.out;
        EXPECT_EQ(Answer(result.out, "unregister"), "0x00000000");
    }
};

TEST_F(RegistrationTest, RegisterWritesTheClassTheHandlersAndTheApprovedEntry)
{
    RegisterModule();
    for (const ExpectedValue& expected : RegisteredValues()) {
        std::string data;
        // A missing value ends the test here, while wrong data is only recorded below, so one run
        // can report several differing values.
        ASSERT_TRUE(ReadTextValue(expected.root, expected.key, expected.name, data))
            << expected.key << " [" << expected.name << "]";
        EXPECT_EQ(data, expected.data == "%MODULE%" ? ModulePath() : expected.data)
            << expected.key << " [" << expected.name << "]";
    }
    for (const std::string& key : RegisteredBareKeys())
        EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
}

TEST_F(RegistrationTest, RegisteringAgainGivesTheSameRegistryAndRewritesTheClassKeyWhole)
{
    RegisterModule();
    // The whole file is compared as text, so a value that is added, lost or changed anywhere shows
    // up, not just those in the tables.
    const std::string once = ReadText(RegistryFile());
    RegisterModule();
    EXPECT_EQ(ReadText(RegistryFile()), once);

    // A key left in the class key by anything else is gone after the next registration.
    HKEY stale = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, (kClassKey + "\\Stale").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &stale, nullptr),
              ERROR_SUCCESS);
    // The handle is closed before the host, another process, registers again.
    RegCloseKey(stale);
    RegisterModule();
    EXPECT_EQ(ReadText(RegistryFile()), once);
}

TEST_F(RegistrationTest, ReadOnlyLocalMachineRefusesRegistrationAndRegistersNothing)
{
    // The host is called directly because the verb needs an option here and has to fail.
    const KivTest::CommandResult result = Host({"register", "--hklm-read-only", ModulePath()});
    EXPECT_EQ(result.exitCode, 1) << result.Describe({"register"});
    EXPECT_EQ(Answer(result.out, "register"), "0x80070005"); // E_ACCESSDENIED
    // HKEY_CLASSES_ROOT is not the read-only part, yet nothing may appear there either: a refused
    // registration must not leave half of its keys, nor even create the registry file.
    EXPECT_FALSE(Exists(RegistryFile())) << ReadText(RegistryFile());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers\\" + kClassId));
}

TEST_F(RegistrationTest, UnregisterRemovesWhatRegistrationAddedAndKeepsTheSharedKeys)
{
    RegisterModule();
    Unregister();
    for (const std::string& key : RemovedKeys())
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    std::string data;
    // Registration added one value to the Approved key, named by the class id. That value must go
    // while the key itself stays.
    EXPECT_FALSE(ReadTextValue(HKEY_LOCAL_MACHINE, kApproved, kClassId, data));
    for (const std::string& key : SharedKeys())
        EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kApproved));

    // The host no longer finds a handler.
    const std::string image = FixtureImage("a.jpg");
    // With the class and its handler keys gone, the menu verb has nothing to load and ends with
    // exit code 3.
    const KivTest::CommandResult menu = Host({"menu", image});
    EXPECT_EQ(menu.exitCode, 3) << menu.Describe({"menu"});
}

TEST_F(RegistrationTest, UnregisterGoesOnWhenTheApprovedEntryCannotBeRemoved)
{
    RegisterModule();
    // The Approved value cannot be deleted in this run, but Unregister still expects success and
    // every key in RemovedKeys must be gone.
    Unregister({"--hklm-read-only"});
    for (const std::string& key : RemovedKeys())
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    std::string data;
    // The value is still there, which shows that the restriction took effect and that the removals
    // above happened in spite of it.
    EXPECT_TRUE(ReadTextValue(HKEY_LOCAL_MACHINE, kApproved, kClassId, data));
}

TEST_F(RegistrationTest, ModuleExportsOnlyItsEntryPoints)
{
    // Lists the symbols that the shared library defines for the dynamic linker, one to a line as
    // address, type and name.
    const KivTest::CommandResult nm = KivTest::RunCommand({"nm", "-D", "--defined-only", ModulePath()});
    ASSERT_TRUE(nm.Succeeded()) << nm.Describe({"nm"});
    std::set<std::string> names;
    std::istringstream lines(nm.out);
    // Reading three words at a time fits because defined symbols carry an address; undefined ones,
    // which have none, are left out by --defined-only.
    for (std::string address, type, name; lines >> address >> type >> name;)
        names.insert(name);
    // Comparing whole sets fails on an extra export as well as on a missing one.
    EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer", "TessarelSetPageOptions"}));
}

} // namespace
} // namespace ShellTest
