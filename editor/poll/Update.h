#pragma once

#include <utility>

namespace editor {

/// Stores what is there now as what is shown. True when that is news.
template <class T> bool update(T& shown, const T& now) {
    return std::exchange(shown, now) != now;
}

} // namespace editor
