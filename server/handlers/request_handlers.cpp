// The in-world requests that check the request and hand it to the subsystem
// that owns the work. Every handler takes its whole frame first: the trailer
// is always tested, so a refused request never leaves bytes behind.
#include "handlers/request_handlers.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "combat/fast_projectile.h"
#include "combat/melee_attack.h"
#include "commands/info/stat_check.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "handlers/request_frame.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/moves/move_request.h"
#include "items/item_texts.h"
#include "itemuse/item_use_calls.h"
#include "magic/magic_defs.h"
#include "magic/spell_requests.h"
#include "moderation/appeal_requests.h"
#include "npcs/npc_trade_requests.h"
#include "players/attributes.h"
#include "players/look.h"
#include "players/player_record.h"
#include "players/skills/skill_training.h"
#include "protocol/messages/appeal_messages.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/magic_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/skill_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/trade_messages.h"
#include "protocol/text_colors.h"

namespace {


// Builds the GuardWith line maker that puts the handler's name in front of the error's
// description. Recv_UnTrain_Skill's error line therefore includes the description.
auto Described(const char* name) {
  return [name](const std::string& d) { return std::string(name) + d; };
}

// The shared instance of a request class: one for the whole process.
template <class Message>
Message& Shared() {
  // There is one static instance per message type. Each Take overwrites it, so a handler reads its
  // fields only after its own Take, and the next request of the same type replaces them.
  static Message m;
  return m;
}

template <class Message>
bool Take(std::int16_t Index, InFrame& in) {
  // True once the frame has been read into the shared instance. Every handler here calls this
  // before any other test, so the frame is consumed even when the request is then refused.
  return Recv_Framed_Message(Index, in, Shared<Message>()) != 0;
}

bool In_World_And_Running(std::int16_t Index) { return Request_In_World(Index) && Request_World_Running(); }

// Events go out with both extra arguments at -1, unlike the bare trade byte, which uses 0, 0.
void Send_Event(std::int16_t index, clsPktEvent& e) { Send_Data(index, e.Outgoing(), -1, -1); }

}  // namespace

void Recv_Attack(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Attack"), [&] {
    if (!Take<clsPktAttack>(Index, in) || !In_World_And_Running(Index)) return;
    const std::int16_t slot = Request_Slot(Index);
    const PlayerRecord& attacker = PlayerAt(slot);
    clsPktEvent theirs;
    theirs.EventValue(2);
    theirs.Data1(slot);  // a slot above 255 raises here, before any attack is made
    clsPktEvent mine;
    mine.EventValue(1);
    // The slot comes from the client: it must name a being in the world
    // before anything of it is read.
    const std::int32_t asked = Shared<clsPktAttack>().pIndex();
    // A slot of 0 or past the table raises here, so the guard writes "Error: Recv_Attack" and no
    // event goes to either side.
    if (asked < 1 || asked > Player.Upper()) RaiseError(ErrorKind::SubscriptOutOfRange);
    const PlayerRecord& named = PlayerAt(asked);
    // A slot in range that is unused, has no connection index above 0 or stands outside the world
    // gets event 1 with no result, and no attack is tried.
    if (named.InUse == 0 || named.ConnectionIndex <= 0 || named.InWorld == 0) {
      Send_Event(Index, mine);
      return;
    }
    std::int16_t target = static_cast<std::int16_t>(asked);
    // The attacker's FastProjectile flag chooses between the projectile attack and the melee
    // attack; both take the attacker's and the target's slots.
    const std::int16_t result = attacker.FastProjectile != 0 ? modPlayer_Fast_Projectile_Attack(slot, target)
                                                             : modPlayer_Attack(slot, target);
    // A result of 0 means no attack was made: only the attacker's event goes out, its result
    // unset, and the action time is not recorded.
    if (result == 0) {
      Send_Event(Index, mine);
      return;
    }
    // After a hit (result 1) the attacker's result is 2 if the target's Life has fallen below 1,
    // otherwise 1. Result 2 maps to 1, and any other value leaves the result unset while the
    // events still go out.
    if (result == 1) mine.Result(PlayerAt(target).Life < 1 ? 2 : 1);
    if (result == 2) mine.Result(1);
    // The target's own connection gets event 2 carrying the attacker's slot, set above.
    Send_Event(PlayerAt(target).ConnectionIndex, theirs);
    Send_Event(Index, mine);
    // The action time is recorded only when an attack took place.
    Record_Action_Time(Index);
  });
}

void Recv_Move_Item(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Move_Item"), [&] {
    if (!Take<clsPktMoveItem>(Index, in) || !In_World_And_Running(Index)) return;
    // The EventValue 3 event goes out, without a result, whatever the move did.
    modItem_Move_Item_2(Request_Slot(Index), Shared<clsPktMoveItem>());
    clsPktEvent e;
    e.EventValue(3);
    Send_Event(Index, e);
  });
}

void Recv_Use_Item(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Use_Item"), [&] {
    if (!Take<clsPktuseItem>(Index, in) || !In_World_And_Running(Index)) return;
    std::int32_t result = modItem_Use_Item(Request_Slot(Index), Shared<clsPktuseItem>());
    // A use result of 10 is answered as 0.
    if (result == 10) result = 0;
    // The result must fit in a byte: for example -1 or 300 is logged and sent as 255.
    if (result < 0 || result > 255) {
      // The use has happened; the client still needs its answer to go on.
      Add_Log("Recv_Use_Item : result " + std::to_string(result) + " sent as 255");
      result = 255;
    }
    clsPktEvent e;
    e.EventValue(3);
    e.Result(result);
    Send_Event(Index, e);
  });
}

void Recv_Cast(std::int16_t Index, InFrame& in) {
  Guard("Recv_Cast", [&] {
    if (!Take<clsPktCast>(Index, in)) return;
    // Cast has no state or world test; this call only stops a connection without a slot of 1 or
    // more, before the cast runs.
    Request_Slot(Index);
    modMagic_Cast(Index, Shared<clsPktCast>());
    Record_Action_Time(Index);
  });
}

void Recv_Req_Big_View(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Req_Big_View"), [&] {
    if (!Take<clsPktReqBigView>(Index, in) || !In_World_And_Running(Index)) return;
    Send_V_Text(Index, "Sorry, because of World Fog, this feature is currently disabled.", kTextOrange, 0);
  });
}

void Recv_Raise_Attrib(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Raise_Attrib"), [&] {
    // The raise and train handlers test the state but not whether the world runs.
    if (!Take<clsPktRaiseAttribute>(Index, in) || !Request_In_World(Index)) return;
    modPlayer_Raise_Attrib(Request_Slot(Index), Shared<clsPktRaiseAttribute>().attrib());
  });
}

void Recv_Raise_Skill(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Raise_Skill"), [&] {
    if (!Take<clsPktRaiseSkill>(Index, in) || !Request_In_World(Index)) return;
    modPlayer_Raise_Skill(Request_Slot(Index), Shared<clsPktRaiseSkill>().skill());
  });
}

void Recv_Train_Skill(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Train_Skill"), [&] {
    if (!Take<clsPktTrainSkill>(Index, in) || !Request_In_World(Index)) return;
    modPlayer_Train_Skill(Request_Slot(Index), Shared<clsPktTrainSkill>().SkillID());
  });
}

void Recv_UnTrain_Skill(std::int16_t Index, InFrame& in) {
  GuardWith(Described("Error: Recv_UnTrain_Skill : "), [&] {
    if (!Take<clsPktUnTrainSkill>(Index, in) || !Request_In_World(Index)) return;
    modPlayer_UnTrain_Skill(Request_Slot(Index), Shared<clsPktUnTrainSkill>().SkillID());
  });
}

void Recv_Look(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_Look"), [&] {
    if (!Take<clsPktLook>(Index, in) || !In_World_And_Running(Index)) return;
    const clsPktLook& m = Shared<clsPktLook>();
    // Only LookType 0 is acted on; any other look is taken and ignored without an answer.
    if (m.LookType() != 0) return;
    // An index above 32767 raises Overflow instead of being narrowed to a different int16 value.
    if (m.Index() > 32767) RaiseError(ErrorKind::Overflow);
    modPlayer_Look(Index, static_cast<std::int16_t>(m.Index()));
  });
}

void Recv_Stat_Check(std::int16_t Index, InFrame& in) {
  Guard("Recv_Stat_Check", [&] {
    if (!Take<clsPktStatCheck>(Index, in) || !Request_In_World(Index)) return;
    // The stat check and item check receive the connection index, not the player slot.
    modMisc_Send_Stat_Check(Index, Shared<clsPktStatCheck>().Stat());
  });
}

void Recv_Check_Item(std::int16_t Index, InFrame& in) {
  Guard("Recv_Check_Item", [&] {
    if (!Take<clsPktCheckItem>(Index, in) || !Request_In_World(Index)) return;
    modItem_Send_Check_Item(Index, Shared<clsPktCheckItem>().spot());
  });
}

void Recv_Trade(std::int16_t Index, InFrame& in) {
  Guard("Recv_Trade", [&] {
    if (!Take<clsPktTrade>(Index, in) || !Request_In_World(Index)) return;
    // Stops with the error line, before the trade, if the connection holds no slot of 1 or more.
    Request_Slot(Index);
    modMonster_Trade(Index, Shared<clsPktTrade>());
    // The client waits for this one bare byte whatever the trade did.
    const std::uint8_t done = 255;
    // A one-byte span built on the local constant, sent outside any message class.
    Send_Data(Index, std::span<const std::uint8_t>(&done, 1), 0, 0);
  });
}

void Recv_Secure_Trade(std::int16_t Index, InFrame& in) {
  Guard("Recv_Secure_Trade", [&] {
    if (!Take<clsPktSecureTrade>(Index, in) || !Request_In_World(Index)) return;
    // With secure trade disabled, the request is taken and ignored without an answer.
    if (Settings.SECURETRADEDISABLED != 0) return;
    modPlayer_Secure_Trade(Index, Shared<clsPktSecureTrade>());
  });
}

void Recv_Start_Secure_Trade(std::int16_t Index, InFrame& in) {
  Guard("Recv_Start_Secure_Trade", [&] {
    if (!Take<clsPktStartSecureTrade>(Index, in) || !Request_In_World(Index)) return;
    if (Settings.SECURETRADEDISABLED != 0) return;
    modPlayer_Start_Secure_Trade(Index, Shared<clsPktStartSecureTrade>());
  });
}

void Recv_Spell_Test(std::int16_t Index, InFrame& in) {
  Guard("Recv_Spell_Test", [&] {
    if (!Take<clsPktSpellTest>(Index, in)) return;
    Request_Slot(Index);
    modMagic_Spell_Test(Index, Shared<clsPktSpellTest>());
    Record_Action_Time(Index);
  });
}

void Recv_Drop_Rune(std::int16_t Index, InFrame& in) {
  Guard("Recv_Drop_Rune", [&] {
    if (!Take<clsPktDropRune>(Index, in) || !Request_In_World(Index)) return;
    Request_Slot(Index);
    const clsPktDropRune& m = Shared<clsPktDropRune>();
    modItem_Drop_Rune(Index, m.RuneID(), m.Dest());
    Record_Action_Time(Index);
  });
}

namespace {

// True while the place the writing was opened on still holds the item it held then.
bool Writing_Target_Holds(const ClientRecord& c, std::int16_t slot) {
  const ItemRecord* item = nullptr;
  // Target 0 names an item in the Items pool by its index; only an index from 1 to the pool's
  // upper bound is looked up.
  if (c.WritingTarget == 0 && c.WritingItem >= 1 && c.WritingItem <= Items.Upper()) item = &Items.at(c.WritingItem);
  // Target 1 names a slot from 1 to 50 in the writer's inventory. Any other target leaves item
  // null, so the test fails.
  if (c.WritingTarget == 1 && c.WritingItem >= 1 && c.WritingItem <= 50)
    item = &PlayerAt(slot).Inventory.at(c.WritingItem);
  // An ItemID of 0 counts as nothing held, so an empty place never matches.
  return item != nullptr && item->ItemID != 0 && item->ItemID == c.WritingItemID;
}

}  // namespace

void Recv_Writing_Text(std::int16_t Index, InFrame& in) {
  Guard("Recv_Writing_Text", [&] {
    if (!Take<clsPktWrtingText>(Index, in) || !Request_In_World(Index)) return;
    ClientRecord& c = ClientAt(Index);
    // A text that arrives when no writing is pending is taken and dropped.
    if (c.WritingPending == 0) return;
    const std::int16_t slot = Request_Slot(Index);
    const std::string text = Shared<clsPktWrtingText>().Text();
    const std::int32_t writer = PlayerAt(slot).UUID;
    // Between opening the writing and sending the text the item may have gone
    // or been swapped; the text then goes nowhere rather than onto another item.
    if (!Writing_Target_Holds(c, slot)) {
      c.WritingPending = 0;
      Add_Log("Writing dropped: the item " + PlayerAt(slot).Name.Trimmed() + " opened it on is gone");
      return;
    }
    if (c.WritingTarget == 0) {
      // Writing on a map item must also be allowed for the use it was opened with; a refusal ends
      // the writing without a message.
      if (!modItemUse_Map_Writing_Allowed(slot, c.WritingUseID, c.WritingItem)) {
        c.WritingPending = 0;
        return;
      }
      modItem_Set_Writing(c.WritingItem, text, writer);
      Send_V_Text(Index, "Writing successful", kTextOrange, 0);
    } else if (c.WritingTarget == 1) {
      modItem_Set_Carried_Writing(slot, static_cast<std::int16_t>(c.WritingItem), text, writer);
      Send_V_Text(Index, "Writing successful", kTextOrange, 0);
    }
    // Cleared only after a write, so a second text for the same opening is dropped at the pending
    // test.
    c.WritingPending = 0;
  });
}

// The appeal handlers have no state test; Request_Slot only makes sure the connection holds a slot
// before the appeal code runs.
void Recv_Request_Appeal(std::int16_t Index, InFrame& in) {
  Guard("Recv_Request_Appeal", [&] {
    if (!Take<clsPktRequestAppeal>(Index, in)) return;
    Request_Slot(Index);
    modAppeal_Send_All(Index);
  });
}

void Recv_Appeal(std::int16_t Index, InFrame& in) {
  Guard("Recv_Appeal", [&] {
    if (!Take<clsPktAppeal>(Index, in)) return;
    Request_Slot(Index);
    modAppeal_Add(Index, Shared<clsPktAppeal>());
  });
}

void Recv_Appeal_Del(std::int16_t Index, InFrame& in) {
  Guard("Recv_Appeal_Del", [&] {
    if (!Take<clsPktAppealDel>(Index, in)) return;
    Request_Slot(Index);
    modAppeal_Delete(Index, Shared<clsPktAppealDel>().aIndex());
  });
}

void Recv_Spell_Delete(std::int16_t Index, InFrame& in) {
  Guard("Recv_Spell_Delete", [&] {
    if (!Take<clsPktSpellDelete>(Index, in)) return;
    const std::int16_t slot = Request_Slot(Index);
    PlayerRecord& p = PlayerAt(slot);
    // Before NextSpellDeleteTime a player gets the refusal and a fresh copy of the spell list. A
    // super administrator is never held back.
    if (GetTime() < p.NextSpellDeleteTime && p.SuperAdmin == 0) {
      Send_V_Text(Index, "You may only unlearn/delete a spell once per 60 seconds.", kTextOrange, 0);
      modMagic_Send_All_SpellDef(slot);
      return;
    }
    modMagic_Spell_Delete(Index, Shared<clsPktSpellDelete>());
    modMagic_Send_All_SpellDef(slot);
    // The next delete opens 60 GetTime units after this one; the refusal text calls that 60
    // seconds.
    PlayerAt(slot).NextSpellDeleteTime = GetTime() + 60;
    Record_Action_Time(Index);
  });
}
