// The editor in use, page by page: what the documentation pictures, the frame benchmark times and the tests paint.
#pragma once

#include "tests/support/EditorRig.h"

#include <span>
#include <string_view>

namespace test {

struct EditorScene {
    const char* name;
    /// Leads a freshly opened editor there.
    void (*stage)(EditorRig&);
    HostKind host = HostKind::Plugin;
};

std::span<const EditorScene> editorScenes();

/// Throws when there is none of that name.
const EditorScene& editorScene(std::string_view name);

/// Sets the skin and the size, and lets the editor follow.
void dress(OpenEditor& editor, int skin, int percent);

} // namespace test
