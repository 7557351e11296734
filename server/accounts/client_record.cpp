// Stub until the account records land: the connection table with the fields read so far.
#include "accounts/client_record.h"

#include "base/errors.h"

std::vector<ClientRecord> Clients(101);

void Clients_Init() { Clients.assign(101, ClientRecord{}); }

ClientRecord& ClientAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Clients.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Clients[static_cast<std::size_t>(index)];
}
