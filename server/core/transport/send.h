// Every message from the server to a client goes through these three.
// Connection 30000 (NoConnection), 0 and negative indexes mean nobody.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

constexpr std::int16_t NoConnection = 30000;

// Sends a message (or one bare byte) with its optional check byte and checksum
// byte; -1 when the bytes went out, 0 when nothing was sent.
std::int16_t Send_Data(std::int16_t Index, std::span<const std::uint8_t> inData, std::int16_t flgSendRandomByte,
                       std::int16_t flgSendCheckSumByte);
void Send_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor);
// A text message carries at most 255 bytes; a longer one is not sent at all.
inline constexpr std::size_t kMaxTextSize = 255;
// The text cut to what one text message carries: relayed lines whose length
// the sender chose (a chat line with a name before it) reach their listeners
// cut rather than not at all.
inline std::string Text_That_Fits(std::string text) {
  if (text.size() > kMaxTextSize) text.resize(kMaxTextSize);
  return text;
}
void Send_V_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor, std::uint8_t Channel);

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
