// "Auto": every file of the tool's folder that is not the tool itself or
// something the tool writes or reads besides the client's files.
#pragma once

#include <string>
#include <vector>

#include "file_list.h"

namespace quillbind {

// Whether "Auto" passes over the file name, compared in upper case: the
// tool's own program file, DLLs, list documents (".qbf"), compressed copies
// (".zlib"), and "MASTER2.DAT", "MASTER1.DAT", "MASTER.DAT" and "IP.TXT".
bool IsSkippedByAuto(const std::string& name, const std::string& program_name);

// The names of the folder's regular files in the order "Auto" adds them:
// sorted as a case-insensitive file list shows them (upper-cased, then by
// bytes). Hidden files (names starting with ".") are left out, as the
// window's file list left them out. Throws ToolError when the folder cannot
// be listed.
std::vector<std::string> FolderFileNames(const std::string& folder);

// Adds every file of the folder that "Auto" does not skip, under its own
// name; empty files are left out too, as no copy can be made of them. Files
// already listed are listed again. Throws at the first file that cannot be
// added, such as one whose name cannot be listed (CheckListedName); those
// added before it stay.
void AddToolFolder(FileList& list, const std::string& folder, const std::string& program_name);

}  // namespace quillbind
