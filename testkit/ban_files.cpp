/*
 * Writes ban fixtures for whole-server tests. Test_Ban and Test_Exception build in-use records,
 * and Write_Ban_Files turns each map of entries into a table image with indexes 0..20, replacing
 * each file in the folder. An index missing from a map stays a default record in its table.
 */
#include "testkit/ban_files.h"

#include <fstream>
#include <stdexcept>

#include "accounts/bans/ban_files.h"
#include "base/dates.h"
#include "base/table_image.h"
#include "platform/clock.h"

namespace {

template <class R, class Write>
void WriteTable(const std::string& path, const std::map<int, R>& entries, std::size_t size, Write write) {
  CheckedTable<R> table(0, 20);
  for (const auto& [i, r] : entries) table(i) = r;
  const auto image = TableImage(table, size, write);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // Failures to open or to write show only in the stream state, which is checked once at the end
  // and turned into an exception, so a test stops instead of starting the server without the file.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

BanRecord Test_Ban(const std::string& name, int days, const std::string& ip, const std::string& mac) {
  BanRecord b;
  b.InUse = -1;
  b.Name.Assign(name);
  // -1 means a ban until lifted; otherwise Until is a serial day: days 3 on serial day N gives
  // N+3.
  if (days == -1) {
    b.Forever = -1;
  } else {
    b.Until = platform::Today_Serial() + days;
  }
  if (!ip.empty()) b.IP.Assign(ip);
  if (!mac.empty()) {
    // The machine address goes into both Info2 fields.
    b.Info2Data1.Assign(mac);
    b.Info2Data2.Assign(mac);
  }
  return b;
}

IpExceptionRecord Test_Exception(const std::string& name) {
  IpExceptionRecord e;
  e.InUse = -1;
  e.Name.Assign(name);
  return e;
}

void Write_Ban_Files(const std::string& folder, const BanFiles& files) {
  WriteTable(folder + "/" + kTempBanFile, files.accounts, kBanRecordSize, WriteRecord<BanRecord>);
  WriteTable(folder + "/" + kIpBanFile, files.addresses, kBanRecordSize, WriteRecord<BanRecord>);
  WriteTable(folder + "/" + kIpExceptionFile, files.exceptions, kIpExceptionRecordSize, WriteRecord<IpExceptionRecord>);
}
