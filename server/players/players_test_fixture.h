// Test fixture of the character code: a fresh data folder and log, and the
// lines logged and bytes sent during the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/transport/send.h"
#include "platform/data_folder.h"
#include "testkit/temp_folder.h"

class PlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(folder.Path());
    platform::SetDataFolder(folder.Path());
    Log_Init();
    txtMessage_Clear();
    SetLogBoxSink(&txtMessage_Append);
    SetSendTap([this](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t, std::int16_t) {
      sent.emplace_back(index, std::vector<std::uint8_t>(data.begin(), data.end()));
      return std::int16_t{-1};
    });
  }
  void TearDown() override {
    SetSendTap(nullptr);
    platform::DataFolder_Init();
    SetProgramFolder(".");
  }

  // The lines logged since the test began, in order.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const std::string& text = txtMessage_Text();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }
  void ClearLog() { txtMessage_Clear(); }

  TempFolder folder;
  std::vector<std::pair<std::int16_t, std::vector<std::uint8_t>>> sent;
};
