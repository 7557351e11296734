/*
 * Defines the one global jail point that the jail commands read.
 */
#include "moderation/jail.h"

JailPointRecord JailRecord;
