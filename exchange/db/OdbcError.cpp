/*
 * Keeps one diagnostic record in fixed buffers inside the object and hands out parts of its text
 * as copies. Set replaces the whole record; GetSource and GetDescription split the stored message
 * where its leading bracketed groups end, a place worked out again at each call.
 */
#include "exchange/db/OdbcError.h"

#include <cstring>

#include "exchange/db/DbText.h"

COdbcError::COdbcError() : m_message{}, m_state{}, m_nativeError(0) {}

COdbcError::~COdbcError() = default;

LONG COdbcError::GetCode() const
{
    return 0;
}

LONG COdbcError::GetNativeError() const
{
    return m_nativeError;
}

// The ANSI code page is UTF-8 here, whose multi-byte characters hold no byte below 0x80: walked
// byte by byte, the message never meets a "[", "]" or blank inside a character.
size_t COdbcError::PrefixLength(bool skipBlanks) const
{
    size_t length = std::strlen(m_message);
    size_t at = 0;
    while (at < length && m_message[at] == '[') {
        // A "[" with no "]" after it takes the rest of the message as prefix, so the source is
        // then the whole text and the description is empty. In "[A][B] no table" the prefix ends
        // at 6, or at 7 with skipBlanks.
        const char* close = static_cast<const char*>(std::memchr(m_message + at, ']', length - at));
        at = close ? static_cast<size_t>(close - m_message) + 1 : length;
        while (skipBlanks && at < length && m_message[at] == ' ')
            ++at;
    }
    return at;
}

void COdbcError::GetSource(char* out, int size) const
{
    DbCopyText(out, size, m_message, PrefixLength(false));
}

void COdbcError::GetMessage(char* out, int size) const
{
    DbCopyText(out, size, m_message, std::strlen(m_message));
}

void COdbcError::GetDescription(char* out, int size) const
{
    size_t at = PrefixLength(true);
    DbCopyText(out, size, m_message + at, std::strlen(m_message) - at);
}

void COdbcError::GetState(char* out, int size) const
{
    DbCopyText(out, size, m_state, std::strlen(m_state));
}

void COdbcError::Set(const char* state, LONG nativeError, const char* message)
{
    DbCopyText(m_state, sizeof m_state, state ? state : "", state ? std::strlen(state) : 0);
    DbCopyText(m_message, sizeof m_message, message ? message : "", message ? std::strlen(message) : 0);
    m_nativeError = nativeError;
}
