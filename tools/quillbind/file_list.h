// The list of files the tool publishes, kept for one run of the tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "master_file_entry.h"

namespace quillbind {

// The count is written as a 16-bit number, so the list stops there.
inline constexpr std::size_t kMaxFileCount = 32767;

// MasterFiles and SourcePaths run in parallel: entry i is read from
// SourcePaths[i]. Entries keep the order they were added in, and a file may
// stand more than once.
struct FileList {
  std::vector<MasterFileEntry> MasterFiles;
  std::vector<std::string> SourcePaths;

  std::int16_t FileCount() const { return static_cast<std::int16_t>(MasterFiles.size()); }
};

// Lists the file at path under name, taking its size, checksum and last-write
// time now. Throws ToolError, leaving the list as it was, when the file is
// missing, unreadable, no regular file or too large for its 32-bit size, when
// the name is no plain file name (CheckListedName) or when the list is full.
void AddFile(FileList& list, const std::string& path, const std::string& name);

}  // namespace quillbind
