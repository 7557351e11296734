/*
 * Tests the journal that makes a batch of file replacements switch together. It covers the text
 * format's round trip and its refusal of cut, trailing or escaping input, and commits whose steps
 * are failed or killed one at a time through the step hook. It also covers the recovery of cut or
 * unfinishable journals, record patches applied in place alongside whole files, and the sweep of
 * leftover temporary files. Each test starts from three files holding "old NAME"; FinishJournal
 * followed by RemoveTemporaryFiles plays the part of the next start.
 */
#include "platform/save_journal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data_folder.h"
#include "platform/record_patch.h"
#include "testkit/temp_folder.h"

namespace platform {

namespace {

// The three files every batch replaces, added in this order; the folder listings are checked
// against this same order.
const std::vector<std::string> kNames = {"a.dat", "b.dat", "c.dat"};

class SaveJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Also called again at the top of each loop pass, so every step starts from an all-old folder,
    // since the previous pass left "new" contents behind.
    for (const std::string& name : kNames) folder_.Write(name, "old " + name);
  }
  // Clears the hook so a failing or exiting step set by one test cannot reach the next.
  void TearDown() override { SetJournalStepHook(nullptr); }

  std::string Journal() const { return folder_.File("save.journal"); }

  // The batch that writes "new NAME" into every file, with its journal.
  bool CommitNew() {
    FileBatch batch;
    batch.SetJournal(Journal());
    for (const std::string& name : kNames) {
      const std::string text = "new " + name;
      if (!batch.Add(folder_.File(name), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
        return false;
    }
    return batch.Commit();
  }

  // "old", "new" or "mixed".
  std::string Generation() const {
    std::map<std::string, int> seen;
    // Counts files by the first three characters of their contents. For example, a.dat "new a.dat"
    // with b.dat and c.dat still old gives two keys, hence "mixed".
    for (const std::string& name : kNames) ++seen[folder_.Read(name).substr(0, 3)];
    return seen.size() == 1 ? seen.begin()->first : "mixed";
  }

  TempFolder folder_;
};

TEST_F(SaveJournalTest, AWholeJournalIsReadBackAndACutOneIsNot) {
  // The second entry puts a space in both names, so the format must carry names with spaces.
  const std::vector<JournalEntry> entries = {{".a.dat.new", "a.dat"}, {".b c.new", "b c"}};
  const std::string text = JournalText(entries);
  std::vector<JournalEntry> read;
  ASSERT_TRUE(ParseJournal(text, read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].Temp, ".b c.new");
  EXPECT_EQ(read[1].Target, "b c");
  // Every proper prefix, from empty to all but the last byte, must be refused, so a journal cut
  // anywhere while it was written is never taken as whole.
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    EXPECT_FALSE(ParseJournal(text.substr(0, cut), read)) << "cut at " << cut;
  }
  EXPECT_FALSE(ParseJournal(text + "x\n", read)) << "nothing may follow the end";
  EXPECT_FALSE(ParseJournal(JournalText({{"../escape", "a.dat"}}), read)) << "names stay in the folder";
}

TEST_F(SaveJournalTest, AStepThatFailsLeavesAJournalThatFinishesTheWholeSet) {
  // Steps 0 to n + 1, which is five passes for three files: before the journal, before each of the
  // three renames, and before the journal's removal.
  for (std::size_t step = 0; step <= kNames.size() + 1; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    SetUp();
    SetJournalStepHook([step](std::size_t at) { return at != step; });
    const bool committed = CommitNew();
    SetJournalStepHook(nullptr);
    // Before the journal the save fails whole; after the last rename it has succeeded.
    EXPECT_EQ(committed, step == kNames.size() + 1);
    // Failing step 2 stops after the first rename (a new, b and c old), and step 3 after two. Step
    // 1 fails before any rename, and step 4 after all of them.
    EXPECT_EQ(Generation() == "mixed", step >= 2 && step <= kNames.size());

    const JournalReport report = FinishJournal(Journal());
    // Only a failure at step 0 leaves no journal; every later failure leaves a whole journal whose
    // remaining renames FinishJournal carries out.
    EXPECT_EQ(report.Outcome, step == 0 ? JournalOutcome::None : JournalOutcome::Finished);
    EXPECT_EQ(Generation(), step == 0 ? "old" : "new");
    EXPECT_FALSE(folder_.Exists("save.journal"));
    EXPECT_TRUE(RemoveTemporaryFiles(folder_.Path()).empty()) << "a finished batch leaves no temporary file";
  }
}

TEST_F(SaveJournalTest, AKillAtAnyStepLeavesTheOldOrTheNewSetAfterTheJournalIsDealtWith) {
  for (std::size_t step = 0; step <= kNames.size() + 1; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    SetUp();
    // The child dies with _exit at the chosen step, as in a crash; the parent then acts as the
    // next start.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetJournalStepHook([step](std::size_t at) {
        if (at == step) ::_exit(0);  // as sudden as a kill: no clean-up runs
        return true;
      });
      CommitNew();
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 0 proves the child reached the step; 1 would mean CommitNew returned without meeting
    // it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    FinishJournal(Journal());
    RemoveTemporaryFiles(folder_.Path());
    EXPECT_EQ(Generation(), step == 0 ? "old" : "new");
    EXPECT_EQ(ListFolder(folder_.Path()), kNames);
  }
}

TEST_F(SaveJournalTest, AJournalCutShortDropsItsBatch) {
  folder_.Write(".a.dat.new", "new a.dat");
  folder_.Write(".b.dat.new", "new b.dat");
  const std::string whole = JournalText({{".a.dat.new", "a.dat"}, {".b.dat.new", "b.dat"}});
  // The temporary files exist, but the journal lacks its last three bytes, so it reads as cut
  // short and the batch is dropped.
  folder_.Write("save.journal", whole.substr(0, whole.size() - 3));
  const JournalReport report = FinishJournal(Journal());
  EXPECT_EQ(report.Outcome, JournalOutcome::Discarded);
  EXPECT_EQ(report.Removed, 2u);
  EXPECT_EQ(Generation(), "old");
  EXPECT_EQ(ListFolder(folder_.Path()), kNames);
}

TEST_F(SaveJournalTest, ARenameThatStillFailsKeepsTheJournal) {
  folder_.Write(".a.dat.new", "new a.dat");
  // A non-empty folder named "d" makes the rename onto it fail, so recovery cannot finish.
  std::filesystem::create_directories(folder_.File("d/in"));  // a file cannot replace a folder
  folder_.Write("save.journal", JournalText({{".a.dat.new", "d"}}));
  const JournalReport report = FinishJournal(Journal());
  EXPECT_EQ(report.Outcome, JournalOutcome::Failed);
  EXPECT_NE(report.Error.find("cannot replace"), std::string::npos) << report.Error;
  // Failed keeps both the journal and the temporary file for the next try.
  EXPECT_TRUE(folder_.Exists("save.journal"));
  EXPECT_TRUE(folder_.Exists(".a.dat.new"));
}

TEST_F(SaveJournalTest, ARecordPatchIsWholeOnlyWithItsCount) {
  // The writes are two bytes at offset 8, an empty write at 0 and five bytes at 100; the empty one
  // must still round-trip as one of three.
  const std::vector<RecordWrite> writes = {{8, {'x', 'y'}}, {0, {}}, {100, std::vector<std::uint8_t>(5, 'z')}};
  const std::vector<std::uint8_t> image = RecordPatchImage(writes);
  std::vector<RecordWrite> read;
  ASSERT_TRUE(ParseRecordPatch(image, read));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].Offset, 8);
  EXPECT_EQ(read[0].Bytes, (std::vector<std::uint8_t>{'x', 'y'}));
  EXPECT_EQ(read[2].Bytes.size(), 5u);
  for (std::size_t cut = 0; cut < image.size(); ++cut) {
    EXPECT_FALSE(ParseRecordPatch(std::span(image).first(cut), read)) << "cut at " << cut;
  }

  std::vector<JournalEntry> entries;
  // The third field marks the second entry as a record patch rather than a whole file.
  ASSERT_TRUE(ParseJournal(JournalText({{".a.dat.new", "a.dat"}, {".r.dat.patch.new", "r.dat", true}}), entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0].Patch);
  EXPECT_TRUE(entries[1].Patch);
  EXPECT_EQ(entries[1].Target, "r.dat");
}

// Whole files and record writes in place switch together: a kill at any step
// of the commit leaves, once the journal is dealt with, all old or all new.
TEST_F(SaveJournalTest, RecordWritesInPlaceSwitchWithTheWholeFiles) {
  // "aaaabbbbcccc", 12 bytes. The patch writes BBBB at 4 and DDDD at 12, overwriting the b's and
  // extending the file to "aaaaBBBBccccDDDD".
  const std::string oldRecords = std::string(4, 'a') + std::string(4, 'b') + std::string(4, 'c');
  // The batch has four entries (three whole files and one patch), so the steps run from 0 to 5.
  for (std::size_t step = 0; step <= kNames.size() + 2; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    SetUp();
    folder_.Write("r.dat", oldRecords);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetJournalStepHook([step](std::size_t at) {
        if (at == step) ::_exit(0);
        return true;
      });
      FileBatch batch;
      batch.SetJournal(Journal());
      const std::string text = "new a.dat";
      batch.Add(folder_.File("a.dat"), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      batch.AddPatch(folder_.File("r.dat"), RecordPatchImage({{4, {'B', 'B', 'B', 'B'}}, {12, {'D', 'D', 'D', 'D'}}}));
      for (const std::string& name : {kNames[1], kNames[2]}) {
        const std::string t = "new " + name;
        batch.Add(folder_.File(name), std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()));
      }
      ::_exit(batch.Commit() ? 2 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 1);

    FinishJournal(Journal());
    RemoveTemporaryFiles(folder_.Path());
    const bool renewed = step != 0;
    EXPECT_EQ(Generation(), renewed ? "new" : "old");
    EXPECT_EQ(folder_.Read("r.dat"), renewed ? "aaaaBBBBccccDDDD" : oldRecords);
    // The patch's temporary file must be gone too, whatever the step.
    EXPECT_EQ(ListFolder(folder_.Path()), (std::vector<std::string>{"a.dat", "b.dat", "c.dat", "r.dat"}));
  }
}

TEST_F(SaveJournalTest, OnlyTemporaryFilesOfWholeFileWritesAreRemoved) {
  // Only ".world.dat.new" and ".x.new" have a name between the leading dot and ".new"; ".new",
  // "new", "a.new" and ".a.new.old" must stay.
  for (const char* name : {".world.dat.new", ".x.new", ".new", "new", "a.new", ".a.new.old"}) folder_.Write(name, "");
  EXPECT_EQ(RemoveTemporaryFiles(folder_.Path()), (std::vector<std::string>{".world.dat.new", ".x.new"}));
  EXPECT_TRUE(folder_.Exists(".new"));
  EXPECT_TRUE(folder_.Exists("a.new"));
}

}  // namespace

}  // namespace platform
