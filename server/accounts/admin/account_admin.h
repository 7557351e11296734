// The ultra administrators' account commands: they work on client.dat, the
// player directory and, for the moderator flag, the stored character. Each
// gets the issuing connection and the whole command text, mark included.
// A change reaches the live record of every connection holding the account
// too, so the account's own write-back cannot undo it; disabling or deleting
// an account also ends those connections.
#pragma once

#include <cstdint>
#include <string>

// "CLIENTADD name,password": the text from its 11th character.
void modMisc_Client_Add_Command(std::int16_t index, const std::string& text);
// Enabled accounts, then disabled ones, in texts of about 200 characters.
void modMisc_Client_List_Command(std::int16_t index);
// Blanks the first account of that name; its characters stay.
void modMisc_Client_Del_Command(std::int16_t index, const std::string& text);
// Switches the account's Enabled and gives it a new password; with mail the
// issuer's client also gets the activation mail text.
void modMisc_Client_Enable_Command(std::int16_t index, const std::string& text, bool mail);
// Enables at most 11 waiting accounts per use, each with its mail text.
void modMisc_Client_Enable_All_Command(std::int16_t index);
// "CPERKS name": switches the account's Perks.
void modMisc_Perks_Client(std::int16_t index, const std::string& text);
// The characters with perks, from the directory.
void modMisc_List_Perks(std::int16_t index);
// Writes "perks.csv": the account and name of every character with perks.
void modMisc_Perks_List();
// "MOD" alone lists the moderators; "MOD name" switches the character's flag.
void modMisc_Mod_Command(std::int16_t index, const std::string& text);
// Clears Mod on every account of client.dat the name index knows.
void modMisc_Clear_All_Mods(std::int16_t index);

// Six digits and upper-case letters from the secure random source.
std::string modMisc_Gen_Password();
// The standard refusal for an action that needs perks, after its reason.
void modMisc_Negative_Perk_Msg(std::int16_t index, const std::string& reason);
