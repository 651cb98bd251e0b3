/*
 * Opens the phrase view and offers its clicks, keys and menu picks as short calls, with readers
 * for both sides: chops() asks the player, listed() and topLine() ask the editor. The editor
 * notices outside changes on a tick, so helpers that write directly end in tick(0), which passes
 * no time.
 */
#pragma once

#include "editor/layout/ListLayout.h"
#include "engine/phrases/ChopPass.h"
#include "tests/support/EditorRig.h"

namespace test {

/// An editor that shows the phrase view.
struct PhraseRig : EditorRig {
    PhraseRig() {
        press(Button::SequencerTab);
        press(Button::PhraseCard);
    }

    /// As the player has them.
    engine::ChopSettings chops() const { return sound.phrases.settings(); }
    /// Changes the settings as loading a project does.
    void restore(const engine::ChopSettings& settings) {
        sound.phrases.publish(settings);
        // The raised count tells the editor that the settings changed behind its back.
        ++sound.changeCount;
        tick(0);
    }

    std::vector<int> listed() const { return {view().phrases.chopList().begin(), view().phrases.chopList().end()}; }
    int topLine() const { return view().phrases.chops().listPosition; }
    static editor::Point line(int number) { return editor::kPhraseList.line(number).centre(); }
    static editor::Point star(int number) { return {44, line(number).y}; }

    void key(SearchKey pressed) { panel->onSearchKey(pressed); }
    void search(const std::wstring& text) {
        window->search.value().text = text;
        tick(0);
    }
    void pick(const editor::Box& cell, std::vector<std::wstring> titles) {
        // The answer must be ready before the click, which opens the menu.
        willPick(std::move(titles));
        click(cell.centre());
    }
    void pick(Button button, std::vector<std::wstring> titles) {
        pick(view().navigation.box(button), std::move(titles));
    }
};

} // namespace test
