/*
 * Checks the ultra administrators' account commands through the AccountsTest fixture: each test
 * builds stored accounts, player-directory entries and in-world connections, runs a command
 * directly or through an interpreter, and then inspects the texts the issuer received, the stored
 * and live records, socket states and the log. New passwords are hashed off the loop, so replies
 * that depend on a hash arrive only after FinishPasswordWork. Texts and TearDown both drain that
 * work before anything is read. The issuer is a connection named "root" whose character in slot 1
 * carries UltraAdmin, which the ultra interpreter requires.
 */
#include "accounts/admin/account_admin.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "accounts/account_commands.h"
#include "accounts/accounts_test_fixture.h"
#include "accounts/connection_account.h"
#include "accounts/store/password_hash.h"
#include "commands/dispatcher/interpreters.h"
#include "platform/data_folder.h"
#include "players/player_record.h"

namespace {

// Adds to AccountsTest a player directory of 8 entries and one issuing ultra administrator, plus
// helpers that place connections and directory entries without going through a logon.
class AccountAdminTest : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    PlayerDirectory.Redim(8, false);
    // The issuer needs its character flag as well as its connection; the last test shows that the
    // ultra interpreter refuses every command once UltraAdmin is 0.
    issuer = Online("root", 1, 0);
    PlayerAt(1).UltraAdmin = -1;
  }
  // A password still being hashed is stored in this test, not in the next one's accounts.
  void TearDown() override {
    FinishPasswordWork();
    AccountsTest::TearDown();
  }
  // A connection in the world for account (its working copy of record
  // recordNo, when given), its character in slot with uuid.
  int Online(const char* account, int slot, int uuid, std::int32_t recordNo = 0) {
    // The connection starts awaiting logon and is then forced into the world under the account
    // name, which skips password checks entirely.
    const int c = ConnectAwaitingLogon("10.0.0.9");
    ClientRecord& r = ClientAt(c);
    // Only when recordNo is given does the live record carry the stored Enabled, Mod and Perks
    // values; later tests check these for updates and write-back. Record numbers start at 1, so 0
    // means no copy.
    if (recordNo > 0) Copy_Account(Stored(recordNo), r, 0);
    r.ClientState = ClientInWorld;
    r.ClientName.Assign(account);
    r.PlayerIndex = static_cast<std::int16_t>(slot);
    PlayerRecord& p = PlayerAt(slot);
    p.InUse = -1;
    p.ClientName.Assign(account);
    p.UUID = uuid;
    // The player slot and the connection point at each other, through PlayerIndex on the record
    // and ConnectionIndex on the character.
    p.ConnectionIndex = static_cast<std::int16_t>(c);
    // Received empties the connection's queue, so whatever was queued during setup never shows up
    // in a later Texts.
    Received(c);
    return c;
  }
  // Flags are stored as -1 for set and 0 for clear, the same convention the client records use.
  void Entry(int uuid, const char* account, const char* name, bool perks = false, bool deleted = false) {
    DirectoryEntry& e = PlayerDirectory(uuid);
    e.InUse = -1;
    e.ClientName.Assign(account);
    e.Name.Assign(name);
    e.Perks = perks ? -1 : 0;
    e.Deleted = deleted ? -1 : 0;
  }
  // What the slot (the issuer when 0) was sent, once every password being
  // hashed has come back.
  std::vector<std::string> Texts(int slot = 0) {
    // Drains the pending hashes first: replies to add and enable commands are only sent once their
    // hash is back.
    FinishPasswordWork();
    std::vector<std::string> texts;
    for (const Out& o : Received(slot == 0 ? issuer : slot)) {
      // Only outputs with id 41 are kept. Because Received empties the queue, each call returns
      // only what arrived since the previous call.
      if (o.id == 41) texts.push_back(o.text);
    }
    return texts;
  }
  std::int16_t I() const { return static_cast<std::int16_t>(issuer); }
  // The password that a "Pass=" reply gave.
  static std::string PassOf(const std::string& reply) {
    // The password starts 8 characters after the marker. For "... : Pass=AB12CD : Email=..." the
    // result is "AB12CD".
    const auto at = reply.find(" : Pass=");
    return reply.substr(at + 8, 6);
  }
  // Matches the promise made for modMisc_Gen_Password: "A1B2C3" passes, while "a1b2c3" and any
  // length other than 6 fail.
  static bool Is_Generated(const std::string& p) {
    if (p.size() != 6) return false;
    for (char ch : p) {
      if (!std::isdigit(static_cast<unsigned char>(ch)) && !(ch >= 'A' && ch <= 'Z')) return false;
    }
    return true;
  }

  int issuer = 0;
};

TEST_F(AccountAdminTest, ClientAddSplitsAtCommasAndNeverEchoesThePassword) {
  struct Case {
    const char* text;
    bool added;
    const char* reply;
    const char* password;  // what the stored account takes, when added
  };
  // Only the first comma splits name from password; the remaining pieces are joined without
  // commas, so "se,cret" stores "secret". The name is checked at its full length: 21 characters is
  // refused, and a newline appears as '?' in the reply.
  const Case cases[] = {
      {"/CLIENTADD amy,secret", true, "Client added :  amy, ", "secret"},
      {"/clientadd ben,se,cret", true, "Client added :  ben, ", "secret"},
      {"/CLIENTADD cat", false, "Cannot add client :  cat, the logon name and the password may not be blank.", ""},
      {"/CLIENTADD amy,other", false, "Cannot add client :  amy, name is already in use.", ""},
      {"/CLIENTADD dan,   ", false, "Cannot add client :  dan, the logon name and the password may not be blank.", ""},
      // Checked whole: cut to its field it would be another name.
      {"/CLIENTADD ABCDEFGHIJKLMNOPQRST,pw", true, "Client added :  ABCDEFGHIJKLMNOPQRST, ", "pw"},
      {"/CLIENTADD ABCDEFGHIJKLMNOPQRSTU,pw", false,
       "Cannot add client :  ABCDEFGHIJKLMNOPQRSTU, a logon name has at most 20 characters.", ""},
      {"/CLIENTADD line\nbreak,pw", false,
       "Cannot add client :  line?break, a logon name may not hold control characters, \" / or \\.", ""},
  };
  for (const Case& c : cases) {
    const std::int64_t before = StoredCount();
    EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(I(), c.text)) << c.text;
    // The reply echoes the name exactly as typed and never contains the password.
    EXPECT_EQ(Texts(), std::vector<std::string>{c.reply}) << c.text;
    EXPECT_EQ(StoredCount(), before + (c.added ? 1 : 0)) << c.text;
    if (!c.added) continue;
    const ClientRecord s = Stored(StoredCount());
    const std::string reply = c.reply;
    // "Client added :  " is 16 characters and the reply ends with ", ", so for "Client added :
    // amy, " (21 characters) substr(16, 3) gives "amy".
    EXPECT_EQ(s.ClientName.Trimmed(), reply.substr(16, reply.size() - 18));
    EXPECT_EQ(Password_Check(s, c.password), PasswordCheck::Match) << c.text;
  }
  // The password never reaches the log either.
  EXPECT_FALSE(Logged("secret"));
}

TEST_F(AccountAdminTest, ClientAddUnderRestrictionStoresAWaitingAccount) {
  // With CLIENTRESTRICTED set, an added account is stored with Enabled 0 and its reply explains
  // how to enable it.
  Settings.CLIENTRESTRICTED = -1;
  modMisc_Client_Add_Command(I(), "/CLIENTADD eve,pw");
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"Client added :  eve, disabled: it logs on once enabled with /CLIENTENABLE."});
  ASSERT_EQ(StoredCount(), 1);
  EXPECT_EQ(Stored(1).Enabled, 0);
  EXPECT_EQ(Stored(1).Email.Raw(), std::string(100, ' ')) << "an empty address, no zero bytes";
}

TEST_F(AccountAdminTest, ClientListOfAnEmptyStoreGivesTwoZeroCounts) {
  modMisc_Client_List_Command(I());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Enabled Client list: : count=0", "Disabled Client list: : count=0"}));
}

// Thirty names "ACCOUNT10" to "ACCOUNT39", at 11 characters each with ", ", make a 330-character
// enabled list, which must therefore span several texts.
TEST_F(AccountAdminTest, ClientListSendsChunksPastTwoHundredCharactersAndSkipsDeletedAccounts) {
  std::string enabledAll;
  for (int i = 10; i < 40; ++i) {
    const std::string name = "ACCOUNT" + std::to_string(i);
    Account(name, "pw");
    enabledAll += name + ", ";
  }
  Account("waiting", "pw", [](ClientRecord& c) { c.Enabled = 0; });
  Account("gone", "pw");
  // The deleted account must appear in neither list. Texts here throws away the delete reply.
  modMisc_Client_Del_Command(I(), "/CLIENTDEL gone");
  Texts();
  modMisc_Client_List_Command(I());
  const std::vector<std::string> t = Texts();
  ASSERT_GE(t.size(), 3u);
  std::string joined;
  // The last text is the disabled list. Every enabled chunk except the final one must exceed 200
  // characters, and joined together the chunks must rebuild the full list with nothing lost.
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (i + 2 < t.size()) {
      EXPECT_GT(t[i].size(), 200u) << i;
    }
    joined += t[i];
  }
  EXPECT_EQ(joined, "Enabled Client list: " + enabledAll + ": count=30");
  EXPECT_EQ(t.back(), "Disabled Client list: waiting, : count=1");
}

TEST_F(AccountAdminTest, ClientDelBlanksTheFirstRecordAndTheNameCanLogOnAgainAtOnce) {
  Account("bob", "old");
  {
    // A second record with the same name is written straight into the file, to show that only the
    // first match gets blanked.
    ClientDat file;
    ClientRecord twin = Stored(1);
    twin.RecordNumber = 2;
    file.Write(2, twin);
  }
  const int live = Online("bob", 2, 0, 1);
  PlayerAt(2).Name.Assign("Bobby");
  // The name is matched after trimming and regardless of case; the reply shows it in upper case,
  // and the character on the closed connection is announced as leaving.
  modMisc_Client_Del_Command(I(), "/CLIENTDEL  Bob ");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Client deleted (but not players) : BOB", "Bobby has left the world."}));
  EXPECT_EQ(Stored(1).ClientName.Trimmed(), "");
  EXPECT_EQ(Stored(1).Enabled, 0);
  EXPECT_EQ(Stored(2).ClientName.Trimmed(), "bob");
  EXPECT_EQ(sockets.State(live), platform::SocketState::Closed);
  EXPECT_EQ(Stored(1).ClientName.Trimmed(), "") << "the closed connection's write-back must not restore it";

  // Both an empty name and an unknown name count as not found, so an empty name never matches a
  // record that was blanked earlier.
  modMisc_Client_Del_Command(I(), "/CLIENTDEL");
  modMisc_Client_Del_Command(I(), "/CLIENTDEL nobody");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Client not found : ", "Client not found : NOBODY"}));
  EXPECT_EQ(Stored(1).ClientName.Trimmed(), "") << "an empty name matches no blanked record";
}

TEST_F(AccountAdminTest, ANewAccountOfADeletedNameLogsOnAtOnce) {
  // After a delete, the same name can log on with a new password, which creates record 2 straight
  // away.
  Account("bob", "old");
  modMisc_Client_Del_Command(I(), "/CLIENTDEL bob");
  LoggedOn("bob", "fresh", "10.0.0.3", true);
  EXPECT_EQ(StoredCount(), 2);
  EXPECT_EQ(Stored(2).ClientName.Trimmed(), "bob");
}

TEST_F(AccountAdminTest, ClientEnableSwitchesAndAlwaysGivesANewPassword) {
  Account("bob", "old", [](ClientRecord& c) { c.Email.Assign("bob@example.com"); });
  const int live = Online("bob", 2, 0, 1);
  PlayerAt(2).Name.Assign("Bobby");
  // The account starts enabled, so this call disables it, closes its connection and still replaces
  // the password; the reply shows the trimmed address.
  modMisc_Client_Enable_Command(I(), "/CLIENTENABLE bob", false);
  std::vector<std::string> t = Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1], "Bobby has left the world.") << "the disabled account's character is gone";
  const std::string first = PassOf(t[0]);
  EXPECT_TRUE(Is_Generated(first));
  EXPECT_EQ(t[0], "Client : BOB : Enabled=False : Pass=" + first + " : Email=bob@example.com");
  EXPECT_EQ(Stored(1).Enabled, 0);
  EXPECT_EQ(Password_Check(Stored(1), first), PasswordCheck::Match);
  EXPECT_EQ(Password_Check(Stored(1), "old"), PasswordCheck::NoMatch);
  EXPECT_EQ(sockets.State(live), platform::SocketState::Closed);
  EXPECT_EQ(Stored(1).Enabled, 0) << "the write-back of the closed connection keeps the change";

  // The second call switches the account back on, and the mail text carries the same new password
  // as the reply.
  modMisc_Client_Enable_Command(I(), "/CLIENTENABLEMAIL bob", true);
  t = Texts();
  ASSERT_EQ(t.size(), 2u);
  const std::string second = PassOf(t[0]);
  EXPECT_EQ(t[0], "Client : BOB : Enabled=True : Pass=" + second + " : Email=bob@example.com");
  EXPECT_EQ(t[1], "@@\\\\//MAIL bob@example.com, ZULTA Client Activation, Password:" + second);
  EXPECT_EQ(Stored(1).Enabled, -1);
  // Neither generated password reaches the log.
  EXPECT_FALSE(Logged(first));
  EXPECT_FALSE(Logged(second));

  modMisc_Client_Enable_Command(I(), "/CLIENTENABLE nobody", false);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Client not found : NOBODY"});
}

TEST_F(AccountAdminTest, EnableAllMailEnablesElevenPerUse) {
  // Fifteen waiting accounts, each with an address.
  for (int i = 1; i <= 15; ++i) {
    Account("acct" + std::to_string(i), "pw", [i](ClientRecord& c) {
      c.Enabled = 0;
      c.Email.Assign("a" + std::to_string(i) + "@x.org");
    });
  }
  modMisc_Client_Enable_All_Command(I());
  std::vector<std::string> t = Texts();
  // A single use enables records 1 to 11, sending one reply and one mail text each: 22 texts.
  // Records 12 to 15 stay waiting.
  ASSERT_EQ(t.size(), 22u);
  const std::string pass = PassOf(t[0]);
  EXPECT_EQ(t[0], "Client : acct1 : Enabled=True : Pass=" + pass + " : Email=a1@x.org");
  // The mail body puts the logon and the password on separate CRLF lines.
  EXPECT_EQ(t[1], "@@\\\\//MAIL a1@x.org, ZULTA Client Activation, Your ZULTA account has been activated!\r\n"
                  "Logon:acct1\r\nPassword:" + pass);
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(Stored(r).Enabled, r <= 11 ? -1 : 0) << r;
  EXPECT_FALSE(Logged(pass));

  modMisc_Client_Enable_All_Command(I());
  t = Texts();
  // The next use takes the remaining four accounts, giving 8 texts.
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[0].rfind("Client : acct12 : Enabled=True", 0), 0u);
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(Stored(r).Enabled, -1) << r;
}

// The mail is a client command, which never travels cut: a message of the
// operator's too long for one text leaves the account enabled and says why.
TEST_F(AccountAdminTest, AnActivationMailLongerThanATextIsRefusedWithItsReason) {
  Account("acct1", "pw", [](ClientRecord& c) {
    c.Enabled = 0;
    c.Email.Assign("a1@x.org");
  });
  // A 250-character operator message pushes the mail beyond the 255-byte limit stated in the
  // reply. The account is still enabled, and no Send_V_text appears in the log.
  Settings.EMAILMESSAGE = std::string(250, 'm');
  modMisc_Client_Enable_All_Command(I());
  const std::vector<std::string> t = Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].rfind("Client : acct1 : Enabled=True : Pass=", 0), 0u);
  EXPECT_EQ(t[1], "The activation mail for acct1 is not prepared: its 326 bytes are more than one text carries (255).");
  EXPECT_EQ(Stored(1).Enabled, -1);
  EXPECT_FALSE(Logged("Send_V_text"));
}

// A new password is hashed off the loop; while it is, the account takes no
// second one, and each use of the enable-all takes the next waiting accounts,
// so every reply names the password its account holds.
TEST_F(AccountAdminTest, NewPasswordsUnderWayAreNeverMadeTwiceForOneAccount) {
  for (int i = 1; i <= 15; ++i) {
    Account("acct" + std::to_string(i), "old", [i](ClientRecord& c) {
      c.Enabled = 0;
      c.Email.Assign("a" + std::to_string(i) + "@x.org");
    });
  }
  // acct1's hash is pending while both enable-alls run. The first enable-all takes acct2 to acct12
  // and the second takes acct13 to acct15, which leaves acct5 and acct1 refused below.
  modMisc_Client_Enable_Command(I(), "/CLIENTENABLE acct1", false);
  modMisc_Client_Enable_All_Command(I());
  modMisc_Client_Enable_All_Command(I());
  modMisc_Client_Enable_Command(I(), "/CLIENTENABLE acct5", false);
  modMisc_Client_Enable_Command(I(), "/CLIENTENABLE acct1", false);
  std::vector<std::string> now;
  // Before any hash comes back, only the two refusals have arrived. Received drains them here, so
  // the later Texts sees only the replies sent after hashing.
  for (const Out& o : Received(issuer)) now.push_back(o.text);
  EXPECT_EQ(now, (std::vector<std::string>{"A new password for that client is still being made : ACCT5",
                                           "A new password for that client is still being made : ACCT1"}));
  EXPECT_EQ(Password_Check(Stored(1), "old"), PasswordCheck::Match) << "nothing is written before its hash";

  const std::vector<std::string> t = Texts();
  int replies = 0;
  for (const std::string& line : t) {
    const auto name = line.find("Client : ");
    if (name != 0) continue;
    ++replies;
    const std::string account = line.substr(9, line.find(" : ", 9) - 9);
    const int r = std::stoi(account.substr(4));
    EXPECT_EQ(Password_Check(Stored(r), PassOf(line)), PasswordCheck::Match) << line;
    // "Enabled=True" must come right after "Client : " (9 characters), the account name and " : "
    // (3 characters); for acct1 that is 5 + 12 = 17.
    EXPECT_EQ(line.find("Enabled=True"), account.size() + 12) << line;
  }
  EXPECT_EQ(replies, 15);
  // acct1 gets one reply without mail, and the other 14 accounts get a reply plus a mail each: 1 +
  // 28 = 29 texts.
  EXPECT_EQ(t.size(), 1u + 2u * 14u);
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(Stored(r).Enabled, -1) << r;
}

// A generated password reaches nobody but the issuer: when he is gone by the
// time the hash is back, nothing is written. An account deleted meanwhile
// stays deleted.
TEST_F(AccountAdminTest, AnEnableIsDroppedWhenItsIssuerLeftOrItsAccountWasDeleted) {
  Account("bob", "old", [](ClientRecord& c) { c.Enabled = 0; });
  modMisc_Client_Enable_Command(I(), "/CLIENTENABLE bob", false);
  // The issuer disconnects before the hash is back, so neither Enabled nor the password changes.
  sockets.PeerCloses(issuer);
  FinishPasswordWork();
  EXPECT_EQ(Stored(1).Enabled, 0);
  EXPECT_EQ(Password_Check(Stored(1), "old"), PasswordCheck::Match);

  issuer = Online("root", 1, 0);
  modMisc_Client_Enable_Command(I(), "/CLIENTENABLE bob", false);
  // The delete replies at once, while the enable only answers after hashing and then finds no
  // account, so the blanked record keeps no hash.
  modMisc_Client_Del_Command(I(), "/CLIENTDEL bob");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Client deleted (but not players) : BOB", "Client not found : BOB"}));
  EXPECT_EQ(Stored(1).ClientName.Trimmed(), "");
  EXPECT_EQ(Stored(1).Enabled, 0);
  EXPECT_FALSE(Password_Is_Hashed(Stored(1)));
}

// Two adds of one name while the first is hashed: the first typed is made.
TEST_F(AccountAdminTest, AClientAddUnderWayKeepsItsName) {
  modMisc_Client_Add_Command(I(), "/CLIENTADD amy,one");
  // Differing in case and spacing does not matter: the name is already under way, so this add is
  // refused straight away, before the first add's reply arrives.
  modMisc_Client_Add_Command(I(), "/CLIENTADD AMY ,two");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Cannot add client :  AMY , an account of that name is being made.",
                                               "Client added :  amy, "}));
  ASSERT_EQ(StoredCount(), 1);
  EXPECT_EQ(Password_Check(Stored(1), "one"), PasswordCheck::Match);
}

// A player's own change under way when his account is deleted: the deletion stands.
TEST_F(AccountAdminTest, APasswordChangeUnderWayNeverRestoresADeletedAccount) {
  Account("bob", "old");
  const int live = Online("bob", 2, 0, 1);
  // The player's own password change is still waiting for its hash when the delete closes his
  // connection.
  modMisc_Change_Password(static_cast<std::int16_t>(live), "/PASSWORD mine");
  modMisc_Client_Del_Command(I(), "/CLIENTDEL bob");
  Texts();
  EXPECT_EQ(sockets.State(live), platform::SocketState::Closed);
  EXPECT_EQ(Stored(1).ClientName.Trimmed(), "");
  EXPECT_FALSE(Password_Is_Hashed(Stored(1)));
}

TEST_F(AccountAdminTest, CPerksSwitchesTheStoredAndTheLiveAccount) {
  Account("bob", "pw");
  const int live = Online("bob", 2, 0, 1);
  // Unlike delete and disable, switching perks updates both records and leaves the connection
  // open; the reply does not name the account.
  modMisc_Perks_Client(I(), "/CPERKS bob");
  modMisc_Perks_Client(I(), "/CPERKS nobody");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Client perks = True", "Client not found : NOBODY"}));
  EXPECT_EQ(Stored(1).Perks, -1);
  EXPECT_EQ(ClientAt(live).Perks, -1);
  EXPECT_EQ(sockets.State(live), platform::SocketState::Connected);
}

TEST_F(AccountAdminTest, PerkListAndItsExport) {
  // With an empty directory, only the heading is sent.
  modMisc_List_Perks(I());
  EXPECT_EQ(Texts(), std::vector<std::string>{"The following players have perks: "});

  Entry(1, "bob", "Knight", true);
  Entry(2, "ann", "Say \"Hi\"", true);
  // A deleted entry with perks and an entry without perks are both left out; the listed names keep
  // directory order and the trailing ", ".
  Entry(3, "cy", "Gone", true, true);
  Entry(4, "di", "Plain");
  modMisc_List_Perks(I());
  EXPECT_EQ(Texts(), std::vector<std::string>{"The following players have perks: Knight, Say \"Hi\", "});

  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(I(), "/EXPORTPERKLIST"));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Perks list exported to server perks.csv"});
  std::string csv;
  ASSERT_TRUE(platform::ReadTextFile(platform::DataPath("perks.csv"), csv));
  const std::string pad17(17, ' ');
  // The export quotes every field, doubles inner quotes and pads names to 20 characters: "bob"
  // with 17 spaces, "Knight" with 14, and the 8-character Say "Hi" with 12. Each line ends in
  // CRLF.
  EXPECT_EQ(csv, "\"Client\",\"Player\"\r\n"
                 "\"bob" + pad17 + "\",\"Knight" + std::string(14, ' ') + "\"\r\n"
                 "\"ann" + pad17 + "\",\"Say \"\"Hi\"\"" + std::string(12, ' ') + "\"\r\n");
}

TEST_F(AccountAdminTest, ModSwitchesTheCharacterTheAccountAndTheConnections) {
  Account("bob", "pw");
  Entry(5, "bob", "Knight");
  Entry(6, "bob", "Ghost", false, true);
  const int live = Online("bob", 2, 5, 1);
  PlayerAt(2).Name.Assign("Knight");

  // The character name is matched regardless of case, and the flag is set on the in-world
  // character, the directory entry, the stored account and the live record, with a note written to
  // the log.
  modMisc_Mod_Command(I(), "/MOD knight");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Mod Admin for KNIGHT => True"});
  EXPECT_EQ(PlayerAt(2).Mod, -1);
  EXPECT_EQ(PlayerDirectory(5).Mod, -1);
  EXPECT_EQ(Stored(1).Mod, -1);
  EXPECT_EQ(ClientAt(live).Mod, -1);
  EXPECT_TRUE(Logged("NOTE: root : Mod Admin for KNIGHT => True"));

  modMisc_Mod_Command(I(), "/MOD");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The following are mods:", "    C: bob   P: Knight"}));

  modMisc_Mod_Command(I(), "/MOD knight");
  // A directory entry marked deleted is not found, even though its account exists.
  modMisc_Mod_Command(I(), "/MOD ghost");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Mod Admin for KNIGHT => False", "Player not found : GHOST"}));
  EXPECT_EQ(Stored(1).Mod, 0);
  EXPECT_EQ(ClientAt(live).Mod, 0);
}

TEST_F(AccountAdminTest, ClearAllModsClearsEveryIndexedAccount) {
  // Both stored accounts and ann's live record start with Mod set. The command must clear all
  // three, and the log names the issuer.
  Account("bob", "pw", [](ClientRecord& c) { c.Mod = -1; });
  Account("ann", "pw", [](ClientRecord& c) { c.Mod = -1; });
  const int live = Online("ann", 2, 0, 2);
  ClientAt(live).Mod = -1;
  modMisc_Clear_All_Mods(I());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Mods cleared on the logon level."});
  EXPECT_EQ(Stored(1).Mod, 0);
  EXPECT_EQ(Stored(2).Mod, 0);
  EXPECT_EQ(ClientAt(live).Mod, 0);
  EXPECT_TRUE(Logged("Mods cleared by root"));
}

TEST_F(AccountAdminTest, GeneratedPasswordsAreSixDigitsOrCapitals) {
  // Two hundred samples, each checked for length and alphabet.
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(Is_Generated(modMisc_Gen_Password()));
}

TEST_F(AccountAdminTest, NegativePerkMessage) {
  // The reason comes first, followed by a single space and the fixed sentence.
  modMisc_Negative_Perk_Msg(I(), "Cannot cast spell.");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Cannot cast spell. Sorry, to do this action requires Perks to be enabled "
                                              "on your player. Please contact an Admin on how to get Perks."});
}

// Which rights level takes each account command.
TEST_F(AccountAdminTest, EachRightsLevelTakesItsOwnCommands) {
  struct Case {
    const char* text;
    bool ultra;  // taken by the ultra interpreter
    bool super;  // taken by the super interpreter
  };
  // Every account command is taken only by the ultra interpreter, except MOD, which both
  // interpreters take.
  const Case cases[] = {
      {"/CLIENTLIST", true, false},      {"/CLIENTADD x,y", true, false}, {"/CLIENTDEL x", true, false},
      {"/CLIENTENABLE x", true, false},  {"/CLIENTENABLEMAIL x", true, false},
      {"/CLIENTENABLEALLMAIL", true, false}, {"/CPERKS x", true, false}, {"/PERKLIST", true, false},
      {"/EXPORTPERKLIST", true, false},  {"/CLEARALLMODS", true, false}, {"/MOD", true, true},
  };
  for (const Case& c : cases) {
    // The flags are reset on each round, since each interpreter checks the issuing character's own
    // flag.
    PlayerAt(1).UltraAdmin = -1;
    PlayerAt(1).SuperAdmin = 0;
    EXPECT_EQ(modMisc_Ultra_Admin_Text_Command(I(), c.text), c.ultra) << c.text;
    EXPECT_FALSE(modMisc_Super_Admin_Text_Command(I(), c.text)) << c.text;
    PlayerAt(1).UltraAdmin = 0;
    PlayerAt(1).SuperAdmin = -1;
    EXPECT_FALSE(modMisc_Ultra_Admin_Text_Command(I(), c.text)) << c.text;
    EXPECT_EQ(modMisc_Super_Admin_Text_Command(I(), c.text), c.super) << c.text;
  }
  // With neither flag set, both interpreters refuse.
  PlayerAt(1).SuperAdmin = 0;
  EXPECT_FALSE(modMisc_Ultra_Admin_Text_Command(I(), "/CLIENTLIST"));
  EXPECT_FALSE(modMisc_Super_Admin_Text_Command(I(), "/MOD"));
}

// The longest keyword wins and the list and enable commands leave their note first.
TEST_F(AccountAdminTest, UltraRowsReachTheirProcedures) {
  Account("bob", "pw", [](ClientRecord& c) { c.Enabled = 0; });
  // CLIENTENABLEMAIL produces two texts, reply and mail, so it was not taken as CLIENTENABLE,
  // which produces one. That second call switches bob back off.
  ASSERT_TRUE(modMisc_Ultra_Admin_Text_Command(I(), "/CLIENTENABLEMAIL bob"));
  EXPECT_EQ(Texts().size(), 2u);
  ASSERT_TRUE(modMisc_Ultra_Admin_Text_Command(I(), "/CLIENTENABLE bob"));
  EXPECT_EQ(Texts().size(), 1u);
  // The note holds the command text and the issuer's name, followed by a parenthesised part whose
  // content is not checked.
  EXPECT_TRUE(Logged("@@@ NOTE: /CLIENTENABLE bob :: by root at ("));
  ASSERT_TRUE(modMisc_Ultra_Admin_Text_Command(I(), "/CLIENTLIST"));
  EXPECT_TRUE(Logged("@@@ NOTE: /CLIENTLIST :: by root at ("));
}

}  // namespace
