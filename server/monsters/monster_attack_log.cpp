/*
 * Keeps, for each monster, up to four attackers by UUID along with the damage each has dealt, but
 * only when a connected character hits a slot that has no connection.
 */
#include "monsters/monster_attack_log.h"

#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"

namespace {
constexpr std::int32_t kDamageCap = 32000;

std::string Where(const PlayerRecord& t) {
  return t.Name.Trimmed() + " : (" + std::to_string(t.Xpos) + ", " + std::to_string(t.Ypos) + ")";
}
}  // namespace

void modMonster_Log_Attack(std::int16_t attacker, std::int16_t target, std::int16_t damage) {
  try {
    const PlayerRecord& a = PlayerAt(attacker);
    const PlayerRecord& t = PlayerAt(target);
    if (a.ConnectionIndex == NoConnection || t.ConnectionIndex != NoConnection) return;
    const std::int16_t m = t.MonsterIndex;
    if (m < 1 || m > Monsters.Upper()) {
      Add_Log(std::string("WARNING_modMonster_Log_Attack : ").append(Where(t)));
      return;
    }
    MonsterRecord& r = Monsters.at(m);
    // Places 1 to 4 are tried in order; the first place that is empty, or that already holds this
    // UUID, takes the damage.
    for (int k = 1; k <= 4; ++k) {
      if (r.AttackerUUID[k] != 0 && r.AttackerUUID[k] != a.UUID) continue;
      r.AttackerUUID[k] = a.UUID;
      const std::int32_t total = r.AttackerDamage[k] + damage;
      // A total of 32000 or more, or below -32768, leaves the stored damage as it was, so 31990
      // plus 20 keeps 31990.
      if (total < kDamageCap && total >= -32768) r.AttackerDamage[k] = static_cast<std::int16_t>(total);
      return;
    }
  } catch (...) {
    std::string line = std::string("Error_modMonster_Log_Attack : ").append(CurrentErrorDescription());
    if (target >= 1 && target <= Player.Upper()) line.append(" : ").append(Where(PlayerAt(target)));
    LogErrorLine(line);
  }
}
