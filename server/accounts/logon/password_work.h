// The password work of a logon, done off the event loop: verifying a typed
// password against a stored hash, and hashing a new or renewed one, cost tens
// of milliseconds each. The gate hands the work over and the connection waits,
// reading nothing further; the answer comes back on the loop and the gate runs
// again from its first check, with the answer at hand. An answer for a
// connection that closed, or whose slot changed hands, is dropped.
#pragma once

#include <cstdint>
#include <string>

#include "accounts/store/password_hash.h"
#include "core/connections/client_record.h"

// What the worker was given and what it found.
struct PasswordAnswer {
  enum class Kind { Verify, Hash } kind = Kind::Verify;
  std::string typed;
  // Verify: the account as it was read, and whether the master password matched.
  std::int64_t recordNo = 0;
  bool master = false;
  ClientRecord stored;
  // The verdict on the account's own password (Verify only).
  PasswordCheck own = PasswordCheck::NoMatch;
  // The password block to store: a renewed or converted hash (Verify, when
  // rewrite is set) or the hash of a new account's password (Hash).
  bool rewrite = false;
  ClientRecord hashed;
};

// The answer for the connection, when one came back for the logon now in the
// gate; nullptr when there is none.
const PasswordAnswer* Password_Answer(std::int16_t index);
// True when the answer was made for this account record in this state with
// this typed password, so it still holds.
bool Password_Answer_Fits(const PasswordAnswer& answer, std::int64_t recordNo, const ClientRecord& stored,
                          const std::string& typed, bool master);
bool Hash_Answer_Fits(const PasswordAnswer& answer, const std::string& typed);

// Hands the work over: the verification of an existing account's password or
// the hash of a new account's. The connection's input is held until the
// answer is applied.
void Start_Password_Verify(std::int16_t index, std::int64_t recordNo, const ClientRecord& stored,
                           const std::string& typed, bool master);
void Start_Password_Hash(std::int16_t index, const std::string& typed);

// True while the connection's logon waits for its answer.
bool Password_Work_Pending(std::int16_t index);
// The gate is done with the answer (it let the connection in or refused it).
void Password_Answer_Used(std::int16_t index);

// Fresh start: nothing pending, no answers kept.
void Password_Work_Init();
