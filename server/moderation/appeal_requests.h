// The appeal requests of a connection: the list, a new appeal and deleting one.
#pragma once

#include <cstdint>

class clsPktAppeal;

void modAppeal_Send_All(std::int16_t index);
void modAppeal_Add(std::int16_t index, const clsPktAppeal& request);
void modAppeal_Delete(std::int16_t index, std::int16_t appeal);
