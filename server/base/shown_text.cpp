/*
 * Cuts a stored field at its first zero byte, then trims spaces.
 */
#include "base/shown_text.h"

#include "base/text.h"

std::string ShownText(std::string_view field) { return TrimBlanks(field.substr(0, field.find('\0'))); }
