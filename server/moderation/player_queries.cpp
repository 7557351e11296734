// What administrators look up about characters and accounts, the counts of
// what fills the slot table, and the start and end of a shadow (the copies
// themselves are made where every message is sent).
#include "moderation/player_queries.h"

#include <vector>

#include "base/error_guard.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "guilds/guild_records.h"
#include "moderation/admin_conventions.h"
#include "moderation/name_lookups.h"
#include "moderation/online_characters.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skills_send.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

namespace {

// Monster counting starts here, so slot 100 itself is included and slots 1 to 99 are skipped.
constexpr int kFirstMonsterSlot = 100;

// The account and address come from fixed fields: shown without their padding.
void Send_Whois(std::int16_t index, const PlayerRecord& p, const std::string& account, const std::string& address) {
  Reply(index, "Client Name: " + ShownText(account));
  Reply(index, "Client IP: " + ShownText(address));
  Reply(index, "Player Name: " + ShownText(p.Name.Raw()));
  // Perks are read from the directory entry of the record's UUID, not from the record itself.
  Reply(index, "Player Level: " + std::to_string(p.Level) + " , Perks:" + Flag_Word(PlayerDirectory.at(p.UUID).Perks));
  Reply(index, "Player Location: " + std::to_string(p.Xpos) + ", " + std::to_string(p.Ypos) + ", " +
                   std::to_string(p.Zpos));
  // Only a nonzero guild adds a line, so the reply is six lines or seven, with the guild line
  // before the flags.
  if (p.GuildID != 0) Reply(index, "Guild: " + ShownText(guild.at(p.GuildID).Name.Raw()));
  Reply(index, std::string("Admin:") + Flag_Word(p.Admin) + "  Muzzled:" + Flag_Word(p.Muzzled) +
                   "  Chained:" + Flag_Word(p.Chained) + "  Cheater:" + Flag_Word(p.Cheater) +
                   "  PK:" + Flag_Word(p.PK) + "  Vitae:" + Number_Text(p.Vitae));
}

}  // namespace

void modMisc_Whois_Player(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Whois_Player"), [&] {
    const std::string name = Command_Argument(text, 6);
    if (const std::int16_t slot = Find_Online_Character(name)) {
      const PlayerRecord p = PlayerAt(slot);
      // For a character in the world, the account comes from his client record and the address
      // from the socket, both looked up by his connection index.
      Send_Whois(index, p, ClientAt(p.ConnectionIndex).ClientName.Raw(), Winsock1().RemoteHostIP(p.ConnectionIndex));
      return;
    }
    // Reached only when no online character bears the typed name as shown, marks included.
    const std::int32_t uuid = Find_Stored_Character(name);
    if (uuid == 0) {
      Reply(index, "Player not found: " + name);
      return;
    }
    // The stored record, also for a character in the world found by his
    // directory name alone (an administrator typed without his marks).
    const DirectoryEntry& e = PlayerDirectory.at(uuid);
    PlayerRecord p;
    PlayerDat file;
    file.Read(e.RecordNo, p);  // a number outside player.dat ends here, unread
    // Offline, the account and address are the ones kept in the directory entry, not those of any
    // live connection.
    Send_Whois(index, p, e.ClientName.Raw(), e.IP.Raw());
  });
}

void modMisc_Client_Info(std::int16_t index, const std::string& text) {
  Guard("modMisc_Client_Info", [&] {
    // An absent or blank argument gets the usage line and ends the command without an error.
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 12, "Usage: /CLIENTINFO <account>");
    if (!typed) return;
    const std::string& account = *typed;
    std::string answer;
    for (int u = PlayerDirectory.Lower(); u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      // Deleted entries are skipped, but the in-use flag is not checked. Only the stored account
      // is upper-cased here, so a match needs the typed account to arrive upper-cased.
      if (e.Deleted == -1 || UCaseAscii(e.ClientName.Trimmed()) != account) continue;
      if (answer.empty()) answer = account + " has the following players: ";
      answer += ShownText(e.Name.Raw()) + ", ";
    }
    if (answer.empty()) {
      Reply(index, "Client " + account + " NOT found");
    } else {
      // Drops the last ", " so that "Anna, Ben, Cleo, " becomes "Anna, Ben, Cleo".
      Reply(index, answer.substr(0, answer.size() - 2));
    }
  });
}

void modMisc_Disp_UUID(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Disp_UUID"), [&] {
    std::int32_t uuid = 0;
    // At most six characters, "/UUID" or "/UUID " with a blank, asks for the caller's own UUID,
    // which is never reported as not found.
    if (text.size() <= 6) {
      uuid = PlayerAt(Command_Slot(index)).UUID;
    } else {
      const std::string name = Command_Argument(text, 6);
      // A number is taken as the UUID without a directory check. 0 falls into the not-found reply
      // below, while a negative number fails only at the name lookup.
      if (IsNumeric(name)) {
        uuid = CInt32(ParseNumber(name));
      } else {
        // The first undeleted entry of that name wins, whether in use or not; the scan starts at
        // the directory's lower bound.
        for (int u = PlayerDirectory.Lower(); u <= PlayerDirectory.Upper(); ++u) {
          const DirectoryEntry& e = PlayerDirectory.at(u);
          if (e.Deleted != -1 && UCaseAscii(e.Name.Trimmed()) == name) {
            uuid = u;
            break;
          }
        }
      }
      if (uuid == 0) {
        Reply(index, "Player name not found.");
        return;
      }
    }
    // A number beyond the directory ends in the error line.
    const std::string shown = Directory_Name_Of(uuid);
    Reply(index, "Player " + shown + " UUID= " + std::to_string(uuid));
  });
}

void modMisc_Player_Count(std::int16_t index) {
  Guard("modMisc_Player_Count", [&] {
    // Each slot falls into exactly one of empty, player or monster, so TotalCount always equals
    // Player.Upper(). Tames and traders are subsets of the monsters and are counted again.
    int players = 0, monsters = 0, tames = 0, traders = 0, empty = 0;
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0) {
        ++empty;
      } else if (p.ConnectionIndex != NoConnection) {
        ++players;
      } else {
        ++monsters;
        if (p.TameOwnerIndex != 0) {
          ++tames;
          // A trader is a tame with an owner UUID, so it raises both counts: one such slot gives
          // TameCount 1 and TraderCount 1.
          if (p.OwnerUUID != 0) ++traders;
        }
      }
    }
    Reply(index, "PlayerCount=" + std::to_string(players) + ", MonsterCount=" + std::to_string(monsters) +
                     ", TameCount=" + std::to_string(tames) + ", TraderCount=" + std::to_string(traders) +
                     ", EmptyCount=" + std::to_string(empty) +
                     ", TotalCount=" + std::to_string(players + monsters + empty) +
                     ", Ubound(Player)=" + std::to_string(Player.Upper()));
  });
}

void modMisc_Monster_Count(std::int16_t index) {
  Guard("modMisc_Monster_Count", [&] {
    int monsters = 0, wild = 0, spawned = 0, tames = 0, traders = 0;
    // A character who came in while the lower slots were full sits among the
    // monsters; he is passed over, not counted and not taken for an error.
    auto monster = [](const PlayerRecord& p) { return p.InUse != 0 && p.ConnectionIndex == NoConnection; };
    for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (!monster(p)) continue;
      ++monsters;
      if (p.TameOwnerIndex != 0) {
        // Unlike the slot count, tame and trader are exclusive here: a tame with an owner UUID
        // counts only as a trader, so the four kinds add up to MonsterCount.
        ++(p.OwnerUUID != 0 ? traders : tames);
      } else if (Monsters.at(p.MonsterIndex).FromSpawn != 0) {
        ++spawned;
      } else {
        ++wild;
      }
    }
    Reply(index,
          "MonsterCount=" + std::to_string(monsters) + " : Wild=" + std::to_string(wild) +
              " : Spawn=" + std::to_string(spawned) + " : Tame=" + std::to_string(tames) +
              " : Trader=" + std::to_string(traders),
          kTextPaleGreen);
    // One line per active definition, each from a fresh scan of the monster slots by MonsterNo. A
    // monster whose kind has no active definition is in MonsterCount but on no line.
    for (int n = 1; n <= MonsterDefs.Upper(); ++n) {
      const MonsterDef& d = MonsterDefs.at(n);
      if (d.Active == 0) continue;
      int alive = 0;
      for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
        const PlayerRecord& p = Player.at(s);
        if (monster(p) && p.MonsterNo == n) ++alive;
      }
      Reply(index, std::to_string(alive) + " : " + d.Name.Trimmed(), kTextBlack);
    }
  });
}

void modMisc_Player_Active(std::int16_t index, const std::string& text) {
  Guard("modMisc_Player_Active", [&] {
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 14, "Usage: /PLAYERACTIVE <name>");
    if (!typed) return;
    const std::string& name = *typed;
    // Online the slot is changed (and saved with it later), offline the
    // stored record at once; the directory follows both.
    std::int32_t uuid = 0;
    PlayerRecord record;
    // On false nothing below runs, so neither the record nor the directory entry changes.
    if (!Read_Named_Character(index, name, uuid, record)) return;
    // Toggle gives the new value: a cleared flag becomes -1, shown as True, and the next call
    // clears it again.
    const std::int16_t now = Toggle(record.Active);
    PlayerDirectory.at(uuid).Active = now;
    Reply(index, std::string("Active = ") + Flag_Word(now));
    modPlayer_Put_Record(uuid, record);
  });
}

void modMisc_Shadow(std::int16_t index, const std::string& text) {
  Guard("modMisc_Shadow", [&] {
    const std::int16_t mySlot = Command_Slot(index);
    // Exactly "/SHADOW", seven characters, ends a shadow; anything longer is read as a name.
    if (text.size() == 7) {
      PlayerRecord& me = PlayerAt(mySlot);
      // ShadowedBy holds the watched slot, so a value of 0 or less means no shadow.
      if (me.ShadowedBy <= 0) {
        Reply(index, "You are not shadowing anyone");
        return;
      }
      // Both links are cleared, the watched slot's connection and the caller's own field. The
      // caller's own map at his place is then resent in place of the watched view.
      PlayerAt(me.ShadowedBy).ShadowConnection = 0;
      me.ShadowedBy = 0;
      modWorld_Send_Map(index, me.Xpos, me.Ypos, 0);
      return;
    }
    const std::string name = Command_Argument(text, 8);
    const std::int16_t slot = Find_Character_First_Hundred(name);
    if (slot == 0) {
      Reply(index, "Player not found: " + name);
      return;
    }
    // Refusals come in a fixed order: self, then a target already watched, then a caller already
    // watching.
    if (slot == mySlot) {
      Reply(index, "You cannot shadow yourself");
      return;
    }
    PlayerRecord& watched = PlayerAt(slot);
    PlayerRecord& me = PlayerAt(mySlot);
    if (watched.ShadowConnection != 0) {
      Reply(index, "Player is already being shadowed");
      return;
    }
    if (me.ShadowedBy != 0) {
      Reply(index, "You are already shadowing");
      return;
    }
    // The watched slot keeps the caller's connection and the caller's slot keeps the watched slot;
    // the ending branch above clears both together.
    watched.ShadowConnection = index;
    me.ShadowedBy = slot;
    // The caller is sent the map around the watched player's position.
    modWorld_Send_Map(index, watched.Xpos, watched.Ypos, 0);
    // Sent to the watched player, they reach the watcher as copies.
    modPlayer_Send_Skills(slot);
    modPlayer_Send_Stats(slot);
    modPlayer_Send_Stats2(slot);
    Reply(index, "Shadowing " + name, kTextPaleGreen);
  });
}
