// Making the hash of a new password: tens of milliseconds of a core each,
// since the cost is a security floor and not a speed knob. The event loop
// never waits for one. The hashing runs on a worker and its answer comes back
// on the loop, where the caller checks that what the password was for still
// stands (the same connection, the same account as it was) before storing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/connections/client_record.h"

// One password's answer. ok: the record's password field (see Password_Copy)
// holds the hash; not ok when the password was blank or could not be hashed.
struct NewPasswordHash {
  bool ok = false;
  ClientRecord hashed;
};

// Hashes the passwords on a worker, one after the other, and then runs done
// on the loop with their answers in the same order. done always runs.
void Hash_New_Passwords(std::vector<std::string> passwords,
                        std::function<void(const std::vector<NewPasswordHash>&)> done);
