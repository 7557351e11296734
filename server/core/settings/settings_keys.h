// The keys of "world.ini" as one table, in the order the reader tests them:
// each key with its value form, its default, the field it fills and what else
// reading it does. Used by the settings reader; other code reads `Settings`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"

// What one read of the file carries from line to line.
struct SettingsRead {
  SettingsRead(ServerSettings& s, bool reload) : S(s), Reload(reload) {}
  ServerSettings& S;
  bool Reload = false;
  std::string Line;  // the line in hand, trimmed and upper-cased
  int StartPlaceLines = 0;
  int StarterItemSlot = 0;  // slot of the last STARTERITEM= line
  int TerrainLines = 0;
  int CarryImageLines = 0;
  int SurfaceDamageLines = 0;
  // What the read asks of the running game, done only once the whole file
  // was read: a failed read changes nothing live.
  std::vector<std::string> EventStarts;  // EVENTSTART= names in file order
  bool UntickWorldProcessing = false;    // SIMRULES was read
};

enum class KeyForm : std::uint8_t {
  Flag,         // the line alone sets the field to FlagValue
  Int16,        // 16-bit integer
  Int32,        // 32-bit integer
  Real,         // 32-bit float
  Elevation,    // a 64-bit float + 100, rounded to a 16-bit integer
  Truth,        // TRUE / FALSE / a number
  Text,         // the rest of the line, leading blanks kept
  TrimmedText,  // the rest of the line, trimmed
  Lookup,       // a trimmed name or number turned into a number by LookupFn
  NameList,     // trimmed, into the first free slot of a name list that grows by 20
  Special,      // a list, table or derived value of its own: Handler
};

using SettingsEffect = void (*)(SettingsRead&);
using SettingsHandler = void (*)(SettingsRead&, const std::string& value);
using SettingsLookup = std::int16_t (*)(const std::string& name);

struct SettingsKey {
  std::string_view Key;
  KeyForm Form = KeyForm::Special;
  std::int16_t ServerSettings::*Int16Field = nullptr;
  std::int32_t ServerSettings::*Int32Field = nullptr;
  float ServerSettings::*RealField = nullptr;
  std::string ServerSettings::*TextField = nullptr;
  std::vector<std::string> ServerSettings::*ListField = nullptr;
  double Default = 0;  // numeric forms; for a flag, its value when the key is absent
  std::string_view DefaultText;
  std::int16_t FlagValue = -1;
  SettingsLookup LookupFn = nullptr;
  SettingsHandler Handler = nullptr;
  SettingsEffect After = nullptr;  // runs once the value is stored
};

// Every key, in test order.
std::span<const SettingsKey> Settings_Keys();

// The first key the line begins with, or nullptr.
const SettingsKey* Settings_Find_Key(std::string_view line);

// Stores the value (the line after the key) by the key's form and runs its effect.
void Settings_Apply_Key(SettingsRead& read, const SettingsKey& key, const std::string& value);

// Sets every field that a plain-form key fills to its default.
void Settings_Apply_Key_Defaults(ServerSettings& s);
