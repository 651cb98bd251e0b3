#pragma once

#include <optional>
#include <string>

/// Named integers in veltrinox/settings.ini under the user's configuration folder. Safe on any thread.
namespace platform::native {

/// A stored value that is no number reads as 0.
std::optional<int> readDefault(const std::string& key);

/// A value that cannot be saved still holds until the process ends.
void writeDefault(const std::string& key, int value);

} // namespace platform::native
