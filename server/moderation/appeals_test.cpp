/*
 * Tests for the appeal rules and requests on the message-store fixture. Five players stand in
 * slots 1 to 5, one per Who value, with ranks set in SetUp. Appeals are planted with Stored or
 * sent through modAppeal_Add, modAppeal_Delete and modAppeal_Send_All. The tests then read what
 * each connection received: appeal messages (id 56), raw reply bytes, text lines and mails.
 */
#include "moderation/appeals.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "moderation/appeal_requests.h"
#include "moderation/message_test_fixture.h"
#include "protocol/messages/appeal_messages.h"

namespace {

// Each value is both the player's slot and his index into c and names; names[0] is unused.
enum Who { Owner = 1, Ultra, Administrator, Moderator, Stranger };

class AppealsTest : public MessageStoreTest {
 protected:
  void SetUp() override {
    MessageStoreTest::SetUp();
    const char* names[] = {"", "Olaf", "Uma", "Ada", "Moe", "Stan"};
    // c keeps what Player returns for each, and that is passed as the connection index of every
    // request.
    for (int who = Owner; who <= Stranger; ++who) c[who] = Player(static_cast<std::int16_t>(who), names[who]);
    PlayerAt(Ultra).UltraAdmin = -1;
    PlayerAt(Administrator).Admin = -1;
    PlayerAt(Moderator).Mod = -1;
  }
  // Tests compare stored owners and mail receivers with this, so it has to match the UUIDs the
  // fixture's Player gives.
  static std::int32_t Uuid(int who) { return 100 + who; }
  // Appeal record i owned by who.
  static AppealRecord& Stored(int i, int who, int type, int status = 0) {
    AppealRecord& a = Appeals.at(i);
    a.InUse = -1;
    a.OwnerUUID = Uuid(who);
    a.AppealType = static_cast<std::uint8_t>(type);
    a.Status = static_cast<std::uint8_t>(status);
    a.Topic.Assign("Stolen sword");
    return a;
  }
  // The priority, type and age set here are the values the first test expects back in the stored
  // record.
  static clsPktAppeal Message(int index, int admin, int status, const std::string& topic = "Stolen sword") {
    clsPktAppeal m;
    m.aIndex(index);
    m.Admin(admin);
    m.Status(status);
    m.Topic(topic);
    m.Text("He took it");
    m.Priority(3);
    m.AppealType(1);
    m.Age(4);
    return m;
  }
  // The appeal messages the connection was sent since the last look.
  std::vector<clsPktAppeal> Appeal_Messages(int who) {
    std::vector<clsPktAppeal> out;
    for (const Out& o : Received(c[who])) {
      // Only appeal messages; text lines and reply bytes are skipped.
      if (o.id != 56) continue;
      clsPktAppeal m;
      m.SetData(o.bytes);
      out.push_back(m);
    }
    return out;
  }
  std::vector<int> Reply_Bytes(int who) {
    std::vector<int> out;
    for (const Out& o : Received(c[who])) {
      // For raw reply bytes the id holds the byte's value.
      if (o.reply) out.push_back(o.id);
    }
    return out;
  }
  int Mail_Count() const {
    int n = 0;
    for (int i = 1; i <= Mails.Upper(); ++i) n += Mails.InUse(i) ? 1 : 0;
    return n;
  }
  int c[6] = {};
};

TEST_F(AppealsTest, ANewAppealStartsOpenAndIsAnsweredWithItsNumber) {
  // Record 1 is already in use, so the new appeal must land in record 2.
  Appeals.at(1).InUse = -1;
  // A player asks for status 2; it must not be stored.
  clsPktAppeal m = Message(0, 0, 2, "Stolen @@\\\\//sword");
  modAppeal_Add(static_cast<std::int16_t>(c[Stranger]), m);
  const AppealRecord& a = Appeals.at(2);
  ASSERT_EQ(a.InUse, -1);
  EXPECT_EQ(a.OwnerUUID, Uuid(Stranger));
  EXPECT_EQ(a.Status, 0) << "a player's status is not taken";
  EXPECT_EQ((std::vector<int>{a.Priority, a.AppealType, a.Age}), (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(a.Topic.Trimmed(), "Stolen sword");
  EXPECT_EQ(a.Text.Trimmed(), "He took it");

  const auto answers = Appeal_Messages(Stranger);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].aIndex(), 2);
  EXPECT_EQ(answers[0].Admin(), 1);
  EXPECT_EQ(answers[0].Owner(), "Stan" + std::string(16, ' '));
  EXPECT_EQ(answers[0].Status(), 2) << "the rest goes back as received";
  EXPECT_EQ(Mail_Count(), 0);
}

// Who may edit (and set the status of) and delete appeal 1, owned by Owner.
TEST_F(AppealsTest, RightsFollowRankOwnershipAndType) {
  struct Case {
    Who who;
    int type;
    bool edit, status, del;
  };
  // Owners edit without setting the status. Type 2 shuts out admins and moderators but not ultra
  // admins. Moderators may edit type 0 appeals but never delete.
  const Case cases[] = {
      {Owner, 0, true, false, true},          {Owner, 2, true, false, true},
      {Ultra, 0, true, true, true},           {Ultra, 2, true, true, true},
      {Administrator, 0, true, true, true},   {Administrator, 2, false, false, false},
      {Moderator, 0, true, true, false},      {Moderator, 2, false, false, false},
      {Stranger, 0, false, false, false},     {Stranger, 2, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.who) + " against type " + std::to_string(k.type));
    // Each case starts from an empty store.
    Appeals.Reset();
    Stored(1, Owner, k.type, 0);
    clsPktAppeal m = Message(1, 1, 2, "Edited");
    m.AppealType(k.type);
    modAppeal_Add(static_cast<std::int16_t>(c[k.who]), m);
    if (k.edit) {
      EXPECT_TRUE(Said(c[k.who]).empty());
      EXPECT_EQ(Appeals.at(1).Topic.Trimmed(), "Edited");
      EXPECT_EQ(Appeals.at(1).Status, k.status ? 2 : 0);
      EXPECT_EQ(Appeals.at(1).OwnerUUID, Uuid(Owner)) << "an edit keeps the owner";
    } else {
      EXPECT_EQ(Said(c[k.who]), std::vector<std::string>{"You do not have rights to edit the appeal"});
      EXPECT_EQ(Appeals.at(1).Topic.Trimmed(), "Stolen sword");
    }
    // Drains the edit's output so the delete checks see only their own messages.
    Received(c[k.who]);

    modAppeal_Delete(static_cast<std::int16_t>(c[k.who]), 1);
    if (k.del) {
      EXPECT_EQ(Reply_Bytes(k.who), std::vector<int>{255});
      EXPECT_EQ(Appeals.at(1).InUse, 0);
    } else {
      const auto out = Received(c[k.who]);
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[0].text, "Sorry, you do not have rights to delete this appeal.");
      EXPECT_TRUE(out[1].reply);
      EXPECT_EQ(out[1].id, 0);
      EXPECT_EQ(Appeals.at(1).InUse, -1);
    }
  }
}

TEST_F(AppealsTest, WithoutTheListingsByteOnlyTheOwnerMayCopyAnAppealIntoANewOne) {
  Stored(1, Owner, 0);
  // Admin byte 0 from a non-owner is refused even for an ultra admin.
  modAppeal_Add(static_cast<std::int16_t>(c[Ultra]), Message(1, 0, 1));
  EXPECT_EQ(Said(c[Ultra]), std::vector<std::string>{"You do not have rights to edit the appeal"});
  // The owner's copy goes to record 2 with status 0, although 1 was asked for, and record 1 stays
  // as it was.
  modAppeal_Add(static_cast<std::int16_t>(c[Owner]), Message(1, 0, 1, "Copy"));
  EXPECT_EQ(Appeals.at(1).Topic.Trimmed(), "Stolen sword");
  EXPECT_EQ(Appeals.at(2).Topic.Trimmed(), "Copy");
  EXPECT_EQ(Appeals.at(2).Status, 0);
  const auto answers = Appeal_Messages(Owner);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].aIndex(), 2);
}

TEST_F(AppealsTest, EditsMailTheOwnerAndEarlierEditorsAndRecordEachEditorOnce) {
  Stored(1, Owner, 0);
  // The moderator's edit mails the owner and records the moderator as its first editor.
  modAppeal_Add(static_cast<std::int16_t>(c[Moderator]), Message(1, 1, 2));
  EXPECT_EQ(Said(c[Owner]), std::vector<std::string>{"You got mail from <Appeal System>"});
  ASSERT_EQ(Mail_Count(), 1);
  EXPECT_EQ(Mails.at(1).Message.Trimmed(), "Your appeal titled 'Stolen sword' has changed and should be reviewed.");
  EXPECT_EQ(Appeals.at(1).Editors, (std::array<std::int32_t, 5>{Uuid(Moderator), 0, 0, 0, 0}));

  // A second edit by the same moderator neither records him again nor mails him.
  modAppeal_Add(static_cast<std::int16_t>(c[Moderator]), Message(1, 1, 2));
  EXPECT_EQ(Appeals.at(1).Editors[1], 0) << "recorded once";
  EXPECT_TRUE(Said(c[Moderator]).empty()) << "the editor is not mailed about his own edit";

  Mails.Reset();
  Said(c[Owner]);
  // An owner edit leaves the status at 2 and mails only the earlier editor.
  modAppeal_Add(static_cast<std::int16_t>(c[Owner]), Message(1, 1, 1));
  EXPECT_EQ(Appeals.at(1).Status, 2) << "the owner does not set the status";
  EXPECT_TRUE(Said(c[Owner]).empty()) << "no mail to himself";
  EXPECT_EQ(Said(c[Moderator]), std::vector<std::string>{"You got mail from <Appeal System>"});
  ASSERT_EQ(Mail_Count(), 1);
  EXPECT_EQ(Mails.at(1).ToUUID, Uuid(Moderator));
  EXPECT_EQ(Mails.at(1).Message.Trimmed(),
            "The appeal you edited titled 'Stolen sword' has changed and should be reviewed.");
  EXPECT_EQ(Appeals.at(1).Editors[1], 0) << "the owner is never an editor";

  // With five other editors recorded, a sixth is mailed about nobody's list.
  Appeals.at(1).Editors = {201, 202, 203, 204, 205};
  modAppeal_AutoMail(1, Uuid(Ultra));
  EXPECT_EQ(Appeals.at(1).Editors, (std::array<std::int32_t, 5>{201, 202, 203, 204, 205}));
}

TEST_F(AppealsTest, AStaffEditOfAFreedRecordBecomesTheEditorsAppeal) {
  // Record 7 was never used: the edit makes the administrator its owner, sets status 2 since he is
  // ranked, and sends no mail because editor and owner are the same.
  modAppeal_Add(static_cast<std::int16_t>(c[Administrator]), Message(7, 1, 2));
  const AppealRecord& a = Appeals.at(7);
  EXPECT_EQ(a.InUse, -1);
  EXPECT_EQ(a.OwnerUUID, Uuid(Administrator));
  EXPECT_EQ(a.Status, 2);
  EXPECT_EQ(Mail_Count(), 0);
}

TEST_F(AppealsTest, NumbersPastTheTableStoreNothingAndDeletesOfNothingGetNoAnswer) {
  // 101 is past Upper() of 100, so Guard logs the error and nothing is sent or stored.
  modAppeal_Add(static_cast<std::int16_t>(c[Ultra]), Message(101, 1, 1));
  EXPECT_TRUE(Logged("Error_modAppeal_Add : ")) << Log();
  EXPECT_TRUE(Received(c[Ultra]).empty());
  EXPECT_EQ(Appeals.Upper(), 100);
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(Appeals.at(i).InUse, 0);

  // 0 and -5 are below the range, 1 is free and 101 is past it; none of them is answered.
  for (const int n : {0, 1, 101, -5}) {
    modAppeal_Delete(static_cast<std::int16_t>(c[Ultra]), static_cast<std::int16_t>(n));
    EXPECT_TRUE(Received(c[Ultra]).empty()) << n;
  }
}

TEST_F(AppealsTest, TheListingShowsStaffEveryAppealAndAPlayerHisOwnWithTwoCountLines) {
  Stored(1, Owner, 0, 0);
  Stored(2, Stranger, 2, 1);
  Stored(3, Owner, 2, 2);
  Stored(4, Owner, 0, 1);
  Stored(5, Stranger, 0, 7);
  // Statuses 0, 1, 2, 1 and 7 give Open 1 (count[0]), Pending 1 (count[2]) and Closed 2
  // (count[1]); status 7 only adds to the total of 5.
  const std::string totals = "Total appeals:5  Open:1  Pending:1  Closed:2";

  modAppeal_Send_All(static_cast<std::int16_t>(c[Moderator]));
  std::vector<int> listed, editable;
  const auto out = Received(c[Moderator]);
  for (const Out& o : out) {
    if (o.id != 56) continue;
    clsPktAppeal m;
    m.SetData(o.bytes);
    listed.push_back(m.aIndex());
    editable.push_back(m.Admin());
  }
  EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5}));
  // The moderator may edit the type 0 appeals 1, 4 and 5 but not the type 2 appeals 2 and 3.
  EXPECT_EQ(editable, (std::vector<int>{1, 0, 0, 1, 1}));
  EXPECT_EQ(out.back().text, totals) << "the moderator owns none: no personal line";

  modAppeal_Send_All(static_cast<std::int16_t>(c[Owner]));
  listed.clear();
  std::vector<std::string> lines;
  for (const Out& o : Received(c[Owner])) {
    if (o.id == 56) {
      clsPktAppeal m;
      m.SetData(o.bytes);
      listed.push_back(m.aIndex());
      EXPECT_EQ(m.Admin(), 1);
      EXPECT_EQ(m.Owner(), "Olaf" + std::string(16, ' '));
      EXPECT_EQ(m.Topic(), "Stolen sword" + std::string(18, ' ')) << "as stored";
    } else {
      lines.push_back(o.text);
    }
  }
  EXPECT_EQ(listed, (std::vector<int>{1, 3, 4})) << "a player sees his own appeals only";
  // The owner's appeals 1, 3 and 4 have statuses 0, 2 and 1. The personal line reads count[1] as
  // Pending and count[2] as Closed.
  EXPECT_EQ(lines, (std::vector<std::string>{totals, "Your personal appeal count:3  Open:1  Pending:1  Closed:1"}));

  // With appeal 3 moved to status 1, both of the owner's status 1 appeals count as Pending.
  Appeals.at(3).Status = 1;
  modAppeal_Check(Owner);
  EXPECT_EQ(Said(c[Owner]), std::vector<std::string>{"Your personal appeal count:3  Open:1  Pending:2  Closed:0"});
}

TEST_F(AppealsTest, OnlyClosedAppealsAgeAndGoAfterTheirLifetime) {
  Settings.APPEALTIMETOLIVE = 15;
  Stored(1, Owner, 0, 1);
  Stored(2, Owner, 0, 0);
  Stored(3, Owner, 0, 2);
  // Fifteen days age only the closed appeal 1, to the lifetime itself, and it stays; the sixteenth
  // call frees it.
  for (int day = 1; day <= 15; ++day) modAppeal_Process();
  EXPECT_EQ(Appeals.at(1).Age, 15);
  EXPECT_EQ(Appeals.at(2).Age, 0);
  EXPECT_EQ(Appeals.at(3).Age, 0);
  modAppeal_Process();
  EXPECT_EQ(Appeals.at(1).InUse, 0);
  EXPECT_EQ(Appeals.at(2).InUse, -1);

  // A lifetime of 0 turns ageing off, even for an appeal of age 500.
  Settings.APPEALTIMETOLIVE = 0;
  Stored(4, Owner, 0, 1).Age = 500;
  modAppeal_Process();
  EXPECT_EQ(Appeals.at(4).Age, 500);
}

}  // namespace
