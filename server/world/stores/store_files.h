// Reading the world's store files in the data folder: the file's length is
// checked before anything is taken from it. The world save writes them back as
// one FileBatch (platform/data_folder.h), so a save that fails part way leaves
// every store as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

bool StoreFileExists(std::string_view name);
// The whole file; raises File not found when it is missing.
std::vector<std::uint8_t> ReadStoreFile(std::string_view name);
// Fills into with the whole file; raises File not found, Input past end of
// file when the file holds fewer bytes, or Bad record length when it holds more.
void ReadStoreInto(std::string_view name, std::span<std::uint8_t> into);

// Reads the first bytes of the file in pieces of at most piece bytes, handing
// each to take in order, so that a large store is decoded without a copy of
// the whole file; raises as ReadStoreInto does.
void ReadStoreInPieces(std::string_view name, std::size_t bytes, std::size_t piece,
                       const std::function<void(std::span<const std::uint8_t>)>& take);

// Reads the whole file and hands its bytes to decode; an error of either
// carries the file's name in its description.
template <class Decode>
void LoadStore(std::string_view name, Decode&& decode) {
  try {
    decode(ReadStoreFile(name));
  } catch (const RuntimeError& e) {  // not the guard: the error goes on to the caller, named after the file
    const std::string what = e.what();
    if (what.find(std::string(name)) != std::string::npos) throw;
    RaiseError(e.Kind(), what + " : " + std::string(name));
  }
}
