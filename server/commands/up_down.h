// The UP and DOWN command: climbing between the surface and the underground.
#pragma once

// direction 1 is up, 0 down.
void modMisc_Up_Down_Command(int connection, int direction);
