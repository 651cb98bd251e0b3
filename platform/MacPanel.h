/*
 * Declares a panel window that is also the delegate of its own native view. Callers drive it
 * through the public overrides; the view calls back through the private ones, which hand events to
 * the receiver given at construction.
 */
#pragma once

#include "platform/PanelWindow.h"
#include "platform/native/TextField.h"
#include "platform/native/View.h"

#include <optional>
#include <stop_token>

/// The real `PanelWindow`: a native view, its two text fields, and the modal calls. It needs a display.
class MacPanel final : public PanelWindow, private platform::native::View::Delegate {
public:
    MacPanel(void* parent, int w, int h, PanelEvents& receiver);
    ~MacPanel() override;

    void close() override;
    void* native() const override;
    void redraw() override;
    void cursor(Cursor kind) override;
    void resize(int w, int h) override;
    int popup(const std::vector<MenuItem>& items, int x, int y) override;
    void typeStart(const std::wstring& text, int x, int y, int w, int h) override;
    std::wstring typeEnd() override;
    void searchStart(const std::wstring& text, int x, int y, int w, int h) override;
    std::wstring searchText() const override;
    void searchFocus() override;
    void searchEnd() override;
    std::string askOpen(const std::vector<std::string>& types) override;
    std::string askSave(const std::string& folder, const std::string& name, const std::string& ext) override;
    void message(const wchar_t* text) override;

private:
    using Pointer = platform::native::Pointer;

    void painting(platform::native::Canvas& canvas) override;
    void ticked() override;
    void pressed(Pointer at, int clicks) override;
    void rightPressed(Pointer at) override;
    void moved(Pointer at) override;
    void released() override;
    void left() override;
    void scrolled(Pointer at, float amount, bool precise) override;
    void dropped(const std::string& path) override;

    // Held by reference, so the receiver must outlive the panel.
    PanelEvents& events;
    // Gives each modal call its token. A stop request cannot be withdrawn, so a closed panel stays
    // closed.
    std::stop_source closing;
    std::optional<platform::native::View> view; ///< Empty once closed.
    // Declared after `view`, and so destroyed before it, because both are built on it.
    std::optional<platform::native::TextField> field, search;
    // The kind `cursor` last set, which can differ from what the view shows once the pointer has
    // left.
    Cursor shape = Cursor::Arrow;
};
