// "Make files": the ".zlib" copy of every listed file and "MASTER2.DAT".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "file_list.h"

namespace quillbind {

using CaptionSink = std::function<void(std::string_view)>;

// Writes, in the output folder (out_folder is a prefix used as given, so it
// ends in "/"), the copy "<name>.zlib" of every listed file and then
// "MASTER2.DAT" with version_text as its version; deletes "master.dat" and
// "master1.dat" there in any letter case. Sizes, checksums and times are those
// taken when each file was added; each entry's CompressedSize becomes the
// length of its copy.
//
// The copies are compressed on up to `threads` threads, yet what is written
// is what compressing them one after another in list order writes: a file
// listed again under the same name writes its copy once more, and an entry
// whose source is an earlier entry's copy reads that new copy.
//
// Throws ToolError when the version is not a 16-bit number, the list is
// empty, one name (in any letter case) is listed for two different files, a
// name is no plain file name (CheckListedName), a listed file is missing,
// unreadable or empty, zlib fails or the folder cannot be written. Nothing in
// the output folder and nothing in the list is changed then: every file is
// first written under a temporary name and renamed into place only once all
// of them are complete.
void MakeFiles(FileList& list, const std::string& version_text, const std::string& out_folder,
               unsigned threads, const CaptionSink& caption);

}  // namespace quillbind
