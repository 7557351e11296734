// The task table and tribunaltask.dat.
#include "modes/tribunal_tasks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "modes/tribunal_test_fixture.h"
#include "platform/data_folder.h"

namespace {

std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int16_t I16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

class TribunalTaskStore : public TribunalTest {
 protected:
  static std::string Path() { return platform::DataPath(kTribunalTaskFile); }
  static void Write_File(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::string> Aside() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Path()).parent_path())) {
      const std::string n = e.path().filename().string();
      if (n.rfind(std::string(kTribunalTaskFile) + ".", 0) == 0) out.push_back(n);
    }
    return out;
  }
};

TEST_F(TribunalTaskStore, WithoutAFileTenFreeSlotsAndTaskOneAreSavedIn2568Bytes) {
  modTribunal_Init();
  EXPECT_EQ(TribunalTasks.Upper(), 10);
  EXPECT_EQ(NextTaskID, 1);
  const auto image = Tribunal_Tasks_Save_Image();
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), 2568u);
  EXPECT_EQ(I32At(*image, 0), 1);
  EXPECT_EQ(I32At(*image, 4), 10);
  EXPECT_EQ(std::vector<std::uint8_t>(image->begin() + 8, image->end()), std::vector<std::uint8_t>(2560, 0));
}

TEST_F(TribunalTaskStore, EveryFieldSitsAtItsOffsetAndComesBack) {
  Tribunal_Tasks_Reset();
  NextTaskID = 77;
  TribunalTask& t = TribunalTasks.at(2);
  t.InUse = -1;
  t.TaskID = 70000;
  t.Kind = kTaskPortal;
  t.ApproverUUIDs.at(1) = 11;
  t.ApproverUUIDs.at(5) = 15;
  t.DeclinerUUIDs.at(1) = 21;
  t.DeclinerUUIDs.at(5) = 25;
  t.OwnerUUID = 123456;
  t.X = 301;
  t.Y = -2;
  t.Text[0] = 'k';
  t.Text[99] = 0xEE;
  t.Z = 1;
  t.ObjectID = 4321;
  t.ItemIndex = 987654;
  t.Spare[91] = 0x5A;
  const std::vector<std::uint8_t> image = Tribunal_Tasks_Image();
  ASSERT_EQ(image.size(), 8u + 10 * 256);
  EXPECT_EQ(I32At(image, 0), 77);
  const std::size_t r = 8 + 256;  // slot 2
  EXPECT_EQ(I16At(image, r + 0), -1);
  EXPECT_EQ(I32At(image, r + 2), 70000);
  EXPECT_EQ(I16At(image, r + 6), 70);
  EXPECT_EQ(I32At(image, r + 8), 11);
  EXPECT_EQ(I32At(image, r + 24), 15);
  EXPECT_EQ(I32At(image, r + 28), 21);
  EXPECT_EQ(I32At(image, r + 44), 25);
  EXPECT_EQ(I32At(image, r + 48), 123456);
  EXPECT_EQ(I16At(image, r + 52), 301);
  EXPECT_EQ(I16At(image, r + 54), -2);
  EXPECT_EQ(image[r + 56], 'k');
  EXPECT_EQ(image[r + 155], 0xEE);
  EXPECT_EQ(I16At(image, r + 156), 1);
  EXPECT_EQ(I16At(image, r + 158), 4321);
  EXPECT_EQ(I32At(image, r + 160), 987654);
  EXPECT_EQ(image[r + 255], 0x5A);

  const TribunalTask kept = t;
  Tribunal_Tasks_Reset();
  Write_File(image);
  modTribunal_Init();
  EXPECT_EQ(TribunalTasks.at(2), kept);
  EXPECT_EQ(NextTaskID, 77);
  EXPECT_EQ(Tribunal_Tasks_Save_Image(), image);
}

TEST_F(TribunalTaskStore, ACountOfNoneMeansTenAndTaskNumberNoneMeansOne) {
  Write_File(std::vector<std::uint8_t>(8, 0));
  modTribunal_Init();
  EXPECT_EQ(TribunalTasks.Upper(), 10);
  EXPECT_EQ(NextTaskID, 1);
  EXPECT_TRUE(Aside().empty());
}

TEST_F(TribunalTaskStore, ADamagedFileIsMovedAsideAndTheTableStartsFresh) {
  const auto header = [](std::int32_t next, std::int32_t count, std::size_t records) {
    ByteWriter out;
    out.I32(next);
    out.I32(count);
    out.Zeros(records * 256);
    return out.Take();
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"a negative count", header(5, -1, 0)},
      {"a count above 100,000", header(5, 100001, 0)},
      {"more records than it holds", header(5, 12, 10)},
      {"more than it announces", header(5, 10, 11)},
      {"a record cut short", [&] {
         auto b = header(5, 10, 10);
         b.pop_back();
         return b;
       }()},
      {"a header cut short", std::vector<std::uint8_t>(5, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& n : Aside()) std::filesystem::remove(platform::DataPath(n));
    world.Clear();
    Write_File(c.bytes);
    TribunalTasks.Redim(3, false);
    NextTaskID = 9;
    modTribunal_Init();
    EXPECT_TRUE(Logged("Error_modTribunal_Init : the file of " + std::to_string(c.bytes.size()) + " bytes"));
    EXPECT_TRUE(Logged(" : tribunaltask.dat"));
    EXPECT_EQ(TribunalTasks.Upper(), 10);
    EXPECT_EQ(NextTaskID, 1);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(Aside(), std::vector<std::string>{"tribunaltask.dat.20110315-120000"});
    // The store starts as if the file were missing: the next save writes ten free slots.
    EXPECT_EQ(Tribunal_Tasks_Save_Image()->size(), 2568u);
  }
}

TEST_F(TribunalTaskStore, StartUpChoosesTheTribunal) {
  Candidate(7, "Sage", "SAGE", 100);
  modTribunal_Init();
  EXPECT_EQ(TribunalMembers.at(1), 7);
  EXPECT_TRUE(Logged("Tribunal Members: Sage, "));
}

TEST_F(TribunalTaskStore, TheEleventhOpenTaskGrowsTheTableByTwentyAndAFreedSlotIsReusedWithANewNumber) {
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(modTribunal_Add_Task(), k);
  EXPECT_EQ(modTribunal_Add_Task(), 11);
  EXPECT_EQ(TribunalTasks.Upper(), 30);
  EXPECT_EQ(TribunalTasks.at(11).TaskID, 11);
  EXPECT_EQ(TribunalTasks.at(11).InUse, -1);
  Tribunal_Task_Erase(5);
  EXPECT_EQ(TribunalTasks.at(5), TribunalTask{});
  EXPECT_EQ(modTribunal_Add_Task(), 5);
  EXPECT_EQ(TribunalTasks.at(5).TaskID, 12);
  EXPECT_EQ(NextTaskID, 13);
}

TEST_F(TribunalTaskStore, AnOpenPlotClaimIsFoundFromAnyCellOfItsParcel) {
  TribunalTask& t = TribunalTasks.at(modTribunal_Add_Task());
  t.Kind = kTaskPlotClaim;
  t.X = 50;
  t.Y = 70;
  EXPECT_TRUE(modTribunal_Is_PLOT_Approval_Started(40, 60));
  EXPECT_TRUE(modTribunal_Is_PLOT_Approval_Started(59, 79));
  EXPECT_FALSE(modTribunal_Is_PLOT_Approval_Started(60, 79));
  t.Kind = kTaskUnClaim;
  EXPECT_FALSE(modTribunal_Is_PLOT_Approval_Started(50, 70));
}

}  // namespace
