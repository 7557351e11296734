/*
 * Builds a character's own status message from his slot and works out whole percentages of LIFE,
 * STAMINA and MANA. modPlayer_Send_Stats copies each slot value into the packet through clamping
 * helpers. It shows karma in the MANA fields for a deity under DEITYRULES, then sends the packet's
 * bytes to the slot's connection. The stage counter and the name go into the error line, so a
 * failure shows how far the build got. The three percentage functions share Percent and return the
 * guard's 0 when it fails.
 */
#include "players/player_status.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/messages/stats_messages.h"

namespace {

// Values that do not fit a field are sent at the field's nearest limit, so a
// character with odd numbers still sees his status.
std::int64_t AtLeastZero(std::int64_t v) { return std::max<std::int64_t>(v, 0); }
// NaN gives 0; any other value is clamped to 0..255 and cut toward zero, e.g. 300 gives 255 and -4
// gives 0.
std::int64_t Byte(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int64_t>(std::clamp(v, 0.0, 255.0));
}

// Rounds half to even, so 3 of 8 (37.5) gives 38 and 1 of 8 (12.5) gives 12; a positive value that
// rounds to 0, such as 1 of 1000, reports 1, and 150 of 100 stays 150.
std::int16_t Percent(std::int16_t value, std::int16_t maximum) {
  if (value <= 0) return 0;
  const std::int16_t p = CInt16(RoundHalfEven(Divide(value, maximum) * 100));
  return p > 0 ? p : 1;
}

}  // namespace

void modPlayer_Send_Stats(std::int16_t index) {
  // Stage and name stay 0 and empty until the slot is read, so an out-of-range index is logged
  // with those values.
  int stage = 0;
  std::string name;
  const auto line = [&](const std::string& d) {
    return "Error: modPlayer_Send_Stats : " + d + " : " + name + " : stage=" + std::to_string(stage);
  };
  GuardWith(line, [&] {
    const PlayerRecord& p = PlayerAt(index);
    name = p.Name.Trimmed();
    if (p.ConnectionIndex == NoConnection) return;
    clsPktPlayerStats pkt;
    pkt.TotalExp(AtLeastZero(p.TotalExp) % 999999999);  // the field shows the last nine digits
    pkt.EarnedExp(AtLeastZero(p.EarnedExp));
    stage = 1;
    // Vitae is a fraction scaled by 100: 0.375 gives 37.5 and rounds to 38, while 3.0 gives 300
    // and is held at 255.
    pkt.Vitae(Byte(RoundHalfEven(static_cast<double>(p.Vitae * 100.0f))));
    pkt.VitaeExp(AtLeastZero(p.VitaeExp));
    stage = 2;
    pkt.Poison(Byte(p.Poison));
    stage = 3;
    pkt.Life(AtLeastZero(p.Life));
    pkt.MaxLife(AtLeastZero(p.MaxLife));
    stage = 4;
    pkt.Stamina(AtLeastZero(p.Stamina));
    pkt.MaxStamina(AtLeastZero(p.MaxStamina));
    stage = 5;
    if (p.Deity != 0 && Settings.DEITYRULES != 0) {
      // A deity sees his karma where others see their mana.
      const std::int64_t karma = std::clamp<std::int64_t>(p.Karma, 0, 9999);
      pkt.Mana(karma);
      pkt.MaxMana(karma > 0 ? karma : 1);
    } else {
      pkt.Mana(AtLeastZero(p.Mana));
      pkt.MaxMana(AtLeastZero(p.MaxMana));
    }
    stage = 6;
    pkt.Level(AtLeastZero(p.Level));
    pkt.NextLevel(AtLeastZero(p.NextLevel));
    stage = 7;
    const std::vector<std::uint8_t> data = pkt.GetData();
    Send_Data(p.ConnectionIndex, data, -1, -1);
  });
}

std::int16_t modPLayer_Life_Percent(std::int16_t index) {
  return GuardWith<std::int16_t>(FixedLine("Error_modPLayer_Life_Percent"), 0, [&] {
    const PlayerRecord& p = PlayerAt(index);
    return Percent(p.Life, p.MaxLife);
  });
}

std::int16_t modPLayer_Stamina_Percent(std::int16_t index) {
  return Guard<std::int16_t>("modPLayer_Stamina_Percent", 0, [&] {
    const PlayerRecord& p = PlayerAt(index);
    return Percent(p.Stamina, p.MaxStamina);
  });
}

std::int16_t modPLayer_Mana_Percent(std::int16_t index) {
  return Guard<std::int16_t>("modPLayer_Mana_Percent", 0, [&] {
    const PlayerRecord& p = PlayerAt(index);
    return Percent(p.Mana, p.MaxMana);
  });
}
