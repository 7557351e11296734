// Builds the three ban files for whole-server tests: each a table 0..20 with
// the entries given, written into the data folder before the server starts.
#pragma once

#include <map>
#include <string>

#include "accounts/bans/ban_records.h"

struct BanFiles {
  std::map<int, BanRecord> accounts;              // tempban.dat
  std::map<int, BanRecord> addresses;             // tempipban.dat: address and machine bans
  std::map<int, IpExceptionRecord> exceptions;    // ipexceptionban.dat
};

// A ban until lifted (days -1) or through today + days, of the account name;
// the address and machine address when not empty.
BanRecord Test_Ban(const std::string& name, int days, const std::string& ip = "", const std::string& mac = "");
IpExceptionRecord Test_Exception(const std::string& name);

void Write_Ban_Files(const std::string& folder, const BanFiles& files);
