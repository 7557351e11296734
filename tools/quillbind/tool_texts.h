// The fixed names and captions of the tool, each in one place.
#pragma once

#include <array>
#include <string_view>

namespace quillbind {

inline constexpr std::string_view kMasterListName = "MASTER2.DAT";
inline constexpr std::string_view kCopyExtension = ".zlib";
inline constexpr std::string_view kListDocumentExtension = ".qbf";

// Older list files the updater must never find beside a new "MASTER2.DAT".
inline constexpr std::array<std::string_view, 3> kStaleListNames = {"master.dat", "master1.dat",
                                                                   "master2.dat"};

// Files of the tool's folder that "Auto" never lists, compared in upper case.
inline constexpr std::array<std::string_view, 4> kAutoSkippedNames = {"MASTER2.DAT", "MASTER1.DAT",
                                                                     "MASTER.DAT", "IP.TXT"};
inline constexpr std::array<std::string_view, 2> kAutoSkippedExtensions4 = {".DLL", ".QBF"};
inline constexpr std::string_view kAutoSkippedExtension5 = ".ZLIB";

inline constexpr std::string_view kDefaultVersion = "8";

inline constexpr std::string_view kCaptionAddingFiles = "Quillbind - Adding Files";
inline constexpr std::string_view kCaptionAdding = "Quillbind - Adding...";
inline constexpr std::string_view kCaptionMakingFiles = "Quillbind - Making Files";
inline constexpr std::string_view kCaptionDone = "Quillbind - Done";

inline constexpr std::string_view kAutoErrorPrefix = "Error_cmdAuto_Click : ";

}  // namespace quillbind
