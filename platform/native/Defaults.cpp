// The file is read afresh every time, so that two hosts running side by side keep each other's changes.

#include "platform/native/Defaults.h"

#include "platform/Files.h"
#include "platform/native/Owned.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <glib.h>

namespace platform::native {
namespace {

using KeyFile = Owned<GKeyFile, g_key_file_unref>;

constexpr const char* kGroup = "Settings";
constexpr size_t kLargestFile = size_t{1} << 20;

std::mutex gMutex;
std::map<std::string, int> gUnsaved;

std::filesystem::path settingsPath() {
    return std::filesystem::path(g_get_user_config_dir()) / "veltrinox" / "settings.ini";
}

/// Null when there is a file that cannot be read. A missing or garbled one gives no keys.
KeyFile load() {
    std::error_code ignored;
    std::vector<uint8_t> bytes;
    if (!readWholeFile(settingsPath(), bytes, kLargestFile) && exists(settingsPath(), ignored)) return nullptr;
    KeyFile keys(g_key_file_new());
    if (!bytes.empty())
        g_key_file_load_from_data(keys.get(), asText(bytes).data(), bytes.size(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    return keys;
}

bool save(const KeyFile& keys) {
    std::error_code ignored;
    create_directories(settingsPath().parent_path(), ignored);
    const Owned<char, g_free> text(g_key_file_to_data(keys.get(), nullptr, nullptr));
    return writeFile(settingsPath(), asBytes(text.get()));
}

} // namespace

std::optional<int> readDefault(const std::string& key) {
    const std::lock_guard lock(gMutex);
    if (const auto unsaved = gUnsaved.find(key); unsaved != gUnsaved.end()) return unsaved->second;
    const KeyFile keys = load();
    if (!keys || !g_key_file_has_key(keys.get(), kGroup, key.c_str(), nullptr)) return std::nullopt;
    return g_key_file_get_integer(keys.get(), kGroup, key.c_str(), nullptr);
}

void writeDefault(const std::string& key, int value) {
    const std::lock_guard lock(gMutex);
    gUnsaved[key] = value;
    const KeyFile keys = load();
    if (!keys) return;
    for (const auto& [name, number] : gUnsaved) g_key_file_set_integer(keys.get(), kGroup, name.c_str(), number);
    if (save(keys)) gUnsaved.clear();
}

} // namespace platform::native
