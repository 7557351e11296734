// The task table and tribunaltask.dat, the members' votes and the task list.
#include "modes/tribunal_tasks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_test_fixture.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_spawns.h"
#include "platform/data_folder.h"
#include "protocol/text_colors.h"

namespace {

using Texts = std::vector<std::string>;

// Reads four bytes at offset at as a little-endian signed 32-bit value; the top byte is widened to
// unsigned before its 24-bit shift so a set high bit is not shifted into a signed int. For
// example, bytes 70 11 01 00 (hex) give 0x11170 = 70000.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// Reads two little-endian bytes and narrows them to int16, so FF FF reads back as -1, which the
// InUse and negative Y checks rely on.
std::int16_t I16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

// Fixture for the stored task file: it writes raw bytes where the loader reads and lists the
// copies the loader moves aside.
class TribunalTaskStore : public TribunalTest {
 protected:
  // Both the writer and Aside derive the location from this path, so they always look in the same
  // data folder.
  static std::string Path() { return platform::DataPath(kTribunalTaskFile); }
  // Truncation makes a shorter image replace an earlier, longer one completely; without it, bytes
  // left from a previous case would change the file length the loader judges.
  static void Write_File(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Lists names in the data folder that start with the task file name followed by a dot, which is
  // how set-aside copies are named; the live file itself has no dot suffix and is not listed.
  // rfind(prefix, 0) == 0 is a starts-with test.
  static std::vector<std::string> Aside() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Path()).parent_path())) {
      const std::string n = e.path().filename().string();
      if (n.rfind(std::string(kTribunalTaskFile) + ".", 0) == 0) out.push_back(n);
    }
    return out;
  }
};

// With no file present, the table is expected to hold ten free slots and the next number is
// expected to be 1. The saved image is an 8-byte header, holding the next task number and then the
// slot count, followed by ten zeroed 256-byte records: 8 + 2560 = 2568.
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

// Puts a distinct value in every field of slot 2 to fix the 256-byte record layout: InUse int16 at
// 0, TaskID int32 at 2, Kind int16 at 6, approvers 1..5 as int32 from 8 (index 5 at 24), decliners
// 1..5 from 28 (index 5 at 44), owner at 48, X and Y at 52 and 54, a 100-byte text at 56..155, Z
// at 156, ObjectID at 158, ItemIndex at 160, and spare bytes up to 255.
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
  // Builds the byte image from the table in memory without touching the disk.
  const std::vector<std::uint8_t> image = Tribunal_Tasks_Image();
  ASSERT_EQ(image.size(), 8u + 10 * 256);
  EXPECT_EQ(I32At(image, 0), 77);
  // Slot 1 starts right after the 8-byte header, so slots are laid out from index 1 and slot 2
  // begins one record later.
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

  // Round trip: after a reset, loading the written image must restore slot 2 field for field and
  // the next number, and saving must reproduce the same bytes, including the spare byte and the
  // non-text byte inside Text.
  const TribunalTask kept = t;
  Tribunal_Tasks_Reset();
  Write_File(image);
  modTribunal_Init();
  EXPECT_EQ(TribunalTasks.at(2), kept);
  EXPECT_EQ(NextTaskID, 77);
  EXPECT_EQ(Tribunal_Tasks_Save_Image(), image);
}

// An 8-byte header of zeros is accepted as a valid file. A count of 0 still yields ten slots and a
// next number of 0 yields 1, and nothing is moved aside.
TEST_F(TribunalTaskStore, ACountOfNoneMeansTenAndTaskNumberNoneMeansOne) {
  Write_File(std::vector<std::uint8_t>(8, 0));
  modTribunal_Init();
  EXPECT_EQ(TribunalTasks.Upper(), 10);
  EXPECT_EQ(NextTaskID, 1);
  EXPECT_TRUE(Aside().empty());
}

TEST_F(TribunalTaskStore, ADamagedFileIsMovedAsideAndTheTableStartsFresh) {
  // Builds a header (next number, then count) followed by the given number of zeroed 256-byte
  // records, so each case below differs only in its count or its length.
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
  // Each case starts with no earlier set-aside copies, so Aside shows only this case's copy. The
  // table is shrunk to 3 slots and the next number set to 9 beforehand, to show that the loader
  // replaces them instead of keeping them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& n : Aside()) std::filesystem::remove(platform::DataPath(n));
    world.Clear();
    Write_File(c.bytes);
    TribunalTasks.Redim(3, false);
    NextTaskID = 9;
    modTribunal_Init();
    // The log line carries the file's byte count, so each damaged length is reported. Afterwards
    // the file is gone from its own name, exactly one timestamped copy sits beside it, and the
    // table and next number are as they would be with no file.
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

// Start-up also runs the selection: the single candidate, UUID 7, fills member place 1 and is
// named in the logged member line.
TEST_F(TribunalTaskStore, StartUpChoosesTheTribunal) {
  Candidate(7, "Sage", "SAGE", 100);
  modTribunal_Init();
  EXPECT_EQ(TribunalMembers.at(1), 7);
  EXPECT_TRUE(Logged("Tribunal Members: Sage, "));
}

// The first ten tasks take slots and numbers 1..10. The eleventh is expected to grow the table
// from 10 to 30 slots and land in slot 11. Erasing slot 5 zeroes its whole record. The next task
// takes slot 5, the first free one, ahead of the free slots 12..30, but receives the fresh number
// 12, so numbers are not reused and NextTaskID moves to 13.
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

// Cells group into parcels of 20 each way (200 cells, parcels 0..9). A claim at (50, 70) is parcel
// (2, 3), covering x 40..59 and y 60..79. So (40, 60) and (59, 79) match it, while (60, 79) falls
// in parcel (3, 3). Only a PLOT claim task counts; an un-claim in the same parcel does not.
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

// Four members in the world on connections 1..4 (UUIDs 1..4), a player who
// is none on 5, and the land of parcel (2, 2) owned by character 9, who is
// not in the world; the item and monster definitions the tasks name.
class TribunalVotes : public TribunalTest {
 protected:
  // Item definition numbers used below; kOre is what a declined portal is expected to turn back
  // into.
  static constexpr std::int16_t kPortal = 5;
  static constexpr std::int16_t kOre = 6;
  static constexpr std::int16_t kRuby = 7;

  // The flags here use -1 for set and 0 for clear, as throughout these tests. The spawn tables are
  // sized to 20, so ObjectIDs 2..6 are inside the table and 500 is outside it.
  void SetUp() override {
    TribunalTest::SetUp();
    for (std::int16_t c = 1; c <= 4; ++c) Walker(c, "Judge" + std::to_string(c), 100 + c, 100).Tribunal = -1;
    Walker(5, "Eve", 110, 100);
    Known(9, "Owner", "OWNACC");
    Parcel(2, 2).OwnerUUID = 9;
    world.Definition(kPortal).Name.Assign("Warp Portal");
    world.Definition(kOre).Name.Assign("Zircon Ore");
    world.Definition(kRuby).Name.Assign("Ruby");
    ItemSpawns.Redim(20, false);
    MonsterSpawns.Redim(20, false);
    world.MonsterKind(3).Name.Assign("Ogre");
  }
  void TearDown() override {
    ItemSpawns.Redim(-1, false);
    MonsterSpawns.Redim(-1, false);
    TribunalTest::TearDown();
  }

  // A live task of that kind at (x, y, z), filed for owner.
  static TribunalTask& Task(std::int16_t kind, std::int16_t x = 50, std::int16_t y = 50, std::int32_t owner = 9,
                            std::int16_t z = 0) {
    // modTribunal_Add_Task already marks the slot in use and gives it a number; only the kind,
    // place and owner are filled in here. The default owner 9 is not in the world, so no voting
    // member is the owner.
    TribunalTask& t = TribunalTasks.at(modTribunal_Add_Task());
    t.Kind = kind;
    t.X = x;
    t.Y = y;
    t.Z = z;
    t.OwnerUUID = owner;
    return t;
  }
  // The handlers parse the task number from the command line; the number is the TaskID, not the
  // slot index.
  static std::string Vote(const std::string& keyword, const TribunalTask& t) {
    return "/" + keyword + " " + std::to_string(t.TaskID);
  }
  void Approve(std::int16_t c, const TribunalTask& t) { modTribunal_Approve(c, Vote("TRIBUNALAPPROVE", t)); }
  void Decline(std::int16_t c, const TribunalTask& t) { modTribunal_Decline(c, Vote("TRIBUNALDECLINE", t)); }
  std::vector<Text> Heard(std::int16_t c) { return Coloured(c); }
  static std::vector<Text> One(const std::string& text, int color) { return {{text, color}}; }
  // The filter is appended exactly as given, leading space included, and the result is everything
  // sent to connection c.
  Texts List(std::int16_t c, const std::string& filter = "") {
    modTribunal_Send_Tasks(c, "/TRIBUNALTASKS" + filter);
    return Said(c);
  }
  // A warp portal lying at (x, y, 0) with the given destination; its pool index.
  std::int32_t Portal(int x, int y) {
    const std::int32_t index = world.Item(kPortal, x, y);
    ItemRecord& item = Items.at(index);
    item.Data1 = 140;
    item.Data2 = 150;
    item.Data6 = 1;
    item.Unapproved = -1;
    item.NotMovable = -1;
    return index;
  }
};

// Three approvals are needed. The first two voters are told how many remain, 3 minus the current
// count. At the third, the claim is carried out: parcel (2, 2) passes to owner -1 (PLOT land),
// slot 1 is cleared, and the third member hears only the notice sent to all members.
TEST_F(TribunalVotes, TheThirdApprovalCarriesThePlotClaimOutWithoutAnAnswerToTheThirdMember) {
  const TribunalTask& t = Task(kTaskPlotClaim);
  const int slot = 1;
  Approve(1, t);
  EXPECT_EQ(Heard(1), One("2 more approvals needed for this task.", kTextLightRed));
  Approve(2, t);
  EXPECT_EQ(Heard(2), One("1 more approvals needed for this task.", kTextLightRed));
  Approve(3, t);
  EXPECT_EQ(Heard(3), One("The land (50, 50) has been claimed for PLOT!", kTextLightRed));
  EXPECT_EQ(Parcel(2, 2).OwnerUUID, -1);
  EXPECT_EQ(TribunalTasks.at(slot), TribunalTask{});
}

// A non-member on connection 5, an unknown number 999, a missing number and a non-numeric number
// all get no reply and count no vote; the approve path logs an error instead.
TEST_F(TribunalVotes, StrangersAndUnknownOrMissingNumbersGetNoAnswer) {
  const TribunalTask& t = Task(kTaskPlotClaim);
  Approve(5, t);
  Decline(5, t);
  modTribunal_Approve(1, "/TRIBUNALAPPROVE 999");
  modTribunal_Decline(1, "/TRIBUNALDECLINE 999");
  modTribunal_Approve(1, "/TRIBUNALAPPROVE");
  modTribunal_Approve(1, "/TRIBUNALAPPROVE abc");
  EXPECT_TRUE(Said(1).empty());
  EXPECT_TRUE(Said(5).empty());
  EXPECT_TRUE(Logged("Error_modTribunal_Approve : "));
  EXPECT_EQ(Approval_Count(t) + Decline_Count(t), 0);
}

// Own tasks cover four cases: the land owner or the filed-for owner is member 1 or another
// character on member 1's account. Without super-admin rights the approval is refused in orange
// while a decline is still taken. With super-admin rights the approval passes and withdraws that
// decline, leaving one approval and no declines.
TEST_F(TribunalVotes, AMemberCannotApproveHisOwnTaskUnlessHeIsASuperAdministrator) {
  Known(8, "Alt", "ACCT1");  // another character of member 1's account
  const struct {
    const char* what;
    std::int32_t landOwner;
    std::int32_t filedFor;
  } cases[] = {
      {"his parcel", 1, 9},
      {"his account's parcel", 8, 9},
      {"filed for him", 9, 1},
      {"filed for his account", 9, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tribunal_Tasks_Reset();
    Parcel(2, 2).OwnerUUID = c.landOwner;
    const TribunalTask& t = Task(kTaskMonsterSpawn, 50, 50, c.filedFor);
    PlayerAt(1).SuperAdmin = 0;
    Approve(1, t);
    EXPECT_EQ(Heard(1), One("You cannot approve your own tasks.", kTextOrange));
    Decline(1, t);
    EXPECT_EQ(Heard(1), One("2 more declines needed for this task.", kTextLightRed));
    PlayerAt(1).SuperAdmin = -1;
    Approve(1, t);
    EXPECT_EQ(Heard(1), One("2 more approvals needed for this task.", kTextLightRed));
    EXPECT_EQ(Decline_Count(t), 0);
  }
}

// A task whose parcel is already PLOT land (owner -1) is rejected silently, with only a logged
// error and no approval counted.
TEST_F(TribunalVotes, ATaskOnPlotLandCannotBeApprovedByNumber) {
  Parcel(2, 2).OwnerUUID = -1;
  const TribunalTask& t = Task(kTaskUnClaim, 50, 50, -1);
  Approve(1, t);
  EXPECT_TRUE(Said(1).empty());
  EXPECT_TRUE(Logged("Error_modTribunal_Approve : "));
  EXPECT_EQ(Approval_Count(t), 0);
}

// A second vote on the same side is refused. A vote on the other side moves the voter instead of
// adding a new vote. Member 1 switching to decline turns 1/1 into 0 approvals and 2 declines;
// member 2 switching back gives 1/1 again.
TEST_F(TribunalVotes, AVoteIsCountedOnceAndSwitchingSidesWithdrawsTheOther) {
  const TribunalTask& t = Task(kTaskPlotClaim);
  Approve(1, t);
  Said(1);
  Approve(1, t);
  EXPECT_EQ(Heard(1), One("You already approved this task!", kTextLightRed));
  Decline(2, t);
  EXPECT_EQ(Heard(2), One("2 more declines needed for this task.", kTextLightRed));
  Decline(2, t);
  EXPECT_EQ(Heard(2), One("You already declined this task!", kTextLightRed));
  EXPECT_EQ(List(1).at(1), "1 : PLOT Claim : (50, 50) : Owner=Owner : Approvals=1 : Declines=1\r\n");
  Decline(1, t);
  EXPECT_EQ(Heard(1), One("1 more declines needed for this task.", kTextLightRed));
  EXPECT_EQ(List(1).at(1), "1 : PLOT Claim : (50, 50) : Owner=Owner : Approvals=0 : Declines=2\r\n");
  Approve(2, t);
  EXPECT_EQ(Heard(2), One("2 more approvals needed for this task.", kTextLightRed));
  EXPECT_EQ(List(1).at(1), "1 : PLOT Claim : (50, 50) : Owner=Owner : Approvals=1 : Declines=1\r\n");
}

// For each kind, the third decline removes the task and the parcel keeps owner 9. Only PLOT claims
// and un-claims send a notice, and the spawn kinds stay silent. Said(3) is read first to drop
// anything connection 3 was sent earlier.
TEST_F(TribunalVotes, ThreeDeclinesDropEachKind) {
  const struct {
    std::int16_t kind;
    const char* notice;
  } cases[] = {
      {kTaskPlotClaim, "The PLOT claim at (50, 50) has been declined!"},
      {kTaskUnClaim, "The PLOT UN-claim at (50, 50) has been declined!"},
      {kTaskItemSpawn, nullptr},
      {kTaskMonsterSpawn, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const TribunalTask& t = Task(c.kind);
    const std::int32_t number = t.TaskID;
    Decline(1, t);
    Decline(2, t);
    Said(3);
    Decline(3, t);
    EXPECT_EQ(Said(3), c.notice ? Texts{c.notice} : Texts{});
    EXPECT_EQ(Parcel(2, 2).OwnerUUID, 9);
    for (const TribunalTask& left : TribunalTasks) EXPECT_NE(left.TaskID, number);
  }
}

// A declined portal keeps its pool index and map cell (44, 47, 0) but becomes ore. Its destination
// fields and Unapproved mark are cleared, no notice is sent, and its slot is emptied.
TEST_F(TribunalVotes, ADeclinedPortalTurnsBackIntoZirconOreWhereItLies) {
  const std::int32_t index = Portal(44, 47);
  TribunalTask& t = Task(kTaskPortal, 44, 47, 9);
  t.ItemIndex = index;
  for (std::int16_t c : {1, 2, 3}) Decline(c, t);
  const ItemRecord& ore = Items.at(index);
  EXPECT_EQ(ore.ItemID, kOre);
  EXPECT_EQ(ore.Data1, 0);
  EXPECT_EQ(ore.Data2, 0);
  EXPECT_EQ(ore.Data6, 0);
  EXPECT_EQ(ore.Unapproved, 0);
  EXPECT_EQ(MapItems.at(44, 47, 0), index);
  EXPECT_TRUE(Said(3).empty());
  EXPECT_EQ(TribunalTasks.at(1), TribunalTask{});
}

// The portal is changed only if the item at ItemIndex is still a portal at the task's X and Y. An
// item moved to x 45 stays a portal, and an index outside the pool changes nothing, sends no
// notice and logs no error. Both tasks are still removed.
TEST_F(TribunalVotes, APortalTaskTouchesOnlyAWarpPortalStillAtItsPlace) {
  const std::int32_t index = Portal(44, 47);
  Items.at(index).Xpos = 45;  // no longer where the task says
  TribunalTask& declined = Task(kTaskPortal, 44, 47, 9);
  declined.ItemIndex = index;
  for (std::int16_t c : {1, 2, 3}) Decline(c, declined);
  EXPECT_EQ(Items.at(index).ItemID, kPortal);
  TribunalTask& approved = Task(kTaskPortal, 44, 47, 9);
  approved.ItemIndex = 99999;  // outside the pool
  for (std::int16_t c : {1, 2, 3}) Approve(c, approved);
  EXPECT_TRUE(Said(3).empty());
  for (const TribunalTask& left : TribunalTasks) EXPECT_EQ(left.InUse, 0);
  EXPECT_FALSE(Logged("Error_"));
}

// Approval clears the Unapproved mark, and the notice reaches member 4, who did not vote.
TEST_F(TribunalVotes, ThreeApprovalsOfAPortalMakeItWarpByStepping) {
  const std::int32_t index = Portal(44, 47);
  TribunalTask& t = Task(kTaskPortal, 44, 47, 9);
  t.ItemIndex = index;
  for (std::int16_t c : {1, 2, 3}) Approve(c, t);
  EXPECT_EQ(Items.at(index).Unapproved, 0);
  EXPECT_EQ(Said(4), Texts{"The portal at (44, 47) has been approved!"});
}

// Approval marks the spawn Approved and frees the item at its cell that was both not movable and
// unapproved. An item that was only not movable keeps that mark. A spawn whose Zpos (1) differs
// from the task's z (0) stays unapproved and produces no notice.
TEST_F(TribunalVotes, ThreeApprovalsOfAnItemSpawnApproveItAndFreeItsPendingItem) {
  ItemSpawnRecord& spawn = ItemSpawns.at(3);
  spawn.ItemID = kRuby;
  spawn.Xpos = 42;
  spawn.Ypos = 43;
  const std::int32_t pending = world.Item(kRuby, 42, 43);
  Items.at(pending).NotMovable = Items.at(pending).Unapproved = -1;
  TribunalTask& t = Task(kTaskItemSpawn, 42, 43, 9);
  t.ObjectID = 3;
  for (std::int16_t c : {1, 2, 3}) Approve(c, t);
  EXPECT_EQ(spawn.Approved, -1);
  EXPECT_EQ(Items.at(pending).NotMovable, 0);
  EXPECT_EQ(Items.at(pending).Unapproved, 0);
  EXPECT_EQ(Said(4), Texts{"The item spawn Ruby at (42, 43) has been approved!"});

  // An item the owner fixed in place himself (not the spawn's pending one) stays fixed.
  ItemSpawnRecord& other = ItemSpawns.at(4);
  other = spawn;
  other.Approved = 0;
  other.Xpos = 46;
  const std::int32_t fixed = world.Item(kRuby, 46, 43);
  Items.at(fixed).NotMovable = -1;
  TribunalTask& second = Task(kTaskItemSpawn, 46, 43, 9);
  second.ObjectID = 4;
  for (std::int16_t c : {1, 2, 3}) Approve(c, second);
  EXPECT_EQ(other.Approved, -1);
  EXPECT_EQ(Items.at(fixed).NotMovable, -1);

  // A spawn no longer in use at the task's place is left alone.
  ItemSpawnRecord& moved = ItemSpawns.at(5);
  moved = other;
  moved.Approved = 0;
  moved.Zpos = 1;
  TribunalTask& third = Task(kTaskItemSpawn, 46, 43, 9);
  third.ObjectID = 5;
  Said(4);
  for (std::int16_t c : {1, 2, 3}) Approve(c, third);
  EXPECT_EQ(moved.Approved, 0);
  EXPECT_TRUE(Said(4).empty());
}

// Claims show (x, y). Spawns and portals add z. Item spawns show Timeout and Quantity, monster
// spawns show the name from MonsterNo and SpawnTime, and portals show Data1, Data2 and Data6 as
// the destination. Owner 0 names no known character and prints as <unknown>. The total follows a
// blank line.
TEST_F(TribunalVotes, TheListShowsEachKindAndEndsWithTheTotal) {
  Task(kTaskPlotClaim, 50, 50, 9);
  Task(kTaskUnClaim, 70, 30, 0);
  ItemSpawnRecord& spawn = ItemSpawns.at(2);
  spawn.ItemID = kRuby;
  spawn.Timeout = 2.5f;
  spawn.Quantity = 4;
  TribunalTask& item = Task(kTaskItemSpawn, 42, 43, 9, 1);
  item.ObjectID = 2;
  MonsterSpawnRecord& ogres = MonsterSpawns.at(6);
  ogres.Active = -1;
  ogres.MonsterNo = 3;
  ogres.SpawnTime = 120;
  TribunalTask& monster = Task(kTaskMonsterSpawn, 61, 62, 9);
  monster.ObjectID = 6;
  TribunalTask& portal = Task(kTaskPortal, 44, 47, 9);
  portal.ItemIndex = Portal(44, 47);
  EXPECT_EQ(List(1), (Texts{"Tribunal Task List:\r\n",
                            "1 : PLOT Claim : (50, 50) : Owner=Owner : Approvals=0 : Declines=0\r\n",
                            "2 : Land UN-Claim : (70, 30) : Owner=<unknown> : Approvals=0 : Declines=0\r\n",
                            "3 : Item Spawn : Ruby : (42, 43, 1) : Time=2.5 : QTY=4 : Owner=Owner : Approvals=0 : "
                            "Declines=0\r\n",
                            "4 : Monster Spawn : Ogre : (61, 62, 0) : Time=120 : Owner=Owner : Approvals=0 : "
                            "Declines=0\r\n",
                            "5 : Portal : (44, 47, 0) : Dest (140, 150, 1) : Owner=Owner : Approvals=0 : Declines=0\r\n",
                            "\r\nTotal Tasks:5"}));
}

// Filters match regardless of case and surrounding spaces, and listed tasks keep their own
// numbers, 1 and 3. A filter of only spaces or an unknown word gets the orange hint rather than
// the full list. A non-member gets nothing.
TEST_F(TribunalVotes, AFilterListsOneKindUnderItsLabel) {
  Task(kTaskPlotClaim, 50, 50, 9);
  Task(kTaskUnClaim, 70, 30, 9);
  Task(kTaskPlotClaim, 90, 90, 9);
  const struct {
    const char* filter;
    Texts expected;
  } cases[] = {
      {" plot", {"Tribunal Task List (PLOT) :\r\n", "1 : PLOT Claim : (50, 50) : Owner=Owner : Approvals=0 : Declines=0\r\n",
                 "3 : PLOT Claim : (90, 90) : Owner=Owner : Approvals=0 : Declines=0\r\n", "\r\nTotal Tasks:2"}},
      {" UNCLAIM ", {"Tribunal Task List (UN-CLAIM) :\r\n",
                     "2 : Land UN-Claim : (70, 30) : Owner=Owner : Approvals=0 : Declines=0\r\n", "\r\nTotal Tasks:1"}},
      {" ITEM", {"Tribunal Task List (ITEMSPAWNS) :\r\n", "\r\nTotal Tasks:0"}},
      {" MONSTER", {"Tribunal Task List (MONSTERSPAWNS) :\r\n", "\r\nTotal Tasks:0"}},
      {" PORTAL", {"Tribunal Task List (PORTAL) :\r\n", "\r\nTotal Tasks:0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(List(1, c.filter), c.expected) << c.filter;
  for (const char* unknown : {" LAND", " ", "  "}) {
    modTribunal_Send_Tasks(1, std::string("/TRIBUNALTASKS") + unknown);
    EXPECT_EQ(Heard(1), One("Unknown filter. Try PLOT, UNCLAIM, ITEM, MONSTER, or PORTAL.", kTextOrange)) << unknown;
  }
  EXPECT_TRUE(List(5).empty());
}

// Listing also checks each spawn and portal task and erases those whose target is gone: monster
// spawn 6 was never made Active, item spawn 500 lies outside the 20-slot table, and the portal
// index now holds a ruby. The erased tasks are left out of the total, and the claim keeps its
// number 4.
TEST_F(TribunalVotes, TheListErasesTasksWhoseSpawnOrPortalIsGoneAndDoesNotCountThem) {
  TribunalTask& monster = Task(kTaskMonsterSpawn, 61, 62, 9);
  monster.ObjectID = 6;  // inactive
  TribunalTask& item = Task(kTaskItemSpawn, 42, 43, 9);
  item.ObjectID = 500;  // outside the table
  TribunalTask& portal = Task(kTaskPortal, 44, 47, 9);
  portal.ItemIndex = world.Item(kRuby, 44, 47);  // no portal any more
  Task(kTaskPlotClaim, 50, 50, 9);
  EXPECT_EQ(List(1), (Texts{"Tribunal Task List:\r\n",
                            "4 : PLOT Claim : (50, 50) : Owner=Owner : Approvals=0 : Declines=0\r\n",
                            "\r\nTotal Tasks:1"}));
  for (int slot : {1, 2, 3}) EXPECT_EQ(TribunalTasks.at(slot), TribunalTask{}) << slot;
}

}  // namespace
