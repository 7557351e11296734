/*
 * Reads a ProtocolClient's incoming messages until one of the server's texts matches; the exact
 * and prefix waits are both Hear_If with a different test.
 */
#include "testkit/text_replies.h"

namespace {

constexpr std::uint8_t kTextId = 41;

}  // namespace

std::optional<ProtocolClient::Incoming> Hear_If(ProtocolClient& c, const std::function<bool(const std::string&)>& test) {
  while (auto in = c.Receive()) {
    // A message that is not a text, or fails the test, is consumed and lost.
    if (in->id == kTextId && test(in->text)) return in;
  }
  return std::nullopt;
}

std::optional<ProtocolClient::Incoming> Hear(ProtocolClient& c, const std::string& text) {
  return Hear_If(c, [&](const std::string& t) { return t == text; });
}

std::optional<ProtocolClient::Incoming> Hear_Start(ProtocolClient& c, const std::string& start) {
  return Hear_If(c, [&](const std::string& t) { return t.rfind(start, 0) == 0; });
}

std::vector<std::string> Texts_Until(ProtocolClient& c, const std::function<bool(const std::string&)>& test) {
  std::vector<std::string> texts;
  while (auto in = c.Receive()) {
    if (in->id != kTextId) continue;
    texts.push_back(in->text);
    // The matching text is pushed before the break, so it ends the list.
    if (test(in->text)) break;
  }
  return texts;
}
