// The players' apartment commands, by the speaker's player slot, with the
// whole text as typed (its mark first) where an amount follows the keyword.
#pragma once

#include <cstdint>
#include <string>

// APARTMENTDEPOSIT amount: carried gold into the box; settles one month of
// back rent when the box then covers it.
void modApartment_Deposit(std::int16_t slot, const std::string& text);
// APARTMENTWITHDRAW amount: gold from the box into the pack, one stack at most.
void modApartment_Withdraw(std::int16_t slot, const std::string& text);
// APARTMENTVACATE: the box back in gold, out of the building, the room freed.
void modApartment_Vacate(std::int16_t slot);
// APARTMENT: the box, the rent and whether it is overdue.
void modApartment_Query(std::int16_t slot);
