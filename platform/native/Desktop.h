#pragma once

#include <optional>
#include <string>

namespace platform::native {

/// Starts the toolkit unless the host has done so. False when there is no display.
bool connectToDisplay();

std::string homeFolder();
/// These two answer only with a folder that exists.
std::optional<std::string> documentsFolder();
std::optional<std::string> desktopFolder();

void openInApplication(const std::string& path);
void showInFileManager(const std::string& path);

// These do nothing until there is a connection to a display.
std::string readClipboard();
bool writeClipboard(const std::string& utf8);
void alertSound();

} // namespace platform::native
