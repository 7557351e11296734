/*
 * Declares the economy's load, save and process entry points.
 */
#pragma once

#include <cstdint>

void modItem_Load_Economy();
void modItem_Save_Economy();
void modItem_Process_Economy();
