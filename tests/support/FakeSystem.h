/*
 * Replaces the platform layer with objects that record requests and return prepared answers. A
 * FakeSystem registers itself on construction; a window opened through it belongs to the caller,
 * while the system keeps a plain pointer through which a test reaches it. Calls that would wait
 * for a user take their answer from a queue, after a hook that lets the test act while the menu or
 * panel is up. Plain fields hold all the state, so tests set and read them directly.
 */
#pragma once

#include "platform/System.h"

#include <deque>
#include <optional>
#include <utility>

namespace test {

/// A window with no display. It notes what it was asked and gives the answers that the test has queued.
class FakeWindow final : public PanelWindow {
public:
    struct Field {
        std::wstring text;
        Area area;
    };
    struct SaveRequest {
        std::string folder, name, ext;
    };

    FakeWindow(int w, int h, PanelEvents& receiver) : events(receiver), width(w), height(h) {}

    void close() override { closed = true; }
    // The handle is the address of the event receiver, as there is no real window to name.
    void* native() const override { return &events; }
    void redraw() override { ++redraws; }
    void redrawArea(const Area& area) override { redrawnAreas.push_back(area); }
    void cursor(Cursor newShape) override { shape = newShape; }
    void resize(int w, int h) override {
        width = w;
        height = h;
    }

    int popup(const std::vector<MenuItem>& items, int x, int y) override {
        // The request is stored before answer() runs, so whileModal can already inspect the menu;
        // the open and save panels do the same.
        menu = items;
        menuAt = {x, y, 0, 0};
        return answer(picks);
    }

    void typeStart(const std::wstring& text, int x, int y, int w, int h) override { typing = {text, {x, y, w, h}}; }
    // Ends the typing as it reads it: a second call, or one with no field open, gives an empty
    // text. searchText() leaves its field open instead.
    std::wstring typeEnd() override { return std::exchange(typing, std::nullopt).value_or(Field{}).text; }
    void searchStart(const std::wstring& text, int x, int y, int w, int h) override { search = {text, {x, y, w, h}}; }
    std::wstring searchText() const override { return search.value_or(Field{}).text; }
    void searchFocus() override {}
    void searchEnd() override { search.reset(); }

    std::string askOpen(const std::vector<std::string>& types) override {
        openTypes = types;
        return answer(paths);
    }
    std::string askSave(const std::string& folder, const std::string& name, const std::string& ext) override {
        saveRequest = {folder, name, ext};
        return answer(paths);
    }
    void message(const wchar_t* text) override {
        // Noted before the hook runs, so that the hook finds this text last in the list.
        messages.emplace_back(text);
        if (whileModal) whileModal();
    }

    PanelEvents& events;

    // Set by the test. With nothing queued, menus and panels are dismissed.
    std::deque<int> picks;
    std::deque<std::string> paths;
    // Runs inside each popup, panel and message, before it returns. Unless the test clears it, it
    // runs again for the next one.
    std::function<void()> whileModal;

    // What the window was asked.
    int width, height;
    bool closed = false;
    int redraws = 0;
    std::vector<Area> redrawnAreas;
    Cursor shape = Cursor::Arrow;
    std::vector<MenuItem> menu;
    Area menuAt;
    std::optional<Field> typing, search;
    std::vector<std::string> openTypes;
    SaveRequest saveRequest;
    std::vector<std::wstring> messages;

private:
    // Takes the oldest queued answer. With picks holding 3 and 7, the first popup returns 3, the
    // second 7 and a third 0; panels with no path left return an empty string.
    template <class Answer> Answer answer(std::deque<Answer>& queued) {
        if (whileModal) whileModal();
        // Tested after the hook, which may have closed the window or queued the answer. A closed
        // window dismisses the request and leaves the queue as it was.
        if (closed || queued.empty()) return {};
        Answer next = std::move(queued.front());
        queued.pop_front();
        return next;
    }
};

/// A microphone that has heard whatever the test has put into `heard`.
class FakeMicrophone final : public Microphone {
public:
    explicit FakeMicrophone(const std::vector<int16_t>& source) : heard(source) {}

    // Reports no more than kCapacity samples, however many the test supplies.
    size_t recorded() const override { return std::min(heard.size(), kCapacity); }
    const int16_t* data() const override { return heard.data(); }
    void stop() override {}

private:
    // A reference to the system's samples, not a copy: what the test adds during a recording
    // counts at once, and the system must outlive the microphone. Adding samples may move them, so
    // a pointer from data() has to be fetched again.
    const std::vector<int16_t>& heard;
};

/// Stands in for the display, the devices and the clock for as long as it lives.
class FakeSystem : public platform::System {
public:
    // What is registered is the address of this very object, which is why copying is ruled out.
    // The destructor withdraws it with null.
    FakeSystem() { substitute(this); }
    ~FakeSystem() override { substitute(nullptr); }
    FakeSystem(const FakeSystem&) = delete;
    FakeSystem& operator=(const FakeSystem&) = delete;

    std::unique_ptr<PanelWindow> openWindow(void*, int w, int h, PanelEvents& events) override {
        auto opened = std::make_unique<FakeWindow>(w, h, events);
        // Kept without ownership: it dangles once the owner destroys the window, and opening
        // another replaces it.
        window = opened.get();
        return opened;
    }
    std::unique_ptr<Microphone> startMicrophone() override {
        return hasMicrophone ? std::make_unique<FakeMicrophone>(heard) : nullptr;
    }
    int ticks() override { return now; }
    void reveal(const std::string& path) override { revealed.push_back(path); }
    void revealFile(const std::string& path) override { revealedFiles.push_back(path); }
    std::string clipboardText() override { return clipboard; }
    bool copyText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    void beep() override { ++beeps; }
    std::vector<std::string> midiInputs() override { return midiSources; }

    FakeWindow* window = nullptr; ///< The one opened last; its editor owns it.
    bool hasMicrophone = true;
    std::vector<int16_t> heard;
    // Time stands still until the test changes this.
    int now = 100000;
    std::vector<std::string> revealed, revealedFiles;
    std::string clipboard;
    int beeps = 0;
    std::vector<std::string> midiSources;
};

} // namespace test
