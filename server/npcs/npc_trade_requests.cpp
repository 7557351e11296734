#include "npcs/npc_trade_requests.h"

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_taxes.h"
#include "npcs/trade_deals.h"
#include "npcs/trade_lines.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/messages/trade_messages.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int16_t kTradeReach = 3;

}  // namespace

void modMonster_Trade(std::int16_t index, const clsPktTrade& request) {
  Guard("modMonster_Trade", [&] {
    const std::int16_t slot = ClientAt(index).PlayerIndex;
    PlayerRecord& p = PlayerAt(slot);
    const std::int16_t trader = p.NPCTrading;
    if (trader < 1) return;
    // The slot may have changed hands since the window opened: a request to
    // whatever stands there now is no trade with the trader the player saw.
    if (!Trade_Partner_Holds(slot, trader)) return;
    const PlayerRecord& t = PlayerAt(trader);
    if (p.SuperAdmin == 0 && Settings.PLAYERACTIVATION != 0 && p.Active == 0 && t.TameOwnerIndex != 0) {
      Send_V_Text(index, "Only active players can use player traders or mules.", kTextOrange, 0);
      return;
    }
    if (modMisc_Dist(p.Xpos, p.Ypos, t.Xpos, t.Ypos) > kTradeReach) {
      Send_V_Text(index, "Too far away. Get closer", kTextOrange, 0);
      return;
    }
    TradeDeal deal;
    deal.connection = index;
    deal.player = slot;
    deal.trader = trader;
    deal.owner = Owns_Trader(p, t);
    deal.guild = modGuild_Is_Guild_Trader(slot, trader);
    const bool done = request.TradeType() == 0 ? Trade_Purchase(deal, request.Data1(), request.Qty())
                                               : Trade_Sale(deal, request.Data1(), request.Qty());
    if (!done) return;
    modPlayer_Send_Stats(slot);
    Send_Trade_Info(slot, trader);
    modGuild_Give_Tax(slot, deal.tax);
  });
}
