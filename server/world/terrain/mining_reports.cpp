/*
 * Builds two text reports from the mining layer for one connection: the share of live veins over
 * the unclaimed map, and a tally of the ores around the connection's character. Both read the
 * layers without changing them. Both run inside Guard, so an error is logged and ends the report
 * before anything more is sent.
 */
#include "world/terrain/mining_reports.h"

#include <array>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "world/world_maps.h"

void modWorld_Mine_Check(std::int16_t connection) {
  Guard("modWorld_Mine_Check", [&] {
    long long total = 0;
    long long veins = 0;
    const int n = Settings.MAPSIZE;
    for (int x = 0; x <= n - 1; ++x) {
      for (int y = 0; y <= n - 1; ++y) {
        if (!modMisc_Is_Land_Unclaimed(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) continue;
        ++total;
        // Only Amount decides a live vein, so a cell of any ore with Amount 0 is not counted.
        if (Mining_Map(x, y).Amount != 0) ++veins;
      }
    }
    // No unclaimed cell leaves no share to tell: the division fails and
    // nothing is sent.
    const double share = Divide(static_cast<double>(veins), static_cast<double>(total)) * 100;
    // The share is rounded half to even: 38 of 1200 is 3.17 and prints as 3.
    Send_V_Text(connection,
                "Mining Check: " + std::to_string(static_cast<long long>(RoundHalfEven(share))) + "% : (" +
                    std::to_string(veins) + ", " + std::to_string(total) + ")",
                6, 0);
  });
}

void modWorld_Ore_Reveal(std::int16_t connection) {
  Guard("modWorld_Ore_Reveal", [&] {
    const PlayerRecord& p = Player(Clients(connection).PlayerIndex);
    struct Tally {
      std::int16_t id = 0;
      int count = 0;
    };
    // One slot per distinct ore, in the order first met. An ore met when all 101 slots hold other
    // ids is not counted.
    std::array<Tally, 101> tally{};
    for (int dx = -5; dx <= 5; ++dx) {
      for (int dy = -5; dy <= 5; ++dy) {
        const auto x = static_cast<std::int16_t>(p.Xpos + dx);
        const auto y = static_cast<std::int16_t>(p.Ypos + dy);
        if (!Map_Check(x, y, 0)) continue;
        const std::int16_t id = OreItems.at(Mining_Map(x, y).OreKind);
        // Takes the first slot that holds this id or is still empty, claims it and counts the
        // cell.
        for (Tally& t : tally) {
          if (t.id != 0 && t.id != id) continue;
          t.id = id;
          ++t.count;
          break;
        }
      }
    }
    // The area is 11 x 11 cells; the heading has always called it 10x10.
    Send_V_Text(connection, "This 10x10 mining area contains:", 1, 0);
    for (const Tally& t : tally) {
      // Slots with id 0 or below are not printed.
      if (t.id > 0) Send_V_Text(connection, "    " + ItemDefs(t.id).Name.Trimmed() + " : " + std::to_string(t.count), 1, 0);
    }
  });
}
