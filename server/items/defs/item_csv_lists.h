// The operator's item lists written beside itemdef.dat: weapons, food,
// armour and wands, one comma-separated line per definition.
#pragma once

#include <string>

struct ItemDef;

// The four lists' headers and lines, in the comma-separated form the
// operator's spreadsheet tools read: text quoted, flags #TRUE#/#FALSE#,
// floats in their shortest form, lines ended by CR LF.
std::string Weapon_Csv_Header();
std::string Food_Csv_Header();
std::string Armor_Csv_Header();
std::string Wand_Csv_Header();

std::string Weapon_Csv_Line(const ItemDef& d);
std::string Food_Csv_Line(const ItemDef& d);
// Raises Overflow when the armour levels' sum leaves the 16-bit range.
std::string Armor_Csv_Line(const ItemDef& d);
std::string Wand_Csv_Line(const ItemDef& d);
