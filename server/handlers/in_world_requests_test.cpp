/*
 * Drives framed requests into connections placed in state 4, 5 or 6 by the InWorldTest fixture,
 * then checks what was queued for them (Received, Texts), what was logged and the client state
 * left behind. Each test sets globals such as Settings, WorldState, SkillDefs and player records
 * directly before a request arrives, and reads the results back through the fixture. The cases
 * cover frame alignment, silent drops, error lines, particular answers, the text-command rate
 * limit, the fog report and the validation of an attack's slot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/settings/settings.h"
#include "handlers/command_rate_limit.h"
#include "handlers/in_world_test_fixture.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/appeal_messages.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/magic_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/skill_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/text_messages.h"
#include "protocol/messages/trade_messages.h"

namespace {

// Builds a new, default-constructed message of each in-world request class on every call. The
// alignment test walks this list in every state, so a request left off it is not covered there.
std::vector<std::unique_ptr<WireMessage>> EveryInWorldRequest() {
  std::vector<std::unique_ptr<WireMessage>> m;
  m.push_back(std::make_unique<clsPktAttack>());
  m.push_back(std::make_unique<clsPktMovePlayer>());
  m.push_back(std::make_unique<pktText>());
  m.push_back(std::make_unique<clsPktText>());  // a header announcing no body
  m.push_back(std::make_unique<clsPktInfo3>());
  m.push_back(std::make_unique<clsPktMoveItem>());
  m.push_back(std::make_unique<clsPktuseItem>());
  m.push_back(std::make_unique<clsPktCast>());
  m.push_back(std::make_unique<clsPktReqBigView>());
  m.push_back(std::make_unique<clsPktRaiseAttribute>());
  m.push_back(std::make_unique<clsPktRaiseSkill>());
  m.push_back(std::make_unique<clsPktTrainSkill>());
  m.push_back(std::make_unique<clsPktUnTrainSkill>());
  m.push_back(std::make_unique<clsPktLook>());
  m.push_back(std::make_unique<clsPktStatCheck>());
  m.push_back(std::make_unique<clsPktCheckItem>());
  m.push_back(std::make_unique<clsPktTrade>());
  m.push_back(std::make_unique<clsPktSecureTrade>());
  m.push_back(std::make_unique<clsPktStartSecureTrade>());
  m.push_back(std::make_unique<clsPktContainerAction>());
  m.push_back(std::make_unique<clsPktSpellTest>());
  m.push_back(std::make_unique<clsPktDropRune>());
  m.push_back(std::make_unique<clsPktWrtingText>());
  m.push_back(std::make_unique<clsPktRequestAppeal>());
  m.push_back(std::make_unique<clsPktAppeal>());
  m.push_back(std::make_unique<clsPktAppealDel>());
  m.push_back(std::make_unique<clsPktSpellDelete>());
  return m;
}

using InWorldRequests = InWorldTest;

// Each request is followed by a skill-definition request, which every state
// answers: its answer arriving shows the stream stayed aligned.
TEST_F(InWorldRequests, EveryRequestTakesExactlyItsFrameInEveryState) {
  // With client security off, Recv_Info3 returns before judging the report, so the fog report in
  // the list cannot close the connection and fail the state check below.
  Settings.DISABLECLIENTSECURITY = -1;
  // Skill 1 gets a name and is marked usable for the skill-definition request that follows every
  // request.
  SkillDefs[1].Name = "Sword";
  SkillDefs[1].Usable = -1;
  // The slot goes up with each state, so each state's connection has its own address
  // (10.0.0.slot), account and player slot.
  std::int16_t slot = 1;
  for (const std::int16_t state : {ClientLoggedOn, ClientEnteringWorld, ClientInWorld}) {
    const int c = Connection(state, slot++);
    for (const auto& request : EveryInWorldRequest()) {
      ArriveFramed(c, *request);
      clsPktReqSkillDef next;
      ArriveFramed(c, next);
      bool answered = false;
      // Only message ID 67, the skill-definition answer, counts; anything the request itself
      // produced is ignored.
      for (const Out& o : Received(c)) answered = answered || o.id == 67;
      EXPECT_TRUE(answered) << "ID " << int(request->ID()) << " in state " << state;
      // No request, even one refused for its state, may move the connection to another state or
      // close it.
      EXPECT_EQ(ClientAt(c).ClientState, state) << "ID " << int(request->ID());
    }
  }
}

// Move-item stands in for the world-running handlers: in state 5 or with the world stopped it is
// taken and ignored, and once running it yields the single EventValue 3 event from Recv_Move_Item.
TEST_F(InWorldRequests, StateAndWorldTestsDropRequestsSilently) {
  const int entering = Connection(ClientEnteringWorld, 1);
  clsPktMoveItem move;
  ArriveFramed(entering, move);
  EXPECT_TRUE(Received(entering).empty()) << "state 5 gets no answer";
  const int playing = Connection(ClientInWorld, 2);
  // Request_World_Running tests WorldRunning != 0, so 0 stops the world and -1 starts it again.
  WorldState.WorldRunning = 0;
  ArriveFramed(playing, move);
  EXPECT_TRUE(Received(playing).empty()) << "a stopped world answers nothing";
  WorldState.WorldRunning = -1;
  ArriveFramed(playing, move);
  const auto out = Received(playing);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, 33);
  EXPECT_EQ(out[0].bytes[1], 3) << "EventValue 3";
}

// In state 4 the fixture sets PlayerIndex to -1. Recv_Cast and Recv_Spell_Delete have no state
// test, so their Request_Slot raises, and Guard logs "Error_<name> : Subscript out of range".
TEST_F(InWorldRequests, ARequestNeedingACharacterStopsWithItsErrorLineInStateFour) {
  const int c = Connection(ClientLoggedOn);
  clsPktCast cast;
  ArriveFramed(c, cast);
  EXPECT_TRUE(Logged("Error_Recv_Cast : Subscript out of range"));
  clsPktSpellDelete del;
  ArriveFramed(c, del);
  EXPECT_TRUE(Logged("Error_Recv_Spell_Delete : Subscript out of range"));
}

// Recv_Trade sends the single byte 255 outside an event; the transport records it as a reply whose
// ID is that byte.
TEST_F(InWorldRequests, TradeIsAnsweredWithOneBareByte) {
  const int c = Connection(ClientInWorld);
  clsPktTrade trade;
  ArriveFramed(c, trade);
  const auto out = Received(c);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].reply);
  EXPECT_EQ(out[0].id, 255);
}

// Recv_Req_Big_View answers any in-world request with this one text and does nothing else.
TEST_F(InWorldRequests, BigViewAnswersTheFogMessage) {
  const int c = Connection(ClientInWorld);
  clsPktReqBigView big;
  ArriveFramed(c, big);
  EXPECT_EQ(Texts(c), std::vector<std::string>{"Sorry, because of World Fog, this feature is currently disabled."});
}

// The second refusals run in the same clock second as the allowed call and count up TextCount to
// 10. Advancing the clock one second lets the next call through and resets the count to 0. With
// the Variable shape, five refusals leave the client in the world and the sixth closes it with a
// log line.
TEST_F(InWorldRequests, CommandsAreHeldToOneASecond) {
  const int c = Connection(ClientInWorld);
  PlayerRecord& p = PlayerAt(1);
  p.LastTextTime = 0;
  EXPECT_TRUE(Command_Rate_Allows(c, 1, TextShape::Fixed));
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(Command_Rate_Allows(c, 1, TextShape::Fixed));
  EXPECT_EQ(p.TextCount, 10);
  EXPECT_EQ(ClientAt(c).ClientState, ClientInWorld) << "the fixed shape never boots";
  clock.Advance(1);
  EXPECT_TRUE(Command_Rate_Allows(c, 1, TextShape::Variable));
  EXPECT_EQ(p.TextCount, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Command_Rate_Allows(c, 1, TextShape::Variable));
  EXPECT_EQ(ClientAt(c).ClientState, ClientInWorld);
  EXPECT_FALSE(Command_Rate_Allows(c, 1, TextShape::Variable));
  EXPECT_TRUE(Logged("BOOTED FOR FAST TEXT COMMAND : Hero"));
  EXPECT_NE(ClientAt(c).ClientState, ClientInWorld) << "the sixth refusal in a row boots";
}

// A super administrator passes the Variable shape on every call but is refused under Fixed.
// Setting Admin as well lets the Fixed shape through.
TEST_F(InWorldRequests, AdministratorsAreExemptAndSuperAdministratorsOnlyThroughTheVariableShape) {
  Connection(ClientInWorld);
  PlayerRecord& p = PlayerAt(1);
  p.SuperAdmin = -1;
  EXPECT_TRUE(Command_Rate_Allows(1, 1, TextShape::Variable));
  EXPECT_TRUE(Command_Rate_Allows(1, 1, TextShape::Variable));
  EXPECT_FALSE(Command_Rate_Allows(1, 1, TextShape::Fixed));
  p.Admin = -1;
  EXPECT_TRUE(Command_Rate_Allows(1, 1, TextShape::Fixed));
}

// hour is the server's WorldState.Hour, data1 and data2 are the report's fog value and client
// hour, and notice is the admin-chat text the watcher should see. booted says whether the reporter
// should leave state 6.
struct FogCase {
  const char* name;
  std::int16_t hour;
  int data1, data2;
  bool staff, disabled;
  const char* notice;  // "" for none
  bool booted;
};

// Traced through Recv_Info3: in "two behind", hour 8 matches neither 6 nor 6 + 1, so the notice
// reads 8/6. In "midnight does not wrap", 0 matches neither 23 nor 24, so 0/23 is reported.
TEST_F(InWorldRequests, FogReportRules) {
  const FogCase cases[] = {
      {"fog cheat", 8, 0, 8, false, false, "Hero was booted for world fog cheating.", true},
      {"security off", 8, 0, 2, false, true, "", false},
      {"same hour", 8, 1, 8, false, false, "", false},
      {"one behind", 8, 1, 7, false, false, "", false},
      {"two behind", 8, 1, 6, false, false, "Hero was (not) booted for hour cheating. 8/6", false},
      {"ahead", 8, 1, 9, false, false, "Hero was (not) booted for hour cheating. 8/9", false},
      {"midnight does not wrap", 0, 1, 23, false, false, "Hero was (not) booted for hour cheating. 0/23", false},
      {"staff never judged", 8, 0, 2, true, false, "", false},
  };
  for (const FogCase& k : cases) {
    // SetUp runs again for each case, so a case starts from the fixture's set-up rather than from
    // the connections and texts the previous case left.
    SetUp();
    const int c = Connection(ClientInWorld, 1);
    // A second in-world player, made an administrator, receives the admin-chat notices that Texts
    // reads back.
    const int admin = Connection(ClientInWorld, 2, "Watcher");
    PlayerAt(2).Admin = -1;
    PlayerAt(1).Admin = k.staff ? -1 : 0;
    Settings.DISABLECLIENTSECURITY = k.disabled ? -1 : 0;
    WorldState.Hour = k.hour;
    clsPktInfo3 report;
    report.Data1(k.data1);
    report.Data2(k.data2);
    ArriveFramed(c, report);
    const auto seen = Texts(admin);
    if (std::string(k.notice).empty()) {
      EXPECT_TRUE(seen.empty()) << k.name;
    } else {
      std::vector<std::string> expected{k.notice};
      // Closing the reporter's connection also sends the watcher a leave notice after the fog
      // notice.
      if (k.booted) expected.push_back("Hero has left the world.");
      EXPECT_EQ(seen, expected) << k.name;
    }
    EXPECT_EQ(ClientAt(c).ClientState != ClientInWorld, k.booted) << k.name;
  }
}

}  // namespace

namespace {

// The slot an attack names comes from the client: a slot outside the table
// stops with the request's error line, an empty or absent one is no attack.
TEST_F(InWorldRequests, AnAttackOnASlotThatHoldsNoBeingIsNoAttack) {
  const int c = Connection(ClientInWorld);
  // The attacker is marked in use and in the world, so it passes any tests made on the attacker's
  // own record.
  PlayerAt(1).InUse = -1;
  PlayerAt(1).InWorld = -1;
  struct {
    std::int32_t slot;
    bool errorLine;
  } cases[] = {{0, true}, {Player.Upper() + 1, true}, {9999, true}, {2, false}};
  // Counts every "Error: Recv_Attack" in the whole log; the difference from before a request is
  // the number of lines that request added.
  auto errorLines = [] {
    std::size_t n = 0;
    const std::string log = Log();
    for (auto at = log.find("Error: Recv_Attack"); at != std::string::npos; at = log.find("Error: Recv_Attack", at + 1)) ++n;
    return n;
  };
  for (const auto& k : cases) {
    const std::size_t before = errorLines();
    clsPktAttack attack;
    attack.pIndex(k.slot);
    ArriveFramed(c, attack);
    EXPECT_EQ(errorLines() - before, k.errorLine ? 1u : 0u) << "slot " << k.slot;
    const auto out = Received(c);
    if (k.errorLine) {
      EXPECT_TRUE(out.empty()) << "slot " << k.slot;
    } else {
      ASSERT_EQ(out.size(), 1u) << "slot " << k.slot;
      EXPECT_EQ(out[0].id, 33);
      // Byte 1 carries the EventValue; 1 is the attacker's own event, sent with no attack made.
      EXPECT_EQ(out[0].bytes[1], 1) << "EventValue 1, no attack made";
    }
  }
}

}  // namespace
