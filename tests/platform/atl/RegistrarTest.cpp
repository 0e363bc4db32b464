/*
 * Runs registry scripts through CRegObject and checks what they leave behind. A test parses a
 * script with StringRegister or StringUnregister, then looks at the outcome in two ways: by
 * opening keys and reading values through the registry calls, and by comparing the bytes of the
 * file that m_home.RegistryFile() names. The byte comparison catches changes that no single key
 * check asks about. The same kScript serves both directions, so what unregistering removes follows
 * from the rules NoRemove and ForceRemove in the script itself.
 */
#include "platform/atl/Registrar.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/IsolatedHome.h"
#include "platform/win32/Registry.h"

namespace {

using PlatformTest::IsolatedHome;

// The shell extension's class registration.
const char kScript[] = R"(
HKCR
{
    Tessarel.TessarelShlExt.1 = s 'TessarelShlExt Class'
    {
        CLSID = s '{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}'
    }
    Tessarel.TessarelShlExt = s 'TessarelShlExt Class'
    {
        CLSID = s '{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}'
        CurVer = s 'Tessarel.TessarelShlExt.1'
    }
    NoRemove CLSID
    {
        ForceRemove {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8} = s 'TessarelShlExt Class'
        {
            ProgID = s 'Tessarel.TessarelShlExt.1'
            VersionIndependentProgID = s 'Tessarel.TessarelShlExt'
            ForceRemove 'Programmable'
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
            'TypeLib' = s '{A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}'
        }
    }
    NoRemove *
    {
        NoRemove ShellEx
        {
            NoRemove PropertySheetHandlers
            {
                {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}
            }
            NoRemove ContextMenuHandlers
            {
                {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}
            }
        }
    }
}
)";

// Relative to HKEY_CLASSES_ROOT, as KeyExists and Text expect it. The GUID has to stay equal to
// the one under ForceRemove in kScript.
const char kClassKey[] = "CLSID\\{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}";
// The blank in the path shows that a replaced value arrives whole and is not split where the
// script would separate words.
const char kModule[] = "/opt/tessarel vyn/libtessarel.so";

// googletest builds a new fixture object for each test, so replacements added by one test are not
// there for the next.
class RegistrarTest : public ::testing::Test
{
protected:
    // kScript uses %MODULE%, and a script naming a replacement that was not added is refused with
    // E_INVALIDARG. The replacement therefore has to be in place before a test body runs.
    RegistrarTest() { m_registrar.AddReplacement("MODULE", kModule); }

    // The read-only mark is set by a call that names just the root, not by an object of the
    // fixture. TearDown also runs after a failed ASSERT, so a test that stops halfway does not
    // leave the root read-only for the tests after it.
    void TearDown() override { RegStandInSetReadOnly(HKEY_CLASSES_ROOT, false); }

    // Opens the key for reading and closes it at once. Any failed open counts as absent, whatever
    // its error code.
    static bool KeyExists(const std::string& path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // A text value without its zero; "<missing>" when it cannot be read.
    static std::string Text(const std::string& path, const char* name = nullptr)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "<missing>";
        char data[512];
        // Goes in as the room in the buffer and comes back as the number of bytes in the value,
        // with its zero.
        DWORD size = sizeof data;
        DWORD type = 0;
        // A null name reads the key's default value, the one that the script writes with "key = s
        // '...'".
        const LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        // The test for size 0 has to stand before data[size - 1], which would otherwise index far
        // outside the buffer. For "Apartment" the size is 10, data[9] is the zero, and 9
        // characters are returned.
        if (status != ERROR_SUCCESS || type != REG_SZ || size == 0 || data[size - 1] != '\0')
            return "<missing>";
        return std::string(data, size - 1);
    }

    // Missing parents are made along the way, so one call can create "Obsolete\Deeper" below a key
    // that does not exist yet. A failed ASSERT leaves this helper but not the test that called it;
    // the test then goes on to its own checks.
    static void CreateKey(const std::string& path)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Declared before the registrar, so it is built first and destroyed last.
    IsolatedHome m_home;
    CRegObject m_registrar;
};

// Reads back one entry of every kind in kScript: default values, a named value, a key without a
// value, and the handler keys below "*", which is a plain key name here and not a pattern.
TEST_F(RegistrarTest, RegistrationWritesTheClassAndItsHandlers)
{
    ASSERT_EQ(m_registrar.StringRegister(kScript), S_OK);
    const std::string classKey = kClassKey;
    EXPECT_EQ(Text(classKey), "TessarelShlExt Class");
    // Shows that %MODULE% was replaced by the constructor's text.
    EXPECT_EQ(Text(classKey + "\\InprocServer32"), kModule);
    EXPECT_EQ(Text(classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(Text(classKey + "\\ProgID"), "Tessarel.TessarelShlExt.1");
    EXPECT_EQ(Text(classKey + "\\VersionIndependentProgID"), "Tessarel.TessarelShlExt");
    EXPECT_EQ(Text(classKey + "\\TypeLib"), "{A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}");
    EXPECT_TRUE(KeyExists(classKey + "\\Programmable"));
    EXPECT_EQ(Text(classKey + "\\Programmable"), "<missing>"); // a key without a value
    EXPECT_EQ(Text("Tessarel.TessarelShlExt\\CurVer"), "Tessarel.TessarelShlExt.1");
    EXPECT_EQ(Text("Tessarel.TessarelShlExt.1\\CLSID"), "{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}");
    EXPECT_TRUE(KeyExists("*\\ShellEx\\ContextMenuHandlers\\{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}"));
    EXPECT_TRUE(KeyExists("*\\ShellEx\\PropertySheetHandlers\\{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}"));
}

// The second run finds the class key in place, so ForceRemove deletes and rewrites it, while the
// other keys are written over. The file must come out byte for byte the same, which also rules out
// duplicates and a changed order.
TEST_F(RegistrarTest, RegisteringTwiceLeavesWhatRegisteringOnceLeaves)
{
    ASSERT_EQ(m_registrar.StringRegister(kScript), S_OK);
    const std::string once = IsolatedHome::Read(m_home.RegistryFile());
    ASSERT_EQ(m_registrar.StringRegister(kScript), S_OK);
    EXPECT_EQ(IsolatedHome::Read(m_home.RegistryFile()), once);
}

// A single registration gives the expected file contents first; after all the processes have
// finished, the file must equal them again. A class key left half written by one process would
// show as a difference.
TEST_F(RegistrarTest, RegistrationsRunningAtOnceEachLeaveTheWholeClass)
{
    ASSERT_EQ(m_registrar.StringRegister(kScript), S_OK);
    const std::string once = IsolatedHome::Read(m_home.RegistryFile());

    // Processes that register at once, as two shell hosts do: each one's ForceRemove deletes the
    // class key that another may be writing.
    constexpr int kProcesses = 6;
    // Together 6 * 8 = 48 registrations. The round count also bounds a child's exit code: at most
    // 8 failures, well inside the 8 bits that an exit status carries.
    constexpr int kRounds = 8;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child works on its own copy of m_registrar, MODULE replacement included, but on the
        // same registry file.
        if (child == 0) {
            int failures = 0;
            // _exit ends the child without running destructors or the rest of the test program, so
            // it does not clean up the fixture that the parent still uses. Its exit code is the
            // number of registrations that failed.
            for (int round = 0; round < kRounds; ++round)
                failures += m_registrar.StringRegister(kScript) == S_OK ? 0 : 1;
            ::_exit(failures);
        }
        children.push_back(child);
    }
    // Waiting for the children before the last comparison makes sure that none is still writing. A
    // child ended by a signal fails WIFEXITED, so a crash is not mistaken for a count of failures.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "registrations that failed in one process";
    }
    EXPECT_EQ(IsolatedHome::Read(m_home.RegistryFile()), once);
}

// Puts keys that the script does not name below the class key beforehand. "Obsolete" has a child
// of its own, so the removal has to take a whole subtree and not just an empty key.
TEST_F(RegistrarTest, ForceRemoveRewritesTheClassKeyWhole)
{
    CreateKey(std::string(kClassKey) + "\\Obsolete\\Deeper");
    CreateKey(std::string(kClassKey) + "\\LocalServer32");
    ASSERT_EQ(m_registrar.StringRegister(kScript), S_OK);
    EXPECT_FALSE(KeyExists(std::string(kClassKey) + "\\Obsolete"));
    EXPECT_FALSE(KeyExists(std::string(kClassKey) + "\\LocalServer32"));
    EXPECT_TRUE(KeyExists(std::string(kClassKey) + "\\InprocServer32"));
}

// Sets up foreign keys beside and below the script's own and checks that unregistering tells them
// apart.
TEST_F(RegistrarTest, UnregistrationRemovesOnlyWhatIsOurs)
{
    // Another program's handler, class and use of the version-independent ProgID.
    CreateKey("*\\ShellEx\\ContextMenuHandlers\\{00000000-1111-2222-3333-444444444444}");
    CreateKey("CLSID\\{00000000-1111-2222-3333-444444444444}");
    ASSERT_EQ(m_registrar.StringRegister(kScript), S_OK);
    // A subkey that the script does not name, below a key that it does. Removing the ProgID key
    // whole would take this one with it.
    CreateKey("Tessarel.TessarelShlExt\\ShellNew");

    ASSERT_EQ(m_registrar.StringUnregister(kScript), S_OK);
    EXPECT_FALSE(KeyExists(kClassKey));
    EXPECT_FALSE(KeyExists("Tessarel.TessarelShlExt.1"));
    EXPECT_FALSE(KeyExists("*\\ShellEx\\ContextMenuHandlers\\{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}"));
    EXPECT_FALSE(KeyExists("*\\ShellEx\\PropertySheetHandlers\\{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}"));
    // The keys marked NoRemove in the script, and the two foreign keys made above. The NoRemove
    // keys stay although the script names them.
    for (const char* kept : {"*", "*\\ShellEx", "*\\ShellEx\\ContextMenuHandlers", "*\\ShellEx\\PropertySheetHandlers",
                             "CLSID", "CLSID\\{00000000-1111-2222-3333-444444444444}",
                             "*\\ShellEx\\ContextMenuHandlers\\{00000000-1111-2222-3333-444444444444}"})
        EXPECT_TRUE(KeyExists(kept)) << kept;
    // The ProgID that another program also uses stays, without what the script wrote into it.
    EXPECT_TRUE(KeyExists("Tessarel.TessarelShlExt\\ShellNew"));
    // What the script wrote is gone piece by piece: the CurVer subkey here and the default value
    // below, while the key that held them remains.
    EXPECT_FALSE(KeyExists("Tessarel.TessarelShlExt\\CurVer"));
    EXPECT_EQ(Text("Tessarel.TessarelShlExt"), "<missing>");

    // Unregistering what is gone already is no failure.
    EXPECT_EQ(m_registrar.StringUnregister(kScript), S_OK);
}

// Both directions must refuse a broken script as a whole. The script with the HKLM block shows why
// parsing has to finish before the first write: its HKCR block is complete and well formed, and
// the mistake comes after it.
TEST_F(RegistrarTest, AScriptThatDoesNotParseChangesNothing)
{
    // 4294967296 is 2 to the power of 32, one more than the largest number a DWORD holds.
    const char* const broken[] = {
        "HKCU { a }",                            // a root that is not kept
        "HKCR { a = s 'x' ",                     // no closing brace
        "HKCR { a = s 'unterminated }",          // no closing quote
        "HKCR { a = s '%NOSUCH%' }",             // a replacement not added
        "HKCR { a = s '50% off' }",              // a lone percent sign
        "HKCR { val a = s 'x' }",                // a value outside a key
        "HKCR { a = d '4294967296' }",           // out of 32 bits
        "HKCR { a = d '12abc' }",                // not a number
        "HKCR { a = b '0102' }",                 // a value type not kept
        "HKCR { Delete a }",                     // the Delete rule
        "HKCR { a { b } } HKLM { ForceRemove }", // a rule without a key
        "HKCR { a\\b }",                         // a path where a name belongs
        "HKCR { a = s 'x' } }",                  // a stray brace
    };
    for (const char* script : broken) {
        EXPECT_EQ(m_registrar.StringRegister(script), E_INVALIDARG) << script;
        EXPECT_EQ(m_registrar.StringUnregister(script), E_INVALIDARG) << script;
        // No step of this test writes successfully, so the file must still be absent after each
        // script. A single stray write would make this fail for the remaining scripts too.
        EXPECT_FALSE(IsolatedHome::Exists(m_home.RegistryFile())) << script;
    }
    EXPECT_EQ(m_registrar.StringRegister(nullptr), E_INVALIDARG);
}

// Follows the script's spelling rules to the stored bytes. 'Brisk ''Tern''' names the key Brisk
// 'Tern', because a doubled quote stands for one; "%NAME% 100%%" becomes "it's 100%", because a
// doubled percent sign stands for one as well.
TEST_F(RegistrarTest, QuotesNumbersAndReplacementsAreRead)
{
    // Added in lower case and used as %NAME%, so the lookup ignores case. The apostrophe in the
    // value must not end the quoted text that it is put into.
    m_registrar.AddReplacement("name", "it's");
    const char script[] = R"(hklm { NoRemove Software { 'Brisk ''Tern''' = s '%NAME% 100%%'
                              { val Count = d '0x1F' val Plain = d '42' } } })";
    ASSERT_EQ(m_registrar.StringRegister(script), S_OK);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Brisk 'Tern'", 0, KEY_READ, &key), ERROR_SUCCESS);
    char text[32];
    DWORD size = sizeof text;
    ASSERT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "it's 100%");
    // The first entry spells out the pair type, since the element type of the braced list is
    // deduced from it.
    for (const auto& [name, expected] : {std::pair<const char*, DWORD>{"Count", 0x1F}, {"Plain", 42}}) {
        DWORD number = 0;
        DWORD type = 0;
        // The query overwrites size with the length of what it read, so the room has to be stated
        // again before each call.
        size = sizeof number;
        ASSERT_EQ(RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(number, expected) << name;
    }
    RegCloseKey(key);
    ASSERT_EQ(m_registrar.StringUnregister(script), S_OK);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Brisk 'Tern'", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // Software is marked NoRemove, so it outlives the key that was written below it.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Tries both directions against a read-only root. The first half starts without a registry file
// and the refused registration must not create one; the second half needs a registered class, so
// the mark is lifted for one registration and set again before unregistering. TearDown lifts it at
// the end.
TEST_F(RegistrarTest, AReadOnlyRootIsRefusedBeforeAnythingIsWritten)
{
    RegStandInSetReadOnly(HKEY_CLASSES_ROOT, true);
    EXPECT_EQ(m_registrar.StringRegister(kScript), E_ACCESSDENIED);
    EXPECT_FALSE(IsolatedHome::Exists(m_home.RegistryFile()));

    RegStandInSetReadOnly(HKEY_CLASSES_ROOT, false);
    ASSERT_EQ(m_registrar.StringRegister(kScript), S_OK);
    const std::string registered = IsolatedHome::Read(m_home.RegistryFile());
    RegStandInSetReadOnly(HKEY_CLASSES_ROOT, true);
    EXPECT_EQ(m_registrar.StringUnregister(kScript), E_ACCESSDENIED);
    EXPECT_EQ(IsolatedHome::Read(m_home.RegistryFile()), registered);
}

} // namespace
