#include "accounts/bans/ban_commands.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "monsters/monster_commands.h"
#include "players/player_record.h"

#include "items/container_fix.h"
#include "items/writing_commands.h"

namespace {

constexpr std::string_view kNote = "@@ NOTE: ";

void CheckContainers(std::int16_t i, const std::string&) { modItem_Check_Containers(i); }
void FixContainers(std::int16_t i, const std::string&) { modItem_Fix_Containers(i); }
void TextCheck(std::int16_t i, const std::string&) { modItem_Text_Check(i); }
void Link(std::int16_t i, const std::string& t) { modItem_Set_Container_Link(i, t); }

void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, false); }
void IpBan(std::int16_t i, const std::string& t) { modMisc_IP_Ban_Player(i, t); }
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, false); }
void Exception(std::int16_t i, const std::string& t) { modMisc_Exception_IP_Ban_Player(i, t); }
void SetMapCatagories(std::int16_t i, const std::string&) { modMonster_Set_Map_Catagories(i); }
void SectorCatagory(std::int16_t i, const std::string& t) { modMonster_Sector_Catagory_Set(i, t); }
void Catagory(std::int16_t i, const std::string& t) { modMonster_Catagory_Set(i, t); }
void MonsterAdd(std::int16_t i, const std::string& t) { modMonster_Add_Command(i, t); }
void TameAdd(std::int16_t i, const std::string& t) { modMonster_TameAdd_Command(i, t); }

// No keyword here is the start of another, so the item rows may stand first.
constexpr KeywordRow kRows[] = {
    {"CHECKCONTAINERS", CheckContainers},
    {"FIXCONTAINERS", FixContainers},
    {"TEXTCHECK", TextCheck},
    {"LINK", Link},
    {"BAN", Ban, NoteForm::Placed, kNote},
    {"IPBAN", IpBan, NoteForm::Placed, kNote},
    {"MACBAN", MacBan, NoteForm::Placed, kNote},
    {"EXCEPTION", Exception, NoteForm::Placed, kNote},
    {"MONSTERSETMAPCATAGORIES", SetMapCatagories},
    {"MONSTERSECTORCATAGORY", SectorCatagory, NoteForm::Placed, kNote},
    {"MONSTERCATAGORY", Catagory, NoteForm::Placed, kNote},
    {"MONSTERADD", MonsterAdd, NoteForm::Placed, kNote},
    {"TAMEADD", TameAdd, NoteForm::Placed, kNote},
};

bool Ultra(std::int16_t slot) { return PlayerAt(slot).UltraAdmin != 0; }

}  // namespace

bool modMisc_Ultra_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Ultra_Admin_Text_Command", index, text, Ultra, kRows);
}
