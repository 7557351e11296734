// Whole-file reads and writes. Everything the tool writes goes to a fresh
// temporary file beside its target and is renamed over it, so a failed
// write never leaves a truncated file under the target's name.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace quillbind {

using Bytes = std::vector<unsigned char>;
using ByteView = std::span<const unsigned char>;

// The whole content of a regular file; throws ToolError. Anything else (a
// pipe, a device, a folder) is refused without being opened for reading.
Bytes ReadWholeFile(const std::string& path);

// Writes the parts one after another into a new temporary file in the folder
// of target and returns its path; throws ToolError (the temporary file is
// gone then). With sync the bytes reach the disk before this returns.
std::string WriteTempBeside(const std::string& target, std::initializer_list<ByteView> parts,
                            bool sync);

// Renames a temporary file over target; throws ToolError.
void CommitTemp(const std::string& temp, const std::string& target);

// Removes a temporary file that will not be committed; never fails.
void DiscardTemp(const std::string& temp) noexcept;

// Replaces target by the parts through a temporary file; throws ToolError.
void ReplaceFile(const std::string& target, std::initializer_list<ByteView> parts, bool sync);

}  // namespace quillbind
