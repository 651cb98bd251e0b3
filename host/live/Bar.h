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
    /// Re-reads the editor's scale and skin.
    void followEditor();
    /// Ends a save panel that is open, as if the user had cancelled it.
    void close();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace host
