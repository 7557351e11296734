// Record writes staged as one file, so that a file of fixed-length records
// (player.dat) can join a journaled batch of whole-file replacements without
// being written whole: the batch stages the writes beside the file, and its
// commit, or the next start's FinishJournal, applies them in place. Applying
// the same patch twice gives the same file, so a crash while it is applied is
// finished by applying it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct RecordWrite {
  std::int64_t Offset = 0;  // bytes from the start of the file
  std::vector<std::uint8_t> Bytes;
};

// A write whose bytes lie elsewhere (held by the caller while the view is in use).
struct RecordView {
  std::int64_t Offset = 0;
  std::span<const std::uint8_t> Bytes;
};

// The patch file's bytes: a marker, then each write as its offset (64-bit),
// its length (32-bit), its bytes, then the number of writes, so that a patch
// cut short is never taken for a whole one.
std::vector<std::uint8_t> RecordPatchImage(const std::vector<RecordWrite>& writes);
// The same into out, sized once: a caller that keeps out between patches
// takes no fresh memory for it.
void RecordPatchImage(const std::vector<RecordWrite>& writes, std::vector<std::uint8_t>& out);
void RecordPatchImage(std::span<const RecordView> writes, std::vector<std::uint8_t>& out);
// The bytes of a patch of count writes of recordSize bytes each.
std::size_t RecordPatchSize(std::size_t count, std::size_t recordSize);
// The writes of a whole patch; false for anything else.
bool ParseRecordPatch(std::span<const std::uint8_t> image, std::vector<RecordWrite>& writes);

// Applies the patch file to target (created when missing) and puts target on
// the disk; false with the reason in error. The target holds characters: it
// is the owner's alone afterwards, as RecordFile keeps it.
bool ApplyRecordPatch(const std::string& patchPath, const std::string& targetPath, std::string& error);

}  // namespace platform
