#pragma once

#include <memory>
#include <string>

using GtkWidget = struct _GtkWidget; // NOLINT(bugprone-reserved-identifier): the toolkit's own name

namespace host {

class Host;

/// The strip under the editor: play and stop, the tempo, what is missing, the piano roll and the plugin's hints. It
/// wears the editor's skin at the editor's scale, and follows both when the user changes them there.
class Bar {
public:
    /// `missing` names the devices that could not be had; empty when all are there.
    Bar(Host& host, const std::string& missing);
    ~Bar();
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    GtkWidget* widget() const;
    void showHint(const char* text);
    /// A press in the window that no part of it took, on the bar's labels say: the tempo field gives back the keyboard.
    void pressedElsewhere();
    /// Re-reads the editor's scale and skin.
    void followEditor();
    /// Ends a save panel that is open, with the question or alert over it, as if the user had cancelled them.
    void close();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace host
