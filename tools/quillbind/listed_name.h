// The name a file is listed and published under. The client's updater saves
// each file under this name in its own folder and takes both "\" and "/" as
// folder separators, and the list document carries it in unescaped quotes on
// one line, so only a plain file name is accepted.
#pragma once

#include <string>

namespace quillbind {

// Throws ToolError ("Bad file name or number") naming the name when it is
// empty, "." or "..", or holds "/", "\", ":" (a drive on the client), a
// double quote or a control byte (0x00..0x1F, 0x7F).
void CheckListedName(const std::string& name);

}  // namespace quillbind
