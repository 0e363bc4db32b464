// Flags of IDbDatabase::Open, combined with |.
#pragma once

enum DbOpenFlags : int {
    DbOpenReadOnly = 1,       // read-only access, isolation "read uncommitted" (else "read committed")
    DbOpenNoPrompt = 4,       // the driver never prompts; wins over DbOpenPrompt
    DbOpenPrompt = 8,         // the driver always prompts (neither flag: it prompts for what is missing)
    DbOpenCursorLibrary = 16, // use the ODBC cursor library (else only when the driver needs it)
    DbOpenDriverCursors = 32, // never the cursor library, only the driver's cursors; 16 wins
};
