/*
 * Spawns monsters that are bound to a character as followers or stalkers, gives those followers
 * orders, and makes a monster on a given cell chase. Binding sets follow mode, the leader's slot
 * and his UUID on the MonsterRecord, and Leads checks all three plus Active. The home, goto,
 * burn-wall and chat orders therefore touch only monsters bound to the caller's current character.
 * Spawning goes through modMonster_Add, which yields a player slot whose MonsterIndex names the
 * record to bind. Commands map their connection index to the caller's slot first, and the two
 * spawning commands refuse while MonsterProcessBusy is set.
 */
#include "monsters/monster_followers.h"

#include <string_view>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "modes/sieges.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {

// Upper cap on the /MONSTERGROUP count: a request of 150 makes 100.
constexpr int kMaxGroup = 100;
// Distance from the speaking monster within which its line is heard, inclusive: a listener at 21
// hears it, one at 22 does not.
constexpr int kChatRange = 21;
constexpr std::string_view kBusy = "Failed in process, please try again.";

// Every answer goes to the caller's connection through Send_V_Text in colour 6.
void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, 6, 0); }

// Turns a connection index into the player slot of its character, because monster records store
// slots, not connections.
std::int16_t Caller_Slot(std::int16_t index) { return ClientAt(index).PlayerIndex; }

// The UUID test means a slot later held by a character of another UUID leads none of the old
// followers.
bool Leads(const MonsterRecord& r, std::int16_t slot, std::int32_t uuid) {
  return r.Active != 0 && r.Leader == slot && r.OwnerUUID == uuid;
}

// Binds the monster of a new slot to the leader; the monster index, or 0.
std::int16_t Bind(std::int16_t monsterSlot, std::int16_t leader) {
  const std::int16_t m = PlayerAt(monsterSlot).MonsterIndex;
  MonsterRecord& r = Monsters.at(m);
  r.Mode = MonsterModeFollow;
  r.Leader = leader;
  // The UUID is read from the leader's slot at binding time; Leads compares against it later.
  r.OwnerUUID = PlayerAt(leader).UUID;
  return m;
}

// A stalker leaves once its leader died: the death count it was made with
// then differs from his.
void Make_Stalker(std::int16_t monsterSlot, std::int16_t target) {
  MonsterRecord& r = Monsters.at(Bind(monsterSlot, target));
  r.Stalking = -1;
  r.StalkTarget = CInt16(PlayerAt(target).Deaths);
}

// Handles every monster the caller leads that is not already home, whether it follows or guards.
// It clears Leader and OwnerUUID and makes home the caller's cell when toCaller is set, or else
// the cell the monster's own slot stands on.
void Release_Led(std::int16_t index, bool toCaller) {
  const std::int16_t slot = Caller_Slot(index);
  const PlayerRecord& p = PlayerAt(slot);
  for (int m = 1; m <= Monsters.Upper(); ++m) {
    MonsterRecord& r = Monsters.at(m);
    // Monsters already in home mode are skipped even if they still name the caller, so their
    // Leader stays set.
    if (r.Mode == MonsterModeHome || !Leads(r, slot, p.UUID)) continue;
    r.Mode = MonsterModeHome;
    r.Leader = 0;
    r.OwnerUUID = 0;
    const PlayerRecord& at = toCaller ? p : PlayerAt(r.PlayerIndex);
    r.HomeX = at.Xpos;
    r.HomeY = at.Ypos;
  }
}

// Rand(n): n times a new draw.
double Rand(double n) { return n * static_cast<double>(static_cast<float>(platform::Rnd())); }

}  // namespace

// Reads a name and an optional count after the 14-character keyword, then spawns that many
// monsters at the caller's cell. Each is bound to the caller as a war monster, and the number made
// is added to his siege when he is in a war.
void modMonster_Group_Command(std::int16_t index, const std::string& text) {
  int made = 0;
  bool answers = false;  // past the refusals an error still tells what was made
  try {
    // This is checked first, so a busy pass is answered before any rights or name refusal.
    if (MonsterProcessBusy) {
      Reply(index, std::string(kBusy));
      return;
    }
    const std::int16_t slot = Caller_Slot(index);
    {
      const PlayerRecord& p = PlayerAt(slot);
      // Only an administrator without super rights is held to the siege rules, and the war check
      // comes before the member count.
      if (p.Admin != 0 && p.SuperAdmin == 0) {
        if (p.WarID == 0) {
          Reply(index, "You must be in a war to use this command");
          return;
        }
        if (Sieges.at(p.WarSlot).MemberCount < 4) {
          Reply(index, "You must have 4 players to in your war to use /monstergroup command");
          return;
        }
      }
    }
    // From here on, a throw such as an unparseable count is answered in the catch with the number
    // made so far.
    answers = true;
    const std::string args = Text_After(text, 14);
    const std::size_t comma = args.find(',');
    // The name is everything before the first comma, or the whole rest when there is none, trimmed
    // and upper-cased. For example, " grey WOLF " looks up GREY WOLF.
    const std::string name = UCaseAscii(TrimBlanks(args.substr(0, comma)));
    int count = 1;
    if (comma != std::string::npos) {
      const std::string rest = args.substr(comma + 1);
      // A second comma sets the count to 0, so "grey wolf, 2, 3" makes nothing. A count that does
      // not parse throws and ends in the catch with 0 made.
      count = rest.find(',') != std::string::npos ? 0 : CInt16(ParseNumber(rest));
    }
    // Only the upper bound is clamped; a zero or negative count just skips the loop.
    if (count > kMaxGroup) count = kMaxGroup;
    const std::int16_t d = modMonster_MonsterID(name);
    if (d < 1) {
      Reply(index, "Monster : " + name + " not found");
      return;
    }
    if (MonsterDefs.at(d).Unique != 0) {
      Reply(index, "Monster is unique and cannot be added");
      return;
    }
    for (int i = 0; i < count; ++i) {
      const PlayerRecord& p = PlayerAt(slot);
      const std::int16_t added = modMonster_Add(d, p.Xpos, p.Ypos, p.Zpos);
      // A failed add is skipped without a retry, so made can fall short of count.
      if (added < 1) continue;
      // Every bound monster is flagged as a war monster, whether or not the caller is in a war.
      Monsters.at(Bind(added, slot)).WarMonster = -1;
      ++made;
    }
    const PlayerRecord& p = PlayerAt(slot);
    // Any caller in a war, super administrator or not, has the made count added through Add32,
    // even when that count is 0.
    if (p.WarID != 0) {
      SiegeRecord& siege = Sieges.at(p.WarSlot);
      siege.MonstersSpawned = Add32(siege.MonstersSpawned, made);
    }
    Reply(index, std::to_string(made) + " monsters created.");
    // The note is written even when nothing was made, and it names only the part before the comma.
    Add_Log("MONSTERGROUP_NOTE:" + p.Name.Trimmed() + " spawned " + std::to_string(made) + " " + name);
  } catch (...) {
    // Refusals return before answers is set, so no refusal gets a second reply.
    if (answers) Reply(index, std::to_string(made) + " monsters created.");
    LogErrorLine("Error_modMonster_Group_Command : " + CurrentErrorDescription());
  }
}

void modMonster_Group_Home_Command(std::int16_t index) {
  Guard("modMonster_Group_Home_Command", [&] {
    // Each led monster stays where it stands.
    Release_Led(index, false);
    Reply(index, "Monster Home Set");
  });
}

void modMonster_Group_Goto_Command(std::int16_t index) {
  Guard("modMonster_Group_Goto_Command", [&] {
    // Each led monster takes the caller's cell as its home.
    Release_Led(index, true);
    Reply(index, "Monster Goto Set");
  });
}

// Spawns one stalker of the named kind at the caller's own cell, bound to the named player's slot.
// Success sends no reply; only refusals answer.
void modMonster_Stalker_Command(std::int16_t index, const std::string& text) {
  Guard("modMonster_Stalker_Command", [&] {
    if (MonsterProcessBusy) {
      Reply(index, std::string(kBusy));
      return;
    }
    // The 15 characters skipped cover "/MONSTERSTALKER ".
    const std::string args = Text_After(text, 15);
    const std::size_t comma = args.find(',');
    if (comma == std::string::npos) {
      Reply(index, "usage /monsterstalker <monster name>, <player name>");
      return;
    }
    const std::string name = UCaseAscii(TrimBlanks(args.substr(0, comma)));
    const std::string rest = args.substr(comma + 1);
    // A second comma empties the player name, so the scan then looks for a blank name.
    const std::string who = rest.find(',') != std::string::npos ? std::string() : UCaseAscii(TrimBlanks(rest));
    const std::int16_t d = modMonster_MonsterID(name);
    if (d < 1) {
      Reply(index, "Monster : " + name + " not found");
      return;
    }
    // Monster slots and the marks in administrators' names take part.
    std::int16_t target = 0;
    // The scan stops at the first in-use slot whose trimmed, upper-cased name matches. A match at
    // slot 0 leaves target at 0, which is then refused as not found.
    for (int s = 0; s <= Player.Upper() && target == 0; ++s) {
      const PlayerRecord& q = PlayerAt(static_cast<std::int16_t>(s));
      if (q.InUse != 0 && UCaseAscii(q.Name.Trimmed()) == who) target = static_cast<std::int16_t>(s);
    }
    if (target < 1) {
      Reply(index, "Player : " + who + " not found");
      return;
    }
    const PlayerRecord& p = PlayerAt(Caller_Slot(index));
    const std::int16_t added = modMonster_Add(d, p.Xpos, p.Ypos, p.Zpos);
    // A failed add ends the command silently.
    if (added < 1) return;
    Make_Stalker(added, target);
  });
}

void modMonster_Burn_Walls_Command(std::int16_t index, const std::string& text) {
  try {
    // The 17 characters skipped cover "/MONSTERBURNWALL ". TRUE and FALSE match in any case, and
    // anything else is read as a number, where nonzero means burn.
    const std::string word = UCaseAscii(TrimBlanks(Text_After(text, 17)));
    bool burn = false;
    if (word == "TRUE")
      burn = true;
    else if (word == "FALSE")
      burn = false;
    else
      burn = ParseNumber(word) != 0;
    const std::int16_t slot = Caller_Slot(index);
    const std::int32_t uuid = PlayerAt(slot).UUID;
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      MonsterRecord& r = Monsters.at(m);
      // Only follow mode is changed, so a guard led by the caller keeps its BurnWalls.
      if (r.Mode == MonsterModeFollow && Leads(r, slot, uuid)) r.BurnWalls = burn ? -1 : 0;
    }
    Reply(index, std::string("Monster Burn Walls = ").append(burn ? "True" : "False"));
  } catch (...) {
    // A word that does not parse, including an empty one, throws before any monster changes. The
    // followers keep their old setting and the usage line is sent.
    LogErrorLine("Error_modMonster_Burn_Walls_Command : " + CurrentErrorDescription());
    Reply(index, "Usage: /monsterburnwall <true|false>");
  }
}

// Finds the lowest-indexed monster that follows the caller. Its name prefixes the text, which goes
// to every in-world client on its level within kChatRange, the caller too when he is near.
void modMonster_Chat(std::int16_t index, const std::string& text) {
  Guard("modMonster_Chat", [&] {
    const std::int16_t slot = Caller_Slot(index);
    const std::int32_t uuid = PlayerAt(slot).UUID;
    int first = 0;
    for (int m = 1; m <= Monsters.Upper() && first == 0; ++m) {
      const MonsterRecord& r = Monsters.at(m);
      if (r.Mode == MonsterModeFollow && Leads(r, slot, uuid)) first = m;
    }
    if (first == 0) {
      Reply(index, "No monsters following");
      return;
    }
    // Characters 1 to 11 decide the form: "monsterchat" in any case skips 13 characters
    // ("/MONSTERCHAT "), and anything else skips 4 ("/MC ").
    const bool longForm = UCaseAscii(text.size() > 1 ? text.substr(1, 11) : std::string()) == "MONSTERCHAT";
    // Marks that steer a client's windows are not the player's to relay.
    const std::string spoken = Strip_Control_Marks(Text_After(text, longForm ? 13 : 4));
    const PlayerRecord& monster = PlayerAt(Monsters.at(first).PlayerIndex);
    const std::string line = monster.Name.Trimmed() + " says: " + spoken;
    for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
      const ClientRecord& client = ClientAt(c);
      if (client.ClientState != ClientInWorld) continue;
      const PlayerRecord& listener = PlayerAt(client.PlayerIndex);
      if (listener.Zpos != monster.Zpos) continue;
      // The distance is measured from the speaking monster, not from the caller.
      if (modMisc_Dist(listener.Xpos, listener.Ypos, monster.Xpos, monster.Ypos) > kChatRange) continue;
      Send_Text(c, line, 15);
    }
  });
}

// Chooses one spawn cell about 20 cells off the target from a Rand(100) band draw plus an offset
// draw, then adds count stalkers on that same cell.
bool modMonster_Spawn_Stalker(std::int16_t slot, std::int16_t monsterNo, std::int16_t count) {
  return Guard<bool>("modMonster_Spawn_Stalker", false, [&]() -> bool {
    const PlayerRecord& t = PlayerAt(slot);
    const double X = t.Xpos, Y = t.Ypos;
    const double r = Rand(100);
    double x = 0, y = 0;
    // Worked example with the target at (100, 100): a draw of 0.2 lands in the east band, giving x
    // = 120, and an offset draw of 0.5 gives y = 100 - 15 + 10 = 95.
    if (r >= 0 && r <= 25) {
      x = X + 20;
      y = Y - 15 + Rand(20);
    } else if (r >= 26 && r <= 50) {
      x = X - 20;
      y = Y - 15 + Rand(20);
    } else if (r >= 51 && r <= 75) {
      x = X - 15 + Rand(20);
      y = Y + 20;
    } else if (r >= 76) {
      x = X - 15 + Rand(20);
      y = Y - 20;
    } else {
      // The gaps between the bands above.
      x = X - 15 + Rand(30);
      // For example, a draw of 0.255 gives r of about 25.5, which lies between the first two
      // bands. With an offset of 0.5 this gives x = 85 + 15 = 100 and y = 70 for a target at (100,
      // 100).
      y = Y - 30;
    }
    // CInt16 rounds halves to even: 85 + 7.5 = 92.5 becomes 92.
    const std::int16_t cx = CInt16(x), cy = CInt16(y), cz = t.Zpos;
    int made = 0;
    for (int i = 0; i < count; ++i) {
      const std::int16_t added = modMonster_Add(monsterNo, cx, cy, cz);
      if (added < 1) continue;
      Make_Stalker(added, slot);
      ++made;
    }
    // The log line is written even when none were made; success needs at least one add.
    Add_Log(std::to_string(made) + " stalkers spawned for " + PlayerAt(slot).Name.Trimmed());
    return made >= 1;
  });
}

void modMonster_Make_Mad(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t player) {
  Guard("modMonster_Make_Mad", [&] {
    // A value below 2 is ignored; otherwise slot v - 1 is the occupant.
    const std::int16_t v = Presence_Map.at(x, y, z);
    if (v < 2) return;
    PlayerRecord& p = PlayerAt(static_cast<std::int16_t>(v - 1));
    // A slot with a connection is left unchanged; only connectionless slots are made to chase.
    if (p.ConnectionIndex != NoConnection) return;
    // Half of MONSTERCHASE, rounded by CInt16: 15 gives 7.5, which becomes 8.
    p.ChaseCounter = CInt16(Settings.MONSTERCHASE / 2.0);
    // A player of 0 or less leaves the current Target as it was.
    if (player >= 1) p.Target = player;
  });
}
