// <name>.race.ini: a race's definition, read into its slot when it starts.
// Lines are "KEY=value"; a key matches the line's first characters in any
// case, so a line that starts with blanks matches none. The first line that
// cannot be taken stops the reader, keeping what it stored before it.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "npcs/race_files.h"
#include "npcs/races.h"
#include "platform/data_folder.h"
#include "platform/random.h"

namespace {

// Heads every warning this reader logs for a line it skips.
constexpr std::string_view kWarning = "Warning_modRace_Load_Ini : ";

// One tag per recognised key, chosen by the prefix table that follows.
enum class Key {
  Name,
  Male,
  Female,
  Child,
  ChildChance,
  CommanderId,
  Boat,
  Soldier,
  Mage,
  Archer,
  Aggression,
  BirthRate,
  TownMap,
  FarmMap,
  MapStart,
  MapRelative,
  Well,
  Gate,
  Stairs,
  Commander,
  Food,
  Tower,
  Blacksmith,
  Train
};

// In the order the lines are tested: COMMANDERID= comes before COMMANDER=.
constexpr struct {
  std::string_view text;
  Key key;
} kKeys[] = {
    {"NAME=", Key::Name},
    {"MALEID=", Key::Male},
    {"FEMALEID=", Key::Female},
    {"CHILDID=", Key::Child},
    {"CHILDCHANCE=", Key::ChildChance},
    {"COMMANDERID=", Key::CommanderId},
    {"BOATID=", Key::Boat},
    {"SOLDIERID=", Key::Soldier},
    {"MAGEID=", Key::Mage},
    {"ARCHERID=", Key::Archer},
    {"AGGRESSION=", Key::Aggression},
    {"BIRTHRATE=", Key::BirthRate},
    {"TOWNMAP=", Key::TownMap},
    {"FARMMAP=", Key::FarmMap},
    {"MAPSTART=", Key::MapStart},
    {"MAPRELATIVE=", Key::MapRelative},
    {"WELL=", Key::Well},
    {"GATE=", Key::Gate},
    {"STAIRS=", Key::Stairs},
    {"COMMANDER=", Key::Commander},
    {"FOOD=", Key::Food},
    {"TOWER=", Key::Tower},
    {"BLACKSMITH=", Key::Blacksmith},
    {"TRAIN=", Key::Train},
};

// The number is parsed first and then brought to 16 bits by CInt16.
std::int16_t Integer(const std::string& value) { return CInt16(ParseNumber(value)); }

// "x,y": both fields must be numbers.
void Point(const std::string& value, std::int16_t& x, std::int16_t& y) {
  // Both fields are parsed before either is stored, so a bad y leaves x unchanged as well.
  const std::string v = TrimBlanks(value);
  const std::int16_t px = Integer(modMisc_Parse(v, 1, ',', 0));
  const std::int16_t py = Integer(modMisc_Parse(v, 2, ',', 0));
  x = px;
  y = py;
}

// A coordinate from 5 to MAPSIZE - 5.
std::int16_t Random_Line() {
  // With MAPSIZE 100, a draw of 0.5 gives 0.5 × 90 + 5 = 50, and halves round to even.
  const float drawn = static_cast<float>(platform::Rnd()) * static_cast<float>(Settings.MAPSIZE - 10) + 5.0f;
  return CInt16(RoundHalfEven(drawn));
}

void Start_On_Side(Race& r, char side) {
  // The far edge sits 5 inside the map, matching the 5 used for the near edges.
  const std::int16_t far = Sub16(Settings.MAPSIZE, 5);
  switch (side) {
    case 'N':
      r.StartX = Random_Line();
      r.StartY = 5;
      break;
    case 'S':
      r.StartX = Random_Line();
      r.StartY = far;
      break;
    case 'E':
      r.StartX = far;
      r.StartY = Random_Line();
      break;
    // West, and also any side letter other than N, S or E.
    default:
      r.StartX = 5;
      r.StartY = Random_Line();
      break;
  }
}

void Map_Start(Race& r, const std::string& value, const std::string& line) {
  const std::string v = UCaseAscii(TrimBlanks(value));
  if (v == "NORTH" || v == "SOUTH" || v == "EAST" || v == "WEST") {
    // The first letter of the side word is enough to choose the edge.
    Start_On_Side(r, v[0]);
  } else if (v == "RANDOM") {
    // The four quarters of a draw of 100, with the gaps between them going west.
    const float d = static_cast<float>(platform::Rnd()) * 100.0f;
    // For example, 24.5 fails the first three tests and goes west.
    const char side = d <= 24 ? 'N' : (d >= 25 && d <= 49) ? 'S' : (d >= 50 && d <= 75) ? 'E' : 'W';
    Start_On_Side(r, side);
  } else {
    Add_Log(std::string(kWarning) + "unknown MapStart : " + LineForLog(line));
  }
}

void Map_Relative(Race& r, const std::string& value, const std::string& line) {
  const std::string v = UCaseAscii(TrimBlanks(value));
  if (v == "UP")
    r.MapRelative = 0;
  else if (v == "RIGHT")
    r.MapRelative = 1;
  else if (v == "DOWN")
    r.MapRelative = 2;
  else if (v == "LEFT")
    r.MapRelative = 3;
  else if (IsNumeric(v))
    r.MapRelative = Integer(v);
  else
    Add_Log(std::string(kWarning) + "unknown MapRelative : " + LineForLog(line));
}

// Blanks around the value are dropped before it goes into the fixed-width text.
void Text_Field(FixedText& field, const std::string& value) { field.Assign(TrimBlanks(value)); }

}  // namespace

// The name is checked before any file access. Blanks are refused here, so a name such as "../x"
// never reaches the folder lookup. The file is found case-insensitively under the name plus
// ".race.ini".
bool Race_Definition_Text(const std::string& fileName, std::string& text, std::string& why) {
  if (fileName.empty() || !Race_File_Name_OK(fileName, false)) {
    why = "refused race file name (letters, digits, _ and - only) : " + fileName;
    return false;
  }
  if (!platform::ReadTextFile(platform::FindFileCaseInsensitive(fileName + ".race.ini"), text)) {
    why = platform::LastFileError() + " : " + fileName + ".race.ini";
    return false;
  }
  return true;
}

void modRace_Load_Ini(std::int32_t raceSlot, const std::string& fileName) {
  // The definition text is read whole before any line is applied, so a missing file changes
  // nothing in the slot.
  Guard("modRace_Load_Ini", [&] {
    std::string text, why;
    if (!Race_Definition_Text(fileName, text, why)) RaiseError(ErrorKind::Other, why);
    Race_Read_Definition(raceSlot, text);
  });
}

void Race_Read_Definition(std::int32_t raceSlot, const std::string& text) {
  // Lines are written straight into the slot, so when a line raises, the fields already set stay
  // in place.
  Race& r = Races.at(raceSlot);
  // Both counters start at -1, so the first CHILDID or TOWER goes to index 0. CHILDCHANCE applies
  // to the most recent CHILDID: "CHILDID=a, CHILDCHANCE=30, CHILDID=b" gives ChildID 0 = a,
  // ChildChance 0 = 30, ChildID 1 = b.
  int child = -1;
  int tower = -1;
  for (const std::string_view view : SplitTextLines(text)) {
    const std::string line(view);
    // Only a ';' in the very first column marks a comment.
    if (!line.empty() && line[0] == ';') continue;
    if (TrimBlanks(line).empty()) continue;
    const auto* match = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) {
      // Keys are compared upper-cased against the line's first characters, so a leading blank
      // makes a line unknown.
      return line.size() >= k.text.size() && UCaseAscii(line.substr(0, k.text.size())) == k.text;
    });
    if (match == std::end(kKeys)) {
      Add_Log(std::string(kWarning) + "unknown line : " + LineForLog(line));
      continue;
    }
    // The value is everything after '='; each case trims it where it needs to.
    const std::string value = line.substr(match->text.size());
    switch (match->key) {
      case Key::Name: {
        // The name also names the plane file: nothing that could leave the data folder.
        const std::string name = TrimBlanks(value);
        if (!Race_File_Name_OK(name, true)) RaiseError(ErrorKind::Other, "bad race name : " + name);
        r.Name.Assign(name);
        break;
      }
      case Key::Male:
        r.MaleID = modMonster_MonsterID(TrimBlanks(value));
        break;
      case Key::Female:
        r.FemaleID = modMonster_MonsterID(TrimBlanks(value));
        break;
      case Key::Child:
        // The counter moves only after the store succeeds. A twelfth CHILDID would ask for index
        // 11, beyond the array's 0 to 10.
        r.ChildID.at(child + 1) = modMonster_MonsterID(TrimBlanks(value));
        ++child;
        break;
      case Key::ChildChance:
        r.ChildChance.at(child) = Integer(value);
        break;
      case Key::CommanderId:
        r.CommanderID = modMonster_MonsterID(TrimBlanks(value));
        break;
      case Key::Boat:
        r.BoatID = modMonster_MonsterID(TrimBlanks(value));
        break;
      case Key::Soldier:
        r.SoldierID = modMonster_MonsterID(TrimBlanks(value));
        break;
      case Key::Mage:
        r.MageID = modMonster_MonsterID(TrimBlanks(value));
        break;
      case Key::Archer:
        r.ArcherID = modMonster_MonsterID(TrimBlanks(value));
        break;
      case Key::Aggression:
        r.Aggression = Integer(value);
        break;
      case Key::BirthRate:
        r.BirthRate = Integer(value);
        break;
      case Key::TownMap:
        Text_Field(r.TownMap, value);
        break;
      case Key::FarmMap:
        Text_Field(r.FarmMap, value);
        break;
      case Key::MapStart:
        Map_Start(r, value, line);
        break;
      case Key::MapRelative:
        Map_Relative(r, value, line);
        break;
      case Key::Well:
        Point(value, r.WellX, r.WellY);
        break;
      case Key::Gate:
        Point(value, r.GateX, r.GateY);
        break;
      case Key::Stairs:
        Point(value, r.StairsX, r.StairsY);
        break;
      case Key::Commander:
        Point(value, r.CommanderX, r.CommanderY);
        break;
      case Key::Food:
        Point(value, r.FoodX, r.FoodY);
        break;
      case Key::Tower:
        // X and Y of one TOWER line go to the same index, and the counter advances once for the
        // pair.
        Point(value, r.TowerX.at(tower + 1), r.TowerY.at(tower + 1));
        ++tower;
        break;
      case Key::Blacksmith:
        Point(value, r.BlacksmithX, r.BlacksmithY);
        break;
      case Key::Train:
        Point(value, r.TrainX, r.TrainY);
        break;
    }
  }
}
