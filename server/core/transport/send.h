// Every message from the server to a client goes through these three.
// Connection 30000 (NoConnection), 0 and negative indexes mean nobody.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::int16_t NoConnection = 30000;

// Sends a message (or one bare byte) with its optional check byte and checksum
// byte; -1 when the bytes went out, 0 when nothing was sent.
std::int16_t Send_Data(std::int16_t Index, std::span<const std::uint8_t> inData, std::int16_t flgSendRandomByte,
                       std::int16_t flgSendCheckSumByte);
void Send_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor);
// One text message carries at most 255 bytes.
inline constexpr std::size_t kMaxTextSize = 255;
// The marks that begin a client command (an in-band control text): the client
// acts on such a text instead of showing it.
inline constexpr std::string_view kClientCommandMarks[] = {"@@\\\\//", "\\\\@@//"};
bool Is_Client_Command(std::string_view text);
// The pieces a text is sent in, each no longer than one text message carries:
// a piece ends before the last blank that lets it fit, which is left out
// (the client shows each piece as a line of its own), when the piece stays at
// least half full (128 bytes); otherwise it is cut at 255. A text that fits
// is its own one piece.
std::vector<std::string_view> Text_Pieces(std::string_view text);
// A text longer than one message is sent as the pieces above, each with the
// same colour and channel, so nobody loses the end of a reply. A client
// command is never cut (half a command would do something else): one too long
// is not sent, and the log says so without its text, which may hold a
// password. Whoever can make such a command refuses it first with a reason.
void Send_V_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor, std::uint8_t Channel);

// The bytes of one text (at most kMaxTextSize) for a connection that never got
// a slot, such as one refused at a full server: framed as Send_V_Text frames
// it on channel 0, with check byte 0 on the header and the body, since no
// check-byte rows exist before the handshake.
std::vector<std::uint8_t> Text_Frame_Without_Slot(std::string_view text, std::int32_t inColor);

// A tap that sees every Send_Data call instead of the sockets; tests install a
// recorder here. With no tap installed the sends go to the connections.
using SendTap = std::function<std::int16_t(std::int16_t index, std::span<const std::uint8_t> data,
                                           std::int16_t randomByte, std::int16_t checksumByte)>;
void SetSendTap(SendTap tap);

// The connection that gets a copy of everything sent to Index, or 0: the
// super-administrator who shadows its character. The shell installs the
// game's lookup, which also ends a shadowing that can no longer be served;
// without one nobody watches.
using WatcherLookup = std::int16_t (*)(std::int16_t Index);
void SetWatcherLookup(WatcherLookup lookup);
