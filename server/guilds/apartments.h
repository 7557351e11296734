#pragma once

#include <cstdint>

void modApartment_Init();
void modApartment_Save();
void modApartment_Process();
