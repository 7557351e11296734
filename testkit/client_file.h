// Builds client.dat for whole-server tests: enabled accounts with hashed
// passwords, each changed as the test needs before it is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/connections/client_record.h"

struct StoredAccount {
  std::string name;
  std::string password;
  std::function<void(ClientRecord&)> change;  // may be empty
};

// Writes the accounts as records 1, 2, ... of the file at path.
void Write_Client_File(const std::string& path, const std::vector<StoredAccount>& accounts);
