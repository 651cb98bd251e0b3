// The editor's ground floor: what nearly every command and gesture works with.
#pragma once

#include "editor/Dialogs.h"
#include "editor/Edits.h"
#include "editor/Panel.h"
#include "editor/StatusLine.h"
#include "editor/Surface.h"
#include "editor/TextEntry.h"

namespace editor {

/// A handful of references, passed and kept by value.
struct Context {
    PanelHost& host;
    engine::Instrument& instrument;
    Surface& surface;
    StatusLine& status;
    Dialogs& dialogs;
    TextEntry& entry;
    Edits& edits;
};

} // namespace editor
