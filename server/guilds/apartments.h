#pragma once

#include <cstdint>

void modApartment_Init();
void modApartment_Save();
void modApartment_Process();
// On entering: drops a gone apartment link and warns of overdue rent.
void modApartment_Check(std::int16_t slot);
// Renting through the bare hand on the apartment-renter item MapItem.
void modApartment_Add(std::int16_t slot, std::int32_t MapItem);
