// Until the connection slots are in place, sends go only to an installed tap;
// without one nothing leaves and Send_Data reports that nothing was sent.
#include "core/send.h"

#include <utility>

#include "core/log.h"

namespace {
SendTap g_tap;
}

void SetSendTap(SendTap tap) { g_tap = std::move(tap); }

std::int16_t Send_Data(std::int16_t Index, std::span<const std::uint8_t> inData, std::int16_t flgSendRandomByte,
                       std::int16_t flgSendCheckSumByte) {
  if (Index <= 0 || Index == NoConnection) return 0;
  if (g_tap) return g_tap(Index, inData, flgSendRandomByte, flgSendCheckSumByte);
  return 0;
}

void Send_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor) {
  if (Index == NoConnection) return;
  Send_V_Text(Index, strText, inColor, 0);
}

void Send_V_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor, std::uint8_t Channel) {
  if (Index == NoConnection) return;
  if (strText.size() > 255) {
    Add_Log("Error: Send_V_text");
    return;
  }
  // Header: ID 41, colour R G B, channel, length; then the body bytes.
  static const std::uint8_t kColours[19][3] = {
      {200, 200, 200}, {0, 0, 0},       {1, 1, 1},       {255, 0, 0},     {255, 100, 100},
      {255, 200, 200}, {230, 145, 0},   {230, 230, 0},   {0, 200, 0},     {255, 255, 255},
      {225, 150, 225}, {50, 50, 255},   {200, 200, 255}, {150, 150, 255}, {200, 255, 200},
      {199, 161, 109}, {245, 184, 205}, {240, 240, 0},   {255, 255, 200}};
  std::uint8_t header[6] = {41, 0, 0, 0, Channel, static_cast<std::uint8_t>(strText.size())};
  if (inColor >= 0 && inColor <= 18) {
    header[1] = kColours[inColor][0];
    header[2] = kColours[inColor][1];
    header[3] = kColours[inColor][2];
  }
  Send_Data(Index, header, -1, -1);
  if (!strText.empty()) {
    std::vector<std::uint8_t> body(strText.begin(), strText.end());
    Send_Data(Index, body, -1, -1);
  }
}
