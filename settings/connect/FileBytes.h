#pragma once
// Files of bytes the pages write whole: each is made beside its target and
// put in place in one step, so a failure leaves the old file.

#include "platform/Types.h"

#include <string>

namespace settings::connect {

// Writes the bytes to "<target>.new" (replacing one that is there); true when
// every byte was written.
bool StageFile(const std::u16string& target, const BYTE* data, DWORD length);
// Moves "<target>.new" over the target; true on success.
bool CommitStaged(const std::u16string& target);
// Removes "<target>.new".
void DropStaged(const std::u16string& target);

} // namespace settings::connect
