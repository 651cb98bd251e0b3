#include "editor/paint/Skin.h"
#include "engine/phrases/ChopExport.h"
#include "host/Files.h"
#include "host/Host.h"
#include "host/Module.h"
#include "host/PianoRoll.h"
#include "host/live/Live.h"
#include "host/live/Window.h"
#include "platform/WideText.h"
#include "tests/support/FilePanels.h"
#include "tests/support/RealWindow.h"
#include "tests/support/Scratch.h"

#include <csignal>
#include <gmock/gmock.h>
#include <gtk/gtk.h>
#include <sstream>

namespace {

using editor::Button;

/// A note as a MIDI file holds it: ticks of 96 to the quarter.
struct Note {
    int on, off, key, velocity;
    bool operator==(const Note&) const = default;
};

/// The notes of a MIDI file as midicsv reads them, in the order they begin.
std::vector<Note> notesIn(const std::string& file) {
    const test::CommandResult csv = test::run("midicsv '" + file + "'");
    EXPECT_EQ(csv.status, 0) << csv.output;
    EXPECT_THAT(csv.output, testing::HasSubstr("0, 0, Header, 0, 1, 96\n"));
    std::vector<Note> notes;
    std::istringstream lines(csv.output);
    for (std::string line; std::getline(lines, line);) {
        int track = 0, tick = 0, channel = 0, key = 0, velocity = 0;
        char kind[16] = {};
        if (std::sscanf(line.c_str(), "%d, %d, %15[A-Za-z_], %d, %d, %d", &track, &tick, kind, &channel, &key,
                        &velocity) != 6 ||
            !std::string_view(kind).starts_with("Note_"))
            continue;
        EXPECT_EQ(channel, 0) << line;
        const std::string what = kind;
        if (what == "Note_on_c" && velocity > 0) {
            notes.push_back({tick, -1, key, velocity});
        } else if (what == "Note_off_c" || what == "Note_on_c") {
            const auto open = std::ranges::find_if(notes, [&](const Note& n) { return n.key == key && n.off < 0; });
            EXPECT_NE(open, notes.end()) << line;
            if (open != notes.end()) open->off = tick;
        }
    }
    std::ranges::stable_sort(notes, {}, &Note::on);
    return notes;
}

/// What the phrase player's export gives for the sound a new instance starts with: one pass of the first phrase, in A.
std::vector<Note> phraseOfANewInstance() {
    std::vector<Note> notes;
    for (const engine::ChopEvent& event : engine::chopNotes({}, 9, engine::ChopMood::None, 1)) {
        const int on = int(std::lround(event.start * 96));
        const int velocity = std::clamp(int(std::lround(event.velocity * 127)), 1, 127);
        notes.push_back({on, on + std::max(1, int(std::lround(event.length * 96))), event.note, velocity});
    }
    std::ranges::stable_sort(notes, {}, &Note::on);
    return notes;
}

GtkWidget* widgetWith(GtkWidget* root, const std::function<bool(GtkWidget*)>& wanted) {
    if (wanted(root)) return root;
    if (!GTK_IS_CONTAINER(root)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(root));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = widgetWith(GTK_WIDGET(child->data), wanted);
    g_list_free(children);
    return found;
}

GtkWidget* hostWindow() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* window = windows; window && !found; window = window->next)
        if (g_strcmp0(gtk_window_get_title(GTK_WINDOW(window->data)), "Veltrinox") == 0 &&
            gtk_widget_get_mapped(GTK_WIDGET(window->data)))
            found = GTK_WIDGET(window->data);
    g_list_free(windows);
    return found;
}

GtkWidget* labelled(const std::string& text) {
    return widgetWith(hostWindow(), [&](GtkWidget* widget) {
        return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_width(widget) > 1 &&
               ((GTK_IS_BUTTON(widget) && g_strcmp0(gtk_button_get_label(GTK_BUTTON(widget)), text.c_str()) == 0) ||
                (GTK_IS_LABEL(widget) && std::string(gtk_label_get_text(GTK_LABEL(widget))).starts_with(text)));
    });
}

GtkWidget* theBar() {
    return widgetWith(hostWindow(),
                      [](GtkWidget* widget) { return g_strcmp0(gtk_widget_get_name(widget), "veltrinox-bar") == 0; });
}

struct HostBar : testing::Test {
    /// Lets the server know the window has gone, so that programs of later tests do not find it.
    ~HostBar() override { gdk_display_sync(gdk_display_get_default()); }

    /// Has `action` run once the current step is over, so that a menu or panel it opens can be dealt with by the next.
    void later(std::function<void()> action) {
        pending = std::move(action);
        g_idle_add_once([](gpointer self) { static_cast<HostBar*>(self)->pending(); }, this);
    }
    void clickWidget(GtkWidget* widget, int alongX = 4, int alongY = 4) {
        int x = 0, y = 0;
        ASSERT_TRUE(gtk_widget_translate_coordinates(widget, hostWindow(), alongX, alongY, &x, &y));
        screen.click(x, y);
    }
    void press(Button button) {
        const editor::Point at = layout.buttons[button].centre();
        screen.click(int(at.x), int(at.y));
    }
    /// Klendrum's "To piano roll" on a new instance's first phrase; true once the bar shows the roll.
    bool sendThePhraseToTheRoll() {
        press(Button::SequencerTab);
        press(Button::PhraseCard);
        press(Button::ToPianoRoll);
        return screen.waitUntil([&] { return labelled("Save as MIDI...") != nullptr; });
    }

    std::function<void()> pending;
    test::Screen& screen = test::Screen::shared();
    const editor::Layout layout = editor::layout({}, {});
    const test::ScratchFolder folder;
    const host::Module module{VELTRINOX_BUILD_DIR "/Veltrinox.so"};
    host::Host host;
};

TEST_F(HostBar, APhraseSentWithTheButtonIsSavedNoteForNote) {
    host.load(module.factory());
    const std::string saved = folder / "phrase.mid";
    std::string rollLabel;
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    EXPECT_EQ(labelled("Piano roll"), nullptr) << "empty, it stays out of the way";
                    ASSERT_TRUE(sendThePhraseToTheRoll());
                    rollLabel = gtk_label_get_text(GTK_LABEL(labelled("Piano roll")));
                    later([this] { clickWidget(labelled("Save as MIDI...")); });
                });
    screen.answerPanel("Save", saved);
    screen.when([] { return labelled("Saved") != nullptr; }, [] { gtk_window_close(GTK_WINDOW(hostWindow())); });
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());

    const std::vector<Note> expected = phraseOfANewInstance();
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(host.pianoRoll().size(), expected.size());
    EXPECT_EQ(rollLabel, "Piano roll: " + std::to_string(expected.size()) + " notes");
    const std::vector<Note> heard = notesIn(saved);
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(std::tie(heard[i].on, heard[i].off, heard[i].key),
                  std::tie(expected[i].on, expected[i].off, expected[i].key))
            << "note " << i;
        // The piano roll counts velocity to 128, the file to 127.
        EXPECT_NEAR(heard[i].velocity, expected[i].velocity, 1) << "note " << i;
    }
}

/// Where the sound grows the most within a stretch of frames: the start of the 64-frame hop that is loudest against the
/// hop before it, with how many times louder it is.
std::pair<long, double> sharpestRise(test::Samples signal, long from, long to) {
    constexpr long kHop = 64;
    std::pair<long, double> sharpest{-1, 0};
    double before = test::rms(signal.subspan(std::size_t(from), kHop));
    for (long at = from + kHop; at + kHop <= to; at += kHop) {
        const double now = test::rms(signal.subspan(std::size_t(at), kHop));
        if (now / std::max(before, 1e-6) > sharpest.second) sharpest = {at, now / std::max(before, 1e-6)};
        before = now;
    }
    return sharpest;
}

TEST_F(HostBar, PlayPlaysThePianoRollInTimeAndStopEndsIt) {
    host.load(module.factory());
    constexpr int kRate = 44100;
    constexpr long kBlock = 256;
    const double framesPerBeat = kRate * 60 / host.tempo();
    const std::vector<Note> notes = phraseOfANewInstance();
    // The roll lasts as many whole bars of 4/4 as its notes reach into.
    constexpr int kTicksPerBar = 4 * host::kTicksPerQuarter;
    const int lastTick = std::ranges::max(notes, {}, &Note::off).off;
    const int rollTicks = (lastTick + kTicksPerBar - 1) / kTicksPerBar * kTicksPerBar;
    const auto frameOf = [&](int tick) { return std::lround(tick * framesPerBeat / host::kTicksPerQuarter); };
    const long firstPass = frameOf(rollTicks);
    test::Signal left, afterStop;
    const auto renderSeconds = [&](test::Signal& into, double seconds) {
        std::vector<float> block(2 * kBlock);
        for (long done = 0; done < std::lround(seconds * kRate); done += kBlock) {
            std::ranges::fill(block, 0.0f);
            host.render(block);
            for (long frame = 0; frame < kBlock; ++frame) into.push_back(block[2 * std::size_t(frame)]);
        }
    };
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    ASSERT_TRUE(sendThePhraseToTheRoll());
                    clickWidget(labelled("Play"));
                    ASSERT_TRUE(host.playing());
                    renderSeconds(left, double(firstPass) / kRate + 1);
                    clickWidget(labelled("Stop"));
                    ASSERT_FALSE(host.playing());
                    renderSeconds(afterStop, 0.5);
                    gtk_window_close(GTK_WINDOW(hostWindow()));
                });
    host::runWindow(host);
    ASSERT_TRUE(screen.stepsDone());

    // Each note that follows a rest starts within a block of its time, at its pitch; and the first plays again once
    // the bars are over. A note struck in the release of the one before has no clear start to measure.
    std::vector<Note> heard = notes;
    heard.push_back({notes[0].on + rollTicks, notes[0].off + rollTicks, notes[0].key, 0});
    int measured = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const Note& note = heard[i];
        if (i > 0 && note.on - heard[i - 1].off < 48) continue;
        ++measured;
        const auto due = frameOf(note.on);
        const auto [rise, by] = sharpestRise(left, due - 2048, due + 2048);
        EXPECT_NEAR(rise, due, kBlock) << "the note at tick " << note.on;
        EXPECT_GT(by, 3) << "the note at tick " << note.on;
        if (note.off - note.on < 48) continue; // too short to hear a bass note's pitch in
        // Searched within a fifth, where the phrase's other notes lie, but not an octave up, where a bass may be
        // louder. The detuned saws of a new sound and a fifth of a second at 50 Hz leave 25 cents of doubt; the
        // nearest wrong key is 100 away.
        const double hertz = 440 * std::exp2((note.key - 69) / 12.0);
        const auto sounding = test::Samples(left).subspan(std::size_t(due + 1024), std::size_t(0.2 * kRate));
        EXPECT_NEAR(test::cents(test::Spectrum(sounding, kRate).strongest(hertz * 0.74, hertz * 1.5), hertz), 0, 40)
            << "the note at tick " << note.on;
    }
    EXPECT_GT(measured, 25);
    EXPECT_LT(test::peak(test::between(afterStop, 0.3, 0.5, kRate)), 0.001);
}

/// The text on the bar's right, where the plugin's hints show.
std::string hintOnTheBar() {
    GtkWidget* hint = widgetWith(theBar(), [](GtkWidget* widget) {
        return GTK_IS_LABEL(widget) && gtk_label_get_ellipsize(GTK_LABEL(widget)) == PANGO_ELLIPSIZE_END;
    });
    return hint ? gtk_label_get_text(GTK_LABEL(hint)) : "(no hint)";
}

TEST_F(HostBar, ShowsOnlyTheValuesAPersonChanged) {
    host.load(module.factory());
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    press(Button::SequencerTab);
                    press(Button::SequencerPower);
                    EXPECT_TRUE(screen.waitUntil([] { return hintOnTheBar() == "Sequencer: On"; })) << hintOnTheBar();
                    for (const Button step : {Button::NextPreset, Button::NextPreset, Button::PreviousPreset}) {
                        press(step);
                        // Some of the host's idle calls, in which the changes of a new sound reach it.
                        const gint64 until = g_get_monotonic_time() + 200'000;
                        EXPECT_TRUE(screen.waitUntil([&] { return g_get_monotonic_time() > until; }));
                        EXPECT_EQ(hintOnTheBar(), "") << "after a preset step";
                    }
                    press(Button::SequencerPower);
                    EXPECT_TRUE(screen.waitUntil([] { return !hintOnTheBar().empty(); }));
                    EXPECT_THAT(hintOnTheBar(), testing::StartsWith("Sequencer: "));
                    gtk_window_close(GTK_WINDOW(hostWindow()));
                });
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());
}

// Like every test here, with the toolkit's criticals fatal, as G_DEBUG=fatal-criticals makes them.
TEST_F(HostBar, ASaveThatFailsSaysWhyAndNoLongerClaimsTheLastOne) {
    host.load(module.factory());
    const auto clickSave = [this] { later([this] { clickWidget(labelled("Save as MIDI...")); }); };
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    ASSERT_TRUE(sendThePhraseToTheRoll());
                    clickSave();
                });
    screen.answerPanel("Save", folder / "first.mid");
    screen.when([] { return hintOnTheBar().starts_with("Saved "); }, clickSave);
    screen.cancelPanel("Save");
    screen.when([] { return gtk_grab_get_current() == nullptr; }, clickSave);
    // A folder that takes no new files, even from the superuser.
    screen.answerPanel("Save", "/proc/piano roll.mid");
    std::string told;
    screen.whenDialogShows("The piano roll was not saved", [&] {
        told = hintOnTheBar();
        test::Screen::shared().key("Return");
    });
    screen.when([] { return gtk_grab_get_current() == nullptr; }, [] { gtk_window_close(GTK_WINDOW(hostWindow())); });
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());
    EXPECT_EQ(told, "") << "while the alert says that the piano roll was not saved";
    EXPECT_EQ(test::run("ls -A " + folder.path().string()).output, "first.mid\n");
}

/// Closes the window when the steps have not all been taken within a minute, as when a question never comes.
class Deadline {
public:
    Deadline()
        : source(g_timeout_add_seconds(
              60,
              [](gpointer self) {
                  ADD_FAILURE() << "a step's moment never came";
                  static_cast<Deadline*>(self)->source = 0;
                  if (hostWindow()) gtk_window_close(GTK_WINDOW(hostWindow()));
                  return G_SOURCE_REMOVE;
              },
              this)) {}
    ~Deadline() {
        if (source != 0) g_source_remove(source);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    guint source;
};

// The panel adds ".mid" to a name typed without it, so it is about that file that the user is asked, once.
TEST_F(HostBar, AsksBeforeReplacingTheFileThatWillReallyBeWritten) {
    host.load(module.factory());
    const std::string taken = folder / "chords140.mid";
    const std::vector<std::uint8_t> earlier(52, 0x90);
    test::store(taken, earlier);
    const std::string question = "“chords140.mid” already exists. Do you want to replace it?";
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    ASSERT_TRUE(sendThePhraseToTheRoll());
                    later([this] { clickWidget(labelled("Save as MIDI...")); });
                });
    screen.answerPanel("Save", folder / "chords140");
    screen.whenDialogShows(question, [&] { screen.key("Escape"); });
    // Kept, and back in the panel.
    screen.answerPanel("Save", taken);
    screen.whenDialogShows(question, [&] {
        EXPECT_EQ(test::bytesOf(taken), earlier);
        screen.key("alt+r");
    });
    screen.when([] { return hintOnTheBar().starts_with("Saved "); },
                [] { gtk_window_close(GTK_WINDOW(hostWindow())); });
    const Deadline deadline;
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());
    EXPECT_EQ(notesIn(taken).size(), phraseOfANewInstance().size());
    EXPECT_EQ(test::run("ls -A " + folder.path().string()).output, "chords140.mid\n");
}

TEST_F(HostBar, ASignalEndsAnOpenSavePanelWithTheWindow) {
    host.load(module.factory());
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    ASSERT_TRUE(sendThePhraseToTheRoll());
                    later([this] { clickWidget(labelled("Save as MIDI...")); });
                });
    screen.whenDialogShows("Save", [] { std::raise(SIGINT); });
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());
    EXPECT_EQ(hostWindow(), nullptr);
}

TEST_F(HostBar, ASignalEndsTheQuestionAboutReplacingAFileWithItsPanelAndTheWindow) {
    host.load(module.factory());
    test::store(folder / "taken.mid", {});
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    ASSERT_TRUE(sendThePhraseToTheRoll());
                    later([this] { clickWidget(labelled("Save as MIDI...")); });
                });
    screen.answerPanel("Save", folder / "taken");
    screen.whenDialogShows("already exists", [] { std::raise(SIGINT); });
    const Deadline deadline;
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());
    EXPECT_EQ(hostWindow(), nullptr);
    EXPECT_TRUE(test::bytesOf(folder / "taken.mid").empty());
}

GtkWidget* tempoField() {
    return widgetWith(theBar(), [](GtkWidget* widget) { return GTK_IS_SPIN_BUTTON(widget); });
}

// Up and Down are the keys a tempo field listens to, and Tab the one that walks into it.
TEST_F(HostBar, ItsPanelCannotBeHurriedIntoTheListOfRecentFiles) {
    host.load(module.factory());
    const test::ScratchFolder empty;
    std::vector<std::filesystem::path> played;
    for (const char* name : {"Take 1.mid", "Take 2.mid", "Take 3.mid"})
        test::store(played.emplace_back(folder / name), {});
    test::addToRecentFiles(played);
    screen.when([] { return hostWindow() != nullptr; },
                [&] {
                    ASSERT_TRUE(sendThePhraseToTheRoll());
                    later([this] { clickWidget(labelled("Save as MIDI...")); });
                });
    screen.whenDialogShows("Save", [&] { test::hurryThroughRecentFiles(screen, empty.path()); });
    screen.when([] { return gtk_grab_get_current() == nullptr; },
                [] {
                    EXPECT_FALSE(hintOnTheBar().starts_with("Saved "));
                    gtk_window_close(GTK_WINDOW(hostWindow()));
                });
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());
}

TEST_F(HostBar, KeysOverTheEditorReachTheTempoOnlyOnceAPersonHasClickedIntoIt) {
    host.load(module.factory());
    const editor::Point nothingThere = editor::Layout::hintBox.centre();
    const auto overTheEditor = [&](const std::vector<std::string>& keys) {
        screen.moveTo(int(nothingThere.x), int(nothingThere.y));
        for (const std::string& key : keys) screen.key(key);
    };
    // On its text, left of its buttons.
    const auto clickIntoTempo = [&] {
        clickWidget(tempoField(), 12, gtk_widget_get_allocated_height(tempoField()) / 2);
    };
    const auto backFrom = [&](const char* key) { return [&screen = screen, key] { screen.key(key); }; };
    const std::pair<const char*, std::function<void()>> waysBack[] = {
        {"Return", backFrom("Return")},
        {"Escape", backFrom("Escape")},
        {"a click on the editor", [&] { screen.click(int(nothingThere.x), int(nothingThere.y)); }},
        {"a click on the bar's label", [&] { clickWidget(labelled("BPM")); }},
        {"a click on Play", [&] { clickWidget(labelled("Play")); }},
    };
    screen.when([] { return hostWindow() != nullptr && tempoField() != nullptr; },
                [&] {
                    overTheEditor({"Down", "Up", "Tab", "Down", "Down", "Down", "Tab", "Up"});
                    EXPECT_EQ(host.tempo(), 120);
                    EXPECT_FALSE(gtk_widget_has_focus(tempoField()));
                    double tempo = 120;
                    for (const auto& [way, giveBack] : waysBack) {
                        clickIntoTempo();
                        screen.key("Up");
                        EXPECT_EQ(host.tempo(), ++tempo) << way;
                        EXPECT_TRUE(gtk_widget_has_focus(tempoField())) << way;
                        giveBack();
                        EXPECT_FALSE(gtk_widget_has_focus(tempoField())) << way;
                        overTheEditor({"Down", "Tab", "Down"});
                        EXPECT_EQ(host.tempo(), tempo) << way;
                    }
                    // Escape also takes back what was typed.
                    clickIntoTempo();
                    screen.key("ctrl+a");
                    screen.type("90");
                    screen.key("Escape");
                    EXPECT_EQ(host.tempo(), tempo);
                    EXPECT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(tempoField()))), "125.0");
                    gtk_window_close(GTK_WINDOW(hostWindow()));
                });
    const Deadline deadline;
    host::runWindow(host);
    EXPECT_TRUE(screen.stepsDone());
}

TEST_F(HostBar, SaysWhatIsMissing) {
    host.load(module.factory());
    screen.when([] { return labelled("Found no audio output and no MIDI input") != nullptr; },
                [&] { gtk_window_close(GTK_WINDOW(hostWindow())); });
    host::playLive(host);
    EXPECT_TRUE(screen.stepsDone());
}

/// Whether the bar's top right corner, where nothing but the hint can lie, has the colours of the skin's band.
bool wearsSkin(const editor::Skin& skin) {
    GtkWidget* bar = theBar();
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(bar, hostWindow(), gtk_widget_get_allocated_width(bar) - 3, 3, &x, &y);
    const Gdiplus::Color seen = test::Screen::shared().screenshot({x, y, 1, 1}).GetPixel(0, 0);
    const Gdiplus::Color top = skin.colour[editor::cBandTop], bottom = skin.colour[editor::cBandBottom];
    const auto within = [](int value, int a, int b) {
        return value >= std::min(a, b) - 3 && value <= std::max(a, b) + 3;
    };
    return within(seen.red, top.red, bottom.red) && within(seen.green, top.green, bottom.green) &&
           within(seen.blue, top.blue, bottom.blue);
}

TEST_F(HostBar, FollowsTheEditorsScaleAndSkin) {
    host.load(module.factory());
    int heightAtFirst = 0;
    const auto openSettings = [this](float scale) {
        const editor::Point at = layout.buttons[Button::Settings].centre();
        later([=, this] { screen.click(int(at.x * scale), int(at.y * scale)); });
    };
    screen.when([] { return hostWindow() && theBar() && gtk_widget_get_allocated_height(theBar()) > 1; },
                [&] {
                    EXPECT_TRUE(screen.waitUntil([] { return wearsSkin(editor::kSkins[0]); }));
                    heightAtFirst = gtk_widget_get_allocated_height(theBar());
                    openSettings(1);
                });
    screen.pickFromMenu({"Window size", "200 %"});
    screen.when([] { return gtk_widget_get_allocated_width(hostWindow()) == 2240; },
                [&] { EXPECT_GE(gtk_widget_get_allocated_height(theBar()), 1.8 * heightAtFirst); });
    for (const char* name : {"Dark", "Light", "Classic"}) {
        const auto& skin = *std::ranges::find_if(editor::kSkins,
                                                 [&](const editor::Skin& s) { return platform::utf8(s.name) == name; });
        screen.when([] { return true; }, [&] { openSettings(2); });
        screen.pickFromMenu({"Look", name});
        screen.when([&] { return wearsSkin(skin); }, [] {});
    }
    // The editor's scale stays for the rest of the process.
    screen.when([] { return true; }, [&] { openSettings(2); });
    screen.pickFromMenu({"Window size", "100 %"});
    screen.when([] { return gtk_widget_get_allocated_width(hostWindow()) == 1120; },
                [&] {
                    EXPECT_EQ(gtk_widget_get_allocated_height(theBar()), heightAtFirst);
                    gtk_window_close(GTK_WINDOW(hostWindow()));
                });
    // A step whose moment never comes would keep the window open for ever.
    guint guard = g_timeout_add_seconds(
        60,
        [](gpointer self) {
            ADD_FAILURE() << "the bar did not follow";
            *static_cast<guint*>(self) = 0;
            gtk_window_close(GTK_WINDOW(hostWindow()));
            return G_SOURCE_REMOVE;
        },
        &guard);
    host::runWindow(host);
    if (guard != 0) g_source_remove(guard);
    EXPECT_TRUE(screen.stepsDone());
}

} // namespace
