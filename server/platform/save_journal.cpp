/*
 * Keeps the journal that lets a batch of file replacements finish whole after a crash. JournalText
 * writes a header line, one line per entry as temp name, tab, target name and an optional patch
 * mark, and an END line with the entry count; ParseJournal accepts only text that ends exactly so.
 * FinishJournal completes a whole journal by renaming each remaining temp over its target or
 * applying it as a record patch, deletes the temps named in a journal cut short, and removes the
 * journal last. JournalStepAllowed asks the hook set by SetJournalStepHook, and is true while none
 * is set.
 */
#include "platform/save_journal.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/data_folder.h"
#include "platform/record_patch.h"

namespace platform {

namespace {

constexpr const char* kFirstLine = "TARROWMERE SAVE JOURNAL 1";
constexpr const char* kEndWord = "END ";
constexpr const char* kPatchWord = "\tpatch";

// Empty until SetJournalStepHook installs one; an empty hook allows every step.
std::function<bool(std::size_t)> g_step_hook;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "data/a.dat" gives "data", "/a.dat" gives "/", and a bare name gives ".".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : (folder == "/" ? "/" + name : folder + "/" + name);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name the journal can carry: one file of the folder, on one line.
bool PlainName(const std::string& name) {
  // A slash would leave the folder, and a tab or line end would break the one-line format.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\t\r\n") == std::string::npos;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));  // no line end: the write was cut short here
      // The added byte keeps a cut-short last line from matching: "END 3" without its newline
      // reads as "END 3\x01", whose count no longer compares equal.
      lines.back().append("\x01");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text = std::string(kFirstLine).append("\n");
  for (const JournalEntry& e : entries) {
    text.append(e.Temp).append("\t").append(e.Target).append(e.Patch ? kPatchWord : "").append("\n");
  }
  return text.append(kEndWord).append(std::to_string(entries.size())).append("\n");
}

bool ParseJournal(const std::string& text, std::vector<JournalEntry>& entries) {
  entries.clear();
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.empty() || lines.front() != kFirstLine) return false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(kEndWord, 0) == 0) {
      // Whole only when the count closes the last line of the file.
      return i + 1 == lines.size() && line.substr(std::strlen(kEndWord)) == std::to_string(entries.size());
    }
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return false;
    std::string target = line.substr(tab + 1);
    // A target ending in the patch word is a patch entry; since PlainName bans tabs, no target
    // name itself can end so.
    const bool patch = target.ends_with(kPatchWord);
    if (patch) target.resize(target.size() - std::strlen(kPatchWord));
    JournalEntry e{line.substr(0, tab), std::move(target), patch};
    if (!PlainName(e.Temp) || !PlainName(e.Target)) return false;
    entries.push_back(std::move(e));
  }
  // Reaching here means no END line; on this and every false return entries keeps the lines parsed
  // before it, for FinishJournal to delete their temps.
  return false;
}

JournalReport FinishJournal(const std::string& path) {
  JournalReport report;
  if (!IsFile(path)) return report;
  const std::string folder = FolderOf(path);
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    report.Outcome = JournalOutcome::Failed;
    report.Error = LastFileError();
    return report;
  }
  std::vector<JournalEntry> entries;
  const bool whole = ParseJournal(std::string(bytes.begin(), bytes.end()), entries);
  if (!whole) {
    // Cut short while it was written: no rename had begun, the old files stand.
    report.Outcome = JournalOutcome::Discarded;
    for (const JournalEntry& e : entries) {
      if (::unlink(InFolder(folder, e.Temp).c_str()) == 0) ++report.Removed;
    }
  } else {
    report.Outcome = JournalOutcome::Finished;
    for (const JournalEntry& e : entries) {
      const std::string temp = InFolder(folder, e.Temp);
      // A missing temp was renamed or applied before a crash, so it counts as done.
      if (!IsFile(temp)) {
        ++report.AlreadyDone;
        continue;
      }
      if (e.Patch) {
        // Applied again from the start when a crash came while it was applied:
        // the same writes give the same file.
        if (!ApplyRecordPatch(temp, InFolder(folder, e.Target), report.Error) || ::unlink(temp.c_str()) != 0) {
          // A failed unlink leaves error empty, so the reason comes from errno here.
          if (report.Error.empty()) report.Error = "cannot remove " + temp + ": " + std::strerror(errno);
          report.Outcome = JournalOutcome::Failed;
          // Returning before the journal is removed leaves it for the next start to try again.
          return report;
        }
      } else if (::rename(temp.c_str(), InFolder(folder, e.Target).c_str()) != 0) {
        report.Outcome = JournalOutcome::Failed;
        report.Error = "cannot replace " + InFolder(folder, e.Target) + ": " + std::strerror(errno);
        return report;
      }
      ++report.Renamed;
    }
    // Synced before the journal goes, so the folder's renames are put on disk first.
    SyncFolderToDisk(folder);
  }
  if (::unlink(path.c_str()) != 0) {
    report.Outcome = JournalOutcome::Failed;
    report.Error = "cannot remove " + path + ": " + std::strerror(errno);
    return report;
  }
  SyncFolderToDisk(folder);
  return report;
}

std::vector<std::string> RemoveTemporaryFiles(const std::string& folder) {
  std::vector<std::string> removed;
  for (const std::string& name : ListFolder(folder)) {
    // Only names with something between the leading dot and ".new": ".a.new" matches, ".new" and
    // "..new" do not.
    const bool temporary = name.size() > 5 && name.front() == '.' && name.ends_with(".new");
    if (!temporary) continue;
    const std::string path = InFolder(folder, name);
    if (IsFile(path) && ::unlink(path.c_str()) == 0) removed.push_back(name);
  }
  return removed;
}

void SetJournalStepHook(std::function<bool(std::size_t step)> hook) { g_step_hook = std::move(hook); }

bool JournalStepAllowed(std::size_t step) { return !g_step_hook || g_step_hook(step); }

}  // namespace platform
