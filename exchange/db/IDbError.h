// One diagnostic record of a failed database call.
#pragma once

#include "platform/win32/WinTypes.h"

// Records belong to the IDbErrors list that hands them out; they are never deleted through
// this interface. Each text operation copies into out, which holds size bytes with the
// terminating zero, and cuts the text to fit; a null out or a size below 1 copies nothing.
class IDbError
{
public:
    // Always 0 for the ODBC records.
    virtual LONG GetCode() const = 0;
    // The driver's own error code.
    virtual LONG GetNativeError() const = 0;
    // The leading bracketed groups of the message, which name the driver manager and the
    // driver, such as "[unixODBC][Driver Manager]"; empty when the message starts otherwise.
    virtual void GetSource(char* out, int size) const = 0;
    // The whole message.
    virtual void GetMessage(char* out, int size) const = 0;
    // The message without its leading bracketed groups and the blanks after each of them.
    virtual void GetDescription(char* out, int size) const = 0;

protected:
    ~IDbError() = default;
};
