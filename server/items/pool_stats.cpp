#include "items/pool_stats.h"

#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/item_pool.h"

namespace {

void Log_Counts(const char* head) {
  std::int32_t free = 0;
  for (std::int32_t i = 1; i <= Items.Upper(); ++i) free += Items.at(i).ItemID == 0 ? 1 : 0;
  Add_Log(std::string(head)
              .append(std::to_string(Items.Upper()))
              .append(" : Free = ")
              .append(std::to_string(free)));
}

}  // namespace

void modItem_Stats(std::int16_t cut) {
  Guard("modItem_Stats", [&] {
    Log_Counts("Pre-Item Stats: Ubound = ");
    if (cut == 0) return;
    // A pass walking the pool holds its upper bound; cutting below it would
    // leave the pass reading slots that are gone.
    if (ItemPoolState.ItemsBusy != 0 || ItemPoolState.PlantsBusy != 0) {
      Add_Log("Note_modItem_Stats : pool not cut, an item pass is running");
      return;
    }
    std::int32_t highest = Items.Upper();
    while (highest >= 1 && Items.at(highest).ItemID == 0) --highest;
    if (highest >= 1) Items.Redim(highest + Settings.MAPSIZE, true);
    Log_Counts("Post-Item Stats: Ubound = ");
  });
}
