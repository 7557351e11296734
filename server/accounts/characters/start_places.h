#pragma once

#include "core/settings/settings.h"

// The start place of a new (or resurrected) character: with USESTARTPLACE
// one of the four drawn at random among those with an x other than 0, else
// the first. When none has an x, the first is used as it stands (logged).
StartPlace modPlayer_Draw_Start_Place();
