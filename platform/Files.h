#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Whole files, read and written so that a failure never passes for success and never costs the user a file.
namespace platform {

/// Reads a regular file, or the first `max` bytes of a longer one. On failure `bytes` is left as it was and errno
/// says why.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes, size_t max);

/// Like `readFile`, but a file longer than `max` is a failure too.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t max);

/// Creates or replaces a file, whole or not at all. A link is followed and survives, a replaced file keeps its
/// permissions, and a read-only one is refused. After a failure errno says why, and nothing new is left behind.
bool writeFile(const std::string& path, std::span<const uint8_t> bytes);

/// Whether `writeFile` would be let in now, asked without writing anything. On false errno says why.
bool mayWriteFile(const std::string& path);

/// Removes the drafts that writers which no longer run left in the folder where `writeFile(path)` would write, as a
/// process killed in the middle of a save does. A draft whose process still runs, or may (another user's, one that
/// cannot be asked), stays, and so does everything that is not a draft. Never fails: what cannot go stays.
void removeDeadDrafts(const std::string& path);

/// Takes away the drafts of every write in progress in this process, so that each file stays as it was, and makes
/// every later write fail (errno ECANCELED) without leaving anything. For a program that is about to end by a signal:
/// there is no going back.
void abandonWrites();

enum class Creation { Created, NameTaken, Failed };

/// Creates a file, whole or not at all, unless anything (even a broken link) already has that name. After a
/// failure errno says why.
Creation createFile(const std::string& path, std::span<const uint8_t> bytes);

inline std::span<const uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace platform
