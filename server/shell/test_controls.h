// Controls that only the test build of the server has (compiled with
// TM_TEST_CONTROLS): whole-server tests use them to let time pass at once and
// to kill the process inside a save. A release server has none of them, so no
// environment or console line can reach them there.
#pragma once

// Installs the test controls when the build has them; nothing otherwise.
void Install_Test_Controls();

// Whether this build carries the test controls.
bool Test_Controls_Built();
