/*
 * Turns the text of one SQL statement into an SqlStatement, accepting just three forms: CREATE
 * TABLE with TEXT columns, INSERT with text literals and SELECT * from a table. Next cuts the text
 * into tokens one at a time and keeps the current one in tok_; the Parse methods look at it, store
 * what they need and move on. Each step returns false once the error is set, so chained conditions
 * stop at the first failure. Whether tables and columns exist or counts agree is not checked here.
 */
#include "platform/exceldriver/SqlParser.h"

#include <string_view>

namespace exceldriver {
namespace {

// text is a view and owns nothing. One that points into the parser's literal copy changes with the
// next literal that holds doubled apostrophes, so a value must be copied out before the parser
// moves on.
struct Token
{
    enum class Type { End, Word, Bracketed, String, Symbol };
    Type type = Type::End;
    // A word, a bracketed name or a literal's value; the symbol itself. It points into the
    // statement, or into the parser's own copy of a literal that held doubled apostrophes.
    std::string_view text;
};

// The bytes of a word: letters, digits, underscores and every byte of a non-ASCII character.
struct WordBytes
{
    bool is[256] = {};
    constexpr WordBytes()
    {
        for (int c = 0; c < 256; ++c)
            is[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    }
};
// Built at compile time, so testing a byte is a single look-up.
constexpr WordBytes kWordBytes;

bool IsWordByte(unsigned char c)
{
    return kWordBytes.is[c];
}

class Parser
{
public:
    Parser(std::string_view sql, DriverError& error) : sql_(sql), error_(error) {}

    // Starts by reading the first token, which picks the form. ExpectEnd runs only after that form
    // has parsed, and refuses whatever follows it.
    bool Parse(SqlStatement& out)
    {
        if (!Next())
            return false;
        if (IsKeyword("CREATE"))
            return ParseCreate(out) && ExpectEnd();
        if (IsKeyword("INSERT"))
            return ParseInsert(out) && ExpectEnd();
        if (IsKeyword("SELECT"))
            return ParseSelect(out) && ExpectEnd();
        error_ = {"42000", "The driver runs only CREATE TABLE, INSERT INTO ... VALUES and SELECT * FROM statements"};
        return false;
    }

private:
    // Reads the next token into tok_; false (error set) on an unterminated literal or name.
    bool Next()
    {
        const char* const text = sql_.data();
        const size_t size = sql_.size();
        size_t pos = pos_;
        while (pos < size && IsBlank(text[pos]))
            ++pos;
        // tokStart_ stays at the token's beginning while pos_ moves past it, so that Unexpected
        // can quote the statement from there. At the end of the text each further call gives End
        // again.
        pos_ = tokStart_ = pos;
        if (pos >= size) {
            tok_ = Token();
            return true;
        }
        const char c = text[pos];
        if (IsWordByte(static_cast<unsigned char>(c))) {
            size_t end = pos + 1;
            while (end < size && IsWordByte(static_cast<unsigned char>(text[end])))
                ++end;
            tok_ = {Token::Type::Word, std::string_view(text + pos, end - pos)};
            pos_ = end;
            return true;
        }
        if (c == '[')
            return ReadBracketed();
        if (c == '\'')
            return ReadLiteral();
        tok_ = {Token::Type::Symbol, std::string_view(text + pos, 1)};
        pos_ = pos + 1;
        return true;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // The name runs to the first ']', with no way to write that character inside it. Blanks and
    // keywords within the brackets are plain parts of the name.
    bool ReadBracketed()
    {
        size_t close = sql_.find(']', pos_ + 1);
        if (close == std::string_view::npos)
            return Fail("A name in brackets has no closing ']'");
        tok_ = {Token::Type::Bracketed, sql_.substr(pos_ + 1, close - pos_ - 1)};
        pos_ = close + 1;
        return true;
    }

    // The runs between apostrophes are taken whole; '' stands for one apostrophe. A literal
    // without one is its own run of the statement.
    bool ReadLiteral()
    {
        // For 'it''s' the first quote found is followed by another, so literal_ becomes "it'"; the
        // next run appends "s" and the token is "it's". For '' the first quote found already
        // closes the literal, and the value is empty.
        const size_t start = ++pos_;
        bool doubled = false;
        for (;;) {
            size_t quote = sql_.find('\'', pos_);
            if (quote == std::string_view::npos)
                return Fail("A text literal has no closing apostrophe");
            if (doubled)
                literal_.append(sql_, pos_, quote - pos_);
            pos_ = quote + 1;
            if (pos_ < sql_.size() && sql_[pos_] == '\'') {
                if (!doubled)
                    literal_.assign(sql_, start, pos_ - start);
                else
                    literal_ += '\'';
                doubled = true;
                ++pos_;
                continue;
            }
            tok_ = {Token::Type::String, doubled ? std::string_view(literal_) : sql_.substr(start, quote - start)};
            return true;
        }
    }

    bool Fail(const char* message)
    {
        error_ = {"42000", std::string("Syntax error: ") + message};
        return false;
    }

    bool Unexpected()
    {
        if (tok_.type == Token::Type::End)
            return Fail("the statement ends too early");
        return Fail(("unexpected text at \"" + std::string(sql_.substr(tokStart_, 20)) + "\"").c_str());
    }

    // word is an upper-case ASCII keyword, which a text equals only as ASCII letters in any case.
    bool IsKeyword(std::string_view word) const
    {
        // Only a bare word can be a keyword, so [TABLE] in brackets is still usable as a name.
        if (tok_.type != Token::Type::Word || tok_.text.size() != word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i) {
            const char c = tok_.text[i];
            if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c) != word[i])
                return false;
        }
        return true;
    }
    bool IsSymbol(char c) const { return tok_.type == Token::Type::Symbol && tok_.text[0] == c; }

    // Checks the current token and steps past it, so after success tok_ is already the one that
    // follows.
    bool Keyword(std::string_view word) { return IsKeyword(word) ? Next() : Unexpected(); }
    bool Symbol(char c) { return IsSymbol(c) ? Next() : Unexpected(); }

    bool Name(std::string& out, bool table)
    {
        if (tok_.type != Token::Type::Word && tok_.type != Token::Type::Bracketed)
            return Unexpected();
        out = tok_.text;
        // A table in brackets may carry a trailing '$': [Sheet1$] names Sheet1, while [$] keeps
        // its only character. Without brackets the '$' is no word byte and becomes a symbol of its
        // own, which the callers refuse.
        if (table && tok_.type == Token::Type::Bracketed && out.size() > 1 && out.back() == '$')
            out.pop_back();
        if (out.empty())
            return Fail("a name is empty");
        return Next();
    }

    bool ParseCreate(SqlStatement& out)
    {
        out.kind = SqlStatement::Kind::CreateTable;
        if (!Next() || !Keyword("TABLE") || !Name(out.table, true) || !Symbol('('))
            return false;
        // Each round reads one column and its type. A comma leads back to Name, so a trailing
        // comma before ')' is an error, and so is an empty list.
        for (;;) {
            std::string column;
            if (!Name(column, false))
                return false;
            if (!IsKeyword("TEXT")) {
                if (tok_.type == Token::Type::Word)
                    return Fail(("the column type " + std::string(tok_.text) + " is not TEXT").c_str());
                return Unexpected();
            }
            out.columns.push_back(column);
            if (!Next())
                return false;
            if (IsSymbol(')'))
                return Next();
            if (!Symbol(','))
                return false;
        }
    }

    bool ParseInsert(SqlStatement& out)
    {
        // Columns and values are read as two separate lists, whose lengths may differ here;
        // Dbc::Write compares them.
        out.kind = SqlStatement::Kind::Insert;
        if (!Next() || !Keyword("INTO") || !Name(out.table, true) || !Symbol('('))
            return false;
        for (;;) {
            if (!Name(out.columns.emplace_back(), false))
                return false;
            if (IsSymbol(')'))
                break;
            if (!Symbol(','))
                return false;
        }
        if (!Next() || !Keyword("VALUES") || !Symbol('('))
            return false;
        for (;;) {
            // Numbers and the word NULL are refused. An empty literal is accepted and is later
            // read back as NULL.
            if (tok_.type != Token::Type::String)
                return Fail("a value must be a text literal in apostrophes");
            // Copies the text, which must happen before Next can overwrite literal_.
            out.values.emplace_back(tok_.text);
            if (!Next())
                return false;
            if (IsSymbol(')'))
                return Next();
            if (!Symbol(','))
                return false;
        }
    }

    bool ParseSelect(SqlStatement& out)
    {
        out.kind = SqlStatement::Kind::Select;
        if (!Next())
            return false;
        if (!IsSymbol('*'))
            return Fail("only SELECT * is supported");
        return Next() && Keyword("FROM") && Name(out.table, true);
    }

    bool ExpectEnd()
    {
        // One closing semicolon is allowed; a second one, or another statement after it, is
        // unexpected text.
        if (IsSymbol(';') && !Next())
            return false;
        return tok_.type == Token::Type::End ? true : Unexpected();
    }

    std::string_view sql_;
    DriverError& error_;
    size_t pos_ = 0, tokStart_ = 0;
    Token tok_;
    std::string literal_; // the value of the last literal that held doubled apostrophes
};

} // namespace

// On failure out may hold the part read so far, so it is to be used only after true.
bool ParseSql(std::string_view sql, SqlStatement& out, DriverError& error)
{
    // Emptied in place: a statement object used again keeps its lists' room.
    out.kind = SqlStatement::Kind::Select;
    out.table.clear();
    out.columns.clear();
    out.values.clear();
    return Parser(sql, error).Parse(out);
}

} // namespace exceldriver
