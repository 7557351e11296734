/*
 * Makes no fast projectile attack: it traces the call by name and returns 0.
 */
#include "combat/attack_requests.h"

#include "core/log/stub_trace.h"

std::int16_t modPlayer_Fast_Projectile_Attack(std::int16_t, std::int16_t&) {
  Stub_Trace("modPlayer_Fast_Projectile_Attack");
  return 0;
}
