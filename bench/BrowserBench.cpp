/*
 * Times opening and closing the preset browser, and refiltering its list, with a thousand starred
 * presets on the shelves. Both benchmarks build their own rig before the timed loop, so writing
 * the preset files and the favourites list is not measured.
 */
#include "tests/editor/library/LibraryRig.h"

#include <benchmark/benchmark.h>

namespace {

using editor::Button;

/// A user with a thousand presets of their own in ten categories, all of them starred.
struct Collector : test::EditorRig {
    Collector() {
        const engine::Bytes preset = test::presetOf("", 0, "Lead, Trance, Progressive, Supersaw");
        std::string favourites;
        for (int i = 0; i < 1000; ++i) {
            // The remainder picks the folder: number 237 lands on "Shelf 7", and each of the ten
            // shelves ends up with a hundred presets.
            const std::string place =
                "Shelf " + std::to_string(i % 10) + "/A sound of my own, number " + std::to_string(i);
            test::shelve(place, preset);
            favourites += place + ".veltrinox\n";
        }
        test::store(test::favouritesFile(), engine::asBytes(favourites));
    }
};

const test::ScratchHome kHome;

/// Should stay within 100 ms.
void openBrowser(benchmark::State& state) {
    Collector rig;
    for ([[maybe_unused]] auto iteration : state) {
        rig.press(Button::PresetName);
        rig.press(Button::Done);
    }
}

/// Should stay within 5 ms. The last letter is typed and deleted in turn.
void refilter(benchmark::State& state, const std::wstring& words) {
    Collector rig;
    rig.press(Button::PresetName);
    std::wstring& typed = rig.window->search.value().text;
    for ([[maybe_unused]] auto iteration : state) {
        // The text has to differ on every tick, or there would be no new search to time. For the
        // one-letter case the shorter form is empty, so that case switches between a filter and
        // none.
        typed = typed == words ? words.substr(0, words.size() - 1) : words;
        rig.tick();
    }
    const editor::BrowserList& list = rig.view().presets.browser.list();
    // Checked once, after the timing, against whichever form was typed last.
    if (list.filter.search != platform::utf8(typed)) state.SkipWithError("the list did not follow the search field");
    state.counters["rows"] = static_cast<double>(list.rows.size());
    state.counters["found"] = list.count();
}

BENCHMARK(openBrowser)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(refilter, oneLetter, L"e")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(refilter, wordsInTheTags, L"lead trance supersaw")->Unit(benchmark::kMillisecond);

} // namespace
