// The commands every player may type, in their test order. Only the rows
// whose work exists so far stand here; the others join as they are built.
#include "accounts/account_commands.h"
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
#include "commands/player/player_switches.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/economy.h"
#include "items/item_commands.h"
#include "items/map/step_onto_item.h"
#include "magic/spell_discovery.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/mail.h"
#include "moderation/posts.h"
#include "moderation/rules.h"
#include "modes/siege_commands.h"
#include "modes/thralls.h"
#include "npcs/bought_tames.h"
#include "npcs/tame_lists.h"
#include "npcs/tame_orders.h"
#include "npcs/taming.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "scripts/event_commands.h"
#include "world/surfaces.h"

namespace {

// Which muzzle test runs before the row: none, the chat muzzle, or the chat
// muzzle together with the global-chat muzzle.
enum class Muzzle { None, Local, Global };

// A row of a rule set exists only while its world.ini switch is on; the
// channel owners' rows close to players while DISABLECHANNELS is on, the
// picture rows while ALLOWIMAGECHANGE is off (administrators keep both).
enum class RowSwitch { Always, Tribunal, ChannelsOpen, TopTen, ImagesOpen, Conquest, TamesOn, TransferOn };

struct PlayerRow {
  std::string_view keyword;
  Muzzle muzzle;
  void (*run)(std::int16_t index, const std::string& text);
  RowSwitch when = RowSwitch::Always;
  std::size_t length = 0;  // the whole text's exact length, mark included; 0 for any
};

bool Row_Exists(RowSwitch when, std::int16_t index) {
  switch (when) {
    case RowSwitch::Always: return true;
    case RowSwitch::Tribunal: return Settings.TRIBUNALRULES != 0;
    case RowSwitch::ChannelsOpen:
      return Settings.DISABLECHANNELS == 0 || PlayerAt(Command_Slot(index)).Admin != 0;
    case RowSwitch::TopTen: return Settings.ALLOWTOPTEN != 0;
    case RowSwitch::ImagesOpen:
      return Settings.ALLOWIMAGECHANGE != 0 || PlayerAt(Command_Slot(index)).Admin != 0;
    case RowSwitch::Conquest: return Settings.CONQUEST != 0;
    case RowSwitch::TamesOn: return Settings.DISABLETAMES == 0;
    case RowSwitch::TransferOn: return Settings.DISABLETAMES == 0 && Settings.DISABLETAMETRANSFER == 0;
  }
  return false;
}

void Global(std::int16_t i, const std::string& t) { modMisc_Send_Player_Global(i, Text_Rest(t, 7)); }
void GlobalShort(std::int16_t i, const std::string& t) { modMisc_Send_Player_Global(i, Text_Rest(t, 2)); }
void Tell(std::int16_t i, const std::string& t) { modMisc_Send_Player_Tell(i, Text_Rest(t, 6)); }
void TellShort(std::int16_t i, const std::string& t) { modMisc_Send_Player_Tell(i, Text_Rest(t, 3)); }
void Reply(std::int16_t i, const std::string& t) { modMisc_Send_Player_Reply(i, Text_Rest(t, 7)); }
void ReplyShort(std::int16_t i, const std::string& t) { modMisc_Send_Player_Reply(i, Text_Rest(t, 3)); }
void ReTell(std::int16_t i, const std::string& t) { modMisc_Send_Player_ReTell(i, Text_Rest(t, 8)); }
void ReTellShort(std::int16_t i, const std::string& t) { modMisc_Send_Player_ReTell(i, Text_Rest(t, 4)); }
void AdminChat(std::int16_t i, const std::string& t) { modMisc_Send_Admin_Chat(i, Text_Rest(t, 2), kTextPaleBlue); }
void ModChat(std::int16_t i, const std::string& t) { modMisc_Send_Mod_Chat(i, Text_Rest(t, 2), kTextLightRed); }
void SecureChat(std::int16_t i, const std::string& t) { modMisc_Send_Secure_Trade_Chat(i, t); }
void ChannelCreate(std::int16_t i, const std::string& t) { modMisc_Channel_Create(i, t); }
void ChannelDestroy(std::int16_t i, const std::string& t) { modMisc_Channel_Destroy(i, t); }
void ChannelQuit(std::int16_t i, const std::string& t) { modMisc_Channel_Quit(i, t); }
void ChannelJoin(std::int16_t i, const std::string& t) { modMisc_Channel_Join(i, t); }
void ChannelList(std::int16_t i, const std::string&) { modMisc_Channel_List(i); }
void Whisper(std::int16_t i, const std::string& t) { modMisc_Send_Player_Whisper(i, Text_Rest(t, 8)); }
void WhisperShort(std::int16_t i, const std::string& t) { modMisc_Send_Player_Whisper(i, Text_Rest(t, 2)); }
void Ancient(std::int16_t i, const std::string& t) {
  modMisc_Send_Player_Chat(i, Command_Slot(i), Text_Rest(t, 2), 0, -1);
}
void Yell(std::int16_t i, const std::string& t) { modMisc_Send_Player_Yell(i, Text_Rest(t, 5)); }
void YellShort(std::int16_t i, const std::string& t) { modMisc_Send_Player_Yell(i, Text_Rest(t, 2)); }
void Emote(std::int16_t i, const std::string& t) { modMisc_Send_Emote(i, Text_Rest(t, 7)); }
void EmoteShort(std::int16_t i, const std::string& t) { modMisc_Send_Emote(i, Text_Rest(t, 3)); }
void Password(std::int16_t i, const std::string& t) { modMisc_Change_Password(i, t); }
void Email(std::int16_t i, const std::string& t) { modMisc_Change_Email(i, t); }
void IgnoreName(std::int16_t i, const std::string& t) { modMisc_Ignore_Player(i, t); }
void IgnoreList(std::int16_t i, const std::string&) { modMisc_Disp_Ignore_List(i); }
void Price(std::int16_t i, const std::string& t) { modItem_Set_Player_Price(i, t); }
void Surface(std::int16_t i, const std::string& t) { modWorld_Change_Surface(i, t); }
void FixWall(std::int16_t i, const std::string&) { modItem_Fix_Command(i); }
void IgnoreSoccer(std::int16_t i, const std::string&) { Player_Ignore_Soccer(i); }
void AimHighRow(std::int16_t i, const std::string&) { Player_Aim(i, AimHigh); }
void AimMidRow(std::int16_t i, const std::string&) { Player_Aim(i, AimMid); }
void AimLowRow(std::int16_t i, const std::string&) { Player_Aim(i, AimLow); }
// The item under the speaker acts as if he had just stepped onto it, and a
// warp the Tribunal has not yet approved may be tried.
void Portal(std::int16_t i, const std::string&) { modItem_Step_Onto_Item(Command_Slot(i), -1); }
void Goalie(std::int16_t i, const std::string&) { Player_Soccer_Role(i, SoccerGoalie); }
void Referee(std::int16_t i, const std::string&) { Player_Soccer_Role(i, SoccerReferee); }
void SecureTrade(std::int16_t i, const std::string&) { Player_Secure_Trade_Switch(i); }
void Who(std::int16_t i, const std::string&) { modMisc_Send_Players_Online(i, false); }
void Kills(std::int16_t i, const std::string&) { modMisc_Send_Player_Kills(i); }
void Deaths(std::int16_t i, const std::string&) { modMisc_Send_Player_Deaths(i); }
void TopTen(std::int16_t i, const std::string& t) { modMisc_TopTen(i, t); }
void Motd(std::int16_t i, const std::string& t) { modMisc_MOTD(i, t); }
void SpellCount(std::int16_t i, const std::string&) { modMagic_Spell_Count(i); }
void MagicEffect(std::int16_t i, const std::string&) { modMagic_Send_Player_Effect(i); }
void Image(std::int16_t i, const std::string& t) { modMisc_Image_Change(i, t); }
void Head(std::int16_t i, const std::string& t) { modMisc_Dynamic_Image_Change(i, t, BodyHead); }
void Arms(std::int16_t i, const std::string& t) { modMisc_Dynamic_Image_Change(i, t, BodyArms); }
void Chest(std::int16_t i, const std::string& t) { modMisc_Dynamic_Image_Change(i, t, BodyChest); }
void Legs(std::int16_t i, const std::string& t) { modMisc_Dynamic_Image_Change(i, t, BodyLegs); }
void TameHome(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 0); }
void TameFollow(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 1); }
void TameGuard(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 2); }
void TameNewHome(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 3); }
void TameMarch(std::int16_t i, const std::string& t) { modTame_March(i, t); }
void TameAttack(std::int16_t i, const std::string& t) { modTame_Attack(i, t); }
void TameUse(std::int16_t i, const std::string& t) { modTame_Use(i, t); }
void TameAllEnemy(std::int16_t i, const std::string&) { modTame_All_Enemy(i); }
void TameAllFriend(std::int16_t i, const std::string&) { modTame_All_Friend(i); }
void TameAllHome(std::int16_t i, const std::string&) { modTame_All_Home(i); }
void TameAllNewHome(std::int16_t i, const std::string&) { modTame_All_NewHome(i); }
void TameAllGuard(std::int16_t i, const std::string&) { modTame_All_Guard(i); }
void TameAllFollow(std::int16_t i, const std::string&) { modTame_All_Follow(i); }
void TameAllIgnore(std::int16_t i, const std::string&) { modTame_All_Ignore(i); }
void TameIgnore(std::int16_t i, const std::string& t) { modTame_Ignore(i, t); }
void Tame(std::int16_t i, const std::string& t) { modTame_Tame(i, t); }
void UnTame(std::int16_t i, const std::string& t) { modTame_UnTame(i, t); }
void TameTakeGold(std::int16_t i, const std::string& t) { modTame_Take_Gold(i, t); }
void TameSetPrice(std::int16_t i, const std::string& t) { modTame_Set_Price(i, t); }
void TameImage(std::int16_t i, const std::string& t) { modTame_Image(i, t); }
void TameAllowTransfer(std::int16_t i, const std::string&) { modTame_AllowTransfer(i); }
void TameList(std::int16_t i, const std::string&) { modTame_List(i); }
void TameRename(std::int16_t i, const std::string& t) { modTame_Rename(i, t); }
void TameTransfer(std::int16_t i, const std::string& t) { modTame_Transfer(i, t); }
void TameFriend(std::int16_t i, const std::string& t) { modTame_Friend(i, t); }
void TameEnemy(std::int16_t i, const std::string& t) { modTame_Enemy(i, t); }
void TraderBuy(std::int16_t i, const std::string&) { modTame_Trader_Buy(i); }
void MuleBuy(std::int16_t i, const std::string&) { modTame_Mule_Buy(i); }
void BitchAdd(std::int16_t i, const std::string& t) { modBitch_Add(i, t); }
void BitchDel(std::int16_t i, const std::string& t) { modBitch_Del(i, t); }
void BitchList(std::int16_t i, const std::string&) { modBitch_List(i); }
void SiegeChat(std::int16_t i, const std::string& t) { modWar_Chat(i, t.substr(2)); }
void WarQuit(std::int16_t i, const std::string&) { modWar_Quit(i); }
void WarJoin(std::int16_t i, const std::string&) { modWar_Join(i); }
void WarStats(std::int16_t i, const std::string&) { modWar_War_Stats(i); }

constexpr PlayerRow kRows[] = {
    {"GLOBAL ", Muzzle::Global, Global},
    {"G ", Muzzle::Global, GlobalShort},
    {"TELL", Muzzle::Local, Tell},
    {"T ", Muzzle::Local, TellShort},
    {"REPLY", Muzzle::Local, Reply},
    {"R ", Muzzle::Local, ReplyShort},
    {"RETELL", Muzzle::Local, ReTell},
    {"RT", Muzzle::Local, ReTellShort},
    {"WHISPER", Muzzle::Local, Whisper},
    {"W ", Muzzle::Local, WhisperShort},
    {"N ", Muzzle::Local, Ancient},
    {"YELL", Muzzle::Local, Yell},
    {"Y", Muzzle::Local, YellShort},
    {"S ", Muzzle::None, SiegeChat},
    {"A ", Muzzle::None, AdminChat},
    {"M ", Muzzle::None, ModChat},
    {"EMOTE", Muzzle::Local, Emote},
    {"E ", Muzzle::Local, EmoteShort},
    {"PASSWORD", Muzzle::None, Password},
    {"EMAIL", Muzzle::None, Email},
    {"IGNORESOCCER", Muzzle::None, IgnoreSoccer},
    {"IGNORE ", Muzzle::None, IgnoreName},
    {"IGNORE", Muzzle::None, IgnoreList},
    {"AIMHIGH", Muzzle::None, AimHighRow},
    {"AIMMID", Muzzle::None, AimMidRow},
    {"AIMLOW", Muzzle::None, AimLowRow},
    {"PRICE", Muzzle::None, Price},
    {"SURFACE", Muzzle::None, Surface},
    {"FIXWALL", Muzzle::None, FixWall},
    {"TH", Muzzle::None, TameHome, RowSwitch::Conquest},
    {"TEAMHOME", Muzzle::None, TameHome, RowSwitch::Conquest},
    {"TF", Muzzle::None, TameFollow, RowSwitch::Conquest},
    {"TEAMFOLLOW", Muzzle::None, TameFollow, RowSwitch::Conquest},
    {"TG", Muzzle::None, TameGuard, RowSwitch::Conquest},
    {"TEAMGUARD", Muzzle::None, TameGuard, RowSwitch::Conquest},
    {"TNH", Muzzle::None, TameNewHome, RowSwitch::Conquest},
    {"TEAMNEWHOME", Muzzle::None, TameNewHome, RowSwitch::Conquest},
    {"PORTAL", Muzzle::None, Portal, RowSwitch::Tribunal},
    {"GOALIE", Muzzle::None, Goalie},
    {"REFEREE", Muzzle::None, Referee},
    {"SECURECHAT", Muzzle::None, SecureChat},
    {"SECURETRADE", Muzzle::None, SecureTrade},
    // Reports and pictures: no row above begins any of these words, so they
    // can stand together here, in their own order.
    {"WHO", Muzzle::None, Who, RowSwitch::Always, 4},
    {"PLAYER", Muzzle::None, Who, RowSwitch::Always, 7},
    {"KILL", Muzzle::None, Kills},
    {"DEATH", Muzzle::None, Deaths},
    {"TOPTEN", Muzzle::None, TopTen, RowSwitch::TopTen},
    {"SPELLCOUNT", Muzzle::None, SpellCount},
    {"MAGICEFFECT", Muzzle::None, MagicEffect},
    {"MOTD", Muzzle::None, Motd},
    {"IMAGE ", Muzzle::None, Image, RowSwitch::ImagesOpen},
    {"HEAD", Muzzle::None, Head, RowSwitch::ImagesOpen},
    {"ARMS", Muzzle::None, Arms, RowSwitch::ImagesOpen},
    {"CHEST", Muzzle::None, Chest, RowSwitch::ImagesOpen},
    {"LEGS", Muzzle::None, Legs, RowSwitch::ImagesOpen},
    {"TAMEHOME", Muzzle::None, TameHome, RowSwitch::TamesOn},
    {"TAMEALLOWTRANSFER", Muzzle::None, TameAllowTransfer, RowSwitch::TamesOn},
    {"TAMEMARCH", Muzzle::None, TameMarch, RowSwitch::TamesOn},
    {"TAMEFOLLOW", Muzzle::None, TameFollow, RowSwitch::TamesOn},
    {"TAMEGUARD", Muzzle::None, TameGuard, RowSwitch::TamesOn},
    {"TAMEATTACK", Muzzle::None, TameAttack, RowSwitch::TamesOn},
    {"TAMEUSE", Muzzle::None, TameUse, RowSwitch::TamesOn},
    {"TAMENEWHOME", Muzzle::None, TameNewHome, RowSwitch::TamesOn},
    {"TAMEALLENEMY", Muzzle::None, TameAllEnemy, RowSwitch::TamesOn},
    {"TAMEALLFRIEND", Muzzle::None, TameAllFriend, RowSwitch::TamesOn},
    {"TAMEALLHOME", Muzzle::None, TameAllHome, RowSwitch::TamesOn},
    {"TAMEALLNEWHOME", Muzzle::None, TameAllNewHome, RowSwitch::TamesOn},
    {"TAMEALLGUARD", Muzzle::None, TameAllGuard, RowSwitch::TamesOn},
    {"TAMEALLFOLLOW", Muzzle::None, TameAllFollow, RowSwitch::TamesOn},
    {"TAMELIST", Muzzle::None, TameList},
    {"TAMERENAME", Muzzle::None, TameRename, RowSwitch::TamesOn},
    {"TAMETRANSFER", Muzzle::None, TameTransfer, RowSwitch::TransferOn},
    {"TAMEFRIEND", Muzzle::None, TameFriend, RowSwitch::TamesOn},
    {"TAMEENEMY", Muzzle::None, TameEnemy, RowSwitch::TamesOn},
    {"TAMEALLIGNORE", Muzzle::None, TameAllIgnore, RowSwitch::TamesOn},
    {"TAMEIGNORE", Muzzle::None, TameIgnore, RowSwitch::TamesOn},
    {"TAMETAKEGOLD", Muzzle::None, TameTakeGold, RowSwitch::TamesOn},
    {"TAMESETPRICE", Muzzle::None, TameSetPrice, RowSwitch::TamesOn},
    {"TAMEIMAGE", Muzzle::None, TameImage, RowSwitch::TamesOn},
    {"TAME ", Muzzle::None, Tame, RowSwitch::TamesOn},
    {"UNTAME", Muzzle::None, UnTame, RowSwitch::TamesOn},
    {"TRADERBUY", Muzzle::None, TraderBuy},
    {"MULEBUY", Muzzle::None, MuleBuy},
    {"CHANNELCREATE", Muzzle::None, ChannelCreate, RowSwitch::ChannelsOpen},
    {"CHANNELDESTROY", Muzzle::None, ChannelDestroy, RowSwitch::ChannelsOpen},
    {"CHANNELQUIT", Muzzle::None, ChannelQuit},
    {"CHANNELJOIN", Muzzle::None, ChannelJoin},
    {"CHANNELLIST", Muzzle::None, ChannelList},
    // Thralls: any other keyword beginning BITCH lists them.
    {"BITCHADD", Muzzle::None, BitchAdd},
    {"BITCHDEL", Muzzle::None, BitchDel},
    {"BITCH", Muzzle::None, BitchList},
    {"EVENT", Muzzle::None, modPlotEvent_List, RowSwitch::Always, 6},  // the keyword alone
    {"WARQUIT", Muzzle::None, WarQuit},
    {"WARJOIN", Muzzle::None, WarJoin},
    {"WAR", Muzzle::None, WarStats},
};

// Mail, posts, rules, appeals and the area history. MAIL comes after the
// keywords it begins; RULE and RULES are the whole line.
bool Message_Store_Command(std::int16_t i, const std::string& t) {
  if (Keyword_Matches(t, "MAILSEND")) {
    if (Settings.DISABLEMAIL != 0) {
      Send_V_Text(i, "Mail is disabled.", kTextOrange, 0);
    } else {
      modMail_Add(i, t);
    }
  } else if (Keyword_Matches(t, "MAILDEL")) {
    modMail_Del(i, t);
  } else if (Keyword_Matches(t, "MAILNEW")) {
    modMail_Display(i, "/MAIL -1");
  } else if (Keyword_Matches(t, "MAIL")) {
    modMail_Display(i, t);
  } else if (Keyword_Matches(t, "POSTDEL")) {
    modPost_Delete(i, t);
  } else if (Keyword_Matches(t, "POST")) {
    if (t.size() < 6) {
      modPost_Display(i);
    } else if (Settings.DISABLEPOST != 0) {
      Send_V_Text(i, "Posting is disabled.", kTextOrange, 0);
    } else {
      modPost_Add(i, t.substr(6));
    }
  } else if ((t.size() == 5 && Keyword_Matches(t, "RULE")) || (t.size() == 6 && Keyword_Matches(t, "RULES"))) {
    modRule_Display(i);
  } else if (Keyword_Matches(t, "HISTORY")) {
    modHistory_Display(i);
  } else if (Keyword_Matches(t, "APPEAL")) {
    modAppeal_Check(Command_Slot(i));
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool Player_Text_Command(std::int16_t index, const std::string& text) {
  for (const PlayerRow& row : kRows) {
    if (!Keyword_Matches(text, row.keyword) || (row.length != 0 && text.size() != row.length)) continue;
    if (!Row_Exists(row.when, index)) continue;
    if (row.muzzle != Muzzle::None &&
        modMisc_Muzzled(Command_Slot(index), text, row.muzzle == Muzzle::Global ? -1 : 0)) {
      return true;
    }
    row.run(index, text);
    return true;
  }
  return Message_Store_Command(index, text);
}
