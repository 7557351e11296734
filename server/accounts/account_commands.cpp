#include "accounts/account_commands.h"

#include "accounts/store/client_save.h"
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

}  // namespace

void modMisc_Change_Password(std::int16_t index, const std::string& text) {
  Guard("modMisc_Change_Password", [&] {
    const std::string value = Value_After(text, 10);
    ClientRecord& c = ClientAt(index);
    if (Password_Is_Blank(value)) {
      Send_Text(index, "Sorry, a password may not be blank.", kTextOrange);
      return;
    }
    ClientRecord changed = c;
    if (!Password_Set(changed, value)) RaiseError(ErrorKind::Other, "the password could not be hashed");
    const ClientRecord before = c;
    Password_Copy(changed, c);
    if (!modMisc_Save_Client(index)) {
      Password_Copy(before, c);
      RaiseError(ErrorKind::Other, "client.dat could not be written");
    }
    Send_Text(index, "Password changed to : ", kTextOrange);
  });
}

void modMisc_Change_Email(std::int16_t index, const std::string& text) {
  Guard("modMisc_Change_Email", [&] {
    const std::string value = Value_After(text, 7);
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
