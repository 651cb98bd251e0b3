// The border between the editor and whatever hosts it. Every call is made on the user-interface thread.
#pragma once

#include <vector>

struct MenuItem;
class PanelWindow;

namespace engine {
class Instrument;
struct ChopEvent;
} // namespace engine

/// What the editor asks of its host. Parameters go by their index, as hosts number them; values are normalised.
class PanelHost {
public:
    /// Menu ids from here on belong to appMenu() and come back through appPick().
    static constexpr int kFirstAppMenuId = 20000;

    virtual ~PanelHost() = default;

    /// The sound the editor shows and changes. It outlives the editor.
    virtual engine::Instrument& instrument() = 0;

    /// One gesture on one parameter: edit() stores the value in the instrument and tells the host.
    virtual void beginEdit(int param) = 0;
    virtual void edit(int param, float value) = 0;
    virtual void endEdit(int param) = 0;

    /// Something other than a single parameter changed: the project counts as modified.
    virtual void stateChanged() = 0;
    virtual void setMulticore(bool on) = 0;
    /// The editor's size in pixels changed.
    virtual void resized(int width, int height) = 0;
    virtual bool usesPitchWheel() const { return false; }
    virtual bool insideFL() const = 0;

    /// Shows the host's own menu for a parameter at a pixel position; false when the host has none.
    /// The editor may have been closed by the time the window's popup returns.
    virtual bool paramMenu(int param, PanelWindow& window, int x, int y) = 0;

    /// A stand-alone application gets a tempo field and may add entries to the Settings menu.
    virtual bool standalone() const { return false; }
    virtual void appMenu(std::vector<MenuItem>& /*items*/) {}
    virtual void appPick(int /*id*/) {}
    /// Beats per minute; 0 when the host offers no tempo.
    virtual double tempo() const { return 0.0; }
    virtual void setTempo(double /*bpm*/) {}

    /// Starts an editor note; a velocity of 0 or less ends it.
    virtual void playNote(int note, float velocity) = 0;
    /// The lowest note the computer keyboard plays, or -1 when it plays none.
    virtual int typingKeys() const { return -1; }
    virtual bool midiClock() const { return false; }
    virtual bool toPianoRoll(const std::vector<engine::ChopEvent>& notes) = 0;
};

/// An open editor, as its host holds it.
class Panel {
public:
    /// Opens an editor inside the host's native view. The host outlives it.
    static Panel* create(void* parent, PanelHost& host);

    /// The size an editor would open at.
    static float scale();
    static int width();
    static int height(bool standalone);

    virtual ~Panel() = default;

    /// The editor's native view.
    virtual void* window() const = 0;

    /// Closes the editor; the caller only drops its pointer. Safe while one of the editor's menus or dialogs is
    /// open: from this call on, neither the host nor its instrument is touched again.
    virtual void destroy() = 0;
};

/// Hooks for the module's loading and unloading. The editor needs nothing from either.
inline void panelModuleInit(void* /*module*/) {}
inline void panelModuleExit(void* /*module*/) {}
