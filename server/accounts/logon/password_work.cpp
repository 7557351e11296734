#include "accounts/logon/password_work.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "accounts/account_handlers.h"
#include "base/errors.h"
#include "core/transport/receive.h"
#include "platform/worker_pool.h"

namespace {

struct Slot {
  std::uint32_t serial = 0;  // the connection the work is for
  std::uint64_t ticket = 0;  // which piece of work; a newer one replaces it
  bool pending = false;
  std::optional<PasswordAnswer> answer;
};

struct State {
  std::array<Slot, kMaxConnections + 1> slots;
  std::uint64_t lastTicket = 0;
};

State& S() {
  static State s;
  return s;
}

Slot& SlotOf(std::int16_t index) {
  if (index < 1 || index > kMaxConnections) RaiseError(ErrorKind::SubscriptOutOfRange);
  return S().slots[static_cast<std::size_t>(index)];
}

// Runs on a worker: only the copy it was given is touched.
void Do_Work(PasswordAnswer& a) {
  if (a.kind == PasswordAnswer::Kind::Hash) {
    a.rewrite = Password_Set(a.hashed, a.typed);
    return;
  }
  a.hashed = a.stored;
  a.own = a.master ? PasswordCheck::NoMatch : Password_Check(a.stored, a.typed);
  // A clear password leaves the file at its first good logon; a hash of
  // other costs is renewed while the typed password is at hand.
  if (a.own == PasswordCheck::MatchNeedsUpdate) a.rewrite = Password_Set(a.hashed, a.typed);
  if (!a.rewrite && (a.master || a.own != PasswordCheck::NoMatch) && Password_Is_Clear(a.hashed)) {
    a.rewrite = Password_Convert(a.hashed);
  }
}

// Back on the loop: kept for the gate only when the same connection still
// waits for this very piece of work.
void Apply(std::int16_t index, std::uint32_t serial, std::uint64_t ticket, PasswordAnswer answer) {
  Slot& s = SlotOf(index);
  if (!s.pending || s.ticket != ticket || s.serial != serial) return;
  s.pending = false;
  if (ClientAt(index).Serial != serial) {
    s.answer.reset();
    return;
  }
  if (ClientAt(index).ClientState != ClientAwaitingLogon) {
    s.answer.reset();
    Release_Input(index);
    return;
  }
  s.answer = std::move(answer);
  Resume_Logon(index);
  // The gate may have handed over fresh work (the account changed meanwhile);
  // the connection then keeps waiting.
  if (!SlotOf(index).pending) Release_Input(index);
}

void Start(std::int16_t index, PasswordAnswer work) {
  Slot& s = SlotOf(index);
  s.serial = ClientAt(index).Serial;
  s.ticket = ++S().lastTicket;
  s.pending = true;
  s.answer.reset();
  Hold_Input(index);
  auto shared = std::make_shared<PasswordAnswer>(std::move(work));
  platform::Submit_Work([shared] { Do_Work(*shared); },
                        [index, serial = s.serial, ticket = s.ticket, shared] {
                          Apply(index, serial, ticket, std::move(*shared));
                        });
}

}  // namespace

const PasswordAnswer* Password_Answer(std::int16_t index) {
  const Slot& s = SlotOf(index);
  if (!s.answer || s.serial != ClientAt(index).Serial) return nullptr;
  return &*s.answer;
}

bool Password_Answer_Fits(const PasswordAnswer& answer, std::int64_t recordNo, const ClientRecord& stored,
                          const std::string& typed, bool master) {
  return answer.kind == PasswordAnswer::Kind::Verify && answer.recordNo == recordNo && answer.typed == typed &&
         answer.master == master && Password_Same(answer.stored, stored);
}

bool Hash_Answer_Fits(const PasswordAnswer& answer, const std::string& typed) {
  return answer.kind == PasswordAnswer::Kind::Hash && answer.typed == typed;
}

void Start_Password_Verify(std::int16_t index, std::int64_t recordNo, const ClientRecord& stored,
                           const std::string& typed, bool master) {
  PasswordAnswer work;
  work.kind = PasswordAnswer::Kind::Verify;
  work.typed = typed;
  work.recordNo = recordNo;
  work.master = master;
  work.stored = stored;
  Start(index, std::move(work));
}

void Start_Password_Hash(std::int16_t index, const std::string& typed) {
  PasswordAnswer work;
  work.kind = PasswordAnswer::Kind::Hash;
  work.typed = typed;
  Start(index, std::move(work));
}

bool Password_Work_Pending(std::int16_t index) {
  const Slot& s = SlotOf(index);
  return s.pending && s.serial == ClientAt(index).Serial;
}

void Password_Answer_Used(std::int16_t index) {
  Slot& s = SlotOf(index);
  s.answer.reset();
}

void Password_Work_Init() {
  // Tickets keep counting, so an answer still on its way matches nothing new.
  for (Slot& s : S().slots) s = Slot{};
}
