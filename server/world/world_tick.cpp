/*
 * Runs one world tick per call. The counter advances and wraps, then each pass runs when the
 * counter is a multiple of its period, through a replaceable table of function pointers.
 * Tick_Hand_Back is called before most passes, and each group writes a timing line. An exception
 * ends the rest of the tick under one fixed error line, after the counter has already moved.
 */
#include "world/world_tick.h"

#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/log/timing_lines.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/item_processing.h"
#include "modes/sieges.h"
#include "platform/console_model.h"
#include "protocol/messages/handshake_messages.h"
#include "world/grid_columns.h"
#include "world/tick_hand_back.h"
#include "world/water/fish_areas.h"
#include "world/water/surface_water.h"
#include "world/world_passes.h"

std::int32_t World_Tick = 0;

namespace {

// The counter becomes 0 on reaching this, and 0 is a multiple of every period, so every pass is
// due on the wrap tick; 43200 divides by 5, 15, 720 and 1440 but not by 13 or 59, so those two
// cycles shift at each wrap.
constexpr std::int32_t kWrap = 43200;  // 48 hours of 4-second ticks
constexpr std::int16_t kFirstConnection = 1;
constexpr std::int16_t kLastConnection = 100;

// Replaced whole by SetWorldTickPasses and restored by modWorld_Init_Tick.
WorldTickPasses g_passes = DefaultWorldTickPasses();

bool Every(std::int32_t period) { return World_Tick % period == 0; }

// The noted start of a step, as the timing lines measure it: seconds in single precision.
float Note() { return static_cast<float>(GetTime()); }

void Timing(const char* label, float started) { Timing_Exit(label, static_cast<float>(GetTime()) - started); }

}  // namespace

WorldTickPasses DefaultWorldTickPasses() {
  return {Process_Water,
          modWorld_Process_Rain,
          modWorld_Process_Air,
          modWorld_Process_Wind,
          modWorld_Process_Ground_Water,
          modWorld_Process_Grass,
          modItem_Process_Items,
          modWar_Process,
          modWorld_Process_UnderGround,
          modWorld_Process_FishArea};
}

void SetWorldTickPasses(const WorldTickPasses& passes) { g_passes = passes; }

void modWorld_Init_Tick() {
  World_Tick = 0;
  g_passes = DefaultWorldTickPasses();
  Tick_Hand_Back_Init();
}

// Each side holds MAPSIZE + 1 cells, so MAPSIZE 200 asks for 201 x 201 = 40401 scratch cells; a
// size below 1 prepares nothing.
void modWorld_Prepare_Passes() {
  const int n = Settings.MAPSIZE;
  if (n < 1) return;
  const std::size_t side = static_cast<std::size_t>(n) + 1;
  Prepare_Column_Scratch(side * side);
  Prepare_Water_Pass();
}

void modWorld_Send_Online_Count() {
  std::int32_t count = 0;
  for (std::int16_t i = kFirstConnection; i <= kLastConnection; ++i) {
    ClientRecord& c = ClientAt(i);
    // Stored back trimmed, so a name never keeps leading blanks.
    c.ClientName.Assign(c.ClientName.Trimmed());
    // A connection counts when its trimmed name is not empty, its slot is in use and Secret is 0.
    if (!c.ClientName.Trimmed().empty() && c.ClientState != ClientFree && c.Secret == 0) ++count;
  }
  clsPktClientList message;
  message.ClearList(-1);
  // The count goes out as decimal text in the message's name field.
  message.Name(std::to_string(count));
  for (std::int16_t i = kFirstConnection; i <= kLastConnection; ++i) {
    if (ClientAt(i).ClientState != ClientFree) Send_Data(i, message.GetData(), -1, -1);
  }
}

void modWorld_Process_World() {
  GuardWith(FixedLine("Error: modWorld_Process_World"), [] {
    ++World_Tick;
    if (World_Tick >= kWrap) World_Tick = 0;

    // The box gates the passes that move water and air; the rest always run.
    if (!platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value) {
      float started = Note();
      // The phase alternates 0 and 1 with the counter's parity.
      g_passes.Water(static_cast<std::int16_t>(World_Tick % 2));
      Tick_Hand_Back();
      g_passes.Rain();
      Timing("Note_Process_Water/Rain : ", started);
      if (Every(59)) {
        Tick_Hand_Back();
        started = Note();
        g_passes.Air();
        Tick_Hand_Back();
        g_passes.Wind();
        Timing("Note_Process_Air/Wind : ", started);
      }
      if (Every(13)) {
        Tick_Hand_Back();
        started = Note();
        g_passes.GroundWater(static_cast<std::int16_t>(World_Tick % 2));
        Timing("Note_Process_GroundWater : ", started);
      }
    }
    // At 4 seconds a tick: grass every 48 minutes, items every 20 seconds, war and the on-line
    // count every minute, underground and fish areas every 96 minutes.
    if (Every(720)) {
      Tick_Hand_Back();
      const float started = Note();
      g_passes.Grass();
      Timing("Note_Process_Grass : ", started);
    }
    if (Every(5)) {
      Tick_Hand_Back();
      const float started = Note();
      g_passes.Items();
      Timing("Note_Process_Items : ", started);
    }
    if (Every(15)) {
      Tick_Hand_Back();
      const float started = Note();
      g_passes.War();
      modWorld_Send_Online_Count();
      Timing("Note_Process_War : ", started);
    }
    if (Every(1440)) {
      Tick_Hand_Back();
      const float started = Note();
      g_passes.UnderGround();
      Tick_Hand_Back();
      g_passes.FishArea();
      Timing("Note_Process_UnderGround/FishArea : ", started);
    }
  });
}
