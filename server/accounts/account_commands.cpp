#include "accounts/account_commands.h"

#include <array>
#include <vector>

#include "accounts/email_address.h"
#include "accounts/store/client_save.h"
#include "accounts/store/new_password.h"
#include "accounts/store/password_hash.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "protocol/text_colors.h"

namespace {

// The text after the lead character, the keyword and one separator; a text
// too short to have a separator is an invalid call. A change that cannot be
// written is taken back, so the account and the reply never disagree.
std::string Value_After(const std::string& text, std::size_t prefix) {
  if (text.size() < prefix) RaiseError(ErrorKind::InvalidArgument);
  return text.substr(prefix);
}

// A keyword typed without the separator its value follows is answered with
// the usage: nothing to change, and nothing for the log.
bool Usage_If_Alone(std::int16_t index, const std::string& text, std::size_t prefix, const std::string& usage) {
  if (text.size() >= prefix) return false;
  Send_Text(index, usage, kTextOrange);
  return true;
}

// The password change under way on a connection, if any: one at a time.
struct ChangeUnderWay {
  std::uint32_t serial = 0;  // the connection that asked
  std::uint64_t ticket = 0;  // which change; 0 for none
};
std::array<ChangeUnderWay, kMaxConnections + 1> g_underWay;
std::uint64_t g_lastTicket = 0;

ChangeUnderWay& Under_Way(std::int16_t index) {
  if (index < 1 || index > kMaxConnections) RaiseError(ErrorKind::SubscriptOutOfRange);
  return g_underWay[static_cast<std::size_t>(index)];
}

// Back on the loop with the hash. before is the connection's record as it was
// when the change was asked: the hash is stored only for that same logon of
// that same account, and only over the password it then had.
void Finish_Change(std::int16_t index, std::uint64_t ticket, const ClientRecord& before,
                   const NewPasswordHash& answer) {
  ChangeUnderWay& u = Under_Way(index);
  if (u.ticket != ticket) return;  // the player logged out meanwhile
  u = ChangeUnderWay{};
  ClientRecord& c = ClientAt(index);
  if (c.Serial != before.Serial || c.ClientState < ClientLoggedOn) return;  // the connection is gone
  if (c.RecordNumber != before.RecordNumber || c.ClientName.Raw() != before.ClientName.Raw() ||
      !Password_Same(c, before)) {
    Send_Text(index, "Your password was not changed: your account was changed meanwhile.", kTextOrange);
    return;
  }
  if (!answer.ok) RaiseError(ErrorKind::Other, "the password could not be hashed");
  const ClientRecord kept = c;
  Password_Copy(answer.hashed, c);
  if (!modMisc_Save_Client(index)) {
    Password_Copy(kept, c);
    RaiseError(ErrorKind::Other, "client.dat could not be written");
  }
  Send_Text(index, "Password changed to : ", kTextOrange);
}

}  // namespace

void modMisc_Change_Password(std::int16_t index, const std::string& text) {
  Guard("modMisc_Change_Password", [&] {
    if (Usage_If_Alone(index, text, 10, "Usage: /PASSWORD <new password>")) return;
    const std::string value = Value_After(text, 10);
    const ClientRecord& c = ClientAt(index);
    if (Password_Is_Blank(value)) {
      Send_Text(index, "Sorry, a password may not be blank.", kTextOrange);
      return;
    }
    ChangeUnderWay& u = Under_Way(index);
    if (u.ticket != 0 && u.serial == c.Serial) {
      Send_Text(index, "Your last password change is still being made; send the new one once it is answered.",
                kTextOrange);
      return;
    }
    u.serial = c.Serial;
    u.ticket = ++g_lastTicket;
    Hash_New_Passwords({value}, [index, ticket = u.ticket, before = c](const std::vector<NewPasswordHash>& answer) {
      Guard("modMisc_Change_Password", [&] { Finish_Change(index, ticket, before, answer.front()); });
    });
  });
}

void modMisc_Password_Change_Forget(std::int16_t index) {
  Guard("modMisc_Password_Change_Forget", [&] { Under_Way(index) = ChangeUnderWay{}; });
}

void modMisc_Change_Email(std::int16_t index, const std::string& text) {
  Guard("modMisc_Change_Email", [&] {
    if (Usage_If_Alone(index, text, 7, "Usage: /EMAIL <address>")) return;
    const std::string value = Value_After(text, 7);
    if (const char* fault = Email_Address_Fault(value)) {
      Send_Text(index, std::string("Sorry, an email address may not hold ") + fault + ".", kTextOrange);
      return;
    }
    ClientRecord& c = ClientAt(index);
    const FixedText before = c.Email;
    c.Email.Assign(value);
    if (!modMisc_Save_Client(index)) {
      c.Email = before;
      RaiseError(ErrorKind::Other, "client.dat could not be written");
    }
    Send_Text(index, "Email changed to : " + value, kTextOrange);
  });
}
