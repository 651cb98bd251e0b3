// Permission tests run as a user whom permissions stop.
#pragma once

#include "tests/support/Scratch.h"

#include <filesystem>
#include <functional>
#include <string>

namespace test {

/// Runs `work` in a child process as a user whom the permissions of files and folders stop: nobody when the tests
/// run as the superuser, whom they would not stop, else the user as they are. Answers what `work` returned (0 to
/// 255), or -1 when the child could not become that user, `work` threw, or the child did not end by itself.
int asUnprivileged(const std::function<int()>& work);

/// Runs a shell command as that user, and collects its standard output.
CommandResult runUnprivileged(const std::string& command);

/// Makes a file or folder that user's own, so that its permission bits alone decide what the user may do with it.
void handToUnprivileged(const std::filesystem::path& path);

} // namespace test
