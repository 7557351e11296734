// The commands every player may type, in their test order: a keyword matches
// every text that begins with it, so where one keyword begins another the
// longer stands first, and the short forms that must not swallow longer
// texts carry the exact length of the whole text.
#include "commands/player/player_commands.h"

#include <span>

#include "accounts/account_commands.h"
#include "base/number_text.h"
#include "commands/admin_chat.h"
#include "commands/chat/chat_channels.h"
#include "commands/chat/chat_guards.h"
#include "commands/chat/global_chat.h"
#include "commands/chat/local_chat.h"
#include "commands/chat/staff_chats.h"
#include "commands/chat/tells.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "commands/info/image_change.h"
#include "commands/info/kill_counts.h"
#include "commands/info/motd_commands.h"
#include "commands/info/players_online.h"
#include "commands/info/top_ten.h"
#include "commands/player/npc_buy_sell.h"
#include "commands/player/player_switches.h"
#include "commands/player/stealth_suicide.h"
#include "commands/up_down.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/apartment_commands.h"
#include "guilds/guild_commands.h"
#include "guilds/land_claims.h"
#include "guilds/land_gifts.h"
#include "guilds/land_lists.h"
#include "guilds/land_tests.h"
#include "items/carried/economy.h"
#include "items/item_commands.h"
#include "items/map/step_onto_item.h"
#include "magic/spell_discovery.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/karma.h"
#include "moderation/mail.h"
#include "moderation/posts.h"
#include "moderation/rules.h"
#include "modes/conquest_commands.h"
#include "modes/faction_commands.h"
#include "modes/siege_commands.h"
#include "modes/thralls.h"
#include "modes/tribunal_commands.h"
#include "npcs/bought_tames.h"
#include "npcs/tame_lists.h"
#include "npcs/tame_orders.h"
#include "npcs/taming.h"
#include "players/body_temperature.h"
#include "players/player_record.h"
#include "players/player_rights.h"
#include "players/stealth_scan.h"
#include "protocol/text_colors.h"
#include "scripts/event_commands.h"
#include "world/surfaces.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Which muzzle test runs before the row: none, the chat muzzle, or the chat
// muzzle together with the global-chat muzzle.
enum class Muzzle : std::uint8_t { None, Local, Global };

// The world.ini switches that open or close a row. A closed row is skipped as
// if its keyword did not match. The channel owners' rows close to players
// while DISABLECHANNELS is on, the picture rows while ALLOWIMAGECHANGE is off
// (administrators keep both).
enum class Gate : std::uint8_t {
  // Each value names one test in Row_Open. TransferOn needs both the tame switch and the
  // tame-transfer switch off, so turning taming off also closes TAMETRANSFER, while turning off
  // transfer alone leaves TAMERENAME and the other tame rows open.
  Always, Factions, Conquest, Tribunal, TopTen, TamesOn, TransferOn, ImagesOpen, ChannelsOpen
};

// A rule on the length of the whole text, mark included.
enum class Length : std::uint8_t { Any, Exactly, AtMost, MoreThan };

// The three rows that answer while their switch is on instead of running.
enum class Refusal : std::uint8_t { None, GuildChat, Posting, Mail };

using Run = void (*)(const PlayerRowCall& call);

// One line of the keyword table. The first five fields are positional and come from the ROW_
// macros; the rest keep their defaults unless a chained builder below changes them. The table is a
// constexpr array, so every field is a literal or a function pointer, and the string_views point
// at literals that outlive any call.
struct PlayerRow {
  // Matched against the start of the typed text by Keyword_Matches; the tests show the mark is
  // skipped and case is ignored, so "/g hi" and "@ping" match. A trailing space, as in "G " or
  // "IGNORE ", keeps the keyword from matching a word that merely begins with it.
  std::string_view keyword;
  // Decides which fields Make_Call fills. The tap also sees it, so two rows that run the handler
  // the same way can still be told apart by a test.
  RowPass pass;
  // Counted from the very first character, mark included: with 6, "/TELL bob, hi" loses "/TELL "
  // and leaves "bob, hi", while GLOBAL's 7 on "/GLOBAL hi" keeps the space and leaves " hi". A
  // text exactly k long leaves "".
  std::uint8_t k;  // for RowPass::Rest: the characters dropped from the front
  // The handler's name as text; the tap receives it instead of a run, so a test can see which
  // function the row would reach.
  std::string_view handler;
  // Called with the built call when no tap is set. The macros make it a captureless lambda, which
  // converts to this plain function pointer.
  Run run;
  // Checked only after the keyword and length fit; a closed row is passed over, so a later row
  // with the same keyword may still take the text.
  Gate gate = Gate::Always;
  Muzzle muzzle = Muzzle::None;
  // Compared with the length of the whole text by Length_Fits; length means nothing while the rule
  // is Any.
  Length rule = Length::Any;
  std::uint8_t length = 0;
  Refusal refusal = Refusal::None;
  // Reaches the handler through the call: unchanged through ROW_CV and Ancient_Chat, narrowed by
  // V16 in the other value forms.
  std::int32_t value = 0;
  // Copied into the call in place of the typed text, so MAILNEW hands "/MAIL -1" whatever was
  // typed.
  std::string_view fixed = {};  // for RowPass::Fixed

  // Each builder copies the row, changes one field and returns the copy, so they chain inside the
  // constexpr initializers without touching the row they were called on.
  constexpr PlayerRow When(Gate g) const { PlayerRow r = *this; r.gate = g; return r; }
  // Without an argument the row tests the chat muzzle alone; GLOBAL and G pass Muzzle::Global to
  // add the global-chat muzzle.
  constexpr PlayerRow Muzzled(Muzzle m = Muzzle::Local) const { PlayerRow r = *this; r.muzzle = m; return r; }
  // The length counts the mark: Exactly(4) on WHO takes "/WHO" but neither "/WHO " nor "/WHOM",
  // and those two then reach no row.
  constexpr PlayerRow Exactly(std::uint8_t n) const { PlayerRow r = *this; r.rule = Length::Exactly; r.length = n; return r; }
  // AtMost(5) on POST keeps "/POST" for the display row and lets "/POST hello" and even "/POSTS"
  // fall through to the next POST row.
  constexpr PlayerRow AtMost(std::uint8_t n) const { PlayerRow r = *this; r.rule = Length::AtMost; r.length = n; return r; }
  // Longer(5) on PING turns away a bare "/PING", which then reaches no row, while "/PING!" at 6
  // characters runs.
  constexpr PlayerRow Longer(std::uint8_t n) const { PlayerRow r = *this; r.rule = Length::MoreThan; r.length = n; return r; }
  constexpr PlayerRow Refuses(Refusal why) const { PlayerRow r = *this; r.refusal = why; return r; }
  constexpr PlayerRow With(std::int32_t v) const { PlayerRow r = *this; r.value = v; return r; }
  // Sets the pass as well as the text, so a row built with ROW_B still hands its fixed text rather
  // than the typed one.
  constexpr PlayerRow Passing(std::string_view text) const {
    PlayerRow r = *this;
    r.pass = RowPass::Fixed;
    r.fixed = text;
    return r;
  }
};

// Narrows the row's 32-bit value to the 16-bit argument the value-taking handlers expect.
std::int16_t V16(const PlayerRowCall& c) { return static_cast<std::int16_t>(c.value); }

// The forms of what a row hands its handler, each with the handler's name.
#define ROW_A(fn) RowPass::Index, 0, #fn, [](const PlayerRowCall& c) { fn(c.index); }
// Each macro supplies the four positional fields pass, k, handler and run. #fn turns the handler
// into the name the tap reports, and the lambda adapts the call to the handler's own argument
// list.
#define ROW_AV(fn) RowPass::Index, 0, #fn, [](const PlayerRowCall& c) { fn(c.index, V16(c)); }
#define ROW_B(fn) RowPass::Text, 0, #fn, [](const PlayerRowCall& c) { fn(c.index, c.text); }
#define ROW_BV(fn) RowPass::Text, 0, #fn, [](const PlayerRowCall& c) { fn(c.index, c.text, V16(c)); }
// The Rest forms take their k from the row, so the handler gets only what follows the dropped
// characters; ROW_CV hands the value unnarrowed as a third argument.
#define ROW_C(k, fn) RowPass::Rest, k, #fn, [](const PlayerRowCall& c) { fn(c.index, c.text); }
#define ROW_CV(k, fn) RowPass::Rest, k, #fn, [](const PlayerRowCall& c) { fn(c.index, c.text, c.value); }
// The Slot forms hand the player slot that Make_Call looked up with Command_Slot, not the
// connection index.
#define ROW_D(fn) RowPass::Slot, 0, #fn, [](const PlayerRowCall& c) { fn(c.slot); }
#define ROW_DB(fn) RowPass::SlotText, 0, #fn, [](const PlayerRowCall& c) { fn(c.slot, c.text); }
// ROW_SELF runs exactly like ROW_A but records RowPass::None, so only a tap can tell the two
// apart.
#define ROW_SELF(fn) RowPass::None, 0, #fn, [](const PlayerRowCall& c) { fn(c.index); }
#define ROW_SELFV(fn) RowPass::None, 0, #fn, [](const PlayerRowCall& c) { fn(c.index, V16(c)); }

// PING: the text comes back as typed.
void Ping_Echo(std::int16_t index, const std::string& text) { Send_Text(index, text, kTextOrange); }

// Looks up the speaker's record through his slot and tells him its prestige in light red; the
// PRESTIGE row only opens under the tribunal rules.
void Prestige_Row(std::int16_t index) {
  Send_V_Text(index, "Prestige: " + std::to_string(PlayerAt(Command_Slot(index)).Prestige), kTextLightRed, 0);
}

// Reads Elevation_Map at the speaker's own position, so a cell holding 117 answers "Elevation:
// 117".
void Elevation_Row(std::int16_t index) {
  const PlayerRecord& p = PlayerAt(Command_Slot(index));
  Send_V_Text(index, "Elevation: " + std::to_string(Elevation_Map.at(p.Xpos, p.Ypos)), kTextOrange, 0);
}

// The world's temperature in both scales, then how warm the speaker feels.
void Temp_Row(std::int16_t index) {
  // WorldState.Temp holds Fahrenheit.
  const std::int16_t f = WorldState.Temp;
  // Multiplies by 0.5555 rather than 5/9: 80 F gives 48 × 0.5555 = 26.664, 50 F gives 9.999, 212 F
  // gives 99.99, and 32 F gives 0, which the tests show Number_Text printing as "0".
  const float c = static_cast<float>((f - 32) * 0.5555);
  Send_V_Text(index, "Current Average World Temperature: " + std::to_string(f) + " F (" + Number_Text(c) + " C)",
              kTextCream, 0);
  // Runs after the world line, so the speaker's own warmth always comes second; the tests expect
  // that second line on every call, even when nothing changed.
  modPlayer_Temp_Effect(Command_Slot(index), -1);
}

// The row value becomes notice; both WHO and PLAYER leave it at 0, so notice is false from either
// row.
void Who(std::int16_t index, std::int16_t notice) { modMisc_Send_Players_Online(index, notice != 0); }
// LANDLIST carries no value, so clean is false.
void Land_List(std::int16_t index, std::int16_t clean) { modMisc_Land_List(index, clean != 0); }
// Passes the row's slot, rest and colour value, followed by a -1 of its own.
void Ancient_Chat(const PlayerRowCall& c) { modMisc_Send_Player_Chat(c.index, c.slot, c.text, c.value, -1); }
// Forwards the row's value, -1 on the PORTAL row, as the test argument.
void Portal(std::int16_t slot, std::int16_t test) { modItem_Step_Onto_Item(slot, test); }

// Scanned top to bottom, and the first open row whose keyword and length fit wins, so order is
// behaviour. YELL must stand above Y, TELL above T , and every GUILD word above the exact GUILD
// row; moving a short keyword above a longer one that begins with it reroutes the longer word
// without any error. KILL, WAR, UP and TH take "/KILLS", "/WARPME", "/UPSTAIRS" and "/THRONE" for
// that reason.
constexpr PlayerRow kRows[] = {
    // Chat, messages and the account.
    PlayerRow{"GLOBAL ", ROW_C(7, modMisc_Send_Player_Global)}.Muzzled(Muzzle::Global),
    PlayerRow{"G ", ROW_C(2, modMisc_Send_Player_Global)}.Muzzled(Muzzle::Global),
    PlayerRow{"TELL", ROW_C(6, modMisc_Send_Player_Tell)}.Muzzled(),
    PlayerRow{"T ", ROW_C(3, modMisc_Send_Player_Tell)}.Muzzled(),
    PlayerRow{"REPLY", ROW_C(7, modMisc_Send_Player_Reply)}.Muzzled(),
    PlayerRow{"R ", ROW_C(3, modMisc_Send_Player_Reply)}.Muzzled(),
    PlayerRow{"RETELL", ROW_C(8, modMisc_Send_Player_ReTell)}.Muzzled(),
    PlayerRow{"RT", ROW_C(4, modMisc_Send_Player_ReTell)}.Muzzled(),
    PlayerRow{"WHISPER", ROW_C(8, modMisc_Send_Player_Whisper)}.Muzzled(),
    PlayerRow{"W ", ROW_C(2, modMisc_Send_Player_Whisper)}.Muzzled(),
    PlayerRow{"N ", RowPass::Rest, 2, "modMisc_Send_Player_Chat", Ancient_Chat}.Muzzled().With(kTextGrey),
    PlayerRow{"YELL", ROW_C(5, modMisc_Send_Player_Yell)}.Muzzled(),
    PlayerRow{"Y", ROW_C(2, modMisc_Send_Player_Yell)}.Muzzled(),
    PlayerRow{"F ", ROW_C(2, modFaction_Send_Chat)}.When(Gate::Factions),
    // Tribunal chat wins the word while both rule sets are on.
    PlayerRow{"X ", ROW_C(2, modTribunal_Send_Chat)}.When(Gate::Tribunal),
    PlayerRow{"X ", ROW_C(2, modConquest_Send_Chat)}.When(Gate::Conquest),
    PlayerRow{"Z ", ROW_C(2, modGuild_Send_Chat)}.Refuses(Refusal::GuildChat),
    PlayerRow{"GUILDCHAT", ROW_C(11, modGuild_Send_Chat)}.Refuses(Refusal::GuildChat),
    PlayerRow{"A ", ROW_CV(2, modMisc_Send_Admin_Chat)}.With(kTextPaleBlue),
    PlayerRow{"M ", ROW_CV(2, modMisc_Send_Mod_Chat)}.With(kTextLightRed),
    PlayerRow{"S ", ROW_C(2, modWar_Chat)},
    PlayerRow{"WHO", ROW_AV(Who)}.Exactly(4),
    PlayerRow{"PLAYER", ROW_AV(Who)}.Exactly(7),
    PlayerRow{"EMOTE", ROW_C(7, modMisc_Send_Emote)}.Muzzled(),
    PlayerRow{"E ", ROW_C(3, modMisc_Send_Emote)}.Muzzled(),
    PlayerRow{"PASSWORD", ROW_B(modMisc_Change_Password)},
    PlayerRow{"EMAIL", ROW_B(modMisc_Change_Email)},
    PlayerRow{"CPU", ROW_C(5, Player_Cpu_Text)},
    // Posts, ignore switches and personal commands. POST alone shows the
    // posts; with anything after it, it adds one.
    PlayerRow{"POSTDEL", ROW_B(modPost_Delete)},
    PlayerRow{"POST", ROW_A(modPost_Display)}.AtMost(5),
    PlayerRow{"POST", ROW_C(6, modPost_Add)}.Refuses(Refusal::Posting),
    PlayerRow{"IGNOREPOSTS", ROW_SELF(Player_Ignore_Posts)},
    PlayerRow{"IGNOREGUILDCHAT", ROW_SELF(Player_Ignore_Guild_Chat)},
    PlayerRow{"IGNOREGLOBAL", ROW_SELF(Player_Ignore_Global)},
    PlayerRow{"IGNORESOCCER", ROW_SELF(Player_Ignore_Soccer)},
    PlayerRow{"IGNORENOTICES", ROW_SELF(Player_Ignore_Notices)},
    PlayerRow{"IGNORETELL", ROW_SELF(Player_Ignore_Tell)},
    PlayerRow{"IGNORE ", ROW_B(modMisc_Ignore_Player)},
    PlayerRow{"IGNORE", ROW_A(modMisc_Disp_Ignore_List)},
    PlayerRow{"MAGICEFFECT", ROW_A(modMagic_Send_Player_Effect)},
    PlayerRow{"PRICE", ROW_B(modItem_Set_Player_Price)},
    PlayerRow{"ALLOWMAGIC", ROW_SELF(Player_Allow_Magic_Switch)},
    PlayerRow{"PING", ROW_B(Ping_Echo)}.Longer(5),
    PlayerRow{"HISTORY", ROW_A(modHistory_Display)},
    PlayerRow{"SUICIDE", ROW_SELF(Player_Suicide_Command)},
    PlayerRow{"STEALTH", ROW_SELF(Player_Stealth_Command)},
    PlayerRow{"WALK", ROW_SELF(Player_Walk_Command)},
    PlayerRow{"SCAN", ROW_D(modPlayer_Scan)},
    PlayerRow{"DOB", ROW_D(modPlayer_DOB)},
    PlayerRow{"AGE", ROW_D(modPlayer_Age)},
    PlayerRow{"KILL", ROW_A(modMisc_Send_Player_Kills)},
    PlayerRow{"DEATH", ROW_A(modMisc_Send_Player_Deaths)},
    PlayerRow{"PROFILE UP", ROW_SELFV(Player_Profile)}.With(-1),
    PlayerRow{"PROFILE DOWN", ROW_SELFV(Player_Profile)}.With(1),
    PlayerRow{"AIMHIGH", ROW_SELFV(Player_Aim)}.With(AimHigh),
    PlayerRow{"AIMMID", ROW_SELFV(Player_Aim)}.With(AimMid),
    PlayerRow{"AIMLOW", ROW_SELFV(Player_Aim)}.With(AimLow),
    // Land, world and apartments.
    PlayerRow{"LANDCLAIM", ROW_A(modMisc_Land_Claim)},
    PlayerRow{"LANDAREA", ROW_A(modMisc_Land_Area)},
    PlayerRow{"LANDUNCLAIM", ROW_A(modMisc_Land_UnClaim)},
    PlayerRow{"LANDLIST", ROW_AV(Land_List)},
    PlayerRow{"LANDGIVE", ROW_B(modMisc_Land_Give)},
    PlayerRow{"LANDOWNER", ROW_A(modMisc_Land_Owner)},
    PlayerRow{"LANDRIGHTS", ROW_B(modMisc_Land_Rights)},
    PlayerRow{"SURFACE ", ROW_B(modWorld_Change_Surface)},
    PlayerRow{"FIXWALL", ROW_A(modItem_Fix_Command)},
    PlayerRow{"TOPTEN", ROW_B(modMisc_TopTen)}.When(Gate::TopTen),
    PlayerRow{"SPELLCOUNT", ROW_A(modMagic_Spell_Count)},
    PlayerRow{"APARTMENTDEPOSIT", ROW_DB(modApartment_Deposit)},
    PlayerRow{"APARTMENTWITHDRAW", ROW_DB(modApartment_Withdraw)},
    PlayerRow{"APARTMENTVACATE", ROW_D(modApartment_Vacate)},
    PlayerRow{"APARTMENT", ROW_D(modApartment_Query)},
    // Factions, conquest teams and the tribunal, each under its rule set.
    PlayerRow{"FACTIONCREATE", ROW_B(modFaction_Create)}.When(Gate::Factions),
    PlayerRow{"FACTIONDESTROY", ROW_A(modFaction_Destroy_Command)}.When(Gate::Factions),
    PlayerRow{"FACTIONDECLAIM", ROW_A(modFaction_DeClaim)}.When(Gate::Factions),
    PlayerRow{"FACTIONQUIT", ROW_A(modFaction_Quit)}.When(Gate::Factions),
    PlayerRow{"FACTIONJOIN", ROW_B(modFaction_Join)}.When(Gate::Factions),
    PlayerRow{"FACTIONTRANSFER", ROW_B(modFaction_Transfer)}.When(Gate::Factions),
    PlayerRow{"FACTIONNPCBUY", ROW_B(modFaction_NPC_Buy)}.When(Gate::Factions),
    PlayerRow{"FACTIONINVITE", ROW_B(modFaction_Invite)}.When(Gate::Factions),
    PlayerRow{"FACTIONKICK", ROW_B(modFaction_Kick)}.When(Gate::Factions),
    PlayerRow{"FACTIONRANK", ROW_A(modFaction_Rank)}.When(Gate::Factions),
    PlayerRow{"FACTIONIMAGE", ROW_B(modFaction_Image)}.When(Gate::Factions),
    PlayerRow{"FACTION", ROW_A(modFaction_Command)}.When(Gate::Factions),
    PlayerRow{"TEAMBUY", ROW_B(modConquest_Buy)}.When(Gate::Conquest),
    PlayerRow{"TEAMGOTO", ROW_B(modConquest_Goto_Command)}.When(Gate::Conquest),
    // The short orders swallow every text that begins with them.
    PlayerRow{"TH", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(0),
    PlayerRow{"TEAMHOME", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(0),
    PlayerRow{"TF", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(1),
    PlayerRow{"TEAMFOLLOW", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(1),
    PlayerRow{"TG", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(2),
    PlayerRow{"TEAMGUARD", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(2),
    PlayerRow{"TNH", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(3),
    PlayerRow{"TEAMNEWHOME", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::Conquest).With(3),
    PlayerRow{"TEAM", ROW_A(modConquest_Team_Command)}.When(Gate::Conquest),
    PlayerRow{"PRESTIGERANK", ROW_A(modTribunal_Prestige)}.When(Gate::Tribunal),
    PlayerRow{"PRESTIGE", ROW_SELF(Prestige_Row)}.When(Gate::Tribunal),
    PlayerRow{"TRIGGER", ROW_B(modTribunal_Trigger)}.When(Gate::Tribunal),
    // The item under the speaker acts as if he had just stepped onto it, and
    // a warp the tribunal has not yet approved may be tried.
    PlayerRow{"PORTAL", RowPass::Slot, 0, "modItem_Step_Onto_Item",
              [](const PlayerRowCall& c) { Portal(c.slot, V16(c)); }}
        .When(Gate::Tribunal)
        .With(-1),
    PlayerRow{"BUYPORTAL", ROW_B(modTribunal_Buy_Portal)}.When(Gate::Tribunal),
    PlayerRow{"SELLPORTAL", ROW_A(modTribunal_Sell_Portal)}.When(Gate::Tribunal),
    PlayerRow{"TREASURELIST", ROW_A(modTribunal_Treasure_List)}.When(Gate::Tribunal),
    PlayerRow{"BUYTREASURESPAWN", ROW_B(modTribunal_Buy_TreasureSpawn)}.When(Gate::Tribunal),
    PlayerRow{"SELLITEMSPAWN", ROW_A(modTribunal_Sell_ItemSpawn)}.When(Gate::Tribunal),
    PlayerRow{"BUYMONSTERSPAWN", ROW_B(modTribunal_Buy_MonsterSpawn)}.When(Gate::Tribunal),
    PlayerRow{"SELLMONSTERSPAWN", ROW_A(modTribunal_Sell_MonsterSpawn)}.When(Gate::Tribunal),
    PlayerRow{"REQUESTPLOT", ROW_A(modTribunal_Request_PLOT)}.When(Gate::Tribunal),
    PlayerRow{"HIDEMONSTERS", ROW_A(modTribunal_Hide_Monsters)}.When(Gate::Tribunal),
    // Traders, guilds and secure trade.
    PlayerRow{"NPCBUY", ROW_B(modMisc_NPC_Buy)},
    PlayerRow{"NPCSELL", ROW_B(modMisc_NPC_Sell)},
    PlayerRow{"GUILDCREATE", ROW_B(modGuild_Create)},
    PlayerRow{"GUILDJAIL", ROW_A(modGuild_Jail)},
    PlayerRow{"GUILDNPCBUY", ROW_B(modGuild_NPC_Buy)},
    PlayerRow{"GUILDNPCSELL", ROW_B(modGuild_NPC_Sell)},
    PlayerRow{"GUILDNPCFOLLOW", ROW_A(modGuild_NPC_Follow)},
    PlayerRow{"GUILDNPCHOME", ROW_A(modGuild_NPC_Home)},
    PlayerRow{"GUILDNPCGUARD", ROW_A(modGuild_NPC_Guard)},
    PlayerRow{"GUILDNPCNEWHOME", ROW_A(modGuild_NPC_NewHome)},
    PlayerRow{"GUILDTAX", ROW_B(modGuild_Tax)},
    PlayerRow{"GUILDSTORAGE", ROW_A(modGuild_Storage)},
    PlayerRow{"GUILDDESTROY", ROW_B(modGuild_Destroy)},
    PlayerRow{"GUILDTRANSFER", ROW_B(modGuild_Transfer)},
    PlayerRow{"GUILDINVITE", ROW_B(modGuild_Invite)},
    PlayerRow{"GUILDJOIN", ROW_B(modGuild_Join)},
    PlayerRow{"GUILDLIST", ROW_A(modGuild_List)},
    PlayerRow{"GUILDRANK", ROW_B(modGuild_Rank)},
    PlayerRow{"GUILDRULE", ROW_B(modGuild_Rule)},
    PlayerRow{"GUILDMEMBER", ROW_B(modGuild_Member)},
    PlayerRow{"GUILDQUIT", ROW_B(modGuild_Quit)},
    PlayerRow{"GUILDKICK", ROW_B(modGuild_Kick)},
    PlayerRow{"GUILDPROMOTE", ROW_B(modGuild_Promote)},
    PlayerRow{"GUILDDEMOTE", ROW_B(modGuild_Demote)},
    PlayerRow{"GUILDLANDCLAIM", ROW_A(modGuild_Land_Claim)},
    PlayerRow{"GUILDUNLANDCLAIM", ROW_A(modGuild_Un_Land_Claim)},
    PlayerRow{"GUILDUNCLAIMLAND", ROW_A(modGuild_Un_Land_Claim)},
    PlayerRow{"GUILDMESSAGE", ROW_B(modGuild_Message)},
    PlayerRow{"GUILDDEPOSIT", ROW_B(modGuild_Deposit)},
    PlayerRow{"GUILDWITHDRAW", ROW_B(modGuild_Withdraw)},
    PlayerRow{"GUILDREQUEST", ROW_B(modGuild_Request)},
    PlayerRow{"GUILDWAR", ROW_B(modGuild_War)},
    PlayerRow{"GUILDPEACE", ROW_B(modGuild_Peace)},
    PlayerRow{"GUILDNOWAR", ROW_A(modGuild_No_War)},
    PlayerRow{"GUILD", ROW_B(modGuild_Guild)}.Exactly(6),
    PlayerRow{"SECURECHAT", ROW_B(modMisc_Send_Secure_Trade_Chat)},
    PlayerRow{"SECURETRADE", ROW_SELF(Player_Secure_Trade_Switch)},
    // Tamed creatures, traders and mules: listing and buying stay open while
    // taming is switched off.
    PlayerRow{"TAMEHOME", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::TamesOn).With(0),
    PlayerRow{"TAMEALLOWTRANSFER", ROW_A(modTame_AllowTransfer)}.When(Gate::TamesOn),
    PlayerRow{"TAMEMARCH", ROW_B(modTame_March)}.When(Gate::TamesOn),
    PlayerRow{"TAMEFOLLOW", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::TamesOn).With(1),
    PlayerRow{"TAMEGUARD", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::TamesOn).With(2),
    PlayerRow{"TAMEATTACK", ROW_B(modTame_Attack)}.When(Gate::TamesOn),
    PlayerRow{"TAMEUSE", ROW_B(modTame_Use)}.When(Gate::TamesOn),
    PlayerRow{"TAMENEWHOME", ROW_AV(modMonster_Set_ActiveMode)}.When(Gate::TamesOn).With(3),
    PlayerRow{"TAMEALLENEMY", ROW_A(modTame_All_Enemy)}.When(Gate::TamesOn),
    PlayerRow{"TAMEALLFRIEND", ROW_A(modTame_All_Friend)}.When(Gate::TamesOn),
    PlayerRow{"TAMEALLHOME", ROW_A(modTame_All_Home)}.When(Gate::TamesOn),
    PlayerRow{"TAMEALLNEWHOME", ROW_A(modTame_All_NewHome)}.When(Gate::TamesOn),
    PlayerRow{"TAMEALLGUARD", ROW_A(modTame_All_Guard)}.When(Gate::TamesOn),
    PlayerRow{"TAMEALLFOLLOW", ROW_A(modTame_All_Follow)}.When(Gate::TamesOn),
    PlayerRow{"TAMELIST", ROW_A(modTame_List)},
    PlayerRow{"TAMERENAME", ROW_B(modTame_Rename)}.When(Gate::TamesOn),
    PlayerRow{"TAMETRANSFER", ROW_B(modTame_Transfer)}.When(Gate::TransferOn),
    PlayerRow{"TAMEFRIEND", ROW_B(modTame_Friend)}.When(Gate::TamesOn),
    PlayerRow{"TAMEENEMY", ROW_B(modTame_Enemy)}.When(Gate::TamesOn),
    PlayerRow{"TAMEALLIGNORE", ROW_A(modTame_All_Ignore)}.When(Gate::TamesOn),
    PlayerRow{"TAMEIGNORE", ROW_B(modTame_Ignore)}.When(Gate::TamesOn),
    PlayerRow{"TAMETAKEGOLD", ROW_B(modTame_Take_Gold)}.When(Gate::TamesOn),
    PlayerRow{"TAMESETPRICE", ROW_B(modTame_Set_Price)}.When(Gate::TamesOn),
    PlayerRow{"TAMEIMAGE", ROW_B(modTame_Image)}.When(Gate::TamesOn),
    PlayerRow{"TAME ", ROW_B(modTame_Tame)}.When(Gate::TamesOn),
    PlayerRow{"UNTAME", ROW_B(modTame_UnTame)}.When(Gate::TamesOn),
    PlayerRow{"TRADERBUY", ROW_A(modTame_Trader_Buy)},
    PlayerRow{"MULEBUY", ROW_A(modTame_Mule_Buy)},
    // Message stores, soccer, sieges and the rest.
    PlayerRow{"APPEAL", ROW_D(modAppeal_Check)},
    PlayerRow{"RULE", ROW_A(modRule_Display)}.Exactly(5),
    PlayerRow{"RULES", ROW_A(modRule_Display)}.Exactly(6),
    // Thralls: any other word beginning BITCH lists them.
    PlayerRow{"BITCHADD", ROW_B(modBitch_Add)},
    PlayerRow{"BITCHDEL", ROW_B(modBitch_Del)},
    PlayerRow{"BITCH", ROW_A(modBitch_List)},
    PlayerRow{"BITCHLIST", ROW_A(modBitch_List)},
    PlayerRow{"MAILSEND", ROW_B(modMail_Add)}.Refuses(Refusal::Mail),
    PlayerRow{"MAILDEL", ROW_B(modMail_Del)},
    PlayerRow{"MAILNEW", ROW_B(modMail_Display)}.Passing("/MAIL -1"),  // new mail only
    PlayerRow{"MAIL", ROW_B(modMail_Display)},
    PlayerRow{"GOALIE", ROW_SELFV(Player_Soccer_Role)}.With(SoccerGoalie),
    PlayerRow{"REFEREE", ROW_SELFV(Player_Soccer_Role)}.With(SoccerReferee),
    PlayerRow{"KARMA", ROW_B(modMisc_Karma)},
    PlayerRow{"EVENT", ROW_B(modPlotEvent_List)}.Exactly(6),
    PlayerRow{"WARQUIT", ROW_A(modWar_Quit)},
    PlayerRow{"WARJOIN", ROW_A(modWar_Join)},
    PlayerRow{"WAR", ROW_A(modWar_War_Stats)},
    PlayerRow{"UP", ROW_AV(modMisc_Up_Down_Command)}.With(kClimbUp),
    PlayerRow{"DOWN", ROW_AV(modMisc_Up_Down_Command)}.With(kClimbDown),
    PlayerRow{"MOTD", ROW_B(modMisc_MOTD)},
    PlayerRow{"TRIBUNALPLOTCLAIM", ROW_A(modTribunal_Plot_Claim)}.When(Gate::Tribunal),
    PlayerRow{"TRIBUNALUNCLAIM", ROW_A(modTribunal_Un_Claim)}.When(Gate::Tribunal),
    PlayerRow{"TRIBUNALTASKS", ROW_B(modTribunal_Send_Tasks)}.When(Gate::Tribunal),
    PlayerRow{"TRIBUNALAPPROVE", ROW_B(modTribunal_Approve)}.When(Gate::Tribunal),
    PlayerRow{"TRIBUNALDECLINE", ROW_B(modTribunal_Decline)}.When(Gate::Tribunal),
    PlayerRow{"TRIBUNAL", ROW_A(modTribunal_Send_Members)}.When(Gate::Tribunal).Exactly(9),
    PlayerRow{"ELEVATION", ROW_SELF(Elevation_Row)}.Exactly(10),
    PlayerRow{"TEMP", ROW_SELF(Temp_Row)},
    PlayerRow{"IMAGE ", ROW_B(modMisc_Image_Change)}.When(Gate::ImagesOpen),
    PlayerRow{"HEAD", ROW_BV(modMisc_Dynamic_Image_Change)}.When(Gate::ImagesOpen).With(BodyHead),
    PlayerRow{"ARMS", ROW_BV(modMisc_Dynamic_Image_Change)}.When(Gate::ImagesOpen).With(BodyArms),
    PlayerRow{"CHEST", ROW_BV(modMisc_Dynamic_Image_Change)}.When(Gate::ImagesOpen).With(BodyChest),
    PlayerRow{"LEGS", ROW_BV(modMisc_Dynamic_Image_Change)}.When(Gate::ImagesOpen).With(BodyLegs),
    PlayerRow{"CHANNELCREATE", ROW_B(modMisc_Channel_Create)}.When(Gate::ChannelsOpen),
    PlayerRow{"CHANNELDESTROY", ROW_B(modMisc_Channel_Destroy)}.When(Gate::ChannelsOpen),
    PlayerRow{"CHANNELQUIT", ROW_B(modMisc_Channel_Quit)},
    PlayerRow{"CHANNELJOIN", ROW_B(modMisc_Channel_Join)},
    PlayerRow{"CHANNELLIST", ROW_A(modMisc_Channel_List)},
};

#undef ROW_A
#undef ROW_AV
#undef ROW_B
#undef ROW_BV
#undef ROW_C
#undef ROW_CV
#undef ROW_D
#undef ROW_DB
#undef ROW_SELF
#undef ROW_SELFV

// Any nonzero admin flag on the speaker's record counts.
bool Is_Admin(std::int16_t index) { return PlayerAt(Command_Slot(index)).Admin != 0; }

// Rule switches open their rows while nonzero; DISABLE switches close them while nonzero. The
// admin test runs only when the switch alone would close the row, through the short-circuit of ||,
// so with the switch open no record is read.
bool Row_Open(Gate gate, std::int16_t index) {
  switch (gate) {
    case Gate::Always: return true;
    case Gate::Factions: return Settings.FACTIONRULES != 0;
    case Gate::Conquest: return Settings.CONQUEST != 0;
    case Gate::Tribunal: return Settings.TRIBUNALRULES != 0;
    case Gate::TopTen: return Settings.ALLOWTOPTEN != 0;
    case Gate::TamesOn: return Settings.DISABLETAMES == 0;
    case Gate::TransferOn: return Settings.DISABLETAMES == 0 && Settings.DISABLETAMETRANSFER == 0;
    case Gate::ImagesOpen: return Settings.ALLOWIMAGECHANGE != 0 || Is_Admin(index);
    case Gate::ChannelsOpen: return Settings.DISABLECHANNELS == 0 || Is_Admin(index);
  }
  // Reached only by a value outside the enum, and such a row stays closed.
  return false;
}

// size is the whole typed text, mark included, so "/RULES" is 6 and fits RULES but not RULE.
bool Length_Fits(const PlayerRow& row, std::size_t size) {
  switch (row.rule) {
    case Length::Any: return true;
    case Length::Exactly: return size == row.length;
    case Length::AtMost: return size <= row.length;
    case Length::MoreThan: return size > row.length;
  }
  return false;
}

// The answer of a switched-off row, or nullptr while its switch is off.
const char* Refusal_Text(Refusal why) {
  // Gives the refusal line while the row's switch is on and nullptr otherwise, so an unswitched
  // row runs. The guild chat rows answer by DISABLETELL, and only MAILSEND and the adding POST row
  // carry the other two, so reading posts and mail stays open.
  switch (why) {
    case Refusal::None: return nullptr;
    case Refusal::GuildChat: return Settings.DISABLETELL != 0 ? "Guild chat is disabled." : nullptr;
    case Refusal::Posting: return Settings.DISABLEPOST != 0 ? "Posting is disabled." : nullptr;
    case Refusal::Mail: return Settings.DISABLEMAIL != 0 ? "Mail is disabled." : nullptr;
  }
  return nullptr;
}

// Slot, pass and value are copied for every row; text starts empty and is filled only for the text
// forms, so Index, Slot and None calls compare equal to expectations holding "".
PlayerRowCall Make_Call(const PlayerRow& row, std::int16_t index, const std::string& text) {
  PlayerRowCall call{index, Command_Slot(index), row.pass, {}, row.value};
  switch (row.pass) {
    case RowPass::None:
    case RowPass::Index:
    case RowPass::Slot: break;
    case RowPass::Text:
    // SlotText hands the whole typed text, mark and keyword included, just like Text.
    case RowPass::SlotText: call.text = text; break;
    // With the text exactly k long the rest is "", as "/POSTS" reaching modPost_Add with "" shows.
    // When it is shorter, as "/CPU" against k 5, the tests expect no call at all and a single
    // error line from the dispatcher.
    case RowPass::Rest: call.text = Text_Rest(text, row.k); break;
    // The typed text is not read here at all.
    case RowPass::Fixed: call.text = row.fixed; break;
  }
  return call;
}

// A function-local static, so one tap serves every call and it exists before first use; it starts
// empty, which the dispatch loop takes as running the rows.
PlayerRowTap& Row_Tap() {
  static PlayerRowTap tap;
  return tap;
}

}  // namespace

// Moving in nullptr leaves an empty std::function, which Player_Text_Command treats as no tap.
void Set_Player_Row_Tap(PlayerRowTap tap) { Row_Tap() = std::move(tap); }

// Returns true once a row takes the text, whether it ran, was tapped, held a muzzled speaker or
// answered a refusal; false only when every row was passed over, which leaves the answer to the
// caller (the tests see the help). A failed length or closed gate continues the scan, which lets
// "/X hi" reach conquest chat while the tribunal rules are off.
bool Player_Text_Command(std::int16_t index, const std::string& text) {
  for (const PlayerRow& row : kRows) {
    // Keyword and length come first because they need no lookup; only the gate may read the
    // speaker's record.
    if (!Keyword_Matches(text, row.keyword) || !Length_Fits(row, text.size())) continue;
    if (!Row_Open(row.gate, index)) continue;
    // A held speaker gets nothing further, and the row still counts as taken, so no later row with
    // the same keyword runs.
    if (row.muzzle != Muzzle::None &&
        modMisc_Muzzled(Command_Slot(index), text, row.muzzle == Muzzle::Global ? -1 : 0)) {
      return true;
    }
    // Tested after the gate, so a closed row never refuses and simply lets the scan go on.
    if (const char* refusal = Refusal_Text(row.refusal)) {
      Send_V_Text(index, refusal, kTextOrange, 0);
      return true;
    }
    const PlayerRowCall call = Make_Call(row, index, text);
    // The tap gets the same call the handler would, built only after the muzzle and refusal tests
    // passed.
    if (Row_Tap()) {
      Row_Tap()(row.handler, call);
    } else {
      row.run(call);
    }
    return true;
  }
  return false;
}
