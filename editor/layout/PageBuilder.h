// What the functions that lay out each page have in common. Only the layout's own files include this.
#pragma once

#include "editor/layout/Layout.h"

#include <initializer_list>

namespace editor {

/// Appends the controls and sections of one page.
class PageBuilder {
public:
    PageBuilder(Layout& target, EditorPage onPage) : out(target), page(onPage) {}

    void add(Param param, Type type, const Box& box, const wchar_t* label = nullptr) {
        out.ctls.push_back({param, type, box, page, label});
    }

    /// A selector for a choice, a knob for anything else.
    void add(Param param, const Box& box, const wchar_t* label = nullptr);

    /// Controls of one size side by side, `pitch` apart.
    void row(std::initializer_list<Param> params, Box first, float pitch) {
        for (const Param param : params) {
            add(param, first);
            first.x += pitch;
        }
    }

    void section(const char* title, const Box& box, std::optional<engine::Effect> effect = {}) {
        out.sections.push_back({title, box, effect, page});
        if (effect) out.panelBoxes[*effect] = box;
    }

    /// The compressor's two crossovers share one box; the nearer line takes the pointer.
    void splitters(const Box& box) {
        add(Param::CompLowCrossover, Type::Splitter, box);
        add(Param::CompHighCrossover, Type::Splitter, box);
    }

private:
    Layout& out;
    EditorPage page;
};

void synthPage(PageBuilder page, int lfoShown);
void fxPage(PageBuilder page, bool delaySoft, int eqPoint);

} // namespace editor
