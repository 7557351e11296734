/*
 * Lets an ultra administrator, or anyone while ALLOWSUPERALLRIGHTS is set, build on any cell.
 */
#include "guilds/super_admin_land.h"

#include "core/settings/settings.h"
#include "players/player_record.h"

bool modMisc_Super_Admin_Land(std::int16_t slot, std::int16_t, std::int16_t) {
  return PlayerAt(slot).UltraAdmin != 0 || Settings.ALLOWSUPERALLRIGHTS != 0;
}
