#pragma once
#include <cstdint>
// The quick processing of an item whose definition asks for it.
void modItem_Process_Fast(std::int32_t itemIndex);
// The periodic pass over the world's items (decay, growth, spawns), every fifth world tick.
void modItem_Process_Items();
