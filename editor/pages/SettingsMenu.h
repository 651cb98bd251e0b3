// The menu behind the Settings button.
#pragma once

#include "editor/input/Tempo.h"
#include "editor/pages/ControllerPage.h"

namespace editor {

class SettingsMenu {
public:
    SettingsMenu(Context base, Navigation& pages, ControllerPage& controllerPage, Tempo& hostTempo)
        : context(base), navigation(pages), controller(controllerPage), tempo(hostTempo) {}

    /// Shows the menu and carries out the choice.
    void settings();

private:
    std::vector<MenuItem> entries() const;
    void pickFromList(int id);
    void pickCommand(int id);

    Context context;
    Navigation& navigation;
    ControllerPage& controller;
    Tempo& tempo;
};

/// Offers the ready-made compressor settings; a chosen one is a single undo step.
void styles(Context context, const Box& under);

} // namespace editor
