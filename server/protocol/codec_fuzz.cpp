// Loads arbitrary bytes into every message class and reads every field and
// named operation, then writes fields with arbitrary values. Whatever arrives,
// the codec may only raise its runtime errors; anything else (a crash, a
// sanitizer report, a broken invariant) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "base/errors.h"
#include "protocol/message_factory.h"
#include "protocol/message_table.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/magic_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/text_messages.h"

namespace {

template <class Call>
void Try(Call&& call) {
  try {
    call();
  } catch (const RuntimeError&) {  // not the guard: it would also swallow the errors that are findings
    // The errors the callers' handlers log; expected for hostile input.
  }
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// Reads the input as a stream of argument values, wrapping around at its end.
class Arguments {
 public:
  explicit Arguments(std::span<const std::uint8_t> input) : input_(input) {}
  std::uint8_t Byte() { return input_[next_++ % input_.size()]; }
  std::int64_t Number() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    // Mostly small values, where the interesting edges are, sometimes any.
    switch (Byte() % 4) {
      case 0: return static_cast<std::int16_t>(bits);
      case 1: return static_cast<std::int8_t>(bits);
      case 2: return static_cast<std::int32_t>(bits);
      default: return static_cast<std::int64_t>(bits);
    }
  }
  std::string Text() {
    std::string text(Byte(), '\0');
    for (char& c : text) c = static_cast<char>(Byte());
    return text;
  }

 private:
  std::span<const std::uint8_t> input_;
  std::size_t next_ = 0;
};

std::vector<std::uint8_t> Cycled(std::span<const std::uint8_t> input, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = input[i % input.size()];
  return bytes;
}

void ReadFields(const WireMessage& message) {
  for (const MessageField& field : message.Fields()) {
    Try([&] { (void)message.ReadNumber(field); });
    Try([&] { (void)message.ReadText(field); });
  }
}

void WriteFields(WireMessage& message, Arguments& args) {
  for (const MessageField& field : message.Fields()) {
    Try([&] { message.WriteNumber(field, args.Number()); });
    Try([&] { message.WriteText(field, args.Text()); });
  }
}

void NamedOperations(WireMessage& message, std::span<const std::uint8_t> input, Arguments& args) {
  const std::int64_t a = args.Number(), b = args.Number(), v = args.Number();
  std::int16_t x = 0, y = 0, z = 0;
  if (auto* m = dynamic_cast<pktVersion*>(&message)) {
    Try([&] { (void)m->IsEqual(input); });
  } else if (auto* m = dynamic_cast<clsPktInfo2*>(&message)) {
    (void)m->Data1();
    (void)m->Data2();
    m->Data1(args.Text());
  } else if (auto* m = dynamic_cast<pktLogon*>(&message)) {
    (void)m->UserName();
    (void)m->PassWord();
    (void)m->Email();
    m->Email(args.Text());
  } else if (auto* m = dynamic_cast<clsPktPlayerList*>(&message)) {
    for (int i = -1; i <= clsPktPlayerList::kSlots; ++i) (void)m->GetName(i);
    Try([&] { m->SetName(args.Text(), a); });
  } else if (auto* m = dynamic_cast<clsPktDelete*>(&message)) {
    (void)m->Name();
  } else if (auto* m = dynamic_cast<clsPktEnter*>(&message)) {
    (void)m->Name();
  } else if (auto* m = dynamic_cast<pktCreate*>(&message)) {
    for (int slot = 0; slot <= pktCreate::SkillCount(); ++slot) {
      (void)m->GetSkill(slot);
      (void)m->GetSpecialized(slot);
    }
    Try([&] { m->SetSkill(a, v); });
    Try([&] { m->SetSpecialized(b); });
    Try([&] { (void)m->GetSkill(a); });
  } else if (auto* m = dynamic_cast<pktText*>(&message)) {
    (void)m->Text();
    m->Text(args.Text());
  } else if (auto* m = dynamic_cast<clsPktMapData*>(&message)) {
    m->GetPos(x, y, z);
    for (int cx = 0; cx < 30; ++cx) (void)m->GetMap(cx, 0);
    Try([&] { m->SetMap(v, a, b); });
    Try([&] { (void)m->GetMap(a, b); });
    Try([&] { m->SetPos(a, b, v); });
  } else if (auto* m = dynamic_cast<clsPktLineMapData*>(&message)) {
    m->GetPos(x, y, z);
    for (int p = 0; p < 15; ++p) (void)m->GetMap(p);
    Try([&] { m->SetMap(v, a); });
    Try([&] { (void)m->GetMap(b); });
  } else if (auto* m = dynamic_cast<clsPktWorldState*>(&message)) {
    std::uint8_t year, month, day, hour, minute;
    m->GetState(x, year, month, day, hour, minute);
    Try([&] { m->SetState(a, b, v, args.Number(), args.Number(), args.Number()); });
  } else if (auto* m = dynamic_cast<clsPktWaterMapData*>(&message)) {
    Try([&] { m->SetMap(v, a, b); });
    Try([&] { (void)m->GetMap(a, b); });
  } else if (auto* m = dynamic_cast<clsPktWorldMapData*>(&message)) {
    Try([&] { m->SetMap(v, a, b); });
    Try([&] { (void)m->GetMap(a, b); });
  } else if (auto* m = dynamic_cast<clsPktRuneBag*>(&message)) {
    for (int p = 0; p <= 100; ++p) (void)m->GetRuneData(p);
    Try([&] { m->SetRuneData(v, a); });
    Try([&] { (void)m->GetRuneData(b); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data, size);
  for (const MessageInfo& info : MessageTable()) {
    const auto message = MakeMessage(info.id);
    Arguments args(input);
    // The input as it came (often too short: an index error), then cycled to
    // the message's size so every class gets a full image of it.
    Try([&] { message->SetData(input); });
    message->SetData(Cycled(input, static_cast<std::size_t>(info.size)));
    ReadFields(*message);
    NamedOperations(*message, input, args);
    WriteFields(*message, args);

    const std::vector<std::uint8_t> sent = message->GetData();
    Check(sent.size() == static_cast<std::size_t>(info.size) && sent[0] == info.id);
    message->SetData(sent);
    ReadFields(*message);
  }
  return 0;
}
