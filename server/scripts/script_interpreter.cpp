// The interpreter of event scripts: the clock's pass over every running event
// and the immediate run of one event, each a bounded stretch of its lines.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "protocol/text_colors.h"
#include "scripts/chat_gift_commands.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/item_commands.h"
#include "scripts/monster_commands.h"
#include "scripts/player_commands.h"
#include "scripts/script_expressions.h"
#include "scripts/script_flow.h"
#include "scripts/script_records.h"
#include "scripts/world_commands.h"

namespace {

namespace Op = ScriptOpcode;

// Event announcements stand out from the chat around them.
constexpr std::int32_t kGlobalColor = kTextCream;

using Command = void (*)(std::int16_t, std::int32_t);
using Test = std::int16_t (*)(std::int16_t, std::int32_t, std::int16_t);

Command Command_Of(std::int32_t opcode) {
  switch (opcode) {
    case Op::MONSTERADD: return modPlotEvent_MonsterAdd;
    case Op::MONSTERGOTO: return modPlotEvent_MonsterGoto;
    case Op::MONSTERREMOVE: return modPlotEvent_MonsterRemove;
    case Op::MONSTERCHAT: return modPlotEvent_MonsterChat;
    case Op::MONSTERCOUNT: return modPlotEvent_MonsterCount;
    case Op::MONSTERAQUIRE: return modPlotEvent_MonsterAquire;
    case Op::MONSTERIGNOREALL: return modPlotEvent_MonsterIgnoreAll;
    case Op::MONSTERATTACKABLE: return modPlotEvent_MonsterAttackable;
    case Op::MONSTERLOCATION: return modPlotEvent_MonsterLocation;
    case Op::MONSTERFOLLOW: return modPlotEvent_MonsterFollow;
    case Op::MONSTERNEWHOME: return modPlotEvent_MonsterNewHome;
    case Op::MONSTERGETSHOP: return modPlotEvent_MonsterGetShop;
    case Op::MAILSEND: return modPlotEvent_MailSend;
    case Op::LOCALCHAT: return modPlotEvent_LocalChat;
    case Op::WARPPLAYER: return modPlotEvent_WarpPlayer;
    case Op::SENDMESSAGE: return modPlotEvent_SendMessage;
    case Op::GIVEXP: return modPlotEvent_GiveXp;
    case Op::DISTANCE: return modPlotEvent_Distance;
    case Op::PLAYERLOCATION: return modPlotEvent_PlayerLocation;
    case Op::GIVETAME: return modPlotEvent_GiveTame;
    case Op::PLAYERDEATHS: return modPlotEvent_PlayerDeaths;
    case Op::KARMAADD: return modPlotEvent_KarmaAdd;
    case Op::PLAYERKARMA: return modPlotEvent_PlayerKarma;
    case Op::PLAYERGAWD: return modPlotEvent_PlayerGawd;
    case Op::SETPLAYERGAWD: return modPlotEvent_SetPlayerGawd;
    case Op::LIFE: return modPlotEvent_Life;
    case Op::STAMINA: return modPlotEvent_Stamina;
    case Op::MANA: return modPlotEvent_Mana;
    case Op::HERO: return modPlotEvent_Hero;
    case Op::VITAE: return modPlotEvent_Vitae;
    case Op::PLAYERCOUNT: return modPlotEvent_PlayerCount;
    case Op::PLAYERATTUNE: return modPlotEvent_PlayerAttune;
    case Op::ITEMADD: return modPlotEvent_ItemAdd;
    case Op::ITEMREMOVE: return modPlotEvent_ItemRemove;
    case Op::ITEMDATA: return modPlotEvent_ItemData;
    case Op::ITEMLOCK: return modPlotEvent_ItemLock;
    case Op::ITEMGIVE: return modPlotEvent_ItemGive;
    case Op::ITEMCOUNT: return modPlotEvent_ItemCount;
    case Op::ITEMGOTO: return modPlotEvent_ItemGoto;
    case Op::ITEMREMOVEFROMPLAYER: return modPlotEvent_ItemRemoveFromPlayer;
    case Op::REDUCEGOLD: return modPlotEvent_ReduceGold;
    case Op::IMPROVEITEM: return modPlotEvent_ImproveItem;
    case Op::ANIMATION: return modPlotEvent_Animation;
    case Op::DAMAGE: return modPlotEvent_Damage;
    case Op::AREAEFFECT: return modPlotEvent_AreaEffect;
    case Op::LANDOWNER: return modPlotEvent_LandOwner;
    case Op::MININGREVEAL: return modPlotEvent_MiningReveal;
    case Op::SETLANDPK: return modPlotEvent_SetLandPK;
    case Op::SETSURFACE: return modPlotEvent_SetSurface;
    case Op::MONSTERACCEPTITEM: return modPlotEvent_MonsterAcceptItem;
    case Op::MONSTERSTOPACCEPTITEM: return modPlotEvent_MonsterStopAcceptItem;
    case Op::RECORDCHATON: return modPlotEvent_RecordChatOn;
    case Op::RECORDCHATOFF: return modPlotEvent_RecordChatOff;
    case Op::RECORDCHATRESET: return modPlotEvent_RecordChatReset;
    default: return nullptr;
  }
}

// The test procedure of a conditional line and its third argument.
Test Test_Of(std::int32_t opcode, std::int16_t& third) {
  third = 0;
  switch (opcode) {
    case Op::IFNOTMONSTEREXIST: third = -1; [[fallthrough]];
    case Op::IFMONSTEREXIST: return modPlotEvent_IfMonsterExist;
    case Op::IFNOTMONSTERAT: third = -1; [[fallthrough]];
    case Op::IFMONSTERAT: return modPlotEvent_IfMonsterAt;
    case Op::IFNOTMONSTERHASITEM: third = -1; [[fallthrough]];
    case Op::IFMONSTERHASITEM: return modPlotEvent_IfMonsterHasItem;
    case Op::IFNOTPLAYERNEAR: third = -1; [[fallthrough]];
    case Op::IFPLAYERNEAR: return modPlotEvent_IfPlayerNear;
    case Op::IFNOTITEMAT: third = -1; [[fallthrough]];
    case Op::IFITEMAT: return modPlotEvent_IfItemAt;
    case Op::IFPLAYERCHAT: return modPlotEvent_IfPlayerChat;
    case Op::IFEQUALS: return modPlotEvent_IfEquals;
    case Op::IFGREATER: third = 1; return modPlotEvent_IfEquals;
    case Op::IFLESS: third = 2; return modPlotEvent_IfEquals;
    case Op::IFNOTITEMIDAT: third = -1; [[fallthrough]];
    case Op::IFITEMIDAT: return modPlotEvent_IfItemIdAt;
    case Op::IFITEMEXISTS: return modPlotEvent_IfItemExists;
    case Op::IFNOTPLAYERHASITEM: third = -1; [[fallthrough]];
    case Op::IFPLAYERHASITEM: return modPlotEvent_IfPlayerHasItemID;
    default: return nullptr;
  }
}

// What one line did to the run.
struct Step {
  std::int32_t next;  // the line the run goes on with
  bool ended = false;  // END: the event is gone
  bool stop = false;   // WAIT, or a RETURN with nowhere to go
};

// Ends the event in its slot: its lines, its slot and its chat recordings go.
void End_Event(std::int16_t e, const std::string& why) {
  Add_Log("Event ended : " + ScriptEvents(e).Name + (why.empty() ? "" : " : " + why));
  modPlotEvent_UnLoad(e);
  ScriptEvents(e) = ScriptEvent{};
  modPlotEvent_Clean_RecordChat(e);
}

// A jump that went continues at CurrentLine; one that did not, after the line.
Step Jumped(std::int16_t e, std::int32_t line, bool went) {
  return {went ? ScriptEvents(e).CurrentLine : line + 1};
}

Step Run_Line(std::int16_t e, std::int32_t l) {
  const std::int32_t opcode = ScriptLines(l).Opcode;
  // Copies: a line may start an event or take a tag, and the pool may grow.
  const std::string arg1 = ScriptLines(l).Arg1;
  Step step{l + 1};
  switch (opcode) {
    case Op::END:
      End_Event(e, "");
      step.ended = true;
      return step;
    case Op::HIDDEN:
      ScriptEvents(e).Hidden = -1;
      return step;
    case Op::TITLE:
      ScriptEvents(e).Title = arg1;
      return step;
    case Op::GLOBAL:
      modMisc_Send_Global_Message(modPlotEvent_Evaluate_String(e, arg1), kGlobalColor);
      return step;
    case Op::WAIT: {
      const std::int32_t wait = modPlotEvent_Evaluate(e, arg1);
      ScriptEvents(e).WaitCount = wait;
      step.stop = true;
      return step;
    }
    case Op::LET:
      modPlotEvent_Let(e, arg1, std::string(ScriptLines(l).Arg12));
      return step;
    case Op::GOTO:
    case Op::GOSUB: {
      const bool went = (opcode == Op::GOTO ? modPlotEvent_Goto(e, l) : modPlotEvent_Gosub(e, l)) != 0;
      if (!went) Add_Log_Once("Label not found : " + ScriptEvents(e).Title + " : " + arg1);
      return Jumped(e, l, went);
    }
    case Op::RETURN: {
      const std::int32_t back = modPlotEvent_Private_Pop(e);
      if (back == 0) return step;  // the stop flag ends the run
      ScriptEvents(e).CurrentLine = back;
      return {back};
    }
    case Op::EVENTSTART:
      modPlotEvent_Start(-1, arg1, e);
      return step;
    case Op::MINRND: {
      const std::int32_t v = modPlotEvent_Evaluate(e, arg1);
      ScriptEvents(e).MinRnd = v;
      return step;
    }
    case Op::MAXRND: {
      const std::int32_t v = modPlotEvent_Evaluate(e, arg1);
      ScriptEvents(e).MaxRnd = v;
      return step;
    }
    case Op::LOG:
      modPlotEvent_Log(e, l);
      return step;
    case Op::MAXLINECOUNT: {
      const std::int16_t v = CInt16(modPlotEvent_Evaluate(e, arg1));
      ScriptEvents(e).MaxLineCount = v;
      return step;
    }
    default:
      break;
  }
  if (const Command command = Command_Of(opcode)) {
    command(e, l);
    return step;
  }
  std::int16_t third = 0;
  if (const Test test = Test_Of(opcode, third)) return Jumped(e, l, test(e, l, third) != 0);
  return step;  // BEGIN, DIM, labels and tag reservations do nothing
}

// One run of the event from CurrentLine. Free lines and lines of other events
// are passed over without counting toward the budget, so an event whose lines
// lie around those of others (or around lines freed since) still goes on.
// A failure that repeats in the run is logged once, with a count at its end.
void Run_Event(std::int16_t e) {
  const OnceEachLine once("that run of event " + ScriptEvents(e).Name);
  std::int32_t l = ScriptEvents(e).CurrentLine;
  const std::int32_t upper = ScriptLines.Upper();
  int count = 0;
  while (l <= upper) {
    const ScriptLine& line = ScriptLines(l);
    if (line.InUse == 0 || line.EventSlot != e) {
      ++l;
      continue;
    }
    ScriptEvents(e).CurrentLine = Add32(l, 1);
    if (ScriptEvents(e).LogLines != 0) Add_Log("EventLog : " + ScriptEvents(e).Name + " : " + line.Text);
    Script_Run_Clear_Stop();
    const Step step = Run_Line(e, l);
    if (step.ended) return;
    if (!Script_Run_End_Reason().empty()) {
      End_Event(e, Script_Run_End_Reason());
      return;
    }
    l = step.next;
    ++count;
    const bool stop = step.stop || Script_Run_Stopped();
    const std::int16_t budget = ScriptEvents(e).MaxLineCount;
    if (count > budget) {
      Add_Log("Warning_modPlotEvent_Process : exceeded " + std::to_string(budget) + " statements per round : " +
              ScriptEvents(e).Name);
      return;
    }
    if (stop) return;
  }
}

// A failure in one event's run ends that run alone; its place stays after the
// line that failed.
void Guarded_Run(const char* entry, std::int16_t e) {
  try {
    Run_Event(e);
  } catch (...) {
    Add_Log(std::string("Error_") + entry + " : " + CurrentErrorDescription());
  }
}

}  // namespace

void modPlotEvent_Process() {
  modPlotEvent_New_Pass();
  const int upper = ScriptEvents.Upper();  // slots grown during the pass run in the next one
  for (int i = 1; i <= upper; ++i) {
    const std::int16_t e = static_cast<std::int16_t>(i);
    try {
      ScriptEvent& ev = ScriptEvents(e);
      if (ev.InUse == 0) continue;
      if (ev.WaitCount > 0) {
        --ev.WaitCount;
        continue;
      }
      if (ev.CurrentLine == 0) {
        for (int l = 1; l <= ScriptLines.Upper(); ++l) {
          const ScriptLine& line = ScriptLines(l);
          if (line.InUse == 0 || line.EventSlot != e) continue;
          if (ev.FirstLine == 0) ev.FirstLine = l;
          if (line.Opcode == Op::BEGIN) {
            ev.CurrentLine = l;
            break;
          }
        }
      }
    } catch (...) {
      Add_Log("Error_modPlotEvent_Process : " + CurrentErrorDescription());
      continue;
    }
    Guarded_Run("modPlotEvent_Process", e);
  }
}

void modPlotEvent_Process_X(std::int16_t slot) {
  try {
    if (ScriptEvents(slot).InUse == 0) return;
    ScriptEvents(slot).WaitCount = 0;
  } catch (...) {
    Add_Log("Error_modPlotEvent_Process_X : " + CurrentErrorDescription());
    return;
  }
  Guarded_Run("modPlotEvent_Process_X", slot);
}
