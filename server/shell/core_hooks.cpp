/*
 * Connects every hook the core declares to the game function behind it. These are the log box
 * sink, connection slot cleanup, the MAC ban check and the watcher lookup, followed by the
 * receive, event and settings hook sets. Install_Core_Hooks must run before the core calls any of
 * these hooks; the content fuzzer, for one, calls it before Log_Init and before any content is
 * read.
 */
#include "shell/core_hooks.h"

#include "accounts/bans/mac_ban.h"
#include "accounts/bans/recent_clients.h"
#include "console/log_box.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/settings/settings_hooks.h"
#include "core/time/events.h"
#include "core/transport/handshake.h"
#include "core/transport/receive.h"
#include "core/transport/send.h"
#include "handlers/variable_text.h"
#include "items/defs/item_lookup.h"
#include "players/player_rights.h"
#include "players/shadow_watch.h"
#include "scripts/event_lifecycle.h"
#include "shell/dispatch_table.h"
#include "shell/event_actions.h"
#include "shell/slot_cleanup.h"
#include "world/world_maps.h"

void Install_Core_Hooks() {
  SetLogBoxSink(&txtMessage_Append);
  SetSlotCleanup(&Free_Connection_Slot);
  SetMacBanCheck(&modMisc_Check_MAC_Ban);
  SetWatcherLookup(&Shadow_Watcher);
  // These hook sets use designated initializers, which C++ requires to follow the struct's
  // declaration order. A field left out is value-initialised.
  SetReceiveHooks({.FindDispatch = &Find_Dispatch,
                   .TextBody = &Recv_V_Text_String,
                   .BurstExempt = &Exempt_From_Burst_Limit});
  SetEventHooks({.Run = &Run_Event_Action,
                 .SlotIdentity = &Event_Slot_Identity,
                 .MonsterIdentity = &Event_Monster_Identity});
  // The settings reader reaches item lookups, event script starts, the recent-clients rebuild and
  // map resizing only through these five hooks.
  SetSettingsHooks({.ItemID = &modItemDef_ItemID,
                    .DamageType = &modItem_Get_Damage_Type,
                    .StartEventScript = &modPlotEvent_Auto_Start,
                    .ReadStarts = &RecentClients_Recreate,
                    .MapSized = &modWorld_Redim_Maps});
}
