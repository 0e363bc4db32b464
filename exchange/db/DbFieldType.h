// The kind of a result column, as IDbRecordset::GetFieldType reports it from the column's SQL type.
#pragma once

enum DbFieldType : int {
    DbFieldOther = 0,    // any other SQL type (SMALLINT, BIT, REAL and LONGVARCHAR among them)
    DbFieldLong = 1,     // INTEGER
    DbFieldFloat = 2,    // FLOAT
    DbFieldDouble = 3,   // NUMERIC, DECIMAL, DOUBLE
    DbFieldText = 4,     // CHAR, VARCHAR
    DbFieldDate = 5,     // DATE
    DbFieldTime = 6,     // TIME
    DbFieldDateTime = 7, // TIMESTAMP
};
