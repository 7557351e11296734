// The two requests for skill definitions: the list a new character chooses
// from (state 4) or the skills a character in the world can still train
// (state 6), and every usable definition (any state).
#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "handlers/request_handlers.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/skill_messages.h"

namespace {

bool Named(const SkillDef& d) { return !TrimBlanks(d.Name).empty(); }

// One skill record on the reply's one instance. Every number goes out in a
// byte: one outside 0..255 raises and ends the reply at this record.
void Send_Skill_Record(std::int16_t index, clsPktSkillDef& pkt, int skill, bool addFree, bool& first) {
  const SkillDef& d = SkillDefs.at(skill);
  pkt.Name(d.Name);
  pkt.SkillID(skill);
  pkt.SkillPoints(d.SkillPoints + (addFree && d.FreeSkill != 0 ? 100 : 0));
  pkt.ClearList(first ? -1 : 0);
  pkt.Strength(d.Strength);
  pkt.Dexterity(d.Dexterity);
  pkt.Quickness(d.Quickness);
  pkt.Intel(d.Intel);
  pkt.Wisdom(d.Wisdom);
  pkt.Divisor(d.Divisor);
  pkt.Desc(d.Description);
  Send_Data(index, pkt.Outgoing(), -1, -1);
  first = false;
}

}  // namespace

void Recv_ReqSkillList(std::int16_t Index, InFrame& in) {
  static clsPktReqSkillList request;
  try {
    if (!Recv_Framed_Message(Index, in, request)) return;
    const ClientRecord& c = ClientAt(Index);
    clsPktSkillDef pkt;
    bool first = true;
    if (c.ClientState == ClientLoggedOn) {
      clsPktCreateDef def;
      def.SkillPoints(Settings.SKILLPOINTS);
      def.AttribPoints(Settings.ATTRIBUTEPOINTS);
      Send_Data(Index, def.Outgoing(), -1, -1);
      for (int i = 1; i <= 50; ++i) {
        const SkillDef& d = SkillDefs[i];
        const bool allowed = Settings.SPECIALFEATURES != 0 || d.SpecialFeature == 0;
        if (allowed && Named(d) && d.LevelReq == 0 && d.Usable != 0) Send_Skill_Record(Index, pkt, i, true, first);
      }
    } else if (c.ClientState == ClientInWorld) {
      const PlayerRecord& p = PlayerAt(c.PlayerIndex);
      for (int i = 1; i <= 50; ++i) {
        const SkillDef& d = SkillDefs[i];
        if (Named(d) && d.Usable != 0 && p.Skill[i].Trained == 0) Send_Skill_Record(Index, pkt, i, false, first);
      }
      pkt.Name("CURRENT");
      pkt.SkillID(0);
      pkt.SkillPoints(p.SkillPoints);
      pkt.ClearList(0);
      Send_Data(Index, pkt.Outgoing(), -1, -1);
    }
  } catch (...) {
    LogErrorLine("Error_Recv_ReqSkillList");
  }
}

void Recv_ReqSkillDef(std::int16_t Index, InFrame& in) {
  static clsPktReqSkillDef request;
  Guard("Recv_ReqSkillDef", [&] {
    if (!Recv_Framed_Message(Index, in, request)) return;
    clsPktSkillDef pkt;
    bool first = true;
    for (int i = 1; i <= 50; ++i) {
      const SkillDef& d = SkillDefs[i];
      if (Named(d) && d.Usable != 0) Send_Skill_Record(Index, pkt, i, true, first);
    }
  });
}
