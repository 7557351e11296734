// The tables compiled event scripts live in while the server runs: the pool
// of compiled lines of every event, the event slots, the global script
// variables and the areas whose chat events record. Nothing here is saved;
// a restart ends every event. Every table is 1-based and only grows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_table.h"

// The number of a compiled line (ScriptLine.Opcode); each is named after the
// keyword that makes it, but for LABEL (":" and SUB) and RETURN (also ENDSUB).
namespace ScriptOpcode {
enum : std::int32_t {
  BEGIN = 1,
  END = 2,
  HIDDEN = 3,
  DIM = 4,
  FREETAG = 5,  // a tag reservation, made at run time by no keyword
  TITLE = 6,
  GLOBAL = 7,
  WAIT = 8,
  LET = 9,
  LABEL = 10,
  GOTO = 12,
  GOSUB = 13,
  RETURN = 14,
  EVENTSTART = 15,
  MONSTERADD = 16,
  MONSTERGOTO = 17,
  MONSTERREMOVE = 18,
  MONSTERCHAT = 19,
  MONSTERCOUNT = 20,
  MONSTERAQUIRE = 21,
  IFNOTMONSTEREXIST = 22,
  IFMONSTEREXIST = 23,
  IFNOTMONSTERAT = 24,
  IFMONSTERAT = 25,
  MONSTERIGNOREALL = 26,
  MONSTERATTACKABLE = 27,
  MONSTERACCEPTITEM = 28,
  MONSTERSTOPACCEPTITEM = 29,
  IFMONSTERHASITEM = 30,
  IFNOTMONSTERHASITEM = 31,
  IFPLAYERNEAR = 32,
  IFNOTPLAYERNEAR = 33,
  MAILSEND = 34,
  LOCALCHAT = 35,
  ITEMADD = 36,
  ITEMREMOVE = 37,
  ITEMDATA = 38,
  ITEMLOCK = 39,
  ITEMGIVE = 40,
  ITEMCOUNT = 41,
  IFITEMAT = 42,
  IFNOTITEMAT = 43,
  IFPLAYERCHAT = 44,
  RECORDCHATON = 45,
  RECORDCHATOFF = 46,
  RECORDCHATRESET = 47,
  ANIMATION = 48,
  WARPPLAYER = 49,
  IFEQUALS = 50,
  IFGREATER = 51,
  IFLESS = 52,
  MINRND = 53,
  MAXRND = 54,
  MONSTERLOCATION = 55,
  MONSTERFOLLOW = 56,
  MONSTERNEWHOME = 57,
  MONSTERGETSHOP = 58,
  LOG = 59,
  SENDMESSAGE = 62,
  GIVEXP = 63,
  DISTANCE = 64,
  ITEMGOTO = 66,
  IFITEMIDAT = 67,
  IFNOTITEMIDAT = 68,
  IFITEMEXISTS = 69,
  IFPLAYERHASITEM = 70,
  IFNOTPLAYERHASITEM = 71,
  PLAYERLOCATION = 72,
  GIVETAME = 73,
  PLAYERDEATHS = 74,
  ITEMREMOVEFROMPLAYER = 75,
  MAXLINECOUNT = 76,
  KARMAADD = 79,
  PLAYERKARMA = 80,
  PLAYERGAWD = 81,
  SETPLAYERGAWD = 82,
  LIFE = 83,
  STAMINA = 84,
  MANA = 85,
  HERO = 86,
  DAMAGE = 87,
  AREAEFFECT = 88,
  LANDOWNER = 89,
  REDUCEGOLD = 90,
  MININGREVEAL = 91,
  IMPROVEITEM = 92,
  VITAE = 93,
  PLAYERCOUNT = 94,
  SETLANDPK = 95,
  PLAYERATTUNE = 96,
  SETSURFACE = 97,
};
}  // namespace ScriptOpcode

// One compiled line. Which part of a source line lands in which argument
// field depends on its keyword; a field's number is not a source position.
struct ScriptLine {
  std::int16_t InUse = 0;
  std::int16_t EventSlot = 0;
  std::int32_t Opcode = 0;
  std::string Text;
  std::string Arg1, Arg2, Arg3, Arg4, Arg5, Arg6, Arg7, Arg8;
  std::int32_t Value = 0;  // a local's value on its DIM line; a compile-time number for a few keywords
  std::string Arg9, Arg10, Arg11, Arg12, Arg13, Arg14, Arg15;
  bool operator==(const ScriptLine&) const = default;
};

// One event slot.
struct ScriptEvent {
  std::int16_t InUse = 0;
  std::int16_t Hidden = 0;    // listed to administrators only
  std::int16_t LogLines = 0;  // every line run is logged
  std::string Name;           // upper-cased as started
  std::int32_t FirstLine = 0;
  std::int32_t CurrentLine = 0;
  std::int32_t WaitCount = 0;
  std::string Title;
  std::int16_t GosubDepth = 0;
  std::array<std::int32_t, 501> GosubStack{};
  std::int32_t ChatUUID = 0;
  std::int32_t NearestPlayer = 0;
  std::int32_t MinRnd = 0;
  std::int32_t MaxRnd = 0;
  std::array<std::int32_t, 10> Args{};
  std::int16_t MaxLineCount = 0;
  // A new number for every start, so whatever kept the slot's number can
  // tell its own event from a later one that took the slot.
  std::uint32_t StartNumber = 0;
  bool operator==(const ScriptEvent&) const = default;
};

struct ScriptGlobal {
  std::int16_t InUse = 0;
  std::string Name;  // trimmed, upper-cased
  std::int32_t Value = 0;
};

// An area whose spoken lines an event records.
struct ChatRecording {
  std::int16_t InUse = 0;
  std::int16_t Xpos = 0, Ypos = 0, Zpos = 0;
  std::int32_t Range = 0;
  std::int32_t RecordingId = 0;
  std::int16_t EventSlot = 0;
  std::array<std::int32_t, 101> Speakers{};
  std::array<std::string, 101> Texts{};
};

extern CheckedTable<ScriptLine> ScriptLines;
extern CheckedTable<ScriptEvent> ScriptEvents;
extern CheckedTable<ScriptGlobal> ScriptGlobals;
extern CheckedTable<ChatRecording> ChatRecordings;
extern std::int16_t ChatRecordingCount;
// Set once the tables exist, so a settings reload keeps the running events.
extern bool ScriptTablesMade;
