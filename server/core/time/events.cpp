#include "core/time/events.h"

#include <string>
#include <utility>

#include "base/error_guard.h"
#include "core/connections/connection_identity.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"

std::deque<EventRecord> Events;
std::int16_t ProcessEventsBusy = 0;

namespace {

EventHooks g_hooks;

constexpr std::int16_t kMaxConnection = 100;

bool IsConnection(std::int16_t index) { return index >= 1 && index <= kMaxConnection; }

std::optional<std::int32_t> SlotIdentity(std::int16_t slot) {
  if (!g_hooks.SlotIdentity) return std::nullopt;
  return g_hooks.SlotIdentity(slot);
}

std::int32_t MonsterIdentity(std::int16_t monsterIndex) {
  return g_hooks.MonsterIdentity ? g_hooks.MonsterIdentity(monsterIndex) : 0;
}

void Run(const EventRecord& e) {
  if (g_hooks.Run) g_hooks.Run(e);
}

// Takes note of who the event's slots belong to now.
void StampIdentity(EventRecord& e) {
  switch (e.EventType) {
    case Death_Scream:
    case Resurrect:
      if (IsConnection(e.Data1)) e.ConnectionSerial = Connection_Serial(e.Data1);
      if (const auto holder = SlotIdentity(e.Data2)) e.SlotIdentity = *holder;
      break;
    case Close_Connection:
      if (IsConnection(e.Data1)) e.ConnectionSerial = Connection_Serial(e.Data1);
      break;
    case Monster_Fast_Process:
      e.SlotIdentity = MonsterIdentity(e.Data2);  // Data1 is its slot, Data2 the monster
      break;
    default:
      break;
  }
}

// False when a slot the event names has changed hands since it was scheduled.
bool StillSameHolder(const EventRecord& e) {
  switch (e.EventType) {
    case Death_Scream:
    case Resurrect:
      if (IsConnection(e.Data1) && Connection_Serial(e.Data1) != e.ConnectionSerial) return false;
      {
        const auto holder = SlotIdentity(e.Data2);
        return !holder || *holder == e.SlotIdentity;
      }
    case Close_Connection:
      return !IsConnection(e.Data1) || Connection_Serial(e.Data1) == e.ConnectionSerial;
    case Monster_Fast_Process:
      return MonsterIdentity(e.Data2) == e.SlotIdentity;
    default:
      return true;
  }
}

}  // namespace

void SetEventHooks(EventHooks hooks) { g_hooks = std::move(hooks); }

void modEvent_Init() {
  Events.clear();
  Events.resize(101);
  ProcessEventsBusy = 0;
}

void modEvent_Add_Event(std::int32_t eventType, double dueTime, std::int16_t data1, std::int16_t data2,
                        std::int16_t data3, std::int16_t data4, std::int16_t data5, std::int32_t longData) {
  Guard("modEvent_Add_Event", [&] {
    std::size_t slot = Events.size();
    for (std::size_t i = 0; i < Events.size(); ++i) {
      if (Events[i].InUse == 0) {
        slot = i;
        break;
      }
    }
    if (slot == Events.size()) {
      // Full: grow by 100 and use the 50th new slot, leaving the others for the next adds.
      const std::size_t oldUpper = Events.size() - 1;
      Events.resize(Events.size() + 100);
      slot = oldUpper + 50;
    }
    EventRecord& e = Events[slot];
    e = EventRecord{};
    e.InUse = -1;
    e.DueTime = dueTime;
    e.EventType = eventType;
    e.Data1 = data1;
    e.Data2 = data2;
    e.Data3 = data3;
    e.Data4 = data4;
    e.Data5 = data5;
    e.LongData = longData;
    StampIdentity(e);
  });
}

void modEvent_Process_Events() {
  if (ProcessEventsBusy) return;
  ProcessEventsBusy = -1;
  const double now = GetTime();
  const std::size_t upper = Events.empty() ? 0 : Events.size() - 1;
  for (std::size_t i = 0; i <= upper && i < Events.size(); ++i) {
    int stage = 1;
    try {
      if (Events[i].InUse == 0 || !(Events[i].DueTime < now)) continue;
      stage = 2;
      // A copy: the action may add events and grow the table.
      const EventRecord e = Events[i];
      if (StillSameHolder(e)) {
        switch (e.EventType) {
          case Death_Scream:
          case Resurrect:
          case Explode:
          case Item_Fast_Process:
          case Monster_Fast_Process:
            stage = 2 + e.EventType;
            Run(e);
            break;
          case Close_Connection:
            stage = 2 + e.EventType;
            // The slot is freed first, so a close that fails is not tried again.
            Events[i] = EventRecord{};
            Run(e);
            break;
          case Conquest_New_Game:
          case Add_Troops:
            Run(e);
            break;
          default:
            break;
        }
      }
      stage = 10;
      Events[i] = EventRecord{};
    } catch (...) {  // the failing event is dropped too, and the pass goes on with the next one
      LogErrorLine("Error_modEvent_Process_Events : " + CurrentErrorDescription() + " : Stage = " +
              std::to_string(stage));
      // A failing event is dropped, so it cannot hold back the events after it for ever.
      if (i < Events.size()) Events[i] = EventRecord{};
    }
  }
  ProcessEventsBusy = 0;
}
