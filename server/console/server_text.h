#pragma once
#include <string>
// The operator's text line ("&Send"): a plain line is broadcast as
// "SERVER says :" + text to every connection and chat channel and logged;
// a line starting with "@", "/" or "\" followed by TELL, T or RT is a tell.
void cmdSendText_Click(const std::string& text);
