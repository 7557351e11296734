// Routes the socket array's events to the connection code.
#pragma once

// Installs the transport as the receiver of every socket event.
void Install_Transport_Events();
// Fresh start of the connection slots, their check bytes and the receive path.
void Transport_Init();
