#pragma once

#include "tests/support/Screen.h"

#include <filesystem>
#include <vector>

namespace test {

/// Puts files into the desktop's list of recent files, as another program would have.
void addToRecentFiles(const std::vector<std::filesystem::path>& files);

/// The panel on top goes through a hurried user's hands: a click on Recent in its sidebar, Ctrl+L and a path typed at
/// 2 ms a key, a click on a row of its list, Down and Up; then Alt+R, a click on a row, a path pasted with Ctrl+V, a
/// click, Down and Up. Every way into the list of recent files is tried, and the panel must stay in a folder through
/// all of it. It is cancelled at the end.
void hurryThroughRecentFiles(Screen& screen, const std::filesystem::path& typed);

} // namespace test
