#include "platform/win32/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

// The registry file, one key per section, each key's values below its line:
//
//   [HKEY_CLASSES_ROOT\CLSID\{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}]
//   @="TessarelShlExt Class"
//   "ThreadingModel"="Apartment"
//   "Count"=dword:0000001f
//   "Blob"=hex(3):01,02,ff
//
// Key names are percent-escaped (%, ], controls and bytes above 0x7E as %HH); value names and
// texts are quoted with \\, \" and \xHH escapes for the same bytes. "..." is a REG_SZ and
// expand:"..." a REG_EXPAND_SZ whose data is the text and one terminating zero; dword: a REG_DWORD
// of 4 bytes; every other value is hex(type):bytes. Blank lines and lines starting with # are
// skipped. Keys are written in name order, values in the order they were first set; a key
// without values gets a line of its own only when it has no subkeys.

namespace {

// kRootNames, Tree::roots, g_readOnly and RootIndex share one numbering: 0 is HKEY_CLASSES_ROOT, 1
// is HKEY_LOCAL_MACHINE. SeedTree uses index 1 directly, so reordering the roots means changing it
// too.
constexpr int kRootCount = 2;
constexpr const char* kRootNames[kRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE"};

// The rights refused at open time below a read-only root. KEY_ALL_ACCESS contains them, so asking
// for it there fails, while KEY_READ gets through.
constexpr REGSAM kChangeRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

// Folds ASCII letters only and ignores the locale, so names compare alike in every process that
// shares the file. Bytes above 0x7F match only themselves.
char FoldChar(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Fold(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldChar(c);
    return folded;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldChar(a[i]) != FoldChar(b[i]))
            return false;
    }
    return true;
}

struct RegValue
{
    // Empty for the key's default value, which the file writes as @.
    std::string name;
    DWORD type = REG_NONE;
    // The raw bytes as they were set, with a text's terminating zero if the caller passed one. The
    // sizes reported to callers are this length.
    std::string data;
};

struct RegKey
{
    // The spelling under which the key was first made. Lookups use the folded map key, so this one
    // serves enumeration, handle paths and the file.
    std::string name;
    std::vector<RegValue> values;
    std::map<std::string, std::unique_ptr<RegKey>> subkeys; // by upper-cased name, as Windows sorts

    // The pointer leads into the vector, so it must not be used after a value is added or erased.
    RegValue* FindValue(std::string_view valueName)
    {
        for (RegValue& value : values) {
            if (SameName(value.name, valueName))
                return &value;
        }
        return nullptr;
    }

    RegKey* FindSubkey(std::string_view subkeyName)
    {
        auto found = subkeys.find(Fold(subkeyName));
        return found == subkeys.end() ? nullptr : found->second.get();
    }

    // Returns the existing key when the name differs only in ASCII case: after "Foo", adding "FOO"
    // gives the first key, still spelled "Foo". The parser relies on this when several key lines
    // share their parents.
    RegKey& AddSubkey(const std::string& subkeyName)
    {
        std::unique_ptr<RegKey>& slot = subkeys[Fold(subkeyName)];
        if (!slot) {
            slot = std::make_unique<RegKey>();
            slot->name = subkeyName;
        }
        return *slot;
    }

    // A value set again keeps its place and its first spelling; only type and data are replaced.
    void SetValue(const std::string& valueName, DWORD type, std::string data)
    {
        RegValue* value = FindValue(valueName);
        if (value == nullptr) {
            values.push_back(RegValue{valueName, type, std::move(data)});
            return;
        }
        value->type = type;
        value->data = std::move(data);
    }
};

struct Tree
{
    RegKey roots[kRootCount];
};

// ---- Names and paths ----

int RootIndex(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT)
        return 0;
    if (key == HKEY_LOCAL_MACHINE)
        return 1;
    return -1;
}

// Splits a key path at its backslashes. Null or empty: no parts. false for an empty part.
bool SplitPath(LPCSTR subKey, std::vector<std::string>& parts)
{
    parts.clear();
    if (subKey == nullptr || *subKey == '\0')
        return true;
    std::string_view rest(subKey);
    while (true) {
        const size_t cut = rest.find('\\');
        const std::string_view part = rest.substr(0, cut);
        // "A\B" gives A and B, while "\A", "A\" and "A\\B" each meet an empty part here. The parts
        // found before it stay in the vector, so callers must drop them on failure.
        if (part.empty())
            return false;
        parts.emplace_back(part);
        if (cut == std::string_view::npos)
            return true;
        rest.remove_prefix(cut + 1);
    }
}

// An empty path gives the root itself, which is how a handle on a predefined root is resolved.
RegKey* WalkPath(RegKey& root, const std::vector<std::string>& path)
{
    RegKey* key = &root;
    for (const std::string& part : path) {
        key = key->FindSubkey(part);
        if (key == nullptr)
            return nullptr;
    }
    return key;
}

// ---- The text form ----

bool IsPlainByte(unsigned char c)
{
    return c >= 0x20 && c <= 0x7E;
}

constexpr char kHex[] = "0123456789abcdef";

// The parameter is unsigned so that c >> 4 stays within 0 to 15; a negative char would index
// before the table.
void AppendHexByte(std::string& out, unsigned char c)
{
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads two hex digits at text[at]; -1 when they are not there.
int HexByteAt(std::string_view text, size_t at)
{
    if (at + 2 > text.size())
        return -1;
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high << 4 | low;
}

// "50%]" becomes "50%25%5d". Escaping ']' and line breaks keeps a key on one line with a clear
// end. A backslash needs no escape, because neither SplitPath nor UnescapeKeyName lets one into a
// name.
std::string EscapeKeyName(std::string_view name)
{
    std::string out;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!IsPlainByte(c) || c == '%' || c == ']') {
            out += '%';
            AppendHexByte(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

bool UnescapeKeyName(std::string_view text, std::string& name)
{
    name.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            name += text[i];
            continue;
        }
        const int byte = HexByteAt(text, i + 1);
        if (byte < 0)
            return false;
        name += static_cast<char>(byte);
        i += 2;
    }
    // Refuses a backslash decoded from %5C: SplitPath can't produce such a name, so no caller
    // could open the key, and writing it back would turn it into two levels.
    return !name.empty() && name.find('\\') == std::string::npos;
}

std::string QuoteText(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += ch;
        } else if (!IsPlainByte(c)) {
            out += "\\x";
            AppendHexByte(out, c);
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

// Reads a quoted text at line[at]; at moves past its closing quote.
bool ReadQuoted(std::string_view line, size_t& at, std::string& text)
{
    text.clear();
    if (at >= line.size() || line[at] != '"')
        return false;
    for (size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // More text may follow the quote, and the caller decides what is allowed:
            // ParseValueLine wants '=' after a name, ParseData the end of the line.
            at = i + 1;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (i + 1 >= line.size())
            return false;
        const char escaped = line[i + 1];
        if (escaped == '\\' || escaped == '"') {
            text += escaped;
            i += 1;
        } else if (escaped == 'x') {
            const int byte = HexByteAt(line, i + 2);
            if (byte < 0)
                return false;
            text += static_cast<char>(byte);
            // With \x41 starting at i, the digits are at i + 2 and i + 3; 3 here and 1 from the
            // loop move on to the character after them.
            i += 3;
        } else {
            return false;
        }
    }
    return false;
}

// Whether data is a text with exactly one zero, at its end.
bool IsPlainText(const std::string& data)
{
    // "ab" with its zero has that zero at index 2, which is size - 1, and qualifies. An embedded
    // or missing zero must go out as hex, as the quoted form implies exactly one at the end.
    return !data.empty() && data.back() == '\0' && data.find('\0') == data.size() - 1;
}

// Picks a readable form only where ParseData gives back the same type and bytes. A REG_SZ without
// data becomes "hex(1):" and a REG_DWORD of 2 bytes "hex(4):" with two bytes, so odd data set by a
// caller survives a save and load.
std::string FormatData(const RegValue& value)
{
    if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && IsPlainText(value.data)) {
        const std::string quoted = QuoteText(std::string_view(value.data.data(), value.data.size() - 1));
        return value.type == REG_SZ ? quoted : "expand:" + quoted;
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        // The data is little-endian whatever the host is: the bytes 1f 00 00 00 are gathered from
        // the last to the first into 0x1f, then printed from the top digit as 0000001f.
        uint32_t number = 0;
        for (int i = 3; i >= 0; --i)
            number = number << 8 | static_cast<unsigned char>(value.data[i]);
        std::string out = "dword:";
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kHex[(number >> shift) & 0xF];
        return out;
    }
    std::string out = "hex(" + std::to_string(value.type) + "):";
    for (size_t i = 0; i < value.data.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendHexByte(out, static_cast<unsigned char>(value.data[i]));
    }
    return out;
}

// Reads a decimal DWORD that fills text exactly.
bool ReadDecimal(std::string_view text, DWORD& number)
{
    // Ten digits are enough for 4294967295, and even ten nines fit in 64 bits, so the sum can't
    // overflow before the range check below.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return false;
    number = static_cast<DWORD>(value);
    return true;
}

bool ParseData(std::string_view text, DWORD& type, std::string& data)
{
    data.clear();
    size_t at = 0;
    if (text.substr(0, 1) == "\"" || text.substr(0, 7) == "expand:") {
        type = text[0] == '"' ? REG_SZ : REG_EXPAND_SZ;
        // ReadQuoted must start on the quote, at 0 for a plain text and at 7 just after "expand:".
        at = type == REG_SZ ? 0 : 7;
        if (!ReadQuoted(text, at, data) || at != text.size())
            return false;
        // The quoted form leaves out the terminating zero, so it is put back here; FormatData cut
        // it off.
        data += '\0';
        return true;
    }
    if (text.substr(0, 6) == "dword:") {
        if (text.size() != 14)
            return false;
        uint32_t number = 0;
        for (size_t i = 6; i < 14; ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                return false;
            number = number << 4 | static_cast<uint32_t>(digit);
        }
        type = REG_DWORD;
        for (int i = 0; i < 4; ++i)
            data += static_cast<char>(number >> (8 * i));
        return true;
    }
    if (text.substr(0, 4) != "hex(")
        return false;
    const size_t close = text.find("):");
    if (close == std::string_view::npos || !ReadDecimal(text.substr(4, close - 4), type))
        return false;
    std::string_view bytes = text.substr(close + 2);
    // Steps by two digits and a comma: for "01,02,ff" i is 0, 3 and 6. Nothing after the colon
    // means no pass through the loop and empty data, which is valid.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const int byte = HexByteAt(bytes, i);
        if (byte < 0)
            return false;
        data += static_cast<char>(byte);
        if (i + 2 < bytes.size() && bytes[i + 2] != ',')
            return false;
        if (i + 2 == bytes.size() - 1)
            return false; // a trailing comma
    }
    return true;
}

void FormatKey(const RegKey& key, const std::string& path, std::string& out)
{
    // A key without values that has subkeys needs no line: theirs make it.
    const bool isRoot = path.find('\\') == std::string::npos;
    // A root needs no line because each Tree starts with both roots. An empty key below a root
    // does need one, or it would be gone after the next load.
    if (!key.values.empty() || (!isRoot && key.subkeys.empty())) {
        out += '[' + path + "]\n";
        for (const RegValue& value : key.values) {
            out += value.name.empty() ? std::string("@") : QuoteText(value.name);
            out += '=' + FormatData(value) + '\n';
        }
        out += '\n';
    }
    for (const auto& entry : key.subkeys)
        FormatKey(*entry.second, path + '\\' + EscapeKeyName(entry.second->name), out);
}

std::string FormatTree(const Tree& tree)
{
    std::string out = "# Registry of the Tessarel platform stand-ins.\n\n";
    for (int root = 0; root < kRootCount; ++root)
        FormatKey(tree.roots[root], kRootNames[root], out);
    return out;
}

bool ParseKeyLine(std::string_view line, Tree& tree, RegKey*& key)
{
    if (line.size() < 2 || line.back() != ']')
        return false;
    std::string_view path = line.substr(1, line.size() - 2);
    const size_t cut = path.find('\\');
    const std::string_view rootName = path.substr(0, cut);
    key = nullptr;
    // Root names must match exactly, case included, unlike the key names below them.
    for (int root = 0; root < kRootCount; ++root) {
        if (rootName == kRootNames[root])
            key = &tree.roots[root];
    }
    if (key == nullptr)
        return false;
    if (cut == std::string_view::npos)
        return true;
    path.remove_prefix(cut + 1);
    while (true) {
        const size_t next = path.find('\\');
        std::string name;
        if (!UnescapeKeyName(path.substr(0, next), name))
            return false;
        // Also makes parents that have no line of their own. A repeated key line leads back to the
        // same key, so its values are merged, and a later value replaces an earlier one of the
        // same name.
        key = &key->AddSubkey(name);
        if (next == std::string_view::npos)
            return true;
        path.remove_prefix(next + 1);
    }
}

bool ParseValueLine(std::string_view line, RegKey* key)
{
    // No key line has come before this value, so it belongs to nothing and the parse fails.
    if (key == nullptr)
        return false;
    std::string name;
    size_t at = 0;
    if (line[0] == '@') {
        // An empty quoted name is refused, as the default value has its own form, @.
        at = 1;
    } else if (!ReadQuoted(line, at, name) || name.empty()) {
        return false;
    }
    if (at >= line.size() || line[at] != '=')
        return false;
    DWORD type = REG_NONE;
    std::string data;
    if (!ParseData(line.substr(at + 1), type, data))
        return false;
    key->SetValue(name, type, std::move(data));
    return true;
}

// One bad line fails the whole parse and may leave the tree partly filled, so the caller must not
// use it then. A last line without a line break and lines ending in CR LF are both accepted.
bool ParseTree(const std::string& text, Tree& tree)
{
    RegKey* key = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        const bool parsed = line[0] == '[' ? ParseKeyLine(line, tree, key) : ParseValueLine(line, key);
        if (!parsed)
            return false;
    }
    return true;
}

// ---- The file ----

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return home;
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return std::string();
}

// "/a/b" gives "/a", "/a" gives "/", and "registry.txt" gives ".", so a path without a folder
// means the current one.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder and those above it (mode 0700 for new ones).
bool MakeFolders(const std::string& folder)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // "/" and "." are their own parents, and that ends the recursion.
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    // EEXIST counts as success because another process may make the folder between the stat and
    // this call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The keys of a fresh registry (see RegStandInFilePath).
void SeedTree(Tree& tree)
{
    RegKey* key = &tree.roots[1];
    for (const char* name : {"Software", "Microsoft", "Windows", "CurrentVersion", "Shell Extensions", "Approved"})
        key = &key->AddSubkey(name);
}

// Only a file that doesn't exist gives a fresh registry. One that can't be opened, read or parsed
// is an error, so a change stops there and doesn't replace the user's keys with an almost empty
// tree.
LSTATUS LoadTree(const std::string& path, Tree& tree)
{
    if (path.empty())
        return ERROR_CANTREAD;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        SeedTree(tree);
        return ERROR_SUCCESS;
    }
    if (fd < 0)
        return ERROR_CANTREAD;
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return ERROR_CANTREAD;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ParseTree(text, tree) ? ERROR_SUCCESS : ERROR_REGISTRY_CORRUPT;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as failure too; going on would risk looping without progress.
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Writes the tree to a temporary file beside path and renames it over path.
LSTATUS SaveTree(const std::string& path, const Tree& tree)
{
    // The temporary file has to be in the same folder, since rename can't move a file to another
    // file system. mkostemp replaces the six X in place, so the string then holds the real name.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return ERROR_CANTWRITE;
    // The data is synced before the rename; otherwise a crash could leave the new name on a file
    // whose content never reached the disk.
    const bool written = WriteAll(fd, FormatTree(tree)) && ::fsync(fd) == 0;
    // close comes first so the descriptor is released whether or not the write worked. Only when
    // all succeeded is path replaced; otherwise the old file stays as it was and the temporary one
    // is removed.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return ERROR_CANTWRITE;
    }
    // Syncing the folder makes the rename itself last through a crash. Failure here is ignored,
    // because the new file is already in place and visible.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return ERROR_SUCCESS;
}

// ---- Open keys ----

struct OpenKey
{
    int root = 0;
    // Resolved again in a new tree on each call. If the key has been deleted, the handle gives
    // ERROR_KEY_DELETED; if a key is later made at the same path, the handle reaches that one.
    std::vector<std::string> path;
    REGSAM access = 0;
};

std::mutex g_mutex; // guards the handle table and orders this process's calls
std::map<uintptr_t, OpenKey> g_handles;
uintptr_t g_nextHandle = 1;
// Atomic because RegStandInSetReadOnly writes it without taking g_mutex.
std::atomic<bool> g_readOnly[kRootCount];

// The open key behind a handle (a root: the root itself, with every right); g_mutex held.
bool FindKeyLocked(HKEY key, OpenKey& open)
{
    const int root = RootIndex(key);
    if (root >= 0) {
        open = OpenKey{root, {}, KEY_ALL_ACCESS};
        return true;
    }
    auto found = g_handles.find(reinterpret_cast<uintptr_t>(key));
    if (found == g_handles.end())
        return false;
    // A copy, so the caller's OpenKey doesn't depend on the table entry staying there.
    open = found->second;
    return true;
}

// The first handle is 0x1000 + (1 << 4) = 0x1010, the next 0x1020. The counter isn't wound back on
// close, so a stale handle doesn't come to mean another key. Call with g_mutex held.
HKEY AddHandleLocked(OpenKey open)
{
    // Handles step by 16 from 0x1000, far below the roots' values.
    const uintptr_t value = 0x1000 + (g_nextHandle++ << 4);
    g_handles.emplace(value, std::move(open));
    return reinterpret_cast<HKEY>(value);
}

// Keys here have no class: an empty one, when the caller asks for it.
LSTATUS PutEmptyClass(LPSTR keyClass, LPDWORD classSize)
{
    if (keyClass == nullptr)
        return ERROR_SUCCESS;
    // Even an empty class needs room for its terminating zero. The size handed back is 0, the
    // length without it. Callers must have checked that classSize is not null when keyClass is
    // given.
    if (*classSize == 0)
        return ERROR_MORE_DATA;
    keyClass[0] = '\0';
    *classSize = 0;
    return ERROR_SUCCESS;
}

REGSAM GrantedRights(int root, REGSAM desired)
{
    // MAXIMUM_ALLOWED replaces whatever else was asked for, so below a read-only root it gives
    // KEY_READ and the open succeeds instead of being denied.
    if ((desired & MAXIMUM_ALLOWED) != 0)
        return g_readOnly[root] ? KEY_READ : KEY_ALL_ACCESS;
    return desired;
}

// One call's view of the registry: this process's lock, for a change also the file's, and the
// tree as the file holds it now.
class Session
{
public:
    explicit Session(bool change) : m_change(change) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session()
    {
        // Callers declare the Session after their lock_guard, so this runs while g_mutex is still
        // held: locks are given up in the reverse order of taking.
        if (m_folderLock >= 0)
            ::close(m_folderLock); // also gives up the lock
    }

    LSTATUS Load()
    {
        m_path = RegStandInFilePath();
        if (m_path.empty())
            return m_change ? ERROR_CANTWRITE : ERROR_CANTREAD;
        if (m_change) {
            const std::string folder = FolderOf(m_path);
            if (!MakeFolders(folder))
                return ERROR_CANTWRITE;
            // The folder is locked, not the registry file, because each save puts a new file under
            // that name. A process waiting on the old file would get a lock on something no longer
            // in use and load beside the next writer.
            m_folderLock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (m_folderLock < 0)
                return ERROR_CANTWRITE;
            while (::flock(m_folderLock, LOCK_EX) != 0) {
                if (errno != EINTR)
                    return ERROR_CANTWRITE;
            }
        }
        // For a change the load must come after the lock, so that it includes what the previous
        // writer saved. A reader needs no lock: rename swaps files in one step, so it opens either
        // the old or the new file, each complete.
        return LoadTree(m_path, m_tree);
    }

    // Loads the tree and finds the open key in it; ERROR_KEY_DELETED when it is no longer there.
    LSTATUS LoadKey(const OpenKey& open, RegKey*& key)
    {
        const LSTATUS status = Load();
        if (status != ERROR_SUCCESS)
            return status;
        key = WalkPath(m_tree.roots[open.root], open.path);
        return key == nullptr ? ERROR_KEY_DELETED : ERROR_SUCCESS;
    }

    // The same for a handle, which must hold the rights needed and, for a change, be on a root
    // that is not read-only; g_mutex held.
    LSTATUS LoadKey(HKEY handle, REGSAM needed, RegKey*& key)
    {
        OpenKey open;
        if (!FindKeyLocked(handle, open))
            return ERROR_INVALID_HANDLE;
        // The read-only flag is checked on each change, not just at open, so a handle opened with
        // write rights before the root became read-only is refused too.
        if ((open.access & needed) != needed || (m_change && g_readOnly[open.root]))
            return ERROR_ACCESS_DENIED;
        return LoadKey(open, key);
    }

    // Call this only on a Session made for a change and loaded successfully: then the folder lock
    // is held and m_tree started from the file's current content.
    LSTATUS Save() { return SaveTree(m_path, m_tree); }

private:
    bool m_change;
    std::string m_path;
    int m_folderLock = -1;
    Tree m_tree;
};

} // namespace

namespace {

// Opens the subkey below a handle, or with create makes the keys of it that are missing, and gives
// a new handle with the rights granted; created tells whether any key was made.
LSTATUS OpenSubkey(HKEY key, LPCSTR subKey, REGSAM desired, bool create, PHKEY result, bool& created)
{
    created = false;
    std::vector<std::string> parts;
    if (!SplitPath(subKey, parts))
        return ERROR_BAD_PATHNAME;
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey parent;
    if (!FindKeyLocked(key, parent))
        return ERROR_INVALID_HANDLE;
    const bool readOnly = g_readOnly[parent.root];
    const REGSAM granted = GrantedRights(parent.root, desired);
    if (readOnly && (granted & kChangeRights) != 0)
        return ERROR_ACCESS_DENIED;
    // Below a read-only root even a create call only reads: it can open keys that exist, but takes
    // no folder lock and makes no folders.
    Session session(create && !readOnly);
    RegKey* target = nullptr;
    LSTATUS status = session.LoadKey(parent, target);
    if (status != ERROR_SUCCESS)
        return status;
    std::vector<std::string> path = parent.path;
    for (const std::string& part : parts) {
        RegKey* next = target->FindSubkey(part);
        if (next == nullptr) {
            if (!create)
                return ERROR_FILE_NOT_FOUND;
            // The handle's own right matters just for the first missing key. With "A\B\C" and only
            // A present, making B needs KEY_CREATE_SUB_KEY; C then goes below a key this call made
            // itself.
            if (readOnly || (!created && (parent.access & KEY_CREATE_SUB_KEY) == 0))
                return ERROR_ACCESS_DENIED;
            next = &target->AddSubkey(part);
            created = true;
        }
        // Stores the key's own spelling, not the caller's.
        path.push_back(next->name);
        target = next;
    }
    if (created) {
        // Saving comes before the handle is made, so a failed write leaves no handle behind, and
        // the new keys vanish with the session's tree.
        status = session.Save();
        if (status != ERROR_SUCCESS)
            return status;
    }
    *result = AddHandleLocked(OpenKey{parent.root, std::move(path), granted});
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR /*keyClass*/, DWORD /*options*/, REGSAM desired,
                        LPSECURITY_ATTRIBUTES /*security*/, PHKEY result, LPDWORD disposition)
{
    if (result == nullptr || reserved != 0)
        return ERROR_INVALID_PARAMETER;
    bool created = false;
    const LSTATUS status = OpenSubkey(key, subKey, desired, true, result, created);
    if (status == ERROR_SUCCESS && disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return status;
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD /*options*/, REGSAM desired, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    bool created = false;
    return OpenSubkey(key, subKey, desired, false, result, created);
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (reserved != 0 || (data == nullptr && dataSize != 0))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(true);
    RegKey* target = nullptr;
    const LSTATUS status = session.LoadKey(key, KEY_SET_VALUE, target);
    if (status != ERROR_SUCCESS)
        return status;
    std::string bytes;
    if (dataSize != 0)
        bytes.assign(reinterpret_cast<const char*>(data), dataSize);
    target->SetValue(valueName == nullptr ? "" : valueName, type, std::move(bytes));
    return session.Save();
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (reserved != nullptr || (data != nullptr && dataSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(false);
    RegKey* target = nullptr;
    const LSTATUS status = session.LoadKey(key, KEY_QUERY_VALUE, target);
    if (status != ERROR_SUCCESS)
        return status;
    const RegValue* value = target->FindValue(valueName == nullptr ? "" : valueName);
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = value->type;
    if (dataSize == nullptr)
        return ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(value->data.size());
    const DWORD room = *dataSize;
    *dataSize = size;
    if (data == nullptr)
        return ERROR_SUCCESS;
    if (room < size)
        return ERROR_MORE_DATA;
    if (size != 0)
        std::memcpy(data, value->data.data(), size);
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(true);
    RegKey* target = nullptr;
    const LSTATUS status = session.LoadKey(key, KEY_SET_VALUE, target);
    if (status != ERROR_SUCCESS)
        return status;
    // Copied to a string so that a null name, the default value, is compared as an empty one.
    const std::string name = valueName == nullptr ? "" : valueName;
    for (auto it = target->values.begin(); it != target->values.end(); ++it) {
        if (SameName(it->name, name)) {
            target->values.erase(it);
            // Returns at once because erase made the iterator invalid; names are unique within a
            // key, so there is nothing more to find.
            return session.Save();
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    if (subKey == nullptr || *subKey == '\0')
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> parts;
    if (!SplitPath(subKey, parts))
        return ERROR_BAD_PATHNAME;
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(true);
    RegKey* parent = nullptr;
    // No particular right is asked of the handle, so any open one will do, but a read-only root
    // still refuses the change.
    const LSTATUS status = session.LoadKey(key, 0, parent);
    if (status != ERROR_SUCCESS)
        return status;
    // SplitPath gave at least one part, as the empty subkey was turned away above, so back() is
    // valid. For "A\B\C" the walk goes to A\B and C is looked up there, since erasing needs the
    // parent.
    const std::string last = parts.back();
    parts.pop_back();
    parent = WalkPath(*parent, parts);
    RegKey* target = parent == nullptr ? nullptr : parent->FindSubkey(last);
    if (target == nullptr)
        return ERROR_FILE_NOT_FOUND;
    // Only a key without subkeys can be deleted, so a caller has to remove a branch from its
    // leaves upwards. Values don't stand in the way and go with the key.
    if (!target->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    // Frees the RegKey behind target, which must not be used from here on. Open handles to it stay
    // in the table until they are closed.
    parent->subkeys.erase(Fold(last));
    return session.Save();
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                      LPDWORD classSize, LPFILETIME lastWriteTime)
{
    if (name == nullptr || nameSize == nullptr || reserved != nullptr || (keyClass != nullptr && classSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(false);
    RegKey* target = nullptr;
    LSTATUS status = session.LoadKey(key, KEY_ENUMERATE_SUB_KEYS, target);
    if (status != ERROR_SUCCESS)
        return status;
    if (index >= target->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    auto it = target->subkeys.begin();
    std::advance(it, index);
    const std::string& found = it->second->name;
    if (found.size() + 1 > *nameSize)
        return ERROR_MORE_DATA;
    std::memcpy(name, found.c_str(), found.size() + 1);
    *nameSize = static_cast<DWORD>(found.size());
    status = PutEmptyClass(keyClass, classSize);
    if (status != ERROR_SUCCESS)
        return status;
    if (lastWriteTime != nullptr)
        *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LSTATUS RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                         LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                         LPDWORD maxValueLength, LPDWORD securityDescriptorSize, LPFILETIME lastWriteTime)
{
    if (reserved != nullptr || (keyClass != nullptr && classSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(false);
    RegKey* target = nullptr;
    LSTATUS status = session.LoadKey(key, KEY_QUERY_VALUE, target);
    if (status != ERROR_SUCCESS)
        return status;
    status = PutEmptyClass(keyClass, classSize);
    if (status != ERROR_SUCCESS)
        return status;
    size_t longestKey = 0;
    for (const auto& entry : target->subkeys)
        longestKey = std::max(longestKey, entry.second->name.size());
    size_t longestName = 0;
    size_t largestData = 0;
    for (const RegValue& value : target->values) {
        longestName = std::max(longestName, value.name.size());
        largestData = std::max(largestData, value.data.size());
    }
    const auto put = [](LPDWORD out, size_t number) {
        if (out != nullptr)
            *out = static_cast<DWORD>(number);
    };
    put(subKeys, target->subkeys.size());
    put(maxSubKeyLength, longestKey);
    put(maxClassLength, 0);
    put(values, target->values.size());
    put(maxValueNameLength, longestName);
    put(maxValueLength, largestData);
    put(securityDescriptorSize, 0);
    if (lastWriteTime != nullptr)
        *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (RootIndex(key) >= 0)
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_handles.erase(reinterpret_cast<uintptr_t>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Applies to this process only and isn't stored in the file. Handles that are already open are
// affected from their next change on.
LSTATUS RegStandInSetReadOnly(HKEY root, bool readOnly)
{
    const int index = RootIndex(root);
    if (index < 0)
        return ERROR_INVALID_HANDLE;
    g_readOnly[index] = readOnly;
    return ERROR_SUCCESS;
}

int RegStandInBeginRun()
{
    const std::string path = RegStandInFilePath();
    if (path.empty() || !MakeFolders(FolderOf(path)))
        return -1;
    // A file of its own, not the folder that Session locks: flock belongs to each separate open,
    // so holding the folder here would make this process's own changes wait forever. The lock thus
    // holds back other callers of this function, not registry calls.
    const std::string lockPath = path + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return -1;
        }
    }
    // The lock lasts as long as this descriptor, so the caller must keep it and pass it to
    // RegStandInEndRun. Another run waits in flock until then, or until this process ends.
    return fd;
}

void RegStandInEndRun(int run)
{
    // Accepts the -1 of a failed begin, so callers can pass the result on unchecked.
    if (run >= 0)
        ::close(run); // also gives up the lock
}

// Tries TESSAREL_REGISTRY, then XDG_CONFIG_HOME, then the home folder, and gives an empty string
// when none is usable. Session::Load asks again on each call, so a changed environment takes
// effect at once, also for handles already open.
std::string RegStandInFilePath()
{
    const char* explicitPath = std::getenv("TESSAREL_REGISTRY");
    if (explicitPath != nullptr && *explicitPath != '\0')
        return explicitPath;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, because its meaning would change with the current
    // folder. TESSAREL_REGISTRY is taken as it stands and may be relative.
    if (configHome != nullptr && configHome[0] == '/')
        return std::string(configHome) + "/tessarel/registry.txt";
    const std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    return home + "/.config/tessarel/registry.txt";
}
