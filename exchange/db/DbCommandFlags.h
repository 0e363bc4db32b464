// Flags of IDbCommand::Create.
#pragma once

enum DbCommandFlags : int {
    DbCommandPrepare = 2, // prepare the text once; without it the text is kept and executed directly
};
