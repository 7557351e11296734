/*
 * Keeps the tribunal's task table and its byte image in tribunaltask.dat. The image is an 8-byte
 * header of NextTaskID and the slot count, then one 256-byte record per slot, in the field order
 * that Write_Task and Read_Task share. modTribunal_Init resets the table to ten blank slots, lets
 * an interrupted world save finish, then replaces the table from the file, moving a damaged file
 * aside; only after that does Tribunal_Tasks_Save_Image hand the world save an image.
 * modTribunal_Add_Task gives out the first free slot with the next task number and grows the table
 * when it is full. The vote helpers keep a member's UUID on at most one side of a task's five
 * approver and five decliner places.
 */
#include "modes/tribunal_tasks.h"

#include <string>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "guilds/land_parcels.h"
#include "moderation/message_store.h"
#include "modes/tribunal.h"
#include "world/stores/save_recovery.h"

CheckedTable<TribunalTask> TribunalTasks;
std::int32_t NextTaskID = 1;

namespace {

constexpr int kInitialTasks = 10;
constexpr int kTaskGrowth = 20;
// Upper bound on the count a file may announce, checked before any table is sized from it.
constexpr std::int32_t kMaxStoredTasks = 100000;
// Two 32-bit fields: NextTaskID and the slot count.
constexpr std::size_t kHeaderSize = 8;

// Whether the table holds what tribunaltask.dat held at start-up (or the file
// was missing, or moved aside): until then no save may write the table over
// the tasks the file keeps.
bool g_table_read = false;

// Field order and widths must match Read_Task exactly: 2+4+2+20+20+4+2+2+100+2+2+4+92 = 256 bytes,
// which is kTribunalTaskRecordSize.
void Write_Task(ByteWriter& out, const TribunalTask& t) {
  out.I16(t.InUse);
  out.I32(t.TaskID);
  out.I16(t.Kind);
  // All five places are written each time, including 0s, so every record has the same length.
  for (std::int32_t u : t.ApproverUUIDs) out.I32(u);
  for (std::int32_t u : t.DeclinerUUIDs) out.I32(u);
  out.I32(t.OwnerUUID);
  out.I16(t.X);
  out.I16(t.Y);
  out.Raw(t.Text);
  out.I16(t.Z);
  out.I16(t.ObjectID);
  out.I32(t.ItemIndex);
  out.Raw(t.Spare);
}

void Read_Task(ByteReader& in, TribunalTask& t) {
  t.InUse = in.I16();
  t.TaskID = in.I32();
  t.Kind = in.I16();
  for (std::int32_t& u : t.ApproverUUIDs) u = in.I32();
  for (std::int32_t& u : t.DeclinerUUIDs) u = in.I32();
  t.OwnerUUID = in.I32();
  t.X = in.I16();
  t.Y = in.I16();
  in.Raw(t.Text);
  t.Z = in.I16();
  t.ObjectID = in.I16();
  t.ItemIndex = in.I32();
  in.Raw(t.Spare);
}

// Takes uuid out of the first place holding it.
void Withdraw(BoundedArray<std::int32_t, 1, 5>& places, std::int32_t uuid) {
  // Clears only the first match, so a UUID that was added twice keeps its second place.
  for (std::int32_t& u : places) {
    if (u == uuid) {
      u = 0;
      return;
    }
  }
}

// Adds without checking for a duplicate. When all five places are set, the UUID is dropped.
void Add_To_First_Empty(BoundedArray<std::int32_t, 1, 5>& places, std::int32_t uuid) {
  for (std::int32_t& u : places) {
    if (u == 0) {
      u = uuid;
      return;
    }
  }
}

int Count_Set(const BoundedArray<std::int32_t, 1, 5>& places) {
  int n = 0;
  for (std::int32_t u : places)
    if (u != 0) ++n;
  return n;
}

bool Holds(const BoundedArray<std::int32_t, 1, 5>& places, std::int32_t uuid) {
  for (std::int32_t u : places)
    if (u == uuid) return true;
  return false;
}

}  // namespace

void Tribunal_Tasks_Reset() {
  TribunalTasks.Redim(0, false);
  TribunalTasks.Redim(kInitialTasks, false);
  NextTaskID = 1;
  // With g_table_read false, saves stop until the file is read again.
  g_table_read = false;
}

std::vector<std::uint8_t> Tribunal_Tasks_Image() {
  const int count = TribunalTasks.Upper();
  // Sized exactly: with ten slots, the image is 8 + 10 × 256 = 2568 bytes.
  ByteWriter out(kHeaderSize + static_cast<std::size_t>(count) * kTribunalTaskRecordSize);
  out.I32(NextTaskID);
  out.I32(count);
  for (int i = 1; i <= count; ++i) Write_Task(out, TribunalTasks.at(i));
  return out.Take();
}

void Tribunal_Tasks_Read_Image(std::span<const std::uint8_t> image) {
  ByteReader in(image);
  // An image shorter than the header gives a count of -1, which the check below refuses.
  const std::int32_t next = image.size() >= kHeaderSize ? in.I32() : 0;
  const std::int32_t count = image.size() >= kHeaderSize ? in.I32() : -1;
  // The file holds exactly the records it announces, or it is no file a save wrote.
  if (count < 0 || count > kMaxStoredTasks ||
      image.size() != kHeaderSize + static_cast<std::size_t>(count) * kTribunalTaskRecordSize) {
    RaiseError(ErrorKind::Other, "the file of " + std::to_string(image.size()) + " bytes does not hold the " +
                                     std::to_string(count) + " tasks it announces");
  }
  // Records go into a local table first, so an error raised above leaves TribunalTasks as it was.
  CheckedTable<TribunalTask> read;
  // A file of zero tasks still yields ten slots.
  read.Redim(count == 0 ? kInitialTasks : count, false);
  for (int i = 1; i <= count; ++i) Read_Task(in, read.at(i));
  TribunalTasks = std::move(read);
  // A stored NextTaskID of 0 is read as 1.
  NextTaskID = next == 0 ? 1 : next;
}

void modTribunal_Init() {
  TribunalMembers = {};
  Tribunal_Tasks_Reset();
  Guard("modTribunal_Init", [] {
    // A world save cut short is finished (or dropped) before the tasks are read.
    modWorld_Finish_Interrupted_Save();
    const MessageStoreFile file{kTribunalTaskFile};
    std::vector<std::uint8_t> bytes;
    // A missing file leaves the ten blank slots from the reset.
    if (file.Read(bytes)) {
      try {
        Tribunal_Tasks_Read_Image(bytes);
      } catch (const RuntimeError& e) {
        // Moved aside, so that no save writes ten blank slots over the tasks it holds.
        Tribunal_Tasks_Reset();
        file.Move_Aside("modTribunal_Init", e.what());
      }
    }
    // Set after a read file, a missing one, or one moved aside.
    g_table_read = true;
  });
  modTribunal_Process();
}

void modTribunal_Save() {}

std::optional<std::vector<std::uint8_t>> Tribunal_Tasks_Save_Image() {
  // Answers nothing before modTribunal_Init has read the file, so the commit cannot write over
  // tasks that are not yet loaded.
  if (!g_table_read) return std::nullopt;
  return Tribunal_Tasks_Image();
}

std::int32_t modTribunal_Add_Task() {
  // Guard's fallback of 0 is the failure value that callers test with slot < 1.
  return Guard("modTribunal_Add_Task", std::int32_t{0}, [] {
    int slot = 0;
    // Free slots from 1 upward are reused, but the task number always comes fresh from NextTaskID.
    for (int i = 1; i <= TribunalTasks.Upper() && slot == 0; ++i)
      if (TribunalTasks.at(i).InUse == 0) slot = i;
    if (slot == 0) {
      // With all ten slots live, the new task takes slot 11 and the table grows to 30 slots.
      slot = TribunalTasks.Upper() + 1;
      TribunalTasks.Grow(kTaskGrowth);
    }
    TribunalTask& t = TribunalTasks.at(slot);
    // Blanked in full so that nothing from a former task remains.
    t = TribunalTask{};
    t.InUse = -1;
    t.TaskID = NextTaskID;
    NextTaskID = Add32(NextTaskID, 1);
    return static_cast<std::int32_t>(slot);
  });
}

// The blank record has InUse 0, so Find_Task skips it and modTribunal_Add_Task reuses it.
void Tribunal_Task_Erase(std::int32_t slot) { TribunalTasks.at(slot) = TribunalTask{}; }

std::int16_t Parcel_Centre(std::int16_t v) {
  // Rounds v down to its parcel's first cell and adds half a side; PLOT claim tasks store this
  // centre in X and Y.
  return static_cast<std::int16_t>(kLandParcelSide * (v / kLandParcelSide) + kLandParcelSide / 2);
}

bool modTribunal_Is_PLOT_Approval_Started(std::int16_t x, std::int16_t y) {
  return Guard("modTribunal_Is_PLOT_Approval_Started", false, [&] {
    // Both coordinates go to their parcel's centre, so any cell of the parcel finds the claim.
    const std::int16_t cx = Parcel_Centre(x), cy = Parcel_Centre(y);
    for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
      const TribunalTask& t = TribunalTasks.at(i);
      if (t.InUse != 0 && t.Kind == kTaskPlotClaim && t.X == cx && t.Y == cy) return true;
    }
    return false;
  });
}

void Record_Approval(TribunalTask& t, std::int32_t uuid) {
  // Adds first, then withdraws the decline. When all five approver places are taken, the approval
  // is lost but the decline is still withdrawn.
  Add_To_First_Empty(t.ApproverUUIDs, uuid);
  Withdraw(t.DeclinerUUIDs, uuid);
}

void Record_Decline(TribunalTask& t, std::int32_t uuid) {
  Add_To_First_Empty(t.DeclinerUUIDs, uuid);
  Withdraw(t.ApproverUUIDs, uuid);
}

int Approval_Count(const TribunalTask& t) { return Count_Set(t.ApproverUUIDs); }
int Decline_Count(const TribunalTask& t) { return Count_Set(t.DeclinerUUIDs); }
bool Has_Approved(const TribunalTask& t, std::int32_t uuid) { return Holds(t.ApproverUUIDs, uuid); }
bool Has_Declined(const TribunalTask& t, std::int32_t uuid) { return Holds(t.DeclinerUUIDs, uuid); }
