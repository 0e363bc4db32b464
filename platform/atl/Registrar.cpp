#include "platform/atl/Registrar.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/win32/Registry.h"

namespace {

// Lowers A to Z only and leaves other bytes alone, so the result does not depend on the locale.
// Replacement names pass through here both when stored and when looked up, which makes them match
// in any case.
std::string Fold(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// Only word is folded, so keyword must be passed in lower case or it never matches.
bool IsKeyword(const std::string& word, const char* keyword)
{
    return Fold(word) == keyword;
}

// ---- Tokens ----

struct Token
{
    // Quoted is kept apart from Word so that quoted text is never taken for a keyword, a brace or
    // an equals sign: 'val' in quotes is a key name, while a bare val starts a value line.
    enum Kind { Word, Quoted, Open, Close, Equals };
    Kind kind;
    std::string text;
};

// The terminating zero does not count as blank, so the skipping loop in Tokenize stops at the end
// of the script.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Needs a non-null script. Returns false only for a quote left open; whether the tokens make sense
// together is left to Parser. An empty or all-blank script gives no tokens and succeeds.
bool Tokenize(const char* script, std::vector<Token>& tokens)
{
    const char* p = script;
    while (true) {
        while (IsBlank(*p))
            ++p;
        if (*p == '\0')
            return true;
        if (*p == '\'') {
            std::string text;
            ++p;
            // Copies up to the closing quote, blanks and line breaks included. For 'it''s' the
            // doubled quote advances p by one extra byte and the token's text becomes it's.
            while (true) {
                if (*p == '\0')
                    return false; // no closing quote
                if (*p == '\'') {
                    if (p[1] != '\'')
                        break;
                    ++p; // '' stands for one quote
                }
                text += *p++;
            }
            ++p;
            tokens.push_back(Token{Token::Quoted, std::move(text)});
            continue;
        }
        const char* start = p;
        // A word ends only at a blank, so braces and equals signs need blanks around them: name{
        // is one Word, not a name and an Open. A quote inside a word is likewise an ordinary byte.
        while (*p != '\0' && !IsBlank(*p))
            ++p;
        std::string word(start, p);
        Token::Kind kind = Token::Word;
        if (word == "{")
            kind = Token::Open;
        else if (word == "}")
            kind = Token::Close;
        else if (word == "=")
            kind = Token::Equals;
        tokens.push_back(Token{kind, std::move(word)});
    }
}

// ---- The parsed script ----

struct ScriptValue
{
    // Tells a key without a default value from one whose default is the empty text, which still
    // has a terminating zero in data.
    bool present = false;
    DWORD type = REG_NONE;
    // The exact bytes handed to the registry, with its size as their count.
    std::string data;
};

struct ScriptNode
{
    // ForceRemove deletes the whole existing tree, before creating the key on registration and
    // again on unregistration. NoRemove matters only when unregistering: the key stays, though its
    // listed children are still processed. Plain keys are removed only once nothing is left in
    // them.
    enum Rule { Plain, ForceRemove, NoRemove };
    bool isValue = false; // a "val" line: a named value of the enclosing key
    Rule rule = Plain;
    std::string name;
    // For a "val" line this is the named value itself; for a key it is the key's default value, if
    // the script gives one.
    ScriptValue value;
    std::vector<ScriptNode> children;
};

struct ScriptRoot
{
    HKEY root;
    std::vector<ScriptNode> keys;
};

class Parser
{
public:
    Parser(const std::vector<Token>& tokens, const std::map<std::string, std::string>& replacements)
        : m_tokens(tokens), m_replacements(replacements)
    {
    }

    bool ParseScript(std::vector<ScriptRoot>& roots)
    {
        while (m_at < m_tokens.size()) {
            const Token& rootToken = m_tokens[m_at++];
            ScriptRoot root{nullptr, {}};
            if (rootToken.kind != Token::Word)
                return false;
            const std::string name = Fold(rootToken.text);
            if (name == "hkcr" || name == "hkey_classes_root")
                root.root = HKEY_CLASSES_ROOT;
            else if (name == "hklm" || name == "hkey_local_machine")
                root.root = HKEY_LOCAL_MACHINE;
            else
                return false;
            // Values are refused directly below a root; a "val" line needs an enclosing key from
            // the script.
            if (!Expect(Token::Open) || !ParseBlock(root.keys, false))
                return false;
            roots.push_back(std::move(root));
        }
        return true;
    }

private:
    bool Expect(Token::Kind kind)
    {
        if (m_at >= m_tokens.size() || m_tokens[m_at].kind != kind)
            return false;
        ++m_at;
        return true;
    }

    bool Peek(Token::Kind kind) const { return m_at < m_tokens.size() && m_tokens[m_at].kind == kind; }

    // Replaces %NAME% and %% in text.
    bool Expand(const std::string& text, std::string& out) const
    {
        // Expansion works on one token after the script has been split, so blanks, quotes or
        // braces in a replacement cannot create further tokens. An unknown name or a % without a
        // partner fails: a%%b gives a%b, but 50% is refused.
        out.clear();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                out += text[i];
                continue;
            }
            const size_t close = text.find('%', i + 1);
            if (close == std::string::npos)
                return false;
            if (close == i + 1) {
                out += '%';
            } else {
                auto found = m_replacements.find(Fold(text.substr(i + 1, close - i - 1)));
                if (found == m_replacements.end())
                    return false;
                out += found->second;
            }
            // Continues after the closing %, so inserted replacement text is not itself scanned
            // for % signs.
            i = close;
        }
        return true;
    }

    bool ParseName(std::string& name)
    {
        if (m_at >= m_tokens.size())
            return false;
        const Token& token = m_tokens[m_at];
        if (token.kind != Token::Word && token.kind != Token::Quoted)
            return false;
        ++m_at;
        // The checks run on the expanded name, since a replacement may be empty or hold a
        // backslash. An empty name would make the registry calls address the parent key itself,
        // and a backslash in a key name would reach down several levels at once.
        return Expand(token.text, name) && !name.empty() && name.find('\\') == std::string::npos;
    }

    // "s 'text'" or "d 'number'" after the "=".
    bool ParseValue(ScriptValue& value)
    {
        if (m_at + 1 >= m_tokens.size() || m_tokens[m_at].kind != Token::Word ||
            m_tokens[m_at + 1].kind != Token::Quoted)
            return false;
        const std::string type = Fold(m_tokens[m_at].text);
        std::string text;
        if (!Expand(m_tokens[m_at + 1].text, text))
            return false;
        m_at += 2;
        value.present = true;
        if (type == "s") {
            value.type = REG_SZ;
            value.data = text;
            // A REG_SZ value is stored with its terminating zero, and the size counts it: abc
            // becomes 4 bytes.
            value.data += '\0';
            return true;
        }
        if (type != "d")
            return false;
        uint32_t number = 0;
        if (!ReadNumber(text, number))
            return false;
        value.type = REG_DWORD;
        value.data.clear();
        // Lays the number out lowest byte first, as REG_DWORD expects, whatever the host's byte
        // order: 258 gives the bytes 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i)
            value.data += static_cast<char>(number >> (8 * i));
        return true;
    }

    // A decimal or 0x hexadecimal number of 32 bits that fills text.
    static bool ReadNumber(const std::string& text, uint32_t& number)
    {
        // Needs at least one digit after the prefix. A bare 0x is therefore read as decimal and
        // fails at the x.
        const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        const size_t first = hex ? 2 : 0;
        if (text.size() <= first)
            return false;
        uint64_t value = 0;
        for (size_t i = first; i < text.size(); ++i) {
            const char c = text[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
            // Checked after each digit, so value is at most 0xFFFFFFFF before the next
            // multiplication and the 64-bit sum cannot wrap. 4294967295 passes; 4294967296 is
            // refused.
            if (value > 0xFFFFFFFFu)
                return false;
        }
        number = static_cast<uint32_t>(value);
        return true;
    }

    // The keys (and, below a key, the values) of a block up to its closing brace.
    bool ParseBlock(std::vector<ScriptNode>& nodes, bool valuesAllowed)
    {
        while (true) {
            if (m_at >= m_tokens.size())
                return false;
            if (Peek(Token::Close)) {
                ++m_at;
                return true;
            }
            ScriptNode node;
            const Token& first = m_tokens[m_at];
            if (first.kind == Token::Word && IsKeyword(first.text, "val")) {
                if (!valuesAllowed)
                    return false;
                ++m_at;
                node.isValue = true;
                if (!ParseName(node.name) || !Expect(Token::Equals) || !ParseValue(node.value))
                    return false;
                nodes.push_back(std::move(node));
                continue;
            }
            if (first.kind == Token::Word && IsKeyword(first.text, "forceremove")) {
                node.rule = ScriptNode::ForceRemove;
                ++m_at;
            } else if (first.kind == Token::Word && IsKeyword(first.text, "noremove")) {
                node.rule = ScriptNode::NoRemove;
                ++m_at;
            } else if (first.kind == Token::Word && IsKeyword(first.text, "delete")) {
                return false; // the Delete rule is not supported
            }
            if (!ParseName(node.name))
                return false;
            // A key's default value and its block are both optional, but the value must come
            // first: name = s 'text' { ... }.
            if (Peek(Token::Equals)) {
                ++m_at;
                if (!ParseValue(node.value))
                    return false;
            }
            if (Peek(Token::Open)) {
                ++m_at;
                if (!ParseBlock(node.children, true))
                    return false;
            }
            nodes.push_back(std::move(node));
        }
    }

    const std::vector<Token>& m_tokens;
    const std::map<std::string, std::string>& m_replacements;
    // Index of the next unread token.
    size_t m_at = 0;
};

// ---- Running it ----

const BYTE* DataOf(const ScriptValue& value)
{
    return reinterpret_cast<const BYTE*>(value.data.data());
}

LSTATUS DeleteTree(HKEY parent, const std::string& name)
{
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS)
        return status;
    while (status == ERROR_SUCCESS) {
        DWORD longest = 0;
        status = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            break;
        std::vector<char> child(static_cast<size_t>(longest) + 1);
        DWORD size = static_cast<DWORD>(child.size());
        status = RegEnumKeyExA(key, 0, child.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) {
            status = ERROR_SUCCESS;
            break;
        }
        if (status == ERROR_SUCCESS)
            status = DeleteTree(key, child.data());
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? RegDeleteKeyA(parent, name.c_str()) : status;
}

LSTATUS Register(HKEY parent, const std::vector<ScriptNode>& nodes)
{
    for (const ScriptNode& node : nodes) {
        LSTATUS status = ERROR_SUCCESS;
        if (node.isValue) {
            status = RegSetValueExA(parent, node.name.c_str(), 0, node.value.type, DataOf(node.value),
                                    static_cast<DWORD>(node.value.data.size()));
            if (status != ERROR_SUCCESS)
                return status;
            continue;
        }
        if (node.rule == ScriptNode::ForceRemove) {
            status = DeleteTree(parent, node.name);
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
                return status;
        }
        HKEY key = nullptr;
        status = RegCreateKeyExA(parent, node.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                 nullptr, &key, nullptr);
        if (status != ERROR_SUCCESS)
            return status;
        if (node.value.present)
            status = RegSetValueExA(key, nullptr, 0, node.value.type, DataOf(node.value),
                                    static_cast<DWORD>(node.value.data.size()));
        if (status == ERROR_SUCCESS)
            status = Register(key, node.children);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}

// Keeps the first failure; a missing key or value is none.
void Note(LSTATUS status, LSTATUS& first)
{
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND && first == ERROR_SUCCESS)
        first = status;
}

void Unregister(HKEY parent, const std::vector<ScriptNode>& nodes, LSTATUS& first)
{
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const ScriptNode& node = *it;
        if (node.isValue) {
            Note(RegDeleteValueA(parent, node.name.c_str()), first);
            continue;
        }
        if (node.rule == ScriptNode::ForceRemove) {
            Note(DeleteTree(parent, node.name), first);
            continue;
        }
        HKEY key = nullptr;
        LSTATUS status = RegOpenKeyExA(parent, node.name.c_str(), 0, KEY_READ | KEY_SET_VALUE, &key);
        if (status != ERROR_SUCCESS) {
            Note(status, first);
            continue;
        }
        Unregister(key, node.children, first);
        if (node.rule == ScriptNode::NoRemove) {
            RegCloseKey(key);
            continue;
        }
        if (node.value.present)
            Note(RegDeleteValueA(key, nullptr), first);
        DWORD subKeys = 0;
        DWORD values = 0;
        status = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                                  nullptr, nullptr);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            Note(status, first);
        else if (subKeys == 0 && values == 0)
            Note(RegDeleteKeyA(parent, node.name.c_str()), first);
    }
}

// Success maps to S_OK and an error code is wrapped as a Win32 HRESULT: 5 becomes 0x80070005.
HRESULT FromStatus(LSTATUS status)
{
    return HRESULT_FROM_WIN32(static_cast<uint32_t>(status));
}

} // namespace

// Adding the same key again, in any case, overwrites the earlier text. An empty item is allowed
// and makes %NAME% expand to nothing.
HRESULT CRegObject::AddReplacement(LPCSTR key, LPCSTR item)
{
    if (key == nullptr || *key == '\0' || item == nullptr)
        return E_INVALIDARG;
    m_replacements[Fold(key)] = item;
    return S_OK;
}

HRESULT CRegObject::ClearReplacements()
{
    m_replacements.clear();
    return S_OK;
}

HRESULT CRegObject::StringRegister(LPCSTR script)
{
    return Run(script, true);
}

HRESULT CRegObject::StringUnregister(LPCSTR script)
{
    return Run(script, false);
}

HRESULT CRegObject::Run(LPCSTR script, bool registering)
{
    if (script == nullptr)
        return E_INVALIDARG;
    std::vector<Token> tokens;
    std::vector<ScriptRoot> roots;
    // The script is parsed completely before the registry is touched, so a malformed one returns
    // E_INVALIDARG and changes nothing.
    if (!Tokenize(script, tokens) || !Parser(tokens, m_replacements).ParseScript(roots))
        return E_INVALIDARG;
    // Another process's run of a script must not interleave with this one.
    const int run = RegStandInBeginRun();
    LSTATUS first = ERROR_SUCCESS;
    if (registering) {
        // The loop condition stops before the next root once one has failed, whereas the
        // unregistering branch visits every root.
        for (auto it = roots.begin(); it != roots.end() && first == ERROR_SUCCESS; ++it)
            first = Register(it->root, it->keys);
    } else {
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            Unregister(it->root, it->keys, first);
    }
    RegStandInEndRun(run);
    return FromStatus(first);
}
