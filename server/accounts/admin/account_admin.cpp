#include "accounts/admin/account_admin.h"

#include <sodium.h>

#include <set>
#include <string>
#include <vector>

#include "accounts/account_names.h"
#include "accounts/email_address.h"
#include "accounts/store/client_dat.h"
#include "accounts/store/client_index.h"
#include "accounts/store/client_names.h"
#include "accounts/store/new_password.h"
#include "accounts/store/password_hash.h"
#include "accounts/logon/new_client.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/control_bytes.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/text_colors.h"

namespace {

constexpr int kEnableAllLimit = 11;

const char* Word(std::int16_t flag) { return flag != 0 ? "True" : "False"; }

std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

// The target after the first k characters of the text; an empty one names no
// account, since blanked (deleted) records would match it.
std::string Target(const std::string& text, std::size_t k) {
  if (text.size() < k) return {};
  return Key(text.substr(k));
}

std::int64_t First_Record_Named(ClientDat& file, const std::string& key) {
  if (key.empty()) return 0;
  return Client_Names_First(file, key);
}

bool Holds_Account(const ClientRecord& c, std::int64_t recordNo) {
  return c.ClientState >= ClientLoggedOn && c.RecordNumber == recordNo;
}

// The live copies of the account take the change, so their write-back at
// logout keeps it; when the account can no longer log on they are ended.
void Apply_To_Connections(std::int64_t recordNo, const ClientRecord& stored) {
  for (int i = 1; i <= kMaxConnections; ++i) {
    ClientRecord& c = ClientAt(i);
    if (!Holds_Account(c, recordNo)) continue;
    c.ClientName = stored.ClientName;
    Password_Copy(stored, c);
    c.Enabled = stored.Enabled;
    c.Perks = stored.Perks;
    c.Mod = stored.Mod;
    if (stored.Enabled == 0 || TrimBlanks(stored.ClientName.Raw()).empty()) Boot_Client(static_cast<std::int16_t>(i));
  }
}

std::string Enable_Reply(const std::string& name, const ClientRecord& c, const std::string& password) {
  return "Client : " + name + " : Enabled=" + Word(c.Enabled) + " : Pass=" + TrimBlanks(password) +
         " : Email=" + ShownText(c.Email.Raw());
}

// The activation mail is a client command: the issuer's client prepares the
// mail from it. A command never travels cut, so one that EMAILMESSAGE= makes
// longer than a text carries is refused here, with the reason; so is one
// whose stored address would break the command (stored before such addresses
// were refused). An address field never filled (NULs) gives an empty address.
void Send_Activation_Mail(std::int16_t index, const std::string& name, const std::string& stored,
                          const std::string& body) {
  const std::string address = Email_Address_In_Field(stored);
  if (const char* fault = Email_Address_Fault(address)) {
    Send_V_Text(index,
                "The activation mail for " + name + " is not prepared: an email address may not hold " + fault + ".",
                kTextOrange, 0);
    return;
  }
  const std::string mail = "@@\\\\//MAIL " + address + ", ZULTA Client Activation, " + body;
  if (mail.size() > kMaxTextSize) {
    Send_V_Text(index,
                "The activation mail for " + name + " is not prepared: its " + std::to_string(mail.size()) +
                    " bytes are more than one text carries (" + std::to_string(kMaxTextSize) + ").",
                kTextOrange, 0);
    return;
  }
  Send_V_Text(index, mail, kTextGrey, 0);
}

// The administrator who typed a command whose password is being hashed off
// the loop: the answer is for that connection, logged on to that account.
struct Issuer {
  std::int16_t index = 0;
  std::uint32_t serial = 0;
  std::string account;
};

Issuer Issuer_Of(std::int16_t index) {
  const ClientRecord& c = ClientAt(index);
  return Issuer{index, c.Serial, c.ClientName.Raw()};
}

// A generated password is known only through the reply; when the issuer has
// left, nobody could be told it, so the change is not made at all.
bool Still_There(const Issuer& who) {
  if (who.index < 1 || who.index > kMaxConnections) return false;
  const ClientRecord& c = ClientAt(who.index);
  return c.Serial == who.serial && c.ClientState >= ClientLoggedOn && c.ClientName.Raw() == who.account;
}

// The records whose new password is being hashed. One at a time for each: a
// second enable of the same account is refused until the first is written, so
// the last reply always names the password the file holds.
std::set<std::int64_t>& Being_Enabled() {
  static std::set<std::int64_t> records;
  return records;
}

// The names (keys) of the accounts that "CLIENTADD" is making.
std::set<std::string>& Being_Added() {
  static std::set<std::string> names;
  return names;
}

// Back on the loop with a generated password's hash: record r takes it and
// is enabled (or switched, when invert is set, from what it holds now: other
// commands may have written it meanwhile), unless it no longer bears the name
// it was found by (deleted meanwhile). c: the record as written; false when
// nothing was written.
bool Store_New_Password(ClientDat& file, std::int64_t r, const std::string& key, const NewPasswordHash& answer,
                        bool invert, ClientRecord& c) {
  if (r > file.Count()) return false;
  file.Read(r, c);
  if (Key(c.ClientName.Raw()) != key) return false;
  if (!answer.ok) RaiseError(ErrorKind::Other, "the password could not be hashed");
  c.Enabled = invert && c.Enabled != 0 ? 0 : -1;
  Password_Copy(answer.hashed, c);
  file.Write(r, c);
  return true;
}

bool Named(const ClientRecord& c) {
  const std::string& raw = c.ClientName.Raw();
  return !TrimBlanks(raw).empty() && raw.front() != '\0';
}

// Sends the list text once it has grown past limit, then starts it again.
void Flush_If_Long(std::int16_t index, std::string& text, std::size_t limit, std::int32_t color) {
  if (text.size() <= limit) return;
  Send_V_Text(index, text, color, 0);
  text.clear();
}

void List_Accounts(std::int16_t index, ClientDat& file, bool enabled, std::int32_t color) {
  std::string text = enabled ? "Enabled Client list: " : "Disabled Client list: ";
  int count = 0;
  for (std::int64_t r = 1; r <= file.Count(); ++r) {
    ClientRecord c;
    file.Read(r, c);
    const bool listed = enabled ? c.Enabled != 0 : (Named(c) && c.Enabled == 0);
    if (!listed) continue;
    text += ShownText(c.ClientName.Raw()) + ", ";
    ++count;
    Flush_If_Long(index, text, 200, color);
  }
  Send_V_Text(index, text + ": count=" + std::to_string(count), color, 0);
}

std::string Csv_Field(const std::string& value) {
  std::string out = "\"";
  for (char ch : value) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

// What "CLIENTADD" made, said as it is: an account that may not log on yet
// is made all the same, and the answer says what it waits for.
std::string Add_Reply(NewClient made, const std::string& shown, const std::string& reason) {
  switch (made) {
    case NewClient::Refused: return "Cannot add client : " + shown + ", " + reason;
    case NewClient::Ready: return "Client added : " + shown + ", ";
    case NewClient::Waiting: break;
  }
  if (Settings.CLIENTRESTRICTED != 0) {
    return "Client added : " + shown + ", disabled: it logs on once enabled with /CLIENTENABLE.";
  }
  return "Client added : " + shown + ", but only perks accounts may log on now.";
}

}  // namespace

void modMisc_Client_Add_Command(std::int16_t index, const std::string& text) {
  Guard("modMisc_Client_Add_Command", [&] {
    std::string name;
    std::string password;
    bool inPassword = false;
    for (std::size_t i = 10; i < text.size(); ++i) {
      if (text[i] == ',') {
        inPassword = true;
        continue;
      }
      (inPassword ? password : name) += text[i];
    }
    // Passwords are never shown again, not even the one just typed; a name
    // is shown as typed, with what cannot be shown as "?".
    const std::string shown = MaskControlBytes(name);
    // The whole name is checked: the logon message would cut one too long
    // for its field, and the account would bear another name than typed.
    std::string reason = Account_Name_Fault(TrimBlanks(name));
    pktLogon logon;
    logon.UserName(TrimBlanks(name));
    logon.PassWord(password);
    logon.Email("");
    if (reason.empty()) reason = New_Client_Refusal(-1, logon);
    // A name whose account is being made counts as taken, so of two adds the
    // first typed is the one made.
    if (reason.empty() && Being_Added().count(Key(name)) != 0) reason = "an account of that name is being made.";
    if (!reason.empty()) {
      Send_V_Text(index, Add_Reply(NewClient::Refused, shown, reason), kTextOrange, 0);
      return;
    }
    Being_Added().insert(Key(name));
    // The name is checked again once the hash is back: a new player may have
    // taken it meanwhile. The administrator typed the password, so the account
    // is made even when he has left meanwhile.
    Hash_New_Passwords({password}, [who = Issuer_Of(index), logon, name, shown](
                                       const std::vector<NewPasswordHash>& answer) {
      Being_Added().erase(Key(name));
      Guard("modMisc_Client_Add_Command", [&] {
        // Asked first: the add itself tells the connection nothing.
        const std::string reason = New_Client_Refusal(-1, logon);
        const NewClient made = modMisc_Add_New_Client(-1, logon, answer.front().hashed);
        if (!Still_There(who)) return;
        Send_V_Text(who.index, Add_Reply(made, shown, reason.empty() ? "it could not be written." : reason),
                    kTextOrange, 0);
      });
    });
  });
}

void modMisc_Client_List_Command(std::int16_t index) {
  Guard("modMisc_Client_List_Command", [&] {
    ClientDat file;
    List_Accounts(index, file, true, kTextPaleGreen);
    List_Accounts(index, file, false, kTextCream);
  });
}

void modMisc_Client_Del_Command(std::int16_t index, const std::string& text) {
  Guard("modMisc_Client_Del_Command", [&] {
    const std::string target = Target(text, 11);
    ClientDat file;
    const std::int64_t r = First_Record_Named(file, target);
    if (r == 0) {
      Send_V_Text(index, "Client not found : " + target, kTextOrange, 0);
      return;
    }
    ClientRecord c;
    file.Read(r, c);
    c.ClientName.Assign("");
    Password_Copy(ClientRecord{}, c);
    c.Password.Assign("");
    c.Enabled = 0;
    file.Write(r, c);
    Send_V_Text(index, "Client deleted (but not players) : " + target, kTextOrange, 0);
    Apply_To_Connections(r, c);
  });
}

void modMisc_Client_Enable_Command(std::int16_t index, const std::string& text, bool mail) {
  Guard("modMisc_Client_Enable_Command", [&] {
    const std::string target = Target(text, mail ? 18 : 14);
    ClientDat file;
    const std::int64_t r = First_Record_Named(file, target);
    if (r == 0) {
      Send_V_Text(index, "Client not found : " + target, kTextOrange, 0);
      return;
    }
    if (!Being_Enabled().insert(r).second) {
      Send_V_Text(index, "A new password for that client is still being made : " + target, kTextOrange, 0);
      return;
    }
    const std::string password = modMisc_Gen_Password();
    Hash_New_Passwords({password}, [who = Issuer_Of(index), r, target, password, mail](
                                       const std::vector<NewPasswordHash>& answer) {
      Being_Enabled().erase(r);
      Guard("modMisc_Client_Enable_Command", [&] {
        if (!Still_There(who)) return;
        ClientDat file;
        ClientRecord c;
        if (!Store_New_Password(file, r, target, answer.front(), true, c)) {
          Send_V_Text(who.index, "Client not found : " + target, kTextOrange, 0);
          return;
        }
        Send_V_Text(who.index, Enable_Reply(target, c, password), kTextOrange, 0);
        if (mail) {
          Send_Activation_Mail(who.index, target, c.Email.Trimmed(), "Password:" + password);
        }
        Apply_To_Connections(r, c);
      });
    });
  });
}

void modMisc_Client_Enable_All_Command(std::int16_t index) {
  Guard("modMisc_Client_Enable_All_Command", [&] {
    // The accounts waiting now, in file order, past those whose new password
    // an earlier use is still making: each use takes the next ones.
    std::vector<std::int64_t> records;
    std::vector<std::string> names;
    std::vector<std::string> passwords;
    ClientDat file;
    for (std::int64_t r = 1; r <= file.Count() && static_cast<int>(records.size()) < kEnableAllLimit; ++r) {
      ClientRecord c;
      file.Read(r, c);
      if (!Named(c) || c.Enabled != 0 || Being_Enabled().count(r) != 0) continue;
      Being_Enabled().insert(r);
      records.push_back(r);
      names.push_back(c.ClientName.Trimmed());
      passwords.push_back(modMisc_Gen_Password());
    }
    if (records.empty()) return;
    Hash_New_Passwords(passwords, [who = Issuer_Of(index), records, names, passwords](
                                      const std::vector<NewPasswordHash>& answers) {
      for (std::int64_t r : records) Being_Enabled().erase(r);
      Guard("modMisc_Client_Enable_All_Command", [&] {
        if (!Still_There(who)) return;
        ClientDat file;
        for (std::size_t i = 0; i < records.size(); ++i) {
          ClientRecord c;
          // One deleted or renamed meanwhile is passed over.
          if (!Store_New_Password(file, records[i], Key(names[i]), answers[i], false, c)) continue;
          const std::string shown = ShownText(names[i]);
          Send_V_Text(who.index, Enable_Reply(shown, c, passwords[i]), kTextOrange, 0);
          Send_Activation_Mail(who.index, shown, c.Email.Trimmed(),
                               Settings.EMAILMESSAGE + "\r\nLogon:" + shown + "\r\nPassword:" + passwords[i]);
          Apply_To_Connections(records[i], c);
        }
      });
    });
  });
}

void modMisc_Perks_Client(std::int16_t index, const std::string& text) {
  Guard("modMisc_Perks_Client", [&] {
    const std::string target = Target(text, 8);
    const std::int32_t r = target.empty() ? 0 : modMisc_Get_Client_Location(target);
    if (r == 0) {
      Send_V_Text(index, "Client not found : " + target, kTextOrange, 0);
      return;
    }
    ClientDat file;
    ClientRecord c;
    file.Read(r, c);
    c.Perks = c.Perks != 0 ? 0 : -1;
    file.Write(r, c);
    Send_V_Text(index, std::string("Client perks = ") + Word(c.Perks), kTextOrange, 0);
    Apply_To_Connections(r, c);
  });
}

void modMisc_List_Perks(std::int16_t index) {
  Guard("modMisc_List_Perks", [&] {
    std::string text = "The following players have perks: ";
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& d = PlayerDirectory(u);
      if (d.InUse == 0 || d.Perks == 0 || d.Deleted != 0) continue;
      text += ShownText(d.Name.Raw()) + ", ";
      Flush_If_Long(index, text, 220, kTextPaleGreen);
    }
    if (!text.empty()) Send_V_Text(index, text, kTextPaleGreen, 0);
  });
}

void modMisc_Perks_List() {
  Guard("modMisc_Perks_List", [&] {
    std::string csv = "\"Client\",\"Player\"\r\n";
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& d = PlayerDirectory(u);
      if (d.Deleted != 0 || d.Perks == 0) continue;
      csv += Csv_Field(d.ClientName.Raw()) + "," + Csv_Field(d.Name.Raw()) + "\r\n";
    }
    // Account names beside their characters: the owner's alone, as client.dat is.
    if (!platform::WriteFileAtomic(platform::DataPath("perks.csv"), std::string_view(csv), true)) {
      RaiseError(ErrorKind::Other, platform::LastFileError());
    }
  });
}

void modMisc_Mod_Command(std::int16_t index, const std::string& text) {
  Guard("modMisc_Mod_Command", [&] {
    if (text.size() <= 4) {
      Send_V_Text(index, "The following are mods:", kTextBlack, 0);
      for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
        const DirectoryEntry& d = PlayerDirectory(u);
        if (d.Deleted != 0 || d.Mod == 0) continue;
        Send_V_Text(index, "    C: " + ShownText(d.ClientName.Raw()) + "   P: " + ShownText(d.Name.Raw()), kTextBlack,
                    0);
      }
      return;
    }
    const std::string target = Target(text, 5);
    int uuid = 0;
    for (int u = 1; u <= PlayerDirectory.Upper() && !target.empty(); ++u) {
      const DirectoryEntry& d = PlayerDirectory(u);
      if (d.InUse != 0 && d.Deleted == 0 && Key(d.Name.Raw()) == target) {
        uuid = u;
        break;
      }
    }
    if (uuid == 0) {
      Send_V_Text(index, "Player not found : " + target, kTextOrange, 0);
      return;
    }
    PlayerRecord p;
    // Written back below: a record that was not read would replace the character.
    if (!modPlayer_Get_Record(uuid, p)) RaiseError(ErrorKind::Other, "the stored character could not be read");
    const std::int16_t flag = p.Mod != 0 ? 0 : -1;
    p.Mod = flag;
    PlayerDirectory(uuid).Mod = flag;
    modPlayer_Put_Record(uuid, p);
    const std::string account = p.ClientName.Trimmed();
    const std::int32_t r = account.empty() ? 0 : modMisc_Get_Client_Location(Key(account));
    if (r > 0) {
      ClientDat file;
      ClientRecord c;
      file.Read(r, c);
      c.Mod = flag;
      file.Write(r, c);
    }
    for (int i = 1; i <= kMaxConnections; ++i) {
      ClientRecord& c = ClientAt(i);
      if (c.ClientState != ClientFree && !account.empty() && c.ClientName.Trimmed() == account) c.Mod = flag;
    }
    const std::string line = "Mod Admin for " + target + " => " + Word(flag);
    Send_V_Text(index, line, kTextOrange, 0);
    Add_Log("NOTE: " + ClientAt(index).ClientName.Trimmed() + " : " + line);
  });
}

void modMisc_Clear_All_Mods(std::int16_t index) {
  Guard("modMisc_Clear_All_Mods", [&] {
    ClientDat file;
    for (int r = 1; r <= ClientIndex.Upper() && r <= file.Count(); ++r) {
      if (ClientIndex(r).InUse == 0) break;
      ClientRecord c;
      file.Read(r, c);
      c.Mod = 0;
      file.Write(r, c);
      for (int i = 1; i <= kMaxConnections; ++i) {
        if (Holds_Account(ClientAt(i), r)) ClientAt(i).Mod = 0;
      }
    }
    Send_V_Text(index, "Mods cleared on the logon level.", kTextOrange, 0);
    Add_Log("Mods cleared by " + ClientAt(index).ClientName.Trimmed());
  });
}

std::string modMisc_Gen_Password() {
  static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string password;
  Guard("modMisc_Gen_Password", [&] {
    if (sodium_init() < 0) RaiseError(ErrorKind::Other, "no secure random source");
    for (int i = 0; i < 6; ++i) password += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  });
  return password;
}

void modMisc_Negative_Perk_Msg(std::int16_t index, const std::string& reason) {
  Guard("modMisc_Negative_Perk_Msg", [&] {
    Send_V_Text(index,
                reason + " Sorry, to do this action requires Perks to be enabled on your player. Please contact an "
                         "Admin on how to get Perks.",
                kTextPaleBlue, 0);
  });
}
