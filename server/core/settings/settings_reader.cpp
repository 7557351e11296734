#include "core/settings/settings_reader.h"

#include <string_view>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/settings/settings_hooks.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_rules.h"
#include "core/settings/settings_values.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"

namespace {

// Below this the spawn sectors of the map layers have a negative bound.
constexpr std::int16_t kSmallestMapSize = 25;

// Lines end in CR LF, LF or a lone CR, as the file may come from any editor.
std::vector<std::string> Split_Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// A file that is not the settings at all (a folder, a binary or empty file)
// fails the read, so that a reload keeps the running settings rather than
// falling back to every default.
std::string Read_File(const std::string& path) {
  std::string text;
  if (!platform::ReadTextFile(path, text)) {
    if (platform::LastFileError() == ErrorDescription(ErrorKind::FileNotFound))
      RaiseError(ErrorKind::FileNotFound, std::string(ErrorDescription(ErrorKind::FileNotFound)) + " : " + path);
    RaiseError(ErrorKind::Other, platform::LastFileError() + " : " + path);
  }
  if (text.find('\0') != std::string::npos) RaiseError(ErrorKind::Other, "Not a text file : " + path);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) RaiseError(ErrorKind::Other, "The file is empty : " + path);
  return text;
}

bool Has_Map_Size_Line(const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    if (UCaseAscii(TrimBlanks(raw)).rfind("MAPSIZE=", 0) == 0) return true;
  }
  return false;
}

void Start_Of_Read(ServerSettings& fresh) {
  Log_Recreate_Queue(10);  // writes out the waiting lines first
  Settings_Apply_Defaults(fresh);
}

// What a whole read does to the running game besides the settings.
void End_Of_Read(const SettingsRead& read) {
  Settings_Read_Starts();
  if (read.UntickWorldProcessing) platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value = false;
  for (const std::string& name : read.EventStarts) Settings_Start_Event_Script(name);
}

void Apply_Line(SettingsRead& read, const std::string& raw) {
  read.Line = UCaseAscii(TrimBlanks(raw));
  const std::string& line = read.Line;
  if (line.empty() || line[0] == ';') return;
  const SettingsKey* key = Settings_Find_Key(line);
  if (!key) {
    Add_Log("Warning_modWorld_init : unkown line : " + Settings_Masked_Line(line));
    return;
  }
  Settings_Apply_Key(read, *key, line.substr(key->Key.size()));
}

void Check_Map_Size(const ServerSettings& s) {
  if (s.MAPSIZE == 0) RaiseError(ErrorKind::Other, "MAPSIZE= is missing; the map cannot be sized");
  if (s.MAPSIZE < kSmallestMapSize)
    RaiseError(ErrorKind::Other, "MAPSIZE=" + std::to_string(s.MAPSIZE) + " is too small; it must be " +
                                     std::to_string(kSmallestMapSize) + " or more");
}

}  // namespace

std::string Settings_File_Path() { return platform::FindFileCaseInsensitive("world.ini"); }

bool modWorld_Init(std::int16_t reload) {
  // A copy keeps what a read leaves alone (the map size, the surface damages);
  // it replaces the running settings only once the whole file has been read.
  ServerSettings fresh = Settings;
  SettingsRead read(fresh, reload != 0);
  try {
    Start_Of_Read(fresh);
    const std::vector<std::string> lines = Split_Lines(Read_File(Settings_File_Path()));
    // A file without the map size is not this world's settings; a reload
    // keeps the size read at start-up but still asks for the line.
    if (read.Reload && !Has_Map_Size_Line(lines))
      RaiseError(ErrorKind::Other, "MAPSIZE= is missing; the file is not the world's settings");
    for (const std::string& raw : lines) Apply_Line(read, raw);
    read.Line.clear();
    if (!read.Reload) Check_Map_Size(fresh);
    Settings = std::move(fresh);
    End_Of_Read(read);
  } catch (...) {  // the line carries the masked line being read, and a reload restores the log queue
    std::string line = "Error_modWorld_Init : " + CurrentErrorDescription();
    if (!read.Line.empty()) line += " : " + Settings_Masked_Line(read.Line);
    Add_Log(line);
    // The running settings stay; so does the log's batch size they set.
    if (read.Reload) Log_Recreate_Queue(Settings.LOGTHRESHOLD);
    return false;
  }
  if (!read.Reload) Settings_Map_Sized();
  return true;
}
