// The journal that makes a batch of whole-file replacements switch at once,
// also across a crash. It is written, and put on the disk, after every
// temporary file of the batch and before the first rename, and removed after
// the last one. A start that finds a whole journal carries its renames out;
// one that finds a journal cut short (the crash came while it was written)
// drops the batch with its temporary files, so the old files stand.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct JournalEntry {
  std::string Temp;    // names inside the journal's folder
  std::string Target;
  // Temp holds record writes (platform/record_patch.h) applied to Target in
  // place, instead of a whole file renamed over it.
  bool Patch = false;
};

// The journal's text; entries name files of the journal's folder.
std::string JournalText(const std::vector<JournalEntry>& entries);
// The entries of a whole journal; false for a journal that was cut short or
// is not one (entries then holds what could be read, for the clean-up).
bool ParseJournal(const std::string& text, std::vector<JournalEntry>& entries);

enum class JournalOutcome {
  None,       // no journal
  Finished,   // a whole journal: every rename it names is done, the journal removed
  Discarded,  // a journal cut short: its temporary files and the journal removed
  Failed,     // a rename or a removal failed: the journal stays for the next try
};

struct JournalReport {
  JournalOutcome Outcome = JournalOutcome::None;
  std::size_t Renamed = 0;      // renames carried out now
  std::size_t AlreadyDone = 0;  // entries whose temporary file was gone: renamed before the crash
  std::size_t Removed = 0;      // temporary files of a discarded batch
  std::string Error;
};

// Deals with the journal at path (a file of the folder it names).
JournalReport FinishJournal(const std::string& path);

// Removes the temporary files whole-file writes leave when they are cut short
// (".NAME.new") from the folder; returns the names removed.
std::vector<std::string> RemoveTemporaryFiles(const std::string& folder);

// Test hook of journaled batches: called at each step of a commit, with
// step 0 before the journal is written, step k (1..n) before the k-th rename
// and step n + 1 before the journal is removed. Returning false fails that
// step, as a full disk or a refused rename would. Empty: every step runs.
void SetJournalStepHook(std::function<bool(std::size_t step)> hook);
bool JournalStepAllowed(std::size_t step);

}  // namespace platform
