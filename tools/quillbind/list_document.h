// The list document (".qbf"): a text file of CR LF lines. The first holds the
// number of entries, each further line one entry as its source path and its
// listed name, both in double quotes, separated by a comma:
//   2
//   "/srv/client/a.txt","a.txt"
//   "/srv/client/b.bin","b.bin"
#pragma once

#include <string>

#include "file_list.h"

namespace quillbind {

// The document's text for the list; throws ToolError when a path holds a
// double quote or a line break, which the document cannot carry, or a name is
// no plain file name (CheckListedName).
std::string FormatListDocument(const FileList& list);

// Writes the list's document to path, replacing any file there; throws
// ToolError.
void SaveFileList(const FileList& list, const std::string& path);

// Adds every entry of the document at path after those already listed,
// taking fresh sizes, checksums and times. Throws ToolError on an unreadable
// or malformed document or a listed file that cannot be added; the entries
// added before the error stay listed. A path that is no regular file (a pipe)
// and a count that is negative or below the number of entry lines are
// refused before anything is added.
void LoadFileList(FileList& list, const std::string& path);

}  // namespace quillbind
