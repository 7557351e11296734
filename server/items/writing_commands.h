// The administrators' commands on writing: write on the item underfoot
// (ITEMTEXT signed, ITEMTEXTX unsigned), on an item some cells away
// (ITEMTEXTIXY), and find items that share one writing record (TEXTCHECK).
#pragma once

#include <cstdint>
#include <string>

// The text is the line without its first 10 characters. Without the Admin
// flag only one's own writing may be written over.
void modItem_Set_Writing_Command(std::int16_t index, const std::string& text, std::int16_t recordWriter);
// "/ITEMTEXTIXY dx,dy,text": no reply; only digits count in dx and dy.
void modItem_Set_Writing_Command_IXY(std::int16_t index, const std::string& text);
void modItem_Text_Check(std::int16_t index);
