// The tribunal's tasks: every request that needs the tribunal's consent (a
// PLOT claim, an un-claim, a bought item or monster spawn, a bought portal)
// waits here for three approvals or three declines. The table lives in
// tribunaltask.dat, written by the world save in its commit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/checked_table.h"
#include "players/bounded_array.h"

struct TribunalTask {
  std::int16_t InUse = 0;  // -1 live, 0 free
  std::int32_t TaskID = 0;  // the number the members vote on
  std::int16_t Kind = 0;
  BoundedArray<std::int32_t, 1, 5> ApproverUUIDs;  // 0 = empty place
  BoundedArray<std::int32_t, 1, 5> DeclinerUUIDs;
  std::int32_t OwnerUUID = 0;  // the parcel's owner, or the buyer
  std::int16_t X = 0;          // a parcel's centre cell, or the spawn's or portal's place
  std::int16_t Y = 0;
  std::array<std::uint8_t, 100> Text{};  // reserved, carried unchanged
  std::int16_t Z = 0;
  std::int16_t ObjectID = 0;    // the spawn's record (item spawns for kind 30, monster spawns for 40)
  std::int32_t ItemIndex = 0;   // the portal item (kind 70)
  std::array<std::uint8_t, 92> Spare{};  // reserved, carried unchanged

  bool operator==(const TribunalTask&) const = default;
};

constexpr std::size_t kTribunalTaskRecordSize = 256;
inline constexpr const char* kTribunalTaskFile = "tribunaltask.dat";

// TribunalTask.Kind
constexpr std::int16_t kTaskPlotClaim = 10;
constexpr std::int16_t kTaskUnClaim = 20;
constexpr std::int16_t kTaskItemSpawn = 30;
constexpr std::int16_t kTaskMonsterSpawn = 40;
constexpr std::int16_t kTaskPortal = 70;

// Slots 1 to the upper bound (at least ten); never shrinks.
extern CheckedTable<TribunalTask> TribunalTasks;
// The number the next task gets; task numbers are never reused.
extern std::int32_t NextTaskID;

// Ten free slots and NextTaskID 1, as before start-up reads the file: no save
// writes the table until modTribunal_Init has read it.
void Tribunal_Tasks_Reset();
// NextTaskID, the upper bound and every slot, as tribunaltask.dat holds them.
std::vector<std::uint8_t> Tribunal_Tasks_Image();
// Replaces the table by a file's image; raises, leaving the table as it was,
// when the image is damaged (a count below 0 or above 100,000, a length that
// does not fit the count).
void Tribunal_Tasks_Read_Image(std::span<const std::uint8_t> image);
// tribunaltask.dat as the world save writes it in its commit; none until
// start-up has read the file (or found it missing, or moved it aside).
std::optional<std::vector<std::uint8_t>> Tribunal_Tasks_Save_Image();

// A new live task with the next number, the rest blank: the first free slot,
// else the first of 20 new ones. 0 on failure.
std::int32_t modTribunal_Add_Task();
// The slot becomes the blank record, free for the next task.
void Tribunal_Task_Erase(std::int32_t slot);
// True when a PLOT claim of the parcel holding (x, y) is open.
bool modTribunal_Is_PLOT_Approval_Started(std::int16_t x, std::int16_t y);

// The centre cell coordinate of the parcel holding coordinate v.
std::int16_t Parcel_Centre(std::int16_t v);

// The votes: a member counts on one side at most. An approval takes the first
// empty approver place (none when all five are taken) and withdraws his
// decline; a decline does the reverse.
void Record_Approval(TribunalTask& t, std::int32_t uuid);
void Record_Decline(TribunalTask& t, std::int32_t uuid);
// The places that are not 0.
int Approval_Count(const TribunalTask& t);
int Decline_Count(const TribunalTask& t);
bool Has_Approved(const TribunalTask& t, std::int32_t uuid);
bool Has_Declined(const TribunalTask& t, std::int32_t uuid);
