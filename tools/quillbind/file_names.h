// Name comparisons as the tool makes them: in upper case, because the files
// it publishes are looked up by a client on a case-insensitive file system.
#pragma once

#include <string>
#include <string_view>

namespace quillbind {

// ASCII letters upper-cased; every other byte kept.
std::string UpperCase(std::string_view text);

bool SameNameAnyCase(std::string_view a, std::string_view b);

bool EndsWithAnyCase(std::string_view name, std::string_view upper_suffix);

}  // namespace quillbind
