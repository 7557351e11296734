// The operator's commands on standard input, one per console button.
#pragma once

#include <string>

void Register_Console_Commands();
// The world's content, reports, tribunal and connection buttons; called by
// Register_Console_Commands.
void Register_World_Console_Commands();
// The full map and the terrain editor; called by Register_Console_Commands.
void Register_Map_Window_Console_Commands();

// The buttons themselves, for the commands and for tests.
void cmdSave_Click();
void cmdLoad_Click();
void cmdCreateWorld_Click();
void cmdBackup_Click();
void cmdAddContent_Click();  // "Add Content..."
void cmdWorld_Click();  // "Stop" / "Start"
void cmdResetTimers_Click();
void cmdTimeMin_Click();  // "Up Min"
void cmdTime_Click();     // "Up Hour"
void cmdUpDay_Click();    // "Up Day"
void cmdExitW0Save_Click();
void cmdClearContent_Click();
// "Level Water...": answer is what the operator gave the input box.
void cmdLevelWater_Click(const std::string& answer);
void cmdDeepenOcean_Click();
void cmdTopTen_Click();
void cmdExportPlayers_Click();
void cmdTribunal_Click();  // "Trib"
// Closes the connection of the line selected in lstName; nothing without one.
void cmdDisconnect_Click();
void cmdRedrawMap_Click();  // "Re-Draw"
// "Client List": lists client.dat ("Reload All"), or with a search text the
// lines that hold it ("Search"), and prints the lines on the console.
void cmdClientList_Click(const std::string& search);
// "Full Map" and "Full U...": a fresh full map window of the surface or the
// underground, drawn once (fullworld.bmp, fullworldx.bmp) and unloaded.
void cmdFullMap_Click();
void cmdFullUnderMap_Click();
// "Terrain": loads the terrain editor, which stays open until its Apply or
// Cancel; false, with a line printed, when it is open already.
bool cmdTerrain_Click();
