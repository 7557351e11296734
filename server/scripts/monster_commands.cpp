/*
 * Runs the monster commands of event scripts. A monster is tagged by the EventId of its monster
 * record. Next_Tagged_Monster walks the tagged monsters by their slot in the Player table, where
 * their place, name and inventory live, and Tagged_Monster_Index turns that slot into the monster
 * record's index. Every command reads its tag from Arg13, and all but MonsterAdd and MonsterAquire
 * refuse a tag below 1 with a log line. The tests jump through Holds, answering -1 when they do
 * and 0 otherwise, and every body runs under Guard with its own name.
 */
#include "scripts/monster_commands.h"

#include <algorithm>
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
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "scripts/script_expressions.h"
#include "scripts/script_flow.h"
#include "scripts/script_records.h"
#include "scripts/tagged_monsters.h"

namespace {

// A count comes from a script file: past this many, one line would stall the
// server making monsters.
constexpr std::int32_t kMaxMonstersPerLine = 1000;
// How far a monster's words carry.
constexpr int kChatRange = 21;
// Slots 1 to 50 of a monster's inventory are searched.
constexpr int kInventorySlots = 50;

std::int32_t Tag_Of(std::int16_t e, std::int32_t l) {
  const std::string tag = ScriptLines(l).Arg13;
  return modPlotEvent_Evaluate(e, tag);
}

// The fixed error line of a refused tag: "Tag=0" whatever the value.
void Refused(const char* command) { Add_Log_Once(std::string("SCRIPT_ERROR: ") + command + " Tag=0"); }

// The long form, for the commands whose tag is most often a variable.
void Refused_Long(const char* command, std::int16_t e, std::int32_t l, std::int32_t tag) {
  const ScriptLine& line = ScriptLines(l);
  Add_Log_Once(std::string("SCRIPT_ERROR: ") + command + " Tag=" + std::to_string(tag) + " : " + ScriptEvents(e).Name +
               " : " + line.Text + " : tag=" + line.Arg13);
}

bool Wrapped(const std::string& text) { return text.size() >= 2 && text.front() == '%' && text.back() == '%'; }

// The monster number a kind argument names: "%expr%" gives its value, a name
// its definition; below 1 for no kind, after the warning line.
std::int16_t Kind_Of(std::int16_t e, std::int32_t l) {
  const std::string kind = TrimBlanks(ScriptLines(l).Arg1);
  const std::int16_t n = Wrapped(kind) ? CInt16(modPlotEvent_Evaluate(e, kind)) : modMonster_MonsterID(kind);
  // The warning names MonsterAdd for MonsterAquire as well, and it carries the trimmed argument.
  if (n < 1) Add_Log_Once("Warning_modPlotEvent_MonsterAdd : monster not found : " + kind);
  return n;
}

// Sends the event to the line's label: the asked form held.
std::int16_t Holds(std::int16_t e, std::int32_t l) {
  modPlotEvent_Goto(e, l);
  return -1;
}

// 0 when the asked form did not hold, so nothing jumps.
std::int16_t Decide(std::int16_t e, std::int32_t l, bool holds) { return holds ? Holds(e, l) : 0; }

// Every tagged monster's record, in rising slot order.
template <class F>
void For_Each_Tagged(std::int32_t tag, F&& act) {
  for (std::int16_t s = Next_Tagged_Monster(tag); s != 0; s = Next_Tagged_Monster(tag, s)) {
    act(s, Monsters.at(Tagged_Monster_Index(s)));
  }
}

// The leader MONSTERFOLLOW names: a character by UUID, else the first monster
// of that tag; a value below 1 means the argument is a name. 0 for none.
std::int16_t Leader_Of(const std::string& argument, std::int32_t value) {
  if (value >= 1) {
    // A value of 1 or more is first tried as a character's UUID and then as a tag: with no
    // character holding UUID 7, the first monster tagged 7 leads.
    if (const std::int16_t s = Script_Player_Slot(value, kWholeTable)) return s;
    return Next_Tagged_Monster(value);
  }
  const std::string wanted = UCaseAscii(TrimBlanks(argument));
  // A name is matched, trimmed and upper-cased, against the display name of each in-use slot in
  // the whole table; the first match leads.
  for (int s = 1; s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse != 0 && UCaseAscii(TrimBlanks(DisplayName(p))) == wanted) return static_cast<std::int16_t>(s);
  }
  return 0;
}

// Arg9 to Arg11 name the variables that receive x, y and z.
void Set_Variables(std::int16_t e, std::int32_t l, const std::string& x, const std::string& y, const std::string& z) {
  const ScriptLine line = ScriptLines(l);
  modPlotEvent_Let(e, line.Arg9, x);
  modPlotEvent_Let(e, line.Arg10, y);
  modPlotEvent_Let(e, line.Arg11, z);
}

}  // namespace

void modPlotEvent_MonsterAdd(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterAdd", [&] {
    const std::int16_t n = Kind_Of(e, l);
    if (n < 1) return;
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = CInt16(modPlotEvent_Evaluate(e, line.Arg9));
    const std::int16_t y = CInt16(modPlotEvent_Evaluate(e, line.Arg10));
    const std::int16_t z = CInt16(modPlotEvent_Evaluate(e, line.Arg11));
    std::int32_t count = modPlotEvent_Evaluate(e, line.Arg12);
    const std::int32_t tag = modPlotEvent_Evaluate(e, line.Arg13);
    // A count below 1 still makes one monster; 5000 is cut to 1000 with a warning.
    if (count < 1) count = 1;
    if (count > kMaxMonstersPerLine) {
      Add_Log_Once("Warning_modPlotEvent_MonsterAdd : count limited to 1000 : " + line.Text);
      count = kMaxMonstersPerLine;
    }
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int16_t slot = modMonster_Add(n, x, y, z);
      // A monster that could not be made is skipped, so fewer than count may appear.
      if (slot < 1) continue;
      // The tag goes on the monster record reached through the slot's MonsterIndex. It is not
      // checked, so 0 or a negative tag is stored as given.
      Monsters.at(PlayerAt(slot).MonsterIndex).EventId = tag;
    }
  });
}

void modPlotEvent_MonsterAquire(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterAquire", [&] {
    const std::int16_t n = Kind_Of(e, l);
    if (n < 1) return;
    const std::int32_t tag = Tag_Of(e, l);
    // Only slots from 100 up are looked at. Every in-use slot whose kind matches gets the tag,
    // replacing any earlier one, and the tag itself is not checked.
    for (int s = 100; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.MonsterNo != n) continue;
      const int m = p.MonsterIndex;
      if (m < 1 || m > Monsters.Upper()) continue;  // a character in a high slot
      Monsters.at(m).EventId = tag;
    }
  });
}

void modPlotEvent_MonsterRemove(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterRemove", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused_Long("MonsterRemove", e, l, tag);
    For_Each_Tagged(tag, [](std::int16_t slot, MonsterRecord&) {
      // The record's index is taken again from the slot and handed to the removal routine.
      modMonster_Remove(Tagged_Monster_Index(slot), 0, -1);
    });
  });
}

void modPlotEvent_MonsterCount(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterCount", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused_Long("MonsterCount", e, l, tag);
    std::int32_t count = 0;
    For_Each_Tagged(tag, [&](std::int16_t, MonsterRecord&) { count = Add32(count, 1); });
    const std::string variable = ScriptLines(l).Arg1;
    modPlotEvent_Let(e, variable, std::to_string(count));
  });
}

void modPlotEvent_MonsterGoto(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterGoto", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused("MonsterGoto");
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = CInt16(modPlotEvent_Evaluate(e, line.Arg9));
    const std::int16_t y = CInt16(modPlotEvent_Evaluate(e, line.Arg10));
    For_Each_Tagged(tag, [&](std::int16_t, MonsterRecord& m) {
      // The monster is put in home mode with the new home; no level is set.
      m.Mode = MonsterModeHome;
      m.HomeX = x;
      m.HomeY = y;
    });
  });
}

void modPlotEvent_MonsterNewHome(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterNewHome", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused("MonsterNewHome");
    For_Each_Tagged(tag, [&](std::int16_t slot, MonsterRecord& m) {
      m.Mode = MonsterModeHome;
      // The home becomes the place where the monster stands now.
      m.HomeX = Player.at(slot).Xpos;
      m.HomeY = Player.at(slot).Ypos;
    });
  });
}

void modPlotEvent_MonsterFollow(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterFollow", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    const std::string argument = ScriptLines(l).Arg1;
    // The argument is evaluated before the tag test, even when it turns out to be a name.
    const std::int32_t value = modPlotEvent_Evaluate(e, argument);
    if (tag < 1) return Refused("MonsterFollow");
    const std::int16_t leader = Leader_Of(argument, value);
    if (leader == 0) return;
    // The leader may be a monster's slot; that record's UUID still becomes the owner.
    const std::int32_t owner = Player.at(leader).UUID;
    For_Each_Tagged(tag, [&](std::int16_t, MonsterRecord& m) {
      m.Mode = MonsterModeFollow;
      m.Leader = leader;
      m.OwnerUUID = owner;
    });
  });
}

void modPlotEvent_MonsterLocation(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterLocation", [&] {
    // The variables are set to -1 first, so a refused tag or the absence of any tagged monster
    // leaves -1 in all three.
    Set_Variables(e, l, "-1", "-1", "-1");
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused("MonsterLocation");
    // Only the first tagged monster, the one in the lowest slot, is reported.
    const std::int16_t s = Next_Tagged_Monster(tag);
    if (s == 0) return;
    const PlayerRecord& p = Player.at(s);
    Set_Variables(e, l, std::to_string(p.Xpos), std::to_string(p.Ypos), std::to_string(p.Zpos));
  });
}

void modPlotEvent_MonsterGetShop(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterGetShop", [&] {
    Set_Variables(e, l, "-1", "-1", "-1");
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused("MonsterGetShop");
    const std::int16_t s = Next_Tagged_Monster(tag);
    if (s == 0) return;
    // The shop place carries no level: the level the trader stands on now.
    const PlayerRecord& p = Player.at(s);
    Set_Variables(e, l, std::to_string(p.ShopX), std::to_string(p.ShopY), std::to_string(p.Zpos));
  });
}

void modPlotEvent_MonsterChat(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterChat", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused("MonsterChat");
    const std::int16_t s = Next_Tagged_Monster(tag);
    if (s == 0) return;
    const std::string text = ScriptLines(l).Arg1;
    // The first tagged monster speaks; the text is evaluated as a string and follows its trimmed
    // name.
    const std::string said = Player.at(s).Name.Trimmed() + " says: " + modPlotEvent_Evaluate_String(e, text);
    // Only clients 1 to 100 are told, and only those in the world, with a player index inside the
    // table, on the speaker's level and within 21 of him.
    for (int c = 1; c <= std::min(100, Clients.Upper()); ++c) {
      const ClientRecord& client = Clients.at(c);
      if (client.ClientState != ClientInWorld) continue;
      if (client.PlayerIndex < 1 || client.PlayerIndex > Player.Upper()) continue;
      const PlayerRecord& speaker = Player.at(s);
      const PlayerRecord& hearer = Player.at(client.PlayerIndex);
      if (hearer.Zpos != speaker.Zpos) continue;
      if (modMisc_Dist(speaker.Xpos, speaker.Ypos, hearer.Xpos, hearer.Ypos) > kChatRange) continue;
      Send_Text(static_cast<std::int16_t>(c), said, kTextTan);
    }
  });
}

void modPlotEvent_MonsterIgnoreAll(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterIgnoreAll", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused("MonsterIgnoreAll");
    const std::string flag = ScriptLines(l).Arg1;
    // A non-zero value sets -1, and zero clears it.
    const std::int16_t ignore = modPlotEvent_Evaluate(e, flag) != 0 ? -1 : 0;
    For_Each_Tagged(tag, [&](std::int16_t, MonsterRecord& m) { m.IgnoreAll = ignore; });
  });
}

void modPlotEvent_MonsterAttackable(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterAttackable", [&] {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) return Refused("MonsterAttackable");
    const std::string flag = ScriptLines(l).Arg1;
    // Inverted: a non-zero flag makes the monster attackable (NotAttackable 0), and zero shields
    // it (-1).
    const std::int16_t shielded = modPlotEvent_Evaluate(e, flag) != 0 ? 0 : -1;
    For_Each_Tagged(tag, [&](std::int16_t, MonsterRecord& m) { m.NotAttackable = shielded; });
  });
}

std::int16_t modPlotEvent_IfMonsterExist(std::int16_t e, std::int32_t l, std::int16_t negate) {
  return Guard<std::int16_t>("modPlotEvent_IfMonsterExist", 0, [&]() -> std::int16_t {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) {
      Refused("IfMonsterExist");
      return 0;
    }
    // IF jumps when any monster carries the tag, and IFNOT jumps when none does.
    const bool exists = Next_Tagged_Monster(tag) != 0;
    return Decide(e, l, negate != 0 ? !exists : exists);
  });
}

std::int16_t modPlotEvent_IfMonsterAt(std::int16_t e, std::int32_t l, std::int16_t negate) {
  return Guard<std::int16_t>("modPlotEvent_IfMonsterAt", 0, [&]() -> std::int16_t {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) {
      Refused("IfMonsterAt");
      return 0;
    }
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = CInt16(modPlotEvent_Evaluate(e, line.Arg9));
    const std::int16_t y = CInt16(modPlotEvent_Evaluate(e, line.Arg10));
    // No level is compared, only x, y and the range.
    const std::int16_t range = CInt16(modPlotEvent_Evaluate(e, line.Arg15));
    bool met = false;
    for (std::int16_t s = Next_Tagged_Monster(tag); s != 0; s = Next_Tagged_Monster(tag, s)) {
      met = true;
      const PlayerRecord& p = Player.at(s);
      // Every tagged monster must be in range. The first one outside decides at once, so IF falls
      // through and IFNOT jumps: with range 3, one monster at distance 5 outweighs all the others.
      if (modMisc_Dist(p.Xpos, p.Ypos, x, y) > range) return Decide(e, l, negate != 0);
    }
    // With no tagged monster at all, IF falls through and IFNOT jumps, the same as for a monster
    // out of range.
    return Decide(e, l, negate != 0 ? !met : met);
  });
}

std::int16_t modPlotEvent_IfMonsterHasItem(std::int16_t e, std::int32_t l, std::int16_t negate) {
  return Guard<std::int16_t>("modPlotEvent_IfMonsterHasItem", 0, [&]() -> std::int16_t {
    const std::int32_t tag = Tag_Of(e, l);
    if (tag < 1) {
      Refused("IfMonsterHasItem");
      return 0;
    }
    const ScriptLine line = ScriptLines(l);
    const std::string name = TrimBlanks(line.Arg2);
    std::int16_t item = Wrapped(name) ? CInt16(modPlotEvent_Evaluate(e, name)) : modItemDef_ItemID(name);
    // A variable holding an item number is no item name: its value is tried next.
    if (item < 1) item = CInt16(modPlotEvent_Evaluate(e, name));
    if (item < 1) {
      Add_Log_Once("Warning_modPlotEvent_IfMonsterHasItem : item not found : " + line.Arg2);
      return 0;
    }
    // Arg12 is the least quantity, at least 1, that a single inventory slot must hold; quantities
    // in several slots are not added together.
    std::int32_t least = modPlotEvent_Evaluate(e, line.Arg12);
    if (least < 1) least = 1;
    bool met = false;
    for (std::int16_t s = Next_Tagged_Monster(tag); s != 0; s = Next_Tagged_Monster(tag, s)) {
      met = true;
      const PlayerRecord& p = Player.at(s);
      for (int k = 1; k <= kInventorySlots; ++k) {
        const ItemRecord& carried = p.Inventory[k];
        // The first slot that qualifies decides: IF jumps and IFNOT falls through.
        if (carried.ItemID == item && carried.Quantity >= least) return Decide(e, l, negate == 0);
      }
    }
    // When no slot qualified, IFNOT jumps only if some monster carries the tag; with none tagged,
    // neither form jumps.
    return Decide(e, l, negate != 0 && met);
  });
}
