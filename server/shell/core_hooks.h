// Where the core services reach the game: every hook the core declares is
// installed here, in one place, by start-up (and by the test fixtures that
// want the server's real behaviour).
#pragma once

void Install_Core_Hooks();
