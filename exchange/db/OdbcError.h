// One ODBC diagnostic record: SQLSTATE, native code and message.
#pragma once

#include "exchange/db/IDbError.h"

class COdbcError : public IDbError
{
public:
    static constexpr int kMaxMessage = 512; // message characters kept
    static constexpr int kStateLength = 5;  // SQLSTATE characters

    COdbcError();

    LONG GetCode() const override;
    LONG GetNativeError() const override;
    void GetSource(char* out, int size) const override;
    void GetMessage(char* out, int size) const override;
    void GetDescription(char* out, int size) const override;
    virtual ~COdbcError();

    // The SQLSTATE, cut to fit as the other text getters.
    void GetState(char* out, int size) const;
    // Stores a record, cutting state to 5 and message to 512 characters; null reads as empty.
    void Set(const char* state, LONG nativeError, const char* message);

private:
    // Length of the leading bracketed groups; with skipBlanks also of the blanks after each group.
    size_t PrefixLength(bool skipBlanks) const;

    char m_message[kMaxMessage + 1];
    char m_state[kStateLength + 1];
    LONG m_nativeError;
};
