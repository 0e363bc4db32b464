// The diagnostic records left by the last failed call on a connection.
#pragma once

#include "exchange/db/IDbError.h"

// Owned by its connection (IDbDatabase::GetErrors); never deleted through this interface.
class IDbErrors
{
public:
    // Empties the list; the records themselves are not touched.
    virtual void Clear() = 0;
    // Number of records of the last collection.
    virtual int GetCount() const = 0;
    // The record at index, owned by the list; null when index is negative or not below the count.
    virtual IDbError* GetError(short index) = 0;

protected:
    ~IDbErrors() = default;
};
