/*
 * Gates typed commands per player. An accepted command, or one from an exempt player, moves
 * LastTextTime a second ahead and zeroes TextCount, and each refusal before that time adds one to
 * the count.
 */
#include "handlers/command_rate_limit.h"

#include "base/text.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "players/player_record.h"

namespace {
constexpr double kCommandInterval = 1.0;
constexpr std::int16_t kRefusalsBeforeBoot = 5;
}  // namespace

bool Is_Command_Text(const std::string_view text) {
  return !text.empty() && (text[0] == '/' || text[0] == '\\' || text[0] == '@');
}

bool Command_Rate_Allows(std::int16_t Index, std::int16_t slot, TextShape shape) {
  PlayerRecord& p = PlayerAt(slot);
  const bool exempt = p.Admin != 0 || (shape == TextShape::Variable && p.SuperAdmin != 0);
  const double now = GetTime();
  // A command accepted at GetTime 10.0 lets the next one in from 11.0, and one at 10.4 is refused.
  if (exempt || now >= p.LastTextTime) {
    p.LastTextTime = now + kCommandInterval;
    p.TextCount = 0;
    return true;
  }
  ++p.TextCount;
  if (shape == TextShape::Variable && p.TextCount > kRefusalsBeforeBoot) {
    Add_Log("BOOTED FOR FAST TEXT COMMAND : " + p.Name.Trimmed());
    Winsock1_Close(Index);
  }
  return false;
}
