/*
 * Deals with an interrupted world save. First the journal is carried out or discarded; only then
 * are stray temporary files removed. Each outcome is logged, and a journal that cannot be finished
 * is raised as an error.
 */
#include "world/stores/save_recovery.h"

#include <string>
#include <vector>

#include "base/errors.h"
#include "core/log/log.h"
#include "platform/data_folder.h"
#include "platform/save_journal.h"
#include "world/stores/world_store_names.h"

void modWorld_Finish_Interrupted_Save() {
  const std::string journal = platform::DataPath(kSaveJournalFile);
  const platform::JournalReport r = platform::FinishJournal(journal);
  switch (r.Outcome) {
    // No journal was found, so there is nothing to report.
    case platform::JournalOutcome::None:
      return;
    case platform::JournalOutcome::Finished:
      Add_Log("NOTE: finished the interrupted world save of " + std::string(kSaveJournalFile) + " : " +
              std::to_string(r.Renamed) + " files renamed now, " + std::to_string(r.AlreadyDone) +
              " renamed before the interruption");
      return;
    case platform::JournalOutcome::Discarded:
      Add_Log("NOTE: discarded a world save interrupted before its journal was complete : " +
              std::to_string(r.Removed) + " temporary files removed; the stores hold the world saved before it");
      return;
    case platform::JournalOutcome::Failed:
      // Raising stops the caller, so the mixed stores are neither loaded nor saved over.
      RaiseError(ErrorKind::Other,
                 "the interrupted world save of " + std::string(kSaveJournalFile) + " cannot be finished : " + r.Error);
  }
}

void modWorld_Remove_Save_Leftovers() {
  const std::vector<std::string> removed = platform::RemoveTemporaryFiles(platform::DataFolder());
  if (removed.empty()) return;
  std::string names;
  // Joins the names with ", " and no leading separator: {a, b} gives "a, b".
  for (const std::string& name : removed) names.append(names.empty() ? "" : ", ").append(name);
  Add_Log("NOTE: removed " + std::to_string(removed.size()) + " temporary files of an interrupted save : " + names);
}
