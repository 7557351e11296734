// The container action request once its frame has passed: looks into map and
// carried containers, and takes stacks out of them onto the ground or into
// the pack.
#pragma once

#include <cstdint>

class clsPktContainerAction;

// Runs the request the connection Index sent, for its character in the
// world; the player's last-action time moves only when the action ran to its
// end (or found the container empty). Bad slot or item numbers end it with
// the handler's error line before anything changes.
void Container_Action_Request(std::int16_t Index, const clsPktContainerAction& Request);
