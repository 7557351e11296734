// The players' apartment commands, by the speaker's player slot.
#pragma once

#include <cstdint>
#include <string>

void modApartment_Deposit(std::int16_t slot, const std::string& text);
void modApartment_Withdraw(std::int16_t slot, const std::string& text);
void modApartment_Vacate(std::int16_t slot);
void modApartment_Query(std::int16_t slot);
