/*
 * Handlers for the settings keys that fill lists and tables or whose values need checks and
 * derivation. All of them write into the record r.S being read and keep per-read counters in r.
 * Read_ handlers take one key's value; After_ handlers act on a value already stored and may raise
 * an error that fails the whole read. Growing lists extend by a step, fixed tables take the first
 * free record and drop lines past the last, and counted tables index by the counters in r. Logged
 * lines pass through Settings_Masked_Line.
 */
#include "core/settings/settings_rules.h"

#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings_hooks.h"
#include "core/settings/settings_values.h"

namespace {

// Name lists stop growing here; a line beyond it is dropped.
constexpr std::size_t kNameListLastSlot = 32000;

// Growing lists: each line takes the first empty slot from 1, or the first new
// slot after the list grew by its step, so the list holds every line in order.
std::size_t Free_Or_Grown_Slot(std::vector<std::string>& list, std::size_t step) {
  // Slot 0 is never used, and a slot holding an empty string is free. For example, a 6-slot list
  // with slots 1 to 5 filled puts its sixth line in slot 6 after growing to 11 slots.
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i].empty()) return i;
  // An empty list starts at slot 1, so slot 0 stays unused even then.
  const std::size_t slot = list.size() < 1 ? 1 : list.size();
  list.resize(slot + step);
  return slot;
}

// Follows the rule of Free_Or_Grown_Slot, with 0 marking a free slot. A stored 0 therefore leaves
// its slot free, so "CONTENT=0" followed by "CONTENT=5" puts 5 in slot 1.
void Growing_List_Add(std::vector<std::int16_t>& list, std::size_t step, std::int16_t value) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (list[i] == 0) {
      list[i] = value;
      return;
    }
  }
  const std::size_t slot = list.size() < 1 ? 1 : list.size();
  list.resize(slot + step, 0);
  list[slot] = value;
}

}  // namespace

// Unlike the growing lists, name lists start at slot 0, count a blank-only entry as free and store
// the name trimmed. Once slots 0 to 32000 are all filled, the loop ends and the name is dropped
// without a log line.
void Settings_Name_List_Add(std::vector<std::string>& list, const std::string& value) {
  const std::string name = TrimBlanks(value);
  for (std::size_t i = 0; i <= kNameListLastSlot; ++i) {
    // The list grows by 20 slots, up to at most 32001, and only when i reaches its end: a list of
    // 21 full slots becomes 41 slots at the 22nd name.
    if (i >= list.size()) list.resize(std::min(list.size() + 20, kNameListLastSlot + 1));
    if (TrimBlanks(list[i]).empty()) {
      list[i] = name;
      return;
    }
  }
}

void Read_MapSize(SettingsRead& r, const std::string& value) {
  // The map is sized once; a reload keeps the size the world was loaded with.
  if (r.Reload) return;
  // Example: MAPSIZE=1000 gives 1000/20-1 = 49 sectors on each axis; 1010 gives 49.5, which the
  // tests expect rounded to the even 50.
  r.S.MAPSIZE = Settings_Int16(value);
  r.S.Sector_Count.X = CInt16(r.S.MAPSIZE / 20.0 - 1);
  r.S.Sector_Count.Y = r.S.Sector_Count.X;
}

void Read_CarryImage(SettingsRead& r, const std::string& value) {
  ServerSettings& s = r.S;
  s.CarryImagesOn = -1;
  // The counter lives in r, so lines fill records 1, 2, 3 and so on in the order they appear.
  const int n = ++r.CarryImageLines;
  CarryImage& c = s.CarryImages.at(static_cast<std::size_t>(n));
  c.InUse = -1;
  // Fields 1 and 2 are required. Fields 3 to 11 are optional and fill Item[2] to Item[10]; an
  // empty field leaves that item as it was.
  c.Image = Settings_Field_Int16(value, 1);
  c.Item[1] = Settings_Field_Int16(value, 2);
  for (int f = 3; f <= 11; ++f) {
    const std::string field = Settings_Field(value, f);
    if (!field.empty()) c.Item.at(static_cast<std::size_t>(f - 1)) = Settings_Int16(field);
  }
  // One free record always follows the last filled one.
  if (s.CarryImages.size() < static_cast<std::size_t>(n) + 2) s.CarryImages.resize(static_cast<std::size_t>(n) + 2);
}

void Read_StartXPos(SettingsRead& r, const std::string& value) { r.S.StartPlaces.at(1).X = Settings_Int16(value); }
void Read_StartYPos(SettingsRead& r, const std::string& value) { r.S.StartPlaces.at(1).Y = Settings_Int16(value); }
void Read_StartZPos(SettingsRead& r, const std::string& value) { r.S.StartPlaces.at(1).Z = Settings_Int16(value); }

void Read_StartPlace(SettingsRead& r, const std::string& value) {
  const int n = ++r.StartPlaceLines;
  if (n > 3) return;  // place 4 is never set by the file
  StartPlace& p = r.S.StartPlaces.at(static_cast<std::size_t>(n));
  p.X = Settings_Field_Int16(value, 1);
  p.Y = Settings_Field_Int16(value, 2);
  p.Z = Settings_Field_Int16(value, 3);
}

// Fills the first zero flag, and drops the line once every flag is set. A value of 0 leaves the
// slot free for the next line.
void Read_TeamFlag(SettingsRead& r, const std::string& value) {
  for (std::int16_t& flag : r.S.TeamFlags) {
    if (flag == 0) {
      flag = Settings_Int16(value);
      return;
    }
  }
}

// Unlike the other names, the team name is stored untrimmed.
void Read_TeamName(SettingsRead& r, const std::string& value) {
  for (std::string& name : r.S.TeamNames) {
    if (name.empty()) {
      name = value;
      return;
    }
  }
}

void Read_Swear(SettingsRead& r, const std::string& value) {
  r.S.SwearFilterOn = -1;
  // SWEAR turns the filter on even with an empty word. That empty word sits in a free slot and is
  // overwritten by the next word.
  const std::size_t slot = Free_Or_Grown_Slot(r.S.SwearWords, 5);
  r.S.SwearWords[slot] = TrimBlanks(value);
}

void Read_GuildNpcBuy(SettingsRead& r, const std::string& value) {
  ServerSettings& s = r.S;
  const std::size_t slot = Free_Or_Grown_Slot(s.GuildNpcNames, 5);
  // Prices are kept as long as names, so the chosen slot exists in both.
  s.GuildNpcPrices.resize(s.GuildNpcNames.size(), 0);
  s.GuildNpcNames[slot] = TrimBlanks(Settings_Field(value, 1));
  s.GuildNpcPrices[slot] = Settings_Field_Int32(value, 2);
}

// Both fields are required; a single number is a type mismatch.
void Read_CaveInAnimation(SettingsRead& r, const std::string& value) {
  r.S.CAVEINANIMATION1 = Settings_Field_Int16(value, 1);
  r.S.CAVEINANIMATION2 = Settings_Field_Int16(value, 2);
}

void Read_LandClaimRange(SettingsRead& r, const std::string& value) {
  // Takes the first record not in use; once every record is used, the line is dropped silently.
  for (LandClaimRange& range : r.S.LandClaimRanges) {
    if (range.InUse != 0) continue;
    range.InUse = -1;
    range.X1 = Settings_Field_Int16(value, 1);
    range.Y1 = Settings_Field_Int16(value, 2);
    range.X2 = Settings_Field_Int16(value, 3);
    range.Y2 = Settings_Field_Int16(value, 4);
    return;
  }
}

void Read_Content(SettingsRead& r, const std::string& value) {
  Growing_List_Add(r.S.ContentItems, 10, Settings_Int16(value));
}

void Read_FactionTroop(SettingsRead& r, const std::string& value) {
  Growing_List_Add(r.S.FactionTroops, 5, Settings_Int16(value));
}

// Each TERRAINCLIMB line first clears the climbable terrain, then compares its trimmed first field
// with the names of terrain records 1 and up. With no match, a warning is logged and 0 is left.
void Read_TerrainClimb(SettingsRead& r, const std::string& value) {
  ServerSettings& s = r.S;
  s.TerrainClimbType = 0;
  s.TerrainClimbLow = 0;
  // Only the terrains named by lines above this one are known.
  const std::string name = TrimBlanks(Settings_Field(value, 1));
  for (std::size_t i = 1; i < s.TerrainTypes.size(); ++i) {
    if (s.TerrainTypes[i].Name == name) {
      s.TerrainClimbType = static_cast<std::uint8_t>(i);
      return;
    }
  }
  Add_Log("Warning_modWorld_Init : unknown TerrainClimb : " + Settings_Masked_Line(r.Line));
}

void Read_Terrain(SettingsRead& r, const std::string& value) {
  const int n = ++r.TerrainLines;
  // Record 0 is skipped. The table does not grow, so a line past its last record raises an
  // out-of-range error that fails the read.
  if (n >= static_cast<int>(r.S.TerrainTypes.size())) RaiseError(ErrorKind::SubscriptOutOfRange);
  TerrainType& t = r.S.TerrainTypes[static_cast<std::size_t>(n)];
  t.Name = TrimBlanks(Settings_Field(value, 1));
  t.Surface = Settings_Field_Int16(value, 2);
  t.Temp = Settings_Field_Int16(value, 3);
  t.ContentChance = Settings_Field_Int16(value, 4);
  t.Red = Settings_Field_Int16(value, 5);
  t.Green = Settings_Field_Int16(value, 6);
  t.Blue = Settings_Field_Int16(value, 7);
}

void Read_StarterItem(SettingsRead& r, const std::string& value) {
  // Each STARTERITEM takes the first slot whose item is 0, sets quantity 1 and remembers that
  // slot. With every slot filled, the item is dropped and the remembered slot stays on the last
  // filled one.
  for (std::size_t i = 0; i < r.S.StarterItems.size(); ++i) {
    StarterItem& item = r.S.StarterItems[i];
    if (item.ItemID != 0) continue;
    item.ItemID = Settings_Int16(value);
    item.Qty = 1;
    r.StarterItemSlot = static_cast<int>(i);
    return;
  }
}

void Read_StarterQty(SettingsRead& r, const std::string& value) {
  // Sets the quantity of the slot remembered from the latest STARTERITEM; before any item, the
  // tests show slot 0 being used.
  r.S.StarterItems.at(static_cast<std::size_t>(r.StarterItemSlot)).Qty = Settings_Int16(value);
}

void Read_StarterSpell(SettingsRead& r, const std::string& value) {
  for (std::int16_t& spell : r.S.StarterSpells) {
    if (spell == 0) {
      spell = Settings_Int16(value);
      return;
    }
  }
}

void Read_SurfaceDamage(SettingsRead& r, const std::string& value) {
  ServerSettings& s = r.S;
  s.SurfaceDamageOn = -1;
  const std::size_t n = static_cast<std::size_t>(++r.SurfaceDamageLines);
  // Resizing to the line count drops records left beyond it, but only once a SURFACEDAMAGE line is
  // read; the tests show that a read without such lines keeps the old records.
  s.SurfaceDamages.resize(n + 1);
  SurfaceDamage& d = s.SurfaceDamages[n];
  d.Surface = Settings_Field_Int16(value, 1);
  d.Amount = Settings_Field_Int16(value, 2);
  d.DamageType = Settings_Damage_Type(TrimBlanks(Settings_Field(value, 3)));
}

void Read_EventStart(SettingsRead& r, const std::string& value) {
  // The name becomes a file name: it must not reach outside the data folder.
  if (value.find('/') != std::string::npos || value.find('\\') != std::string::npos ||
      value.find("..") != std::string::npos) {
    Add_Log("Warning_modWorld_Init : refused EVENTSTART : " + Settings_Masked_Line(r.Line));
    return;
  }
  // Accepted names are only collected in r here.
  r.EventStarts.push_back(value);
}

// Percent to fraction: 5 becomes 0.05 and 50 becomes 0.5.
void After_VitaePenalty(SettingsRead& r) { r.S.VITAEPENALTY = r.S.VITAEPENALTY / 100.0f; }

// Nothing ticks the box again here: a later read without SIMRULES leaves it as it is.
void After_SimRules(SettingsRead& r) { r.UntickWorldProcessing = true; }

void After_XpFactor(SettingsRead& r) {
  // Experience is later divided by it.
  if (!(r.S.XPFACTOR > 0)) RaiseError(ErrorKind::InvalidArgument, "XPFACTOR= must be above 0");
}

void After_LogThreshold(SettingsRead& r) {
  // The queue is flushed under the old threshold before the new value is checked, so queued lines
  // are written even when the value is refused and the read fails.
  Flush_Log();
  if (r.S.LOGTHRESHOLD < 0) RaiseError(ErrorKind::SubscriptOutOfRange);
  Log_Recreate_Queue(r.S.LOGTHRESHOLD);
}

void After_ServerPort(SettingsRead& r) {
  // Values above 32767 never get here; they fail as overflow when the number is read.
  if (r.S.SERVERPORT < 1) RaiseError(ErrorKind::InvalidArgument);
}

// Runs after both SKILLROLLTYPE and SKILLROLLALPHA lines, so an error shows on whichever of the
// two lines comes second.
void After_SkillRoll(SettingsRead& r) { Settings_Derive_Skill_Roll_Spread(r.S); }

void Settings_Derive_Skill_Roll_Spread(ServerSettings& s) {
  // Type 0 doubles alpha, and alpha 16384 overflows the 16-bit product. Type 1 takes the rounded
  // square root: 100 gives 10 and 30 gives 5. Any other type leaves the spread as it was.
  if (s.SKILLROLLTYPE == 0) {
    s.SkillRollSpread = Mul16(2, s.SKILLROLLALPHA);
  } else if (s.SKILLROLLTYPE == 1) {
    if (s.SKILLROLLALPHA < 0) RaiseError(ErrorKind::InvalidArgument);
    s.SkillRollSpread = CInt16(std::sqrt(static_cast<double>(s.SKILLROLLALPHA)));
  }
}

std::string Settings_Masked_Line(const std::string& line) {
  // The match is case-sensitive and may fall anywhere in the line. Other lines pass through
  // LineForLog, which the reader tests show cutting lines over 1,000 characters.
  if (line.find("PASSWORD") != std::string::npos) return "(a line holding PASSWORD, not shown)";
  return LineForLog(line);
}
