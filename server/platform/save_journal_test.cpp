#include "platform/save_journal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data_folder.h"
#include "testkit/temp_folder.h"

namespace platform {

namespace {

const std::vector<std::string> kNames = {"a.dat", "b.dat", "c.dat"};

class SaveJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : kNames) folder_.Write(name, "old " + name);
  }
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
    for (const std::string& name : kNames) ++seen[folder_.Read(name).substr(0, 3)];
    return seen.size() == 1 ? seen.begin()->first : "mixed";
  }

  TempFolder folder_;
};

TEST_F(SaveJournalTest, AWholeJournalIsReadBackAndACutOneIsNot) {
  const std::vector<JournalEntry> entries = {{".a.dat.new", "a.dat"}, {".b c.new", "b c"}};
  const std::string text = JournalText(entries);
  std::vector<JournalEntry> read;
  ASSERT_TRUE(ParseJournal(text, read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].Temp, ".b c.new");
  EXPECT_EQ(read[1].Target, "b c");
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    EXPECT_FALSE(ParseJournal(text.substr(0, cut), read)) << "cut at " << cut;
  }
  EXPECT_FALSE(ParseJournal(text + "x\n", read)) << "nothing may follow the end";
  EXPECT_FALSE(ParseJournal(JournalText({{"../escape", "a.dat"}}), read)) << "names stay in the folder";
}

TEST_F(SaveJournalTest, AStepThatFailsLeavesAJournalThatFinishesTheWholeSet) {
  for (std::size_t step = 0; step <= kNames.size() + 1; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    SetUp();
    SetJournalStepHook([step](std::size_t at) { return at != step; });
    const bool committed = CommitNew();
    SetJournalStepHook(nullptr);
    // Before the journal the save fails whole; after the last rename it has succeeded.
    EXPECT_EQ(committed, step == kNames.size() + 1);
    EXPECT_EQ(Generation() == "mixed", step >= 2 && step <= kNames.size());

    const JournalReport report = FinishJournal(Journal());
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
  folder_.Write("save.journal", whole.substr(0, whole.size() - 3));
  const JournalReport report = FinishJournal(Journal());
  EXPECT_EQ(report.Outcome, JournalOutcome::Discarded);
  EXPECT_EQ(report.Removed, 2u);
  EXPECT_EQ(Generation(), "old");
  EXPECT_EQ(ListFolder(folder_.Path()), kNames);
}

TEST_F(SaveJournalTest, ARenameThatStillFailsKeepsTheJournal) {
  folder_.Write(".a.dat.new", "new a.dat");
  std::filesystem::create_directories(folder_.File("d/in"));  // a file cannot replace a folder
  folder_.Write("save.journal", JournalText({{".a.dat.new", "d"}}));
  const JournalReport report = FinishJournal(Journal());
  EXPECT_EQ(report.Outcome, JournalOutcome::Failed);
  EXPECT_NE(report.Error.find("cannot replace"), std::string::npos) << report.Error;
  EXPECT_TRUE(folder_.Exists("save.journal"));
  EXPECT_TRUE(folder_.Exists(".a.dat.new"));
}

TEST_F(SaveJournalTest, OnlyTemporaryFilesOfWholeFileWritesAreRemoved) {
  for (const char* name : {".world.dat.new", ".x.new", ".new", "new", "a.new", ".a.new.old"}) folder_.Write(name, "");
  EXPECT_EQ(RemoveTemporaryFiles(folder_.Path()), (std::vector<std::string>{".world.dat.new", ".x.new"}));
  EXPECT_TRUE(folder_.Exists(".new"));
  EXPECT_TRUE(folder_.Exists("a.new"));
}

}  // namespace

}  // namespace platform
