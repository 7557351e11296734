#include "world/terrain/waterside_data.h"

#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "world/stores/store_files.h"

TilePatternTable WatersideTiles{};
TilePatternTable UndersideTiles{};

namespace {

constexpr std::int16_t kEndOfTable = -99;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The items of a list-input file in order. A line end ends an item as a comma
// does; a line that holds nothing but blanks holds no item.
std::vector<std::string> ListItems(const std::string& text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto atLineEnd = [&](std::size_t at) { return at >= n || text[at] == '\r' || text[at] == '\n'; };
  while (i < n) {
    while (i < n && IsBlank(text[i])) ++i;
    if (atLineEnd(i)) {
      ++i;
      continue;
    }
    std::string item;
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string::npos) RaiseError(ErrorKind::InputPastEnd);
      item = text.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < n && IsBlank(text[i])) ++i;
    } else {
      const std::size_t start = i;
      while (i < n && text[i] != ',' && !atLineEnd(i)) ++i;
      item = text.substr(start, i - start);
      while (!item.empty() && IsBlank(item.back())) item.pop_back();
    }
    items.push_back(std::move(item));
    if (i < n && text[i] == ',') ++i;
  }
  return items;
}

TilePatternTable ReadTable(const char* name) {
  TilePatternTable table{};
  const std::vector<std::uint8_t> bytes = ReadStoreFile(name);
  const std::vector<std::string> items = ListItems(std::string(bytes.begin(), bytes.end()));
  std::size_t row = 0;
  for (std::size_t i = 0; i < items.size(); i += 3, ++row) {
    if (i + 2 >= items.size()) RaiseError(ErrorKind::InputPastEnd);
    if (row >= table.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
    TilePatternRow& r = table[row];
    r.Tile = CInt16(ParseNumber(items[i]));
    r.NeedMask = Add_String(items[i + 1]);
    r.AvoidMask = Add_String(items[i + 2]);
  }
  // A full table leaves no room for the end mark.
  if (row >= table.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  table[row].Tile = kEndOfTable;
  return table;
}

}  // namespace

void Init_Waterside_Data() {
  GuardWith([](const std::string& d) { return "Error: Init_Waterside_Data : " + d; },
            [] {
              // Both are read aside first: a file that fails half way leaves
              // the running tables whole instead of part old and part new.
              TilePatternTable waterside = ReadTable("waterside.ini");
              TilePatternTable underside = ReadTable("underside.ini");
              WatersideTiles = waterside;
              UndersideTiles = underside;
            });
}

std::int16_t Add_String(std::string_view text) {
  return GuardWith<std::int16_t>(FixedLine("Error: Add_String"), 0, [&] {
    std::int16_t sum = 0;
    for (std::size_t p = 0; p < text.size(); p += 4) {
      const std::string_view group = text.substr(p, 3);
      sum = Add16(sum, CInt16(ParseNumber(group)));
    }
    return sum;
  });
}
