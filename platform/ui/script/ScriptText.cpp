/*
 * Splits script lines into words and writes texts back in the same quoted form. The two functions
 * are inverses for a single text: SplitLine reads what QuoteText wrote as one quoted word with the
 * original characters.
 */
#include "platform/ui/script/ScriptText.h"

namespace UiScript {

bool SplitLine(const std::string& line, std::vector<Word>& words, std::string& reason)
{
    words.clear();
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '#')
            break;
        Word word;
        if (c != '"') {
            // A quote or "#" ends a bare word even without a space before it, so ab"c" is two
            // words, ab and the text c.
            const size_t end = line.find_first_of(" \t\r#\"", at);
            word.text = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? line.size() : end;
            words.push_back(word);
            continue;
        }
        // Set before the text is read, so "" still gives a word: an empty one that is marked
        // quoted.
        word.quoted = true;
        bool closed = false;
        for (++at; at < line.size(); ++at) {
            const char each = line[at];
            if (each == '"') {
                closed = true;
                ++at;
                break;
            }
            if (each != '\\') {
                word.text += each;
                continue;
            }
            const char escaped = at + 1 < line.size() ? line[at + 1] : '\0';
            if (escaped == '"' || escaped == '\\') {
                word.text += escaped;
            } else if (escaped == 'n') {
                word.text += '\n';
            } else {
                reason =
                    escaped == '\0' ? std::string("a text ends in \\") : std::string("unknown escape \\") + escaped;
                return false;
            }
            // Steps over the escaped character; the loop's own increment then passes the second of
            // the pair.
            ++at;
        }
        if (!closed) {
            reason = "a text has no closing quote";
            return false;
        }
        words.push_back(word);
    }
    return true;
}

std::string QuoteText(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        // The backslash added above is followed here by the character itself, so a"b is written as
        // "a\"b".
        if (c == '\n')
            quoted += "\\n";
        else
            quoted += c;
    }
    return quoted + "\"";
}

} // namespace UiScript
