// The nature pass: once a game day, items standing where they cannot live
// (outside their elevation range or, with USETERRAIN, plants on a terrain
// whose item list lacks them) wither into their dead item or vanish.
#pragma once

void modWorld_Process_Nature();
