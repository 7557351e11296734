// Timed events: actions scheduled for a later moment (a scream after a death,
// a blast after a mortar shot, closing a connection after a notice). Timer2
// runs the due ones. The queue lives in memory only; a restart forgets it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

enum EventKind : std::int32_t {
  Death_Scream = 1,
  Resurrect = 2,
  Close_Connection = 4,
  Explode = 5,
  Item_Fast_Process = 6,
  Monster_Fast_Process = 7,
  Conquest_New_Game = 8,
  Add_Troops = 9,
};

struct EventRecord {
  std::int16_t InUse = 0;
  double DueTime = 0;
  std::int32_t EventType = 0;
  std::int16_t Data1 = 0;
  std::int16_t Data2 = 0;
  std::int16_t Data3 = 0;
  std::int16_t Data4 = 0;
  std::int16_t Data5 = 0;
  std::int32_t LongData = 0;
  // What the slots named by the event held when it was scheduled; a slot that
  // has changed hands since then drops the event instead of acting on a stranger.
  std::uint32_t ConnectionSerial = 0;
  std::int32_t SlotIdentity = 0;
};

// Slots 0..Events.size()-1; grows by 100 and never moves existing slots.
extern std::deque<EventRecord> Events;
extern std::int16_t ProcessEventsBusy;

void modEvent_Init();
void modEvent_Add_Event(std::int32_t eventType, double dueTime, std::int16_t data1, std::int16_t data2,
                        std::int16_t data3, std::int16_t data4, std::int16_t data5, std::int32_t longData);
void modEvent_Process_Events();

// The game's side of the events, installed by the shell. Without them a due
// event does nothing and no slot has a holder to check.
struct EventHooks {
  // What a due event does.
  std::function<void(const EventRecord&)> Run = nullptr;
  // Who holds a character slot now (its character, or for a monster's slot
  // its monster); nullopt when there is no such slot.
  std::function<std::optional<std::int32_t>(std::int16_t slot)> SlotIdentity = nullptr;
  // Who holds a monster index now.
  std::function<std::int32_t(std::int16_t monsterIndex)> MonsterIdentity = nullptr;
};
void SetEventHooks(EventHooks hooks);
