#pragma once

#include <functional>

namespace test {

/// How often any thread allocates while the work runs.
long allocationsIn(const std::function<void()>& work);

} // namespace test
