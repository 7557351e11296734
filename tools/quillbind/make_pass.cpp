#include "make_pass.h"

#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "byte_files.h"
#include "compression.h"
#include "file_names.h"
#include "int16_text.h"
#include "listed_name.h"
#include "master_list.h"
#include "tool_error.h"
#include "tool_texts.h"
#include "work_pool.h"

namespace quillbind {
namespace {

namespace fs = std::filesystem;

enum : int { kPending = 0, kWritten = 1, kFailed = 2 };

// One entry's copy while the pass runs: written under a temporary name.
struct CopySlot {
  std::string temp;
  std::int32_t compressed_size = 0;
  std::optional<ToolError> error;  // empty on a failed slot that was only skipped
  std::atomic<int> state{kPending};
};

// Removes every temporary file that was not renamed into place.
class TempFiles {
 public:
  explicit TempFiles(std::vector<CopySlot>& slots) : slots_(slots) {}
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;
  ~TempFiles() {
    for (CopySlot& slot : slots_) {
      if (!slot.temp.empty()) DiscardTemp(slot.temp);
    }
    if (!master.empty()) DiscardTemp(master);
  }
  std::string master;

 private:
  std::vector<CopySlot>& slots_;
};

std::string PathKey(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return path;
  const fs::path canonical = fs::weakly_canonical(absolute, ec);
  return (ec ? absolute.lexically_normal() : canonical).string();
}

// Where each entry's copy goes and how the entries depend on one another
// when they are compressed one after another.
struct CopyPlan {
  std::vector<std::string> outputs;
  // The latest earlier entry whose copy lands where this entry reads its
  // source, or -1: one after another, this entry reads that new copy.
  std::vector<std::ptrdiff_t> reads_from;
  // Whether no later entry writes the same path, so this copy is the one left.
  std::vector<char> survives;
};

CopyPlan PlanCopies(const FileList& list, const std::string& out_folder) {
  const std::size_t count = list.MasterFiles.size();
  CopyPlan plan;
  plan.outputs.resize(count);
  plan.reads_from.assign(count, -1);
  plan.survives.assign(count, 1);
  std::unordered_map<std::string, std::size_t> latest;
  for (std::size_t i = 0; i < count; ++i) {
    plan.outputs[i] = out_folder + list.MasterFiles[i].FileName + std::string(kCopyExtension);
    if (const auto it = latest.find(PathKey(list.SourcePaths[i])); it != latest.end()) {
      plan.reads_from[i] = static_cast<std::ptrdiff_t>(it->second);
    }
    const auto [it, added] = latest.try_emplace(PathKey(plan.outputs[i]), i);
    if (!added) {
      plan.survives[it->second] = 0;
      it->second = i;
    }
  }
  return plan;
}

// The updater fetches one copy per name into one file of its folder, where
// letter case does not tell names apart: every entry must describe the very
// copy published under its name. An empty list would replace the published
// one by a list of nothing. Both are refused before anything is written.
void CheckPublishable(const FileList& list) {
  if (list.MasterFiles.empty()) {
    throw ToolError(ErrorNumber::None, "the list is empty: nothing to publish, " +
                                           std::string(kMasterListName) + " is left as it was");
  }
  std::unordered_map<std::string, std::size_t> first_of_name;
  for (std::size_t i = 0; i < list.MasterFiles.size(); ++i) {
    const std::string& name = list.MasterFiles[i].FileName;
    CheckListedName(name);
    const auto [it, added] = first_of_name.try_emplace(UpperCase(name), i);
    if (added || PathKey(list.SourcePaths[it->second]) == PathKey(list.SourcePaths[i])) continue;
    const std::string& first_name = list.MasterFiles[it->second].FileName;
    throw ToolError(ErrorNumber::None,
                    "\"" + name + "\" is listed for two different files, " +
                        list.SourcePaths[it->second] + " and " + list.SourcePaths[i] +
                        (first_name == name ? "" : " (as \"" + first_name + "\" and \"" + name +
                                                       "\", one name in any letter case)") +
                        ": only one of them can be published under it; " +
                        std::string(kMasterListName) + " is left as it was");
  }
}

std::string ZlibFailure(int rc, const std::string& path) {
  return "compress2 failed on " + path + ": " + zError(rc) + " (" + std::to_string(rc) + ")";
}

// Deletes the older list files in any letter case. "MASTER2.DAT" itself is
// left for the rename that replaces it, so the folder never lacks a list.
void RemoveStaleLists(const std::string& out_folder) {
  const std::string keep = fs::path(out_folder + std::string(kMasterListName)).filename().string();
  for (const std::string_view stale : kStaleListNames) {
    const fs::path target(out_folder + std::string(stale));
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();
    std::error_code list_error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, list_error)) {
      const std::string found = entry.path().filename().string();
      if (found == keep || !SameNameAnyCase(found, name)) continue;
      std::error_code type_error;
      if (entry.is_directory(type_error)) continue;
      std::error_code remove_error;
      if (!fs::remove(entry.path(), remove_error) && remove_error) {
        throw FileError(remove_error.value(), entry.path().string());
      }
    }
    if (list_error) throw FileError(list_error.value(), folder.string());
  }
}

}  // namespace

void MakeFiles(FileList& list, const std::string& version_text, const std::string& out_folder,
               unsigned threads, const CaptionSink& caption) {
  caption(kCaptionMakingFiles);
  // Checked before anything is written, so a bad version costs no files.
  const std::int16_t version = ParseInt16(version_text, "the version");
  CheckPublishable(list);

  const std::size_t count = list.MasterFiles.size();
  const CopyPlan plan = PlanCopies(list, out_folder);

  std::vector<CopySlot> slots(count);
  TempFiles temps(slots);
  std::atomic<std::size_t> first_failure{count};
  const clsCompression compression;

  RunOnThreads(count, threads, [&](std::size_t i) {
    CopySlot& slot = slots[i];
    auto finish = [&slot](int state) {
      slot.state.store(state);
      slot.state.notify_all();
    };
    // Entries after a failure are not needed: the pass fails at the first one.
    if (i > first_failure.load()) return finish(kFailed);
    try {
      std::string source = list.SourcePaths[i];
      if (plan.reads_from[i] >= 0) {
        CopySlot& earlier = slots[static_cast<std::size_t>(plan.reads_from[i])];
        earlier.state.wait(kPending);
        if (earlier.state.load() != kWritten) return finish(kFailed);
        source = earlier.temp;
      }
      Bytes data = ReadCompressionSource(source);
      const Bytes header = ZlibCopyHeader(static_cast<std::int32_t>(data.size()));
      const int rc = compression.CompressByteArray(data, kToolCompressionLevel);
      if (rc != Z_OK) throw ToolError(ErrorNumber::None, ZlibFailure(rc, list.SourcePaths[i]));
      if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 4) {
        throw ToolError(ErrorNumber::Overflow, std::string(ErrorText(ErrorNumber::Overflow)) +
                                                   ": the copy of " + list.SourcePaths[i] +
                                                   " is larger than 2147483647 bytes");
      }
      slot.temp = WriteTempBeside(plan.outputs[i], {header, data}, false);
      slot.compressed_size = static_cast<std::int32_t>(header.size() + data.size());
      finish(kWritten);
    } catch (const ToolError& e) {
      slot.error = e;
    } catch (const std::exception& e) {
      slot.error = ToolError(ErrorNumber::None, e.what());
    }
    if (slot.error) {
      for (std::size_t seen = first_failure.load();
           i < seen && !first_failure.compare_exchange_weak(seen, i);) {
      }
      finish(kFailed);
    }
  });

  for (const CopySlot& slot : slots) {
    if (slot.error) throw *slot.error;
  }

  std::vector<MasterFileEntry> entries = list.MasterFiles;
  for (std::size_t i = 0; i < count; ++i) entries[i].CompressedSize = slots[i].compressed_size;
  const std::string master_path = out_folder + std::string(kMasterListName);
  const Bytes master = EncodeMasterList(version, entries);
  temps.master = WriteTempBeside(master_path, {master}, true);

  RemoveStaleLists(out_folder);
  // Renaming over an existing file can wait on the file system, so the copies
  // are renamed on all threads; each path gets only the copy that one after
  // another would have left there, which makes their order irrelevant.
  std::vector<std::optional<ToolError>> commit_errors(count);
  RunOnThreads(count, threads, [&](std::size_t i) {
    CopySlot& slot = slots[i];
    if (!plan.survives[i]) {
      DiscardTemp(slot.temp);
      slot.temp.clear();
      return;
    }
    try {
      CommitTemp(slot.temp, plan.outputs[i]);
      slot.temp.clear();
    } catch (const ToolError& e) {
      commit_errors[i] = e;
    }
  });
  for (const std::optional<ToolError>& error : commit_errors) {
    if (error) throw *error;
  }
  CommitTemp(temps.master, master_path);
  temps.master.clear();

  list.MasterFiles = std::move(entries);
  caption(kCaptionDone);
}

}  // namespace quillbind
