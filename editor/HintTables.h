// The fixed texts of the hint line and the About box.
#pragma once

#include "editor/layout/Ids.h"
#include "engine/params/Param.h"

#include <iterator>

namespace editor {

extern const engine::ParamArray<const wchar_t*> kHints;
/// Null for a button with no hint.
extern const PerButton<const wchar_t*> kButtonHints;
extern const wchar_t* const kAboutText;

template <class Key> struct HintRow {
    Key key;
    const wchar_t* text;
};

template <class Table, class Rows> consteval Table hintTable(const Rows& rows) {
    Table table{};
    for (const auto& row : rows) table[row.key] = row.text;
    return table;
}

} // namespace editor
