/*
 * Drives the mail commands the way a player types them, through modMisc_Text_Command, with the
 * fixture's Hero (UUID 101) and Bob (UUID 102) online. Each test checks the lines a connection
 * received, the log and the records left in Mails. Lines and Said take what a connection has been
 * sent, so a bare Lines(bob) clears earlier notices before the next check. Each expected Line
 * pairs a text with the colour it was sent in: 18 for kTextCream, 17 for kTextBrightYellow and 6
 * for kTextOrange, matching the calls in mail.cpp.
 */
#include "moderation/mail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "moderation/message_test_fixture.h"
#include "platform/data_folder.h"
#include "players/store/player_store.h"

namespace {

class MailTest : public MessageStoreTest {
 protected:
  void SetUp() override {
    MessageStoreTest::SetUp();
    hero = Player(1, "Hero");
    bob = Player(2, "Bob");
  }
  void Type(int c, std::string text) { modMisc_Text_Command(static_cast<std::int16_t>(c), text); }
  int Stored() const {
    int n = 0;
    // Counts only records in use, across the whole table.
    for (int i = 1; i <= Mails.Upper(); ++i) n += Mails.InUse(i) ? 1 : 0;
    return n;
  }
  int hero = 0;
  int bob = 0;
};

TEST_F(MailTest, ALetterReachesItsRecipientStampedWithTheGameClock) {
  // The leading blanks and the in-band marks of the typed message must be gone from both the
  // stored text and the log.
  Type(hero, "/MAILSEND bob ,  see you at the @@\\\\//well ");
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"You got mail from Hero", 18, 0}}));
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"Mail sent to BOB", 18, 0}}));
  EXPECT_TRUE(Logged("MAILSENT: From:Hero  To:Bob   Msg:see you at the well")) << Log();
  ASSERT_EQ(Stored(), 1);
  const MailRecord& m = Mails.at(1);
  EXPECT_EQ(m.FromUUID, 101);
  EXPECT_EQ(m.ToUUID, 102);
  EXPECT_EQ(m.New, -1);
  EXPECT_EQ(m.Message.Trimmed(), "see you at the well") << "the in-band marks are not stored";
  // The fixture's game clock, which Store_Mail copies field by field.
  EXPECT_EQ((std::vector<int>{m.Year, m.Month, m.Day, m.Hour, m.Minute}), (std::vector<int>{1, 3, 10, 7, 5}));
  EXPECT_TRUE(m.FromName.NeverSet());
}

TEST_F(MailTest, AnOfflineRecipientIsLoggedByTheNameAsTyped) {
  Offline(150, "Carla");
  Type(hero, "/MAILSEND carla, hello");
  // With no online record to take a display name from, the log keeps the typed name, upper-cased.
  EXPECT_TRUE(Logged("MAILSENT: From:Hero  To:CARLA   Msg:hello")) << Log();
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(Mails.at(1).ToUUID, 150);
}

TEST_F(MailTest, RefusedLettersStoreNothing) {
  struct Case {
    const char* text;
    std::vector<Line> answer;
  };
  // Gone, made with the extra flag, must be answered as not found, like a name that never existed.
  Offline(160, "Gone", true);
  // A missing comma and an all-blank message get no reply; the bare command falls into
  // modMail_Add's catch and gets the usage line.
  const std::vector<Case> cases = {
      {"/MAILSEND Bob hello", {}},
      {"/MAILSEND Bob,   ", {}},
      {"/MAILSEND Nobody, hi", {{"Player not found: NOBODY", 6, 0}}},
      {"/MAILSEND Gone, hi", {{"Player not found: GONE", 6, 0}}},
      {"/MAILSEND @Bob, hi",
       {{"Player not found: @BOB", 6, 0}, {"If mailing an admin, do not use @ in the name", 6, 0}}},
      {"/MAILSEND", {{"Usage: /mailsend <name>, <message>", 6, 0}}},
  };
  for (const Case& c : cases) {
    Type(hero, c.text);
    EXPECT_EQ(Lines(hero), c.answer) << c.text;
    EXPECT_TRUE(Lines(bob).empty()) << c.text;
    EXPECT_EQ(Stored(), 0) << c.text;
    // Every text differs, so the spam guard never counts these.
  }
}

TEST_F(MailTest, BlockedMutedAndSwitchedOffSendersAreToldWhy) {
  // Bob ignores Hero in entry 7 of his list; each condition is switched back off so the next check
  // is reached.
  PlayerAt(2).Ignore[7] = 101;
  Type(hero, "/MAILSEND Bob, hi");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"This player is blocking your emails.", 17, 0}}));
  PlayerAt(2).Ignore[7] = 0;

  PlayerAt(1).MailMuzzled = -1;
  Type(hero, "/MAILSEND Bob, hi again");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"You are muzzled on mail and cannot send", 6, 0}}));
  PlayerAt(1).MailMuzzled = 0;

  Settings.DISABLEMAIL = -1;
  Type(hero, "/MAILSEND Bob, and again");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"Mail is disabled.", 6, 0}}));
  EXPECT_EQ(Stored(), 0);
  EXPECT_TRUE(Lines(bob).empty());
}

TEST_F(MailTest, TheSameLetterOverAndOverBootsAndMailMuzzlesTheSender) {
  // Three repeats of the same text set the guard off.
  Settings.SPAMCOUNT = 3;
  // A stored character, so that what leaves the world with him can be read back.
  PlayerDirectory.at(101).RecordNo = 1;
  // A zeroed player.dat, so the muzzle set on the booted sender is written and can be read back.
  ASSERT_TRUE(platform::WriteFileAtomic(platform::DataPath("player.dat"), std::vector<std::uint8_t>(14788, 0)));
  for (int i = 0; i < 7; ++i) Type(hero, "/MAILSEND Bob, buy my swords");
  EXPECT_TRUE(Logged("AUTO BOOT SPAMMER : Hero")) << Log();
  EXPECT_EQ(Stored(), 6) << "the letter that set the guard off is dropped";
  PlayerRecord sender;
  modPlayer_Get_Record(101, sender);
  EXPECT_NE(sender.MailMuzzled, 0);
}

TEST_F(MailTest, ListingNumbersTheCharactersMailInTableOrderAndMarksWhatWasShownByNumber) {
  Offline(150, "Carla");
  // Records 1 to 4 are filled in order: Bob's "one", Carla's letter, Bob's game-written "two" and
  // Bob's "three". Bob's mail numbers 1 to 3 are therefore records 1, 3 and 4.
  Type(hero, "/MAILSEND Bob, one");
  Type(bob, "/MAILSEND Carla, not Bob's");
  modMail_Add_2("<system>", "BOB", "two");
  Type(hero, "/MAILSEND Bob, three");
  // Clears the arrival notices.
  Lines(bob);

  // Every mail, the unread marks kept; the system letter's sender is nobody.
  Type(bob, "/MAIL");
  const std::vector<std::string> all = {
      " NEW :: Mail 1 :: 1/3/10  7:5 :: From: Hero", "  Message: one",
      " NEW :: Mail 2 :: 1/3/10  7:5 :: From: ",     "  Message: two",
      " NEW :: Mail 3 :: 1/3/10  7:5 :: From: Hero", "  Message: three",
      "You have 3 total mail"};
  EXPECT_EQ(Said(bob), all);

  Type(bob, "/MAIL 2");
  EXPECT_EQ(Said(bob), (std::vector<std::string>{" NEW :: Mail 2 :: 1/3/10  7:5 :: From: ", "  Message: two"}));
  EXPECT_EQ(Mails.at(3).New, 0) << "the second of Bob's mail is record 3";

  // Only the two letters still unread are shown, keeping their numbers among all of Bob's mail, 1
  // and 3.
  Type(bob, "/MAILNEW");
  const std::vector<Line> unread = {{" NEW :: Mail 1 :: 1/3/10  7:5 :: From: Hero", 17, 0},
                                    {"  Message: one", 18, 0},
                                    {" NEW :: Mail 3 :: 1/3/10  7:5 :: From: Hero", 17, 0},
                                    {"  Message: three", 18, 0},
                                    {"You have 2 total new mail", 17, 0}};
  EXPECT_EQ(Lines(bob), unread);
  Type(bob, "/MAILNEW");
  // The listing above has cleared every mark.
  EXPECT_EQ(Said(bob), std::vector<std::string>{"You have 0 total new mail"});
  Type(bob, "/MAIL 1");
  // No NEW prefix, since mail 1 was shown as new above.
  EXPECT_EQ(Said(bob), (std::vector<std::string>{" Mail 1 :: 1/3/10  7:5 :: From: Hero", "  Message: one"}));

  for (const char* silent : {"/MAIL 4", "/MAIL -2"}) {
    Type(bob, silent);
    EXPECT_TRUE(Lines(bob).empty()) << silent;
  }
  // A non-number is logged through the guard and sends nothing.
  Type(bob, "/MAIL two");
  EXPECT_TRUE(Lines(bob).empty());
  EXPECT_TRUE(Logged("Error_modMail_Display : ")) << Log();
}

TEST_F(MailTest, DeletingByNumberOrAll) {
  Type(hero, "/MAILSEND Bob, one");
  Type(hero, "/MAILSEND Bob, two");
  Lines(bob);
  Lines(hero);
  struct Case {
    const char* text;
    std::vector<Line> answer;
    int left;
  };
  // The cases run in order on one store, so each sees what the earlier ones left.
  const Case cases[] = {
      {"/MAILDEL 11", {}, 2},  // past the table's 10 records
      {"/MAILDEL 0", {}, 2},
      {"/MAILDEL 3", {{"Mail not found: 3", 6, 0}}, 2},
      {"/MAILDEL what", {{"Mail not found: 0", 6, 0}}, 2},
      {"/MAILDEL 1", {{"Mail 1 deleted", 17, 0}}, 1},
      {"/MAILDEL 2", {{"Mail not found: 2", 6, 0}}, 1},  // "two" is mail 1 now
      {"/MAILDEL *", {{"All mail deleted : 1", 17, 0}}, 0},
  };
  for (const Case& c : cases) {
    Type(bob, c.text);
    EXPECT_EQ(Lines(bob), c.answer) << c.text;
    EXPECT_EQ(Stored(), c.left) << c.text;
  }
  EXPECT_EQ(Mails.Take(), 1) << "freed records are all zeros and free again";
}

TEST_F(MailTest, EnteringTheWorldTellsOfWaitingMailOnly) {
  // No mail waiting means no line.
  modMail_Check(static_cast<std::int16_t>(bob));
  EXPECT_TRUE(Lines(bob).empty());
  Type(hero, "/MAILSEND Bob, one");
  Type(hero, "/MAILSEND Bob, two");
  // Reading mail 1 leaves one unread letter out of two.
  Type(bob, "/MAIL 1");
  Lines(bob);
  modMail_Check(static_cast<std::int16_t>(bob));
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"You have 1 new mail with 2 total mail", 17, 0}}));
}

TEST_F(MailTest, SystemMailNeedsAnExactKnownName) {
  modMail_Add_2("<system>", "Nobody", "lost");
  // A trailing blank is refused just like an unknown name, and neither is logged.
  modMail_Add_2("<system>", "Bob ", "lost too");
  EXPECT_EQ(Stored(), 0);
  EXPECT_FALSE(Logged("MAILSENT")) << Log();

  // The sender is trimmed in the notice and the log, and the lower-case recipient is found because
  // the name is upper-cased.
  modMail_Add_2(" <system> ", "bob", "Your tame died");
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"You got mail from <system>", 18, 0}}));
  EXPECT_TRUE(Logged("MAILSENT: From:<system>  To:bob   Msg:Your tame died")) << Log();
  ASSERT_EQ(Stored(), 1);
  EXPECT_EQ(Mails.at(1).FromUUID, 0);
}

TEST_F(MailTest, TheStoreKeepsWhatWasSentAcrossARestart) {
  Type(hero, "/MAILSEND Bob, kept");
  Mails.Save();  // the image the world save writes
  // Empties the table in memory, so whatever Init finds can only come from the file.
  Mails.Reset();
  modMail_Init();
  ASSERT_EQ(Stored(), 1);
  EXPECT_EQ(Mails.at(1).Message.Trimmed(), "kept");
}

}  // namespace
