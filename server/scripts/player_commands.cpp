/*
 * Script commands that read, test and change characters. Each reads its line from ScriptLines,
 * evaluates arguments in the running event e, and runs inside Guard under its own name. A
 * character is found by the UUID an argument gives, within a limit of slots, and when nobody is
 * found the command does nothing more. Reading commands first store a default of 0 or -1, so a
 * missing character still leaves a defined value. Tests return -1 after sending the event to the
 * line's label and 0 otherwise; karma and attunement work on stored records, so offline characters
 * are reached too.
 */
#include "scripts/player_commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "items/defs/item_lookup.h"
#include "magic/warps.h"
#include "moderation/mail.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "players/experience.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skills_send.h"
#include "players/store/player_store.h"
#include "players/vitae.h"
#include "protocol/text_colors.h"
#include "scripts/script_expressions.h"
#include "scripts/script_flow.h"
#include "scripts/script_records.h"
#include "scripts/tagged_monsters.h"
#include "world/view/view_window.h"

namespace {

constexpr int kInventorySlots = 50;
// A bonus or penalty lasts this much longer with every HERO line, up to a byte's worth.
constexpr int kHeroTime = 120;

// Every text of these commands: cream, plain channel.
void Tell(std::int16_t slot, const std::string& text) {
  Send_V_Text(Player.at(slot).ConnectionIndex, text, kTextCream, 0);
}

// 32-bit value of an argument; Value16 narrows it through CInt16.
std::int32_t Value(std::int16_t e, const std::string& argument) { return modPlotEvent_Evaluate(e, argument); }
std::int16_t Value16(std::int16_t e, const std::string& argument) {
  return CInt16(modPlotEvent_Evaluate(e, argument));
}

// The character a line names by the UUID in Arg1, within the range.
std::int16_t Named(std::int16_t e, const ScriptLine& line, int last) {
  return Script_Player_Slot(Value(e, line.Arg1), last);
}

// Jumps to the line's label and returns -1, the value that tells the caller the event moved.
std::int16_t Holds(std::int16_t e, std::int32_t l) {
  modPlotEvent_Goto(e, l);
  return -1;
}

// LIFE, STAMINA and MANA: a gain capped at the maximum, formed in 16 bits; a
// loss stops at 0 (LIFE's goes through the death handling).
enum class Bar { Life, Stamina, Mana };

// The amount is evaluated before the character is checked. A gain is added in 16 bits and cut to
// the maximum: Life 90 of 100 plus 25 gives 115, then 100. A stamina or mana loss stops at 0: 20
// minus 30 gives 0. An amount of 0 changes nothing, but the stats are still sent.
void Change_Bar(std::int16_t e, std::int32_t l, Bar bar) {
  const ScriptLine line = ScriptLines(l);
  const std::int16_t s = Named(e, line, kCharacterSlots);
  const std::int32_t amount = Value(e, line.Arg2);
  if (s == 0) return;
  PlayerRecord& p = Player.at(s);
  std::int16_t& current = bar == Bar::Life ? p.Life : bar == Bar::Stamina ? p.Stamina : p.Mana;
  const std::int16_t most = bar == Bar::Life ? p.MaxLife : bar == Bar::Stamina ? p.MaxStamina : p.MaxMana;
  if (amount >= 1) {
    current = std::min(Add16(current, amount), most);
  } else if (amount < 0) {
    // Negated in 64 bits so the lowest 32-bit value does not overflow.
    const std::int64_t magnitude = -static_cast<std::int64_t>(amount);
    if (bar == Bar::Life) {
      modPlayer_Reduce_Life(s, CInt16(static_cast<double>(magnitude)), -1, 0);
    } else {
      current = static_cast<std::int16_t>(std::max<std::int64_t>(0, current - magnitude));
    }
  }
  modPlayer_Send_Stats(s);
}

}  // namespace

void modPlotEvent_PlayerCount(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_PlayerCount", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int16_t range = Value16(e, line.Arg15);
    // Set to 0 first and then raised once per match through LET's own expression. Two characters
    // in range leave 0 + 1 + 1 = 2, and nobody leaves 0.
    modPlotEvent_Let(e, line.Arg1, "0");
    // The scan stops at kCharacterSlotsAnd100 or the table's end, whichever is lower, and counts
    // in-use slots on level z that are not administrators.
    const int upper = std::min(kCharacterSlotsAnd100, Player.Upper());
    for (int s = 1; s <= upper; ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.Admin != 0 || p.Zpos != z) continue;
      if (modMisc_Dist(p.Xpos, p.Ypos, x, y) > range) continue;
      modPlotEvent_Let(e, line.Arg1, line.Arg1 + " + 1");
    }
  });
}

void modPlotEvent_PlayerLocation(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_PlayerLocation", [&] {
    const ScriptLine line = ScriptLines(l);
    // The -1s stay when nobody has the UUID.
    modPlotEvent_Let(e, line.Arg9, "-1");
    modPlotEvent_Let(e, line.Arg10, "-1");
    modPlotEvent_Let(e, line.Arg11, "-1");
    // kWholeTable lets this search every slot, unlike the karma and gawd reads, which stop at
    // kCharacterSlots.
    const std::int16_t s = Named(e, line, kWholeTable);
    if (s == 0) return;
    const PlayerRecord p = Player.at(s);
    modPlotEvent_Let(e, line.Arg9, std::to_string(p.Xpos));
    modPlotEvent_Let(e, line.Arg10, std::to_string(p.Ypos));
    modPlotEvent_Let(e, line.Arg11, std::to_string(p.Zpos));
  });
}

void modPlotEvent_PlayerDeaths(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_PlayerDeaths", [&] {
    const ScriptLine line = ScriptLines(l);
    modPlotEvent_Let(e, line.Arg2, "0");
    const std::int16_t s = Named(e, line, kWholeTable);
    if (s == 0) return;
    modPlotEvent_Let(e, line.Arg2, std::to_string(Player.at(s).Deaths));
  });
}

void modPlotEvent_PlayerKarma(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_PlayerKarma", [&] {
    const ScriptLine line = ScriptLines(l);
    modPlotEvent_Let(e, line.Arg2, "0");
    const std::int16_t s = Named(e, line, kCharacterSlots);
    if (s == 0) return;
    modPlotEvent_Let(e, line.Arg2, std::to_string(Player.at(s).Karma));
  });
}

void modPlotEvent_PlayerGawd(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_PlayerGawd", [&] {
    const ScriptLine line = ScriptLines(l);
    modPlotEvent_Let(e, line.Arg2, "0");
    const std::int16_t s = Named(e, line, kCharacterSlots);
    if (s == 0) return;
    modPlotEvent_Let(e, line.Arg2, std::to_string(Player.at(s).Gawd));
  });
}

void modPlotEvent_SetPlayerGawd(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_SetPlayerGawd", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t s = Named(e, line, kCharacterSlots);
    // The value is evaluated even when no character is found.
    const std::int16_t gawd = Value16(e, line.Arg2);
    if (s == 0) return;
    Player.at(s).Gawd = gawd;
  });
}

void modPlotEvent_Distance(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Distance", [&] {
    const ScriptLine line = ScriptLines(l);
    // Arg9 and Arg10 are the first point and Arg1 and Arg2 the second; the result goes to the
    // variable named by Arg3.
    const std::int16_t x1 = Value16(e, line.Arg9);
    const std::int16_t y1 = Value16(e, line.Arg10);
    const std::int16_t x2 = Value16(e, line.Arg1);
    const std::int16_t y2 = Value16(e, line.Arg2);
    modPlotEvent_Let(e, line.Arg3, std::to_string(modMisc_Dist(x1, y1, x2, y2)));
  });
}

std::int16_t modPlotEvent_IfPlayerHasItemID(std::int16_t e, std::int32_t l, std::int16_t negate) {
  return Guard<std::int16_t>("modPlotEvent_IfPlayerHasItemID", 0, [&]() -> std::int16_t {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t uuid = Value(e, line.Arg2);
    // A UUID of 0 or less is logged once, and neither form jumps.
    if (uuid <= 0) {
      Add_Log_Once("SCRIPT_ERROR: IfPlayerHasItem UUID=0");
      return 0;
    }
    const std::int16_t item = modItemDef_ItemID(TrimBlanks(line.Arg3));
    if (item <= 0) {
      Add_Log_Once("Warning_modPlotEvent_IfPlayerHasItem : item not found : " + line.Arg3);
      return 0;
    }
    // A least of 0 or below counts as 1, so the item must at least be there.
    std::int32_t least = Value(e, line.Arg12);
    if (least < 1) least = 1;
    const std::int16_t s = Script_Player_Slot(uuid, kCharacterSlots);
    if (s == 0) return 0;  // nobody to say he lacks it
    const PlayerRecord& p = Player.at(s);
    bool has = false;
    // One slot must hold at least the quantity, since stacks are not added together; the loop
    // stops at the first that does.
    for (int k = 1; k <= kInventorySlots && !has; ++k) {
      has = p.Inventory[k].ItemID == item && p.Inventory[k].Quantity >= least;
    }
    return (negate != 0 ? !has : has) ? Holds(e, l) : 0;
  });
}

std::int16_t modPlotEvent_IfPlayerNear(std::int16_t e, std::int32_t l, std::int16_t negate) {
  return Guard<std::int16_t>("modPlotEvent_IfPlayerNear", 0, [&]() -> std::int16_t {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int16_t range = Value16(e, line.Arg15);
    // Cleared first so a failed search leaves 0 for GETNEARESTPLAYER().
    ScriptEvents(e).NearestPlayer = 0;
    // The first in slot order, not the closest; hidden characters,
    // administrators and wild monsters are not "players".
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.Stealth == 1) continue;
      // A slot with no connection must belong to a tame group to count.
      if (p.ConnectionIndex == NoConnection && p.TameGroup == 0) continue;
      if (p.Admin != 0) continue;
      if (modMisc_Dist(p.Xpos, p.Ypos, x, y) > range || p.Zpos != z) continue;
      // A tame is recorded as its negated slot, e.g. -120 for slot 120, which WARPPLAYER accepts;
      // anybody else is recorded by UUID. The IFNOT form returns 0 here, because somebody was
      // found.
      ScriptEvents(e).NearestPlayer = p.TameOwnerIndex != 0 ? -s : p.UUID;
      return negate == 0 ? Holds(e, l) : 0;
    }
    return negate != 0 ? Holds(e, l) : 0;
  });
}

void modPlotEvent_MailSend(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MailSend", [&] {
    const ScriptLine line = ScriptLines(l);
    // Online administrators' names carry "@" marks; the directory's never do.
    std::string to = TrimBlanks(line.Arg1);
    // Leading @ marks are cut, so @@boss becomes boss. A name of nothing but @ becomes empty,
    // since find_first_not_of gives npos and the min takes the whole length.
    to.erase(0, std::min(to.find_first_not_of('@'), to.size()));
    const std::string text = modPlotEvent_Evaluate_String(e, TrimBlanks(line.Arg2));
    modMail_Add_2(ScriptEvents(e).Title, to, text);
  });
}

void modPlotEvent_SendMessage(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_SendMessage", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t s = Named(e, line, kCharacterSlots);
    if (s == 0) return;
    Tell(s, modPlotEvent_Evaluate_String(e, line.Arg2));
  });
}

void modPlotEvent_GiveXp(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_GiveXp", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t s = Named(e, line, kCharacterSlots);
    const std::int32_t amount = Value(e, line.Arg2);
    if (s == 0) return;
    modPlayer_Raise_Exp(s, amount);
    modPlayer_Send_Stats(s);
    // The award as the script gave it, before any scaling.
    Tell(s, "You have gained " + std::to_string(amount) + " XP!");
  });
}

void modPlotEvent_Vitae(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Vitae", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t s = Named(e, line, kCharacterSlots);
    // The value is in hundredths of a point: 25 adds 0.25. The sum is capped at 1.0, so 0.9 plus
    // 0.25 gives 1.0, and no lower bound is applied here.
    const std::int32_t hundredths = Value(e, line.Arg2);
    if (s == 0) return;
    PlayerRecord& p = Player.at(s);
    p.Vitae = std::min(CSingle(static_cast<double>(p.Vitae) + hundredths / 100.0), 1.0f);
    modPlayer_Calc_Vitae(s);
    modPlayer_Send_Skills(s);
    modPlayer_Send_Stats(s);
    Tell(s, "Your vitae has changed!");
  });
}

void modPlotEvent_Life(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Life", [&] { Change_Bar(e, l, Bar::Life); });
}

void modPlotEvent_Stamina(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Stamina", [&] { Change_Bar(e, l, Bar::Stamina); });
}

void modPlotEvent_Mana(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Mana", [&] { Change_Bar(e, l, Bar::Mana); });
}

void modPlotEvent_Hero(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Hero", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t s = Named(e, line, kCharacterSlots);
    const std::int32_t amount = Value(e, line.Arg2);
    if (s == 0) return;
    PlayerRecord& p = Player.at(s);
    if (amount >= 1) {
      // A first bonus takes the amount; a later one takes the average of old and new through
      // CByte, so 10 then 20 gives 15. Each call adds 120 to the time, capped at 255, so 200
      // becomes 255.
      const std::uint8_t bonus =
          p.SkillBonus == 0 ? CByte(amount) : CByte((static_cast<double>(p.SkillBonus) + amount) / 2.0);
      p.SkillBonus = bonus;
      p.SkillBonusTime = static_cast<std::uint8_t>(std::min(255, p.SkillBonusTime + kHeroTime));
    } else {
      const std::int64_t magnitude = -static_cast<std::int64_t>(amount);
      const std::uint8_t penalty = magnitude > p.SkillPenalty ? CByte(static_cast<double>(magnitude))
                                                              : CByte(p.SkillPenalty - 1);
      p.SkillPenalty = penalty;
      p.SkillPenaltyTime = static_cast<std::uint8_t>(std::min(255, p.SkillPenaltyTime + kHeroTime));
    }
    modPlayer_Send_Skills(s);
  });
}

void modPlotEvent_KarmaAdd(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_KarmaAdd", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t uuid = Value(e, line.Arg1);
    const std::int32_t amount = Value(e, line.Arg12);
    PlayerRecord p;
    // A character that was never read must not be written: a blank record
    // would replace him.
    if (!modPlayer_Get_Record(uuid, p)) return;
    p.Karma = Add32(p.Karma, amount);
    modPlayer_Put_Record(uuid, p);
    // The stored record is changed even for an offline character, and only an online one is told.
    // A positive amount prints as gained; anything else prints as lost, with the sign removed.
    const std::int16_t s = Script_Player_Slot(uuid, kCharacterSlots);
    if (s == 0) return;
    if (amount > 0)
      Tell(s, "You have gained " + std::to_string(amount) + " Karma!");
    else
      Tell(s, "You have lost " + std::to_string(-static_cast<std::int64_t>(amount)) + " Karma!");
  });
}

void modPlotEvent_PlayerAttune(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_PlayerAttune", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t uuid = Value(e, line.Arg1);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    PlayerRecord p;
    // Sets ResXpos, ResYpos and ResZpos in the stored record, so an offline character is changed
    // too, and only an online one is told.
    if (!modPlayer_Get_Record(uuid, p)) return;
    p.ResXpos = x;
    p.ResYpos = y;
    p.ResZpos = z;
    modPlayer_Put_Record(uuid, p);
    if (const std::int16_t s = Script_Player_Slot(uuid, kCharacterSlots)) Tell(s, "You have been attuned!");
  });
}

void modPlotEvent_GiveTame(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_GiveTame", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t uuid = Value(e, line.Arg1);
    const std::string kind = TrimBlanks(line.Arg2);
    // The kind is looked up as a name first; failing that, the same text is evaluated.
    std::int16_t n = modMonster_MonsterID(kind);
    if (n < 1) n = Value16(e, kind);  // a definition number
    const std::int32_t tag = Value(e, line.Arg13);
    // The owner may be in any slot up to kCharacterSlotsAnd100. The monster is made at his
    // position, tagged, tamed to him, and its place sent to the world.
    const std::int16_t owner = Script_Player_Slot(uuid, kCharacterSlotsAnd100);
    if (owner == 0) return;
    const PlayerRecord& o = Player.at(owner);
    const std::int16_t slot = modMonster_Add(n, o.Xpos, o.Ypos, o.Zpos);
    if (slot < 1) return;
    Monsters.at(Player.at(slot).MonsterIndex).EventId = tag;
    modTame_Add(owner, slot);
    const PlayerRecord& m = Player.at(slot);
    modWorld_Send_Update(m.Xpos, m.Ypos, m.Zpos, 0);
  });
}

void modPlotEvent_LocalChat(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_LocalChat", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int32_t range = Value(e, line.Arg15);
    const std::string message = modPlotEvent_Evaluate_String(e, line.Arg1);
    // Everybody in the world near the place hears it, hidden or not.
    for (int c = 1; c <= std::min(100, Clients.Upper()); ++c) {
      const ClientRecord& client = Clients.at(c);
      if (client.ClientState != ClientInWorld) continue;
      if (client.PlayerIndex < 1 || client.PlayerIndex > Player.Upper()) continue;
      const PlayerRecord& p = Player.at(client.PlayerIndex);
      if (modMisc_Dist(p.Xpos, p.Ypos, x, y) > range || p.Zpos != z) continue;
      Send_V_Text(static_cast<std::int16_t>(c), message, kTextCream, 0);
    }
    // Logged whether or not anybody heard it.
    Add_Log("Event Local : " + message);
  });
}

void modPlotEvent_WarpPlayer(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_WarpPlayer", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t value = Value(e, line.Arg1);
    std::int16_t x = Value16(e, line.Arg9);
    std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    // A negative value names a slot: what GETNEARESTPLAYER() gives for a tame.
    std::int16_t found = 0;
    // The first in-use slot whose UUID equals the value wins; a negative value also matches slot
    // -value, e.g. -120 matches slot 120.
    for (int s = 1; s <= Player.Upper() && found == 0; ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse != 0 && (p.UUID == value || (value < 0 && s == -static_cast<std::int64_t>(value))))
        found = static_cast<std::int16_t>(s);
    }
    if (found == 0) return;
    modMagic_Do_Warp(found, x, y, z, 0, -1, -1, 0);
  });
}
