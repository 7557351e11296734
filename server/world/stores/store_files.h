// The world's store files in the data folder. Reads check the file's length
// before anything is taken from it. Writes go as one batch: each file is
// written in full to a temporary file beside its store and put on the disk,
// and only when every file of the batch is there do they replace the stores,
// in the order they came. A save that fails part way therefore leaves every
// store as it was.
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
// Fills into from the start of the file; raises File not found, or Input past
// end of file when the file holds fewer bytes.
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

class StoreBatch {
 public:
  StoreBatch() = default;
  ~StoreBatch();  // an uncommitted batch removes its temporary files
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

  // Writes bytes to the temporary file of the store name; raises when that
  // fails, or when name is not a file that can be replaced.
  void Add(std::string_view name, std::span<const std::uint8_t> bytes);
  // Puts every new file on the disk, then replaces the stores by them; raises
  // when either fails.
  void Commit();

 private:
  struct Staged {
    std::string temp;
    std::string path;
    int fd;  // open until Commit has put the file on the disk
  };
  std::vector<Staged> staged_;
};
