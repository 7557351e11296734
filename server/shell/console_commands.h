// The operator's commands on standard input, one per console button.
#pragma once

void Register_Console_Commands();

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
