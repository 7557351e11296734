// The player keyword table watched alone: which handler each typed text
// reaches and what it is handed, and which switches open or close the rows.
#include "commands/player/player_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"
#include "world/world_state.h"

using namespace view_test;

namespace {

// The first line of the help the dispatcher sends when no row takes a text; the doubled backslash
// is one backslash in the text itself.
constexpr const char* kHelpHead = "Chat Command Help (can use \\ / @ to prefix)";

// A handler name with the call it received, as the tap reports them; the defaulted == compares
// every field, so pass, text and value all have to match.
struct Reached {
  std::string handler;
  PlayerRowCall call;
  bool operator==(const Reached&) const = default;
};

// Lets gtest print a failing Reached readably, with the pass shown as its number and the text in
// quotes.
std::ostream& operator<<(std::ostream& out, const Reached& r) {
  return out << r.handler << " pass " << static_cast<int>(r.call.pass) << " \"" << r.call.text << "\" " << r.call.value;
}

// Runs the table with a tap in place of its handlers, so each test checks routing alone. The tests
// treat 1 as the speaker's connection and 7 as his player slot, and the temperature and elevation
// tests read the map at 20,20.
class PlayerCommandsTest : public ViewTest {
 public:
  void SetUp() override {
    world.Character(1, 7, 20, 20, 0, "Hero");
    // Records each call instead of running it; nothing else happens to the world when a row is
    // taken.
    Set_Player_Row_Tap([this](std::string_view handler, const PlayerRowCall& call) {
      reached.push_back({std::string(handler), call});
    });
  }
  // Clears the tap so suites that run after this one reach the real handlers.
  void TearDown() override { Set_Player_Row_Tap(nullptr); }

  // Every rule set on and nothing switched off: every row is open.
  static void Open_Every_Row() {
    // Nonzero turns a rule set on; -1 is the value these tests use for every switch. The DISABLE
    // switches are left as they stand.
    Settings.FACTIONRULES = Settings.CONQUEST = Settings.TRIBUNALRULES = Settings.ALLOWTOPTEN = -1;
    Settings.ALLOWIMAGECHANGE = -1;
  }

  // The row the text reached, or nothing when no row took it.
  std::optional<Reached> Type(const std::string& text) {
    // Both the record and the world's outbox are cleared first, so what follows reflects this one
    // text alone.
    reached.clear();
    world.Clear();
    const bool taken = Player_Text_Command(1, text);
    // A row that holds a muzzled speaker takes the text and tells him so.
    const bool muzzled = TextsTo(world, 1) == std::vector<Said>{Told("You are muzzled.", kTextOrange)};
    // Taken must mean a row ran or a muzzled speaker was held. A refused row breaks this, taking
    // the text with nothing reached and no muzzle line, which is why the refusal test calls
    // Player_Text_Command directly.
    EXPECT_EQ(taken, !reached.empty() || muzzled) << text;
    if (reached.empty()) return std::nullopt;
    // A text must reach exactly one handler; more would mean the loop ran past its first taken
    // row.
    EXPECT_EQ(reached.size(), 1u) << text;
    return reached.front();
  }

  // Filled by the tap installed in SetUp and cleared by Type.
  std::vector<Reached> reached;
};

// Each helper builds the expected call for connection 1 and slot 7 with one fixed pass; Index,
// Slot and Self leave the text "", as Make_Call does.
Reached Index(const char* handler, std::int32_t value = 0) { return {handler, {1, 7, RowPass::Index, "", value}}; }
Reached Whole(const char* handler, const std::string& text, std::int32_t value = 0) {
  return {handler, {1, 7, RowPass::Text, text, value}};
}
Reached Rest(const char* handler, const std::string& rest, std::int32_t value = 0) {
  // The rest is what remains after the row's k characters, so a leading space stays where k stops
  // short of it, as in " hi" for "/G hi".
  return {handler, {1, 7, RowPass::Rest, rest, value}};
}
Reached Slot(const char* handler, std::int32_t value = 0) { return {handler, {1, 7, RowPass::Slot, "", value}}; }
Reached SlotText(const char* handler, const std::string& text) { return {handler, {1, 7, RowPass::SlotText, text, 0}}; }
// Self expects RowPass::None, the form ROW_SELF and ROW_SELFV record.
Reached Self(const char* handler, std::int32_t value = 0) { return {handler, {1, 7, RowPass::None, "", value}}; }

// One typed text per row, in table order, each checked for handler, pass, text and value; the
// lower-case "/g hi" also checks that matching ignores case.
TEST_F(PlayerCommandsTest, EveryRowReachesItsHandlerWithWhatItPasses) {
  Open_Every_Row();
  // Duplicate keywords appear once each: "/X hi" lands on tribunal chat because its row stands
  // first, while the conquest row is tested in SwitchesOpenAndCloseTheirRows.
  const struct {
    const char* text;
    Reached expected;
  } rows[] = {
      {"/GLOBAL hi", Rest("modMisc_Send_Player_Global", " hi")},
      {"/g hi", Rest("modMisc_Send_Player_Global", " hi")},
      {"/TELL bob, hi", Rest("modMisc_Send_Player_Tell", "bob, hi")},
      {"/T bob, hi", Rest("modMisc_Send_Player_Tell", "bob, hi")},
      {"/REPLY hi", Rest("modMisc_Send_Player_Reply", "hi")},
      {"/R hi", Rest("modMisc_Send_Player_Reply", "hi")},
      {"/RETELL hi", Rest("modMisc_Send_Player_ReTell", "hi")},
      {"/RT hi", Rest("modMisc_Send_Player_ReTell", "hi")},
      {"/WHISPER hi", Rest("modMisc_Send_Player_Whisper", " hi")},
      {"/W hi", Rest("modMisc_Send_Player_Whisper", " hi")},
      {"/N hi", Rest("modMisc_Send_Player_Chat", " hi", 0)},
      {"/YELL hi", Rest("modMisc_Send_Player_Yell", " hi")},
      {"/Y hi", Rest("modMisc_Send_Player_Yell", " hi")},
      {"/F hi", Rest("modFaction_Send_Chat", " hi")},
      {"/X hi", Rest("modTribunal_Send_Chat", " hi")},
      {"/Z hi", Rest("modGuild_Send_Chat", " hi")},
      {"/GUILDCHAT hi", Rest("modGuild_Send_Chat", "hi")},
      {"/A hi", Rest("modMisc_Send_Admin_Chat", " hi", kTextPaleBlue)},
      {"/M hi", Rest("modMisc_Send_Mod_Chat", " hi", kTextLightRed)},
      {"/S hi", Rest("modWar_Chat", " hi")},
      {"/WHO", Index("Who", 0)},
      {"/PLAYER", Index("Who", 0)},
      {"/EMOTE waves", Rest("modMisc_Send_Emote", "waves")},
      {"/E waves", Rest("modMisc_Send_Emote", "waves")},
      {"/PASSWORD a b", Whole("modMisc_Change_Password", "/PASSWORD a b")},
      {"/EMAIL a@b", Whole("modMisc_Change_Email", "/EMAIL a@b")},
      {"/CPU box", Rest("Player_Cpu_Text", "box")},
      {"/POSTDEL 3", Whole("modPost_Delete", "/POSTDEL 3")},
      {"/POST", Index("modPost_Display")},
      {"/POST hello", Rest("modPost_Add", "hello")},
      {"/IGNOREPOSTS", Self("Player_Ignore_Posts")},
      {"/IGNOREGUILDCHAT", Self("Player_Ignore_Guild_Chat")},
      {"/IGNOREGLOBAL", Self("Player_Ignore_Global")},
      {"/IGNORESOCCER", Self("Player_Ignore_Soccer")},
      {"/IGNORENOTICES", Self("Player_Ignore_Notices")},
      {"/IGNORETELL", Self("Player_Ignore_Tell")},
      {"/IGNORE bob", Whole("modMisc_Ignore_Player", "/IGNORE bob")},
      {"/IGNORE", Index("modMisc_Disp_Ignore_List")},
      {"/MAGICEFFECT", Index("modMagic_Send_Player_Effect")},
      {"/PRICE 1 2", Whole("modItem_Set_Player_Price", "/PRICE 1 2")},
      {"/ALLOWMAGIC", Self("Player_Allow_Magic_Switch")},
      {"/PING x", Whole("Ping_Echo", "/PING x")},
      {"/HISTORY", Index("modHistory_Display")},
      {"/SUICIDE", Self("Player_Suicide_Command")},
      {"/STEALTH", Self("Player_Stealth_Command")},
      {"/WALK", Self("Player_Walk_Command")},
      {"/SCAN", Slot("modPlayer_Scan")},
      {"/DOB", Slot("modPlayer_DOB")},
      {"/AGE", Slot("modPlayer_Age")},
      {"/KILL", Index("modMisc_Send_Player_Kills")},
      {"/DEATH", Index("modMisc_Send_Player_Deaths")},
      {"/PROFILE UP", Self("Player_Profile", -1)},
      {"/PROFILE DOWN", Self("Player_Profile", 1)},
      {"/AIMHIGH", Self("Player_Aim", 2)},
      {"/AIMMID", Self("Player_Aim", 0)},
      {"/AIMLOW", Self("Player_Aim", 1)},
      {"/LANDCLAIM", Index("modMisc_Land_Claim")},
      {"/LANDAREA", Index("modMisc_Land_Area")},
      {"/LANDUNCLAIM", Index("modMisc_Land_UnClaim")},
      {"/LANDLIST", Index("Land_List", 0)},
      {"/LANDGIVE bob", Whole("modMisc_Land_Give", "/LANDGIVE bob")},
      {"/LANDOWNER", Index("modMisc_Land_Owner")},
      {"/LANDRIGHTS bob", Whole("modMisc_Land_Rights", "/LANDRIGHTS bob")},
      {"/SURFACE 101", Whole("modWorld_Change_Surface", "/SURFACE 101")},
      {"/FIXWALL", Index("modItem_Fix_Command")},
      {"/TOPTEN LEVEL", Whole("modMisc_TopTen", "/TOPTEN LEVEL")},
      {"/SPELLCOUNT", Index("modMagic_Spell_Count")},
      {"/APARTMENTDEPOSIT 5", SlotText("modApartment_Deposit", "/APARTMENTDEPOSIT 5")},
      {"/APARTMENTWITHDRAW 5", SlotText("modApartment_Withdraw", "/APARTMENTWITHDRAW 5")},
      {"/APARTMENTVACATE", Slot("modApartment_Vacate")},
      {"/APARTMENT", Slot("modApartment_Query")},
      {"/FACTIONCREATE Red", Whole("modFaction_Create", "/FACTIONCREATE Red")},
      {"/FACTIONDESTROY", Index("modFaction_Destroy_Command")},
      {"/FACTIONDECLAIM", Index("modFaction_DeClaim")},
      {"/FACTIONQUIT", Index("modFaction_Quit")},
      {"/FACTIONJOIN Red", Whole("modFaction_Join", "/FACTIONJOIN Red")},
      {"/FACTIONTRANSFER bob", Whole("modFaction_Transfer", "/FACTIONTRANSFER bob")},
      {"/FACTIONNPCBUY WOLF", Whole("modFaction_NPC_Buy", "/FACTIONNPCBUY WOLF")},
      {"/FACTIONINVITE bob", Whole("modFaction_Invite", "/FACTIONINVITE bob")},
      {"/FACTIONKICK bob", Whole("modFaction_Kick", "/FACTIONKICK bob")},
      {"/FACTIONRANK", Index("modFaction_Rank")},
      {"/FACTIONIMAGE 4", Whole("modFaction_Image", "/FACTIONIMAGE 4")},
      {"/FACTION", Index("modFaction_Command")},
      {"/TEAMBUY 2", Whole("modConquest_Buy", "/TEAMBUY 2")},
      {"/TEAMGOTO 2", Whole("modConquest_Goto_Command", "/TEAMGOTO 2")},
      {"/TH", Index("modMonster_Set_ActiveMode", 0)},
      {"/TEAMHOME", Index("modMonster_Set_ActiveMode", 0)},
      {"/TF", Index("modMonster_Set_ActiveMode", 1)},
      {"/TEAMFOLLOW", Index("modMonster_Set_ActiveMode", 1)},
      {"/TG", Index("modMonster_Set_ActiveMode", 2)},
      {"/TEAMGUARD", Index("modMonster_Set_ActiveMode", 2)},
      {"/TNH", Index("modMonster_Set_ActiveMode", 3)},
      {"/TEAMNEWHOME", Index("modMonster_Set_ActiveMode", 3)},
      {"/TEAM", Index("modConquest_Team_Command")},
      {"/PRESTIGERANK", Index("modTribunal_Prestige")},
      {"/PRESTIGE", Self("Prestige_Row")},
      {"/TRIGGER 3", Whole("modTribunal_Trigger", "/TRIGGER 3")},
      {"/PORTAL", Slot("modItem_Step_Onto_Item", -1)},
      {"/BUYPORTAL 9", Whole("modTribunal_Buy_Portal", "/BUYPORTAL 9")},
      {"/SELLPORTAL", Index("modTribunal_Sell_Portal")},
      {"/TREASURELIST", Index("modTribunal_Treasure_List")},
      {"/BUYTREASURESPAWN 1", Whole("modTribunal_Buy_TreasureSpawn", "/BUYTREASURESPAWN 1")},
      {"/SELLITEMSPAWN", Index("modTribunal_Sell_ItemSpawn")},
      {"/BUYMONSTERSPAWN 1", Whole("modTribunal_Buy_MonsterSpawn", "/BUYMONSTERSPAWN 1")},
      {"/SELLMONSTERSPAWN", Index("modTribunal_Sell_MonsterSpawn")},
      {"/REQUESTPLOT", Index("modTribunal_Request_PLOT")},
      {"/HIDEMONSTERS", Index("modTribunal_Hide_Monsters")},
      {"/NPCBUY wolf", Whole("modMisc_NPC_Buy", "/NPCBUY wolf")},
      {"/NPCSELL wolf", Whole("modMisc_NPC_Sell", "/NPCSELL wolf")},
      {"/GUILDCREATE Oak", Whole("modGuild_Create", "/GUILDCREATE Oak")},
      {"/GUILDJAIL", Index("modGuild_Jail")},
      {"/GUILDNPCBUY WOLF", Whole("modGuild_NPC_Buy", "/GUILDNPCBUY WOLF")},
      {"/GUILDNPCSELL WOLF", Whole("modGuild_NPC_Sell", "/GUILDNPCSELL WOLF")},
      {"/GUILDNPCFOLLOW", Index("modGuild_NPC_Follow")},
      {"/GUILDNPCHOME", Index("modGuild_NPC_Home")},
      {"/GUILDNPCGUARD", Index("modGuild_NPC_Guard")},
      {"/GUILDNPCNEWHOME", Index("modGuild_NPC_NewHome")},
      {"/GUILDTAX 5", Whole("modGuild_Tax", "/GUILDTAX 5")},
      {"/GUILDSTORAGE", Index("modGuild_Storage")},
      {"/GUILDDESTROY Oak", Whole("modGuild_Destroy", "/GUILDDESTROY Oak")},
      {"/GUILDTRANSFER bob", Whole("modGuild_Transfer", "/GUILDTRANSFER bob")},
      {"/GUILDINVITE bob", Whole("modGuild_Invite", "/GUILDINVITE bob")},
      {"/GUILDJOIN Oak", Whole("modGuild_Join", "/GUILDJOIN Oak")},
      {"/GUILDLIST", Index("modGuild_List")},
      {"/GUILDRANK bob", Whole("modGuild_Rank", "/GUILDRANK bob")},
      {"/GUILDRULE 2", Whole("modGuild_Rule", "/GUILDRULE 2")},
      {"/GUILDMEMBER", Whole("modGuild_Member", "/GUILDMEMBER")},
      {"/GUILDQUIT", Whole("modGuild_Quit", "/GUILDQUIT")},
      {"/GUILDKICK bob", Whole("modGuild_Kick", "/GUILDKICK bob")},
      {"/GUILDPROMOTE bob", Whole("modGuild_Promote", "/GUILDPROMOTE bob")},
      {"/GUILDDEMOTE bob", Whole("modGuild_Demote", "/GUILDDEMOTE bob")},
      {"/GUILDLANDCLAIM", Index("modGuild_Land_Claim")},
      {"/GUILDUNLANDCLAIM", Index("modGuild_Un_Land_Claim")},
      {"/GUILDUNCLAIMLAND", Index("modGuild_Un_Land_Claim")},
      {"/GUILDMESSAGE hi", Whole("modGuild_Message", "/GUILDMESSAGE hi")},
      {"/GUILDDEPOSIT 5", Whole("modGuild_Deposit", "/GUILDDEPOSIT 5")},
      {"/GUILDWITHDRAW 5", Whole("modGuild_Withdraw", "/GUILDWITHDRAW 5")},
      {"/GUILDREQUEST Oak", Whole("modGuild_Request", "/GUILDREQUEST Oak")},
      {"/GUILDWAR Elm", Whole("modGuild_War", "/GUILDWAR Elm")},
      {"/GUILDPEACE Elm", Whole("modGuild_Peace", "/GUILDPEACE Elm")},
      {"/GUILDNOWAR", Index("modGuild_No_War")},
      {"/GUILD", Whole("modGuild_Guild", "/GUILD")},
      {"/SECURECHAT hi", Whole("modMisc_Send_Secure_Trade_Chat", "/SECURECHAT hi")},
      {"/SECURETRADE", Self("Player_Secure_Trade_Switch")},
      {"/TAMEHOME", Index("modMonster_Set_ActiveMode", 0)},
      {"/TAMEALLOWTRANSFER", Index("modTame_AllowTransfer")},
      {"/TAMEMARCH 3", Whole("modTame_March", "/TAMEMARCH 3")},
      {"/TAMEFOLLOW", Index("modMonster_Set_ActiveMode", 1)},
      {"/TAMEGUARD", Index("modMonster_Set_ActiveMode", 2)},
      {"/TAMEATTACK bob", Whole("modTame_Attack", "/TAMEATTACK bob")},
      {"/TAMEUSE 1", Whole("modTame_Use", "/TAMEUSE 1")},
      {"/TAMENEWHOME", Index("modMonster_Set_ActiveMode", 3)},
      {"/TAMEALLENEMY", Index("modTame_All_Enemy")},
      {"/TAMEALLFRIEND", Index("modTame_All_Friend")},
      {"/TAMEALLHOME", Index("modTame_All_Home")},
      {"/TAMEALLNEWHOME", Index("modTame_All_NewHome")},
      {"/TAMEALLGUARD", Index("modTame_All_Guard")},
      {"/TAMEALLFOLLOW", Index("modTame_All_Follow")},
      {"/TAMELIST", Index("modTame_List")},
      {"/TAMERENAME Rex", Whole("modTame_Rename", "/TAMERENAME Rex")},
      {"/TAMETRANSFER bob", Whole("modTame_Transfer", "/TAMETRANSFER bob")},
      {"/TAMEFRIEND bob", Whole("modTame_Friend", "/TAMEFRIEND bob")},
      {"/TAMEENEMY bob", Whole("modTame_Enemy", "/TAMEENEMY bob")},
      {"/TAMEALLIGNORE", Index("modTame_All_Ignore")},
      {"/TAMEIGNORE bob", Whole("modTame_Ignore", "/TAMEIGNORE bob")},
      {"/TAMETAKEGOLD 5", Whole("modTame_Take_Gold", "/TAMETAKEGOLD 5")},
      {"/TAMESETPRICE 5", Whole("modTame_Set_Price", "/TAMESETPRICE 5")},
      {"/TAMEIMAGE 5", Whole("modTame_Image", "/TAMEIMAGE 5")},
      {"/TAME 1", Whole("modTame_Tame", "/TAME 1")},
      {"/UNTAME 1", Whole("modTame_UnTame", "/UNTAME 1")},
      {"/TRADERBUY", Index("modTame_Trader_Buy")},
      {"/MULEBUY", Index("modTame_Mule_Buy")},
      {"/APPEAL", Slot("modAppeal_Check")},
      {"/RULE", Index("modRule_Display")},
      {"/RULES", Index("modRule_Display")},
      {"/BITCHADD bob", Whole("modBitch_Add", "/BITCHADD bob")},
      {"/BITCHDEL bob", Whole("modBitch_Del", "/BITCHDEL bob")},
      {"/BITCH", Index("modBitch_List")},
      {"/BITCHLIST", Index("modBitch_List")},
      {"/MAILSEND bob hi", Whole("modMail_Add", "/MAILSEND bob hi")},
      {"/MAILDEL 2", Whole("modMail_Del", "/MAILDEL 2")},
      {"/MAILNEW", {"modMail_Display", {1, 7, RowPass::Fixed, "/MAIL -1", 0}}},
      {"/MAIL 2", Whole("modMail_Display", "/MAIL 2")},
      {"/GOALIE", Self("Player_Soccer_Role", 1)},
      {"/REFEREE", Self("Player_Soccer_Role", 2)},
      {"/KARMA bob", Whole("modMisc_Karma", "/KARMA bob")},
      {"/EVENT", Whole("modPlotEvent_List", "/EVENT")},
      {"/WARQUIT", Index("modWar_Quit")},
      {"/WARJOIN", Index("modWar_Join")},
      {"/WAR", Index("modWar_War_Stats")},
      {"/UP", Index("modMisc_Up_Down_Command", 1)},
      {"/DOWN", Index("modMisc_Up_Down_Command", 0)},
      {"/MOTD 1 hi", Whole("modMisc_MOTD", "/MOTD 1 hi")},
      {"/TRIBUNALPLOTCLAIM", Index("modTribunal_Plot_Claim")},
      {"/TRIBUNALUNCLAIM", Index("modTribunal_Un_Claim")},
      {"/TRIBUNALTASKS", Whole("modTribunal_Send_Tasks", "/TRIBUNALTASKS")},
      {"/TRIBUNALAPPROVE 3", Whole("modTribunal_Approve", "/TRIBUNALAPPROVE 3")},
      {"/TRIBUNALDECLINE 3", Whole("modTribunal_Decline", "/TRIBUNALDECLINE 3")},
      {"/TRIBUNAL", Index("modTribunal_Send_Members")},
      {"/ELEVATION", Self("Elevation_Row")},
      {"/TEMP", Self("Temp_Row")},
      {"/IMAGE 12", Whole("modMisc_Image_Change", "/IMAGE 12")},
      {"/HEAD 3", Whole("modMisc_Dynamic_Image_Change", "/HEAD 3", 1)},
      {"/ARMS 3", Whole("modMisc_Dynamic_Image_Change", "/ARMS 3", 2)},
      {"/CHEST 3", Whole("modMisc_Dynamic_Image_Change", "/CHEST 3", 3)},
      {"/LEGS 3", Whole("modMisc_Dynamic_Image_Change", "/LEGS 3", 4)},
      {"/CHANNELCREATE a b", Whole("modMisc_Channel_Create", "/CHANNELCREATE a b")},
      {"/CHANNELDESTROY a", Whole("modMisc_Channel_Destroy", "/CHANNELDESTROY a")},
      {"/CHANNELQUIT a", Whole("modMisc_Channel_Quit", "/CHANNELQUIT a")},
      {"/CHANNELJOIN a b", Whole("modMisc_Channel_Join", "/CHANNELJOIN a b")},
      {"/CHANNELLIST", Index("modMisc_Channel_List")},
  };
  // Type already expects exactly one handler, so each line here checks routing and the call's
  // contents together.
  for (const auto& row : rows) EXPECT_EQ(Type(row.text), row.expected) << row.text;
}

// Only the conquest rules are on, so TH and TF can swallow longer words while the other rule-set
// rows stay closed.
TEST_F(PlayerCommandsTest, ShortFormsNeedTheirExactLengthAndSwallowersTakeLongerWords) {
  Settings.CONQUEST = -1;
  const struct {
    const char* text;
    // nullopt means no row took the text, so Player_Text_Command returned false and the dispatcher
    // would show the help.
    std::optional<Reached> expected;  // nothing: no row takes it
  } cases[] = {
      {"/WHO ", std::nullopt},
      {"/WHOM", std::nullopt},
      {"/PLAYERS", std::nullopt},
      {"/GUILD x", std::nullopt},
      {"/GUILDLIST", Index("modGuild_List")},
      {"/RULE ", std::nullopt},
      {"/RULES ", std::nullopt},
      {"/EVENTS", std::nullopt},
      {"/ELEVATIONS", std::nullopt},
      {"/PING", std::nullopt},
      {"/PING!", Whole("Ping_Echo", "/PING!")},
      {"/Tbob", std::nullopt},
      {"/SURFACE", std::nullopt},
      // Words that begin with a shorter keyword run it.
      {"/KILLS", Index("modMisc_Send_Player_Kills")},
      {"/Yes", Rest("modMisc_Send_Player_Yell", "es")},
      {"/YELLING", Rest("modMisc_Send_Player_Yell", "ING")},
      {"/BITCHES", Index("modBitch_List")},
      {"/THRONE", Index("modMonster_Set_ActiveMode", 0)},
      {"/tfoo", Index("modMonster_Set_ActiveMode", 1)},
      {"/WARPME", Index("modWar_War_Stats")},
      {"/UPSTAIRS", Index("modMisc_Up_Down_Command", 1)},
      {"/POSTS", Rest("modPost_Add", "")},
  };
  // "/Yes" reaches Y with k 2 and so hands "es"; "/YELLING" reaches YELL with k 5 and hands "ING".
  for (const auto& k : cases) EXPECT_EQ(Type(k.text), k.expected) << k.text;
  // The tribunal's own word needs its rule set as well as its length.
  EXPECT_EQ(Type("/TRIBUNAL"), std::nullopt);
  // TRIBUNAL carries both a gate and Exactly(9), and both must hold.
  Settings.TRIBUNALRULES = -1;
  EXPECT_EQ(Type("/TRIBUNAL"), Index("modTribunal_Send_Members"));
  // "/TRIBUNALS" is 10 characters, so the exact row fails and no later row begins with TRIBUNAL.
  EXPECT_EQ(Type("/TRIBUNALS"), std::nullopt);
}

// Each case starts from fresh settings and a non-admin speaker, sets its own switches, then types
// one text.
TEST_F(PlayerCommandsTest, SwitchesOpenAndCloseTheirRows) {
  struct Case {
    const char* text;
    // A plain function pointer; the captureless lambdas in the table convert to it.
    void (*set)();
    std::optional<Reached> expected;
  };
  // Leaves the fresh settings as they are, so the row's default state is what gets tested.
  const auto none = [] {};
  // A switch that closes a row is shown beside one that leaves a neighbouring row open, such as
  // TAMELIST, TRADERBUY and MULEBUY staying open while taming is off.
  const Case cases[] = {
      {"/F hi", none, std::nullopt},
      {"/F hi", [] { Settings.FACTIONRULES = -1; }, Rest("modFaction_Send_Chat", " hi")},
      {"/FACTIONJOIN Red", none, std::nullopt},
      {"/X hi", none, std::nullopt},
      {"/X hi", [] { Settings.CONQUEST = -1; }, Rest("modConquest_Send_Chat", " hi")},
      {"/X hi", [] { Settings.TRIBUNALRULES = -1; }, Rest("modTribunal_Send_Chat", " hi")},
      {"/X hi", [] { Settings.CONQUEST = Settings.TRIBUNALRULES = -1; }, Rest("modTribunal_Send_Chat", " hi")},
      {"/TH", none, std::nullopt},
      {"/TEAM", none, std::nullopt},
      {"/PORTAL", none, std::nullopt},
      {"/PRESTIGE", none, std::nullopt},
      {"/HIDEMONSTERS", none, std::nullopt},
      {"/TOPTEN LEVEL", none, std::nullopt},
      {"/TOPTEN LEVEL", [] { Settings.ALLOWTOPTEN = -1; }, Whole("modMisc_TopTen", "/TOPTEN LEVEL")},
      {"/TAMEHOME", [] { Settings.DISABLETAMES = -1; }, std::nullopt},
      {"/TAME 1", [] { Settings.DISABLETAMES = -1; }, std::nullopt},
      {"/TAMELIST", [] { Settings.DISABLETAMES = -1; }, Index("modTame_List")},
      {"/TRADERBUY", [] { Settings.DISABLETAMES = -1; }, Index("modTame_Trader_Buy")},
      {"/MULEBUY", [] { Settings.DISABLETAMES = -1; }, Index("modTame_Mule_Buy")},
      {"/TAMETRANSFER bob", [] { Settings.DISABLETAMES = -1; }, std::nullopt},
      {"/TAMETRANSFER bob", [] { Settings.DISABLETAMETRANSFER = -1; }, std::nullopt},
      {"/TAMERENAME Rex", [] { Settings.DISABLETAMETRANSFER = -1; }, Whole("modTame_Rename", "/TAMERENAME Rex")},
      {"/IMAGE 12", none, std::nullopt},
      {"/HEAD 3", none, std::nullopt},
      {"/HEAD 3", [] { PlayerAt(7).Admin = -1; }, Whole("modMisc_Dynamic_Image_Change", "/HEAD 3", 1)},
      {"/CHANNELCREATE a", [] { Settings.DISABLECHANNELS = -1; }, std::nullopt},
      {"/CHANNELDESTROY a", [] { Settings.DISABLECHANNELS = -1; }, std::nullopt},
      {"/CHANNELDESTROY a",
       [] {
         // Both at once: the channel switch closes CHANNELDESTROY to players, and the admin flag
         // reopens it.
         Settings.DISABLECHANNELS = -1;
         PlayerAt(7).Admin = -1;
       },
       Whole("modMisc_Channel_Destroy", "/CHANNELDESTROY a")},
      {"/CHANNELJOIN a", [] { Settings.DISABLECHANNELS = -1; }, Whole("modMisc_Channel_Join", "/CHANNELJOIN a")},
      {"/CHANNELQUIT a", [] { Settings.DISABLECHANNELS = -1; }, Whole("modMisc_Channel_Quit", "/CHANNELQUIT a")},
      {"/CHANNELLIST", [] { Settings.DISABLECHANNELS = -1; }, Index("modMisc_Channel_List")},
  };
  // Settings_Init and the admin reset undo the previous case, since several cases set the flag or
  // a switch that would otherwise carry over.
  for (const Case& k : cases) {
    Settings_Init();
    PlayerAt(7).Admin = 0;
    k.set();
    EXPECT_EQ(Type(k.text), k.expected) << k.text;
  }
}

// Each refusal must take the text, reach no handler and send only its one orange line.
TEST_F(PlayerCommandsTest, ThreeRowsAnswerWhileTheirSwitchIsOn) {
  struct Case {
    const char* text;
    // A pointer to the switch, so one loop can set a different member in each case.
    std::int16_t ServerSettings::*key;
    const char* answer;
  };
  const Case cases[] = {
      {"/Z hi", &ServerSettings::DISABLETELL, "Guild chat is disabled."},
      {"/GUILDCHAT hi", &ServerSettings::DISABLETELL, "Guild chat is disabled."},
      {"/POST hello", &ServerSettings::DISABLEPOST, "Posting is disabled."},
      {"/MAILSEND bob hi", &ServerSettings::DISABLEMAIL, "Mail is disabled."},
  };
  // Settings_Init clears the previous case's switch before this case sets its own.
  for (const Case& k : cases) {
    Settings_Init();
    Settings.*k.key = -1;
    reached.clear();
    world.Clear();
    // Called directly instead of through Type, whose check would fail on a text taken with nothing
    // reached and no muzzle line.
    EXPECT_TRUE(Player_Text_Command(1, k.text)) << k.text;
    EXPECT_TRUE(reached.empty()) << k.text;
    EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told(k.answer, kTextOrange)}) << k.text;
  }
  // Reading the posts and mail stays open.
  Settings.DISABLEPOST = Settings.DISABLEMAIL = -1;
  // With both switches on, the display rows still run, because only the adding and sending rows
  // carry a refusal.
  EXPECT_EQ(Type("/POST"), Index("modPost_Display"));
  EXPECT_EQ(Type("/MAIL"), Whole("modMail_Display", "/MAIL"));
}

// A held text must come back as nothing reached plus the single muzzle line; the unguarded chat
// rows must still reach their handlers.
TEST_F(PlayerCommandsTest, TheChatRowsHoldAMuzzledSpeakerAndTheOthersLeaveItToTheirHandlers) {
  Open_Every_Row();
  // Every row built with Muzzled, in both long and short forms.
  const char* guarded[] = {"/GLOBAL hi", "/G hi",      "/TELL a, b", "/T a, b",     "/REPLY hi",
                           "/R hi",      "/RETELL hi", "/RT hi",     "/WHISPER hi", "/W hi",
                           "/N hi",      "/YELL hi",   "/Y hi",      "/EMOTE hi",   "/E hi"};
  // Rows with no muzzle test; the rule sets opened above let F and X through.
  const char* open[] = {"/F hi", "/X hi", "/Z hi", "/GUILDCHAT hi", "/A hi", "/M hi", "/S hi", "/WHO"};
  const std::vector<Said> toldMuzzled{Told("You are muzzled.", kTextOrange)};
  // The chat muzzle alone; -1 is how the test turns it on.
  PlayerAt(7).Muzzled = -1;
  for (const char* text : guarded) {
    EXPECT_EQ(Type(text), std::nullopt) << text;
    EXPECT_EQ(TextsTo(world, 1), toldMuzzled) << text;
  }
  // EXPECT_NE only checks that some handler ran, not which one.
  for (const char* text : open) EXPECT_NE(Type(text), std::nullopt) << text;
  // A global muzzle holds the global forms alone.
  PlayerAt(7).Muzzled = 0;
  // Now only the global-chat muzzle is on.
  PlayerAt(7).GlobalMuzzle = -1;
  for (const char* text : guarded) {
    // Among the guarded texts only "/GLOBAL hi" and "/G hi" have G straight after the mark, and
    // they are the only two rows built with Muzzle::Global.
    const bool global = text[1] == 'G';
    EXPECT_EQ(Type(text) == std::nullopt, global) << text;
  }
}

// Each text matches a Rest row but is shorter than its k, such as "/CPU" at 4 against k 5; the tap
// stays set, so an empty record shows no call was ever built.
TEST_F(PlayerCommandsTest, ARowMissingItsRestEndsInTheDispatchersErrorLine) {
  for (const char* text : {"/CPU", "/TELL", "/GUILDCHAT", "/EMOTE"}) {
    std::string typed = text;
    reached.clear();
    world.Clear();
    modMisc_Text_Command(1, typed);
    EXPECT_TRUE(reached.empty()) << text;
    // No reply at all reaches the speaker, neither help nor a handler's answer.
    EXPECT_TRUE(TextsTo(world, 1).empty()) << text;
    const std::vector<std::string> log = world.LogLines();
    ASSERT_EQ(log.size(), 1u) << text;
    // rfind with position 0 can only match at the start, so this checks that the one log line
    // begins with the dispatcher's error prefix.
    EXPECT_EQ(log[0].rfind("Error: modMisc_Text_Command : ", 0), 0u) << log[0];
  }
}

// The tap is cleared so the real dispatcher answers; each text fails a length rule or a trailing
// space, or, as "/WH hello", matches no keyword at all.
TEST_F(PlayerCommandsTest, TextsNoRowTakesGetTheHelp) {
  Set_Player_Row_Tap(nullptr);
  for (const char* text : {"/GUILD x", "/RULES ", "/PING", "/WH hello"}) {
    std::string typed = text;
    world.Clear();
    modMisc_Text_Command(1, typed);
    const std::vector<Said> said = TextsTo(world, 1);
    // The help is exactly 15 lines, headed by kHelpHead.
    ASSERT_EQ(said.size(), 15u) << text;
    EXPECT_EQ(said[0].text, kHelpHead) << text;
  }
}

// The rows whose answer the table gives itself.
class PlayerTableAnswersTest : public ViewTest {
 public:
  // No tap is set, so the table's own handlers run; the world state is set up before the speaker
  // is placed.
  void SetUp() override {
    modWorld_Init_State();
    world.Character(1, 7, 20, 20, 0, "Hero");
  }
  // Any log line counts as a failure, so an answer reached through an error path cannot pass.
  std::vector<Said> Type(const std::string& typed) {
    world.Clear();
    std::string text = typed;
    modMisc_Text_Command(1, text);
    for (const std::string& line : world.LogLines()) ADD_FAILURE() << typed << ": " << line;
    return TextsTo(world, 1);
  }
};

// Each case sets the world's temperature in Fahrenheit and checks the conversion line, then that a
// second line follows.
TEST_F(PlayerTableAnswersTest, TempTellsTheWorldsTemperatureThenHowWarmTheSpeakerFeels) {
  PlayerAt(7).Level = 50;  // past the protection level, so the body feels the weather
  const struct {
    std::int16_t fahrenheit;
    const char* line;
  } cases[] = {
      {80, "Current Average World Temperature: 80 F (26.664 C)"},
      {32, "Current Average World Temperature: 32 F (0 C)"},
      {50, "Current Average World Temperature: 50 F (9.999 C)"},
      {-40, "Current Average World Temperature: -40 F (-39.996 C)"},
      {212, "Current Average World Temperature: 212 F (99.99 C)"},
  };
  // At -40 F the sum is -72 × 0.5555 = -39.996, so the line shows that figure rather than -40.
  for (const auto& k : cases) {
    WorldState.Temp = k.fahrenheit;
    const std::vector<Said> said = Type("/temp");
    ASSERT_EQ(said.size(), 2u) << k.fahrenheit;
    EXPECT_EQ(said[0], Told(k.line, kTextCream));
    // Only the colour of the second line is compared, since its wording depends on the speaker's
    // own warmth.
    EXPECT_EQ(said[1].colour, Told("", kTextCream).colour) << "the body temperature, told even when unchanged";
  }
}

TEST_F(PlayerTableAnswersTest, ElevationPrestigeAndPingAnswerInTheirColours) {
  // The speaker stands at 20,20, so this is the cell ELEVATION reads.
  Elevation_Map.at(20, 20) = 117;
  PlayerAt(7).Prestige = 42;
  EXPECT_EQ(Type("/ELEVATION"), std::vector<Said>{Told("Elevation: 117", kTextOrange)});
  // PRESTIGE only opens under the tribunal rules; the lower-case "/prestige" also shows that
  // matching ignores case.
  Settings.TRIBUNALRULES = -1;
  EXPECT_EQ(Type("/prestige"), std::vector<Said>{Told("Prestige: 42", kTextLightRed)});
  EXPECT_EQ(Type("/PING x"), std::vector<Said>{Told("/PING x", kTextOrange)});
  // The '@' mark and the doubled and trailing spaces come back unchanged, because PING hands the
  // whole text.
  EXPECT_EQ(Type("@ping  spaced  "), std::vector<Said>{Told("@ping  spaced  ", kTextOrange)});
  // Puts the cell back so later tests do not find 117 under the speaker.
  Elevation_Map.at(20, 20) = 0;
}

}  // namespace
