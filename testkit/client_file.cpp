/*
 * Writes client.dat. Each account becomes an enabled ClientRecord with a hashed password and
 * record number 1, 2, … in list order. The test's change hook runs on it last, and its byte image
 * is appended to the file.
 */
#include "testkit/client_file.h"

#include <fstream>
#include <stdexcept>

#include "accounts/store/client_record_image.h"
#include "accounts/store/password_hash.h"

void Write_Client_File(const std::string& path, const std::vector<StoredAccount>& accounts) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::int32_t number = 0;
  for (const StoredAccount& a : accounts) {
    ClientRecord c;
    c.ClientName.Assign(a.name);
    c.Email.Assign("");
    if (!Password_Set(c, a.password)) throw std::runtime_error("cannot hash the password of " + a.name);
    c.Enabled = -1;
    c.RecordNumber = ++number;
    // The hook runs after every default is set, so it can override any of them, the record number
    // included.
    if (a.change) a.change(c);
    const auto image = ClientRecordImage(c);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  // The stream is checked once after the loop; an empty list leaves an empty file.
  if (!out) throw std::runtime_error("cannot write " + path);
}
