/*
 * Checks how the knobs and buttons of a MIDI controller reach the synth's parameters: a port name
 * picks a row of the controller table, the row gives a layout, and the layout turns a controller
 * number into a parameter. The first tests look at those tables alone. The Mapping tests work on
 * one shared state, which refresh, choose, number, learn and button alter and moved reads, so the
 * fixture has to put it back after each test.
 */
#include "engine/synth/Synth.h"
#include "platform/Services.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/Mapping.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace controls {
namespace {

using engine::ControllerLayout;
using engine::kNoCC;
using engine::Param;
using Numbers = std::vector<int>;

Numbers paramsOf(const std::vector<ControllerLayout::Control>& row) {
    Numbers numbers;
    for (const auto& control : row) numbers.push_back(control.param ? index(*control.param) : -1);
    return numbers;
}

TEST(Controllers, TheLongestPatternNamesTheModel) {
    // The prefix has 13 characters, so this name is exactly as long as a port name may be; the
    // last case adds one more and matches nothing.
    const std::string longest = "Launchkey 61 " + std::string(engine::kLongestPortName - 13, 'x');
    const std::pair<std::string, int> ports[] = {{"MPK mini", 3},
                                                 {"mpk MINI 3 MIDI 1", 4},
                                                 {"MPK mini Play", -1},
                                                 {"Launchkey Mini MK3", 24},
                                                 {"Launchkey 61", 27},
                                                 {"Arturia MiniLab mkII", 10},
                                                 {"nanoKONTROL2", 14},
                                                 {"nanoKONTROL", 13},
                                                 {"Impact LX25+", 21},
                                                 {"Impact LX88+", 22},
                                                 {"SE25 LX49", 22},
                                                 {"IAC Driver Bus 1", -1},
                                                 {"", -1},
                                                 {longest, 27},
                                                 {longest + "x", -1}};
    for (const auto& [port, row] : ports) EXPECT_EQ(engine::controllerFor(port), row) << port;
}

TEST(Controllers, ParametersFollowTheNumberOfControls) {
    const Numbers faders{23, 24, 25, 26, 27, 28, 29, 30}, withMaster{23, 24, 25, 26, 27, 28, 29, 30, 65};
    const std::tuple<int, Numbers, Numbers> models[] = {
        {2, {5, 2, 3, 4, 11, 112, 12, 13, 17, 18, 20, 19, 22, 32, 34, 33, 38, 42, 45, 49, 47, 53, 51, 15}, withMaster},
        {6, {17, 18, 20, 19, 2, 3, 49, 53}, faders},
        {7, {17, 18, 2, 53}, {}},
        {8, {17, 18, 20, 19, 2, 3, 49, 53, 23, 24, 25, 26, 27, 28, 29, 30}, {}},
        {9, {17, 18, 20, 19, 2, 3, 45, 49, 53}, withMaster},
        {10, {17, 18, 20, 19, 2, 49, 53, 23, 24, 25, 27, 28, 29, 30}, {}},
        {11, {17, 18, 20, 19, 2, 3, 49, 53}, {27, 28, 29, 30}},
        {17, {17, 18, 20, 2, 27, 24, 30, 53}, {65}},
        {29, {}, {}}};
    for (const auto& [row, knobs, second] : models) {
        EXPECT_EQ(paramsOf(engine::controllerLayout(row).knobs), knobs) << row;
        EXPECT_EQ(paramsOf(engine::controllerLayout(row).second), second) << row;
    }

    // Controls in this row answer to two numbers, so 74 and 86 both reach the cutoff.
    const ControllerLayout twoModes = engine::controllerLayout(11);
    EXPECT_EQ(twoModes.at(74), Param::FilterCutoff);
    EXPECT_EQ(twoModes.at(86), Param::FilterCutoff);
    EXPECT_EQ(twoModes.at(31), Param::AmpRelease);
    EXPECT_EQ(twoModes.at(3), std::nullopt);
    EXPECT_EQ(engine::detail::controlsOf(" 1/2 +3 x 4").size(), 2u);
}

TEST(Controllers, LayoutIdsNeverChange) {
    // A chosen model is remembered by this id, so a changed one would leave a saved choice
    // matching no model.
    EXPECT_EQ(engine::layoutId(engine::kControllers[0]), 0x2fd18702);
    EXPECT_EQ(engine::layoutId(engine::kControllers[1]), 0x5fee11c0);
}

// The mapping outlives a test, so each starts from a refresh and ends by clearing the sources and
// host preferences and forgetting the mapping.
class Mapping : public testing::Test {
protected:
    Mapping() { refresh(true); }
    ~Mapping() override {
        system.midiSources.clear();
        std::filesystem::remove(preferences);
        test::forgetMapping();
    }

    // Opening the file truncates it, so a call replaces the ports of the one before; the file is
    // closed on return, ready for refresh to read.
    void enableInHost(const std::vector<std::string>& ports) {
        std::filesystem::create_directories(preferences.parent_path());
        std::ofstream file(preferences);
        file << R"(<Key Name="FL Studio 21"><Key Name="Devices"><Key Name="MIDI input">)";
        for (const std::string& port : ports)
            file << "<Key Name=\"" << port << R"("><Value Name="Enabled">1</Value></Key>)";
    }

    std::optional<Param> move(int cc, float value, bool mapKnobs = true) {
        engine::KnobPickup pickup;
        return moved(*synth, pickup, cc, value, mapKnobs);
    }

    test::FakeSystem system;
    State& mapping = state();
    std::unique_ptr<engine::Synth> synth = std::make_unique<engine::Synth>();
    std::filesystem::path preferences = std::getenv("HOME") + std::string("/Library/Preferences/Image-Line/reg.xml");
};

TEST_F(Mapping, RecognitionPrefersWhatIsBothEnabledAndConnected) {
    // Being both connected and enabled wins, then connected alone, then enabled alone; a name that
    // matches no model counts for nothing.
    const struct {
        std::vector<std::string> connected, enabled;
        const char* name;
        bool fromHost;
    } cases[] = {
        {{"Bus", "LPD8", "BeatStep"}, {"Axiom", "Bus", "BeatStep"}, "Arturia BeatStep", true},
        {{"Bus", "LPD8", "BeatStep"}, {"Axiom"}, "Akai LPD8", false},
        {{"Bus"}, {"Axiom"}, "M-Audio Axiom 49, 61", true},
        {{"Bus"}, {"Bus"}, "Any controller", false},
    };
    for (const auto& each : cases) {
        system.midiSources = each.connected;
        enableInHost(each.enabled);
        refresh(false); // once inside the host, always inside
        EXPECT_EQ(name(mapping), each.name);
        EXPECT_EQ(mapping.fromHost, each.fromHost) << each.name;
    }
}

TEST_F(Mapping, AChoiceOverridesRecognitionAndIsRemembered) {
    system.midiSources = {"LPD8"};
    // 0x1234 is no model's id and so falls back to the plain layout. The choice 1 comes last
    // because the check after the loop expects automatic mode, in which the connected LPD8 is
    // recognised.
    const std::pair<int, const char*> choices[] = {{kStandardNumbers, "Standard MIDI numbers"},
                                                   {0x2fd18702, "Akai APC Key 25"},
                                                   {0x1234, "Any controller"},
                                                   {1, "Akai LPD8"}};
    for (const auto& [mode, shown] : choices) {
        choose(mode);
        refresh(true);
        EXPECT_EQ(name(mapping), shown);
        EXPECT_EQ(platform::setting("Controller", 0), mode);
    }
    EXPECT_EQ(mapping.mode, kAutomatic);

    choose(kStandardNumbers);
    EXPECT_EQ(move(91, 0.5f), Param::ReverbMix);
}

TEST_F(Mapping, ATaughtNumberReplacesBothOfTheModelsOwn) {
    const int id = engine::layoutId(engine::kControllers[11]);
    choose(id);
    const ControllerLayout* before = mapping.layout;
    // Row 11 has eight knobs, numbered 0 to 7, so the second row begins at control 8.
    number(8, 100); // the first fader
    // 200 lies beyond the 0..127 of MIDI, so knob 0 keeps its own number, as the check of 74
    // shows.
    number(0, 200);

    const ControllerLayout& taught = *mapping.layout;
    EXPECT_EQ(taught.at(100), Param::AmpAttack);
    EXPECT_FALSE(taught.at(82) || taught.at(14));
    EXPECT_EQ(taught.at(74), Param::FilterCutoff);
    EXPECT_EQ(before->at(82), Param::AmpAttack) << "the MIDI thread may still hold the old layout";
    EXPECT_FALSE(learn(20));

    number(8, kNoCC);
    EXPECT_EQ(mapping.layout.load()->at(14), Param::AmpAttack);
}

TEST_F(Mapping, TheDefaultLayoutLearnsEightFreeNumbers) {
    // Besides -1, which is no number, these include bank select at 0 and 32, sustain at 64 and
    // channel mode from 120.
    for (const int reserved : {-1, 0, 1, 6, 11, 32, 38, 64, 69, 96, 101, 120})
        EXPECT_FALSE(learn(reserved)) << reserved;
    EXPECT_TRUE(learn(7));
    EXPECT_FALSE(learn(7));
    EXPECT_EQ(platform::setting("CC 3 0", -1), 7);
    // 2, 63, 70, 95, 102 and 119 sit right beside refused numbers. With 7 these make eight, so 13
    // finds no room, and 12, the eighth, drives the reverb mix.
    for (const int cc : {2, 63, 70, 95, 102, 119, 12}) EXPECT_TRUE(learn(cc)) << cc;
    EXPECT_FALSE(learn(13));
    EXPECT_EQ(move(12, 0.25f), Param::ReverbMix);
}

TEST_F(Mapping, ANumberServesOnlyOnePresetButton) {
    button(kNextButton, 64);
    // The later button takes the number, and the earlier one is left with kNoCC, in the saved
    // settings too.
    button(kPreviousButton, 64);
    EXPECT_EQ(std::pair(mapping.previousCC.load(), mapping.nextCC.load()), std::pair(64, kNoCC));
    EXPECT_EQ(platform::setting("Previous preset CC", 0), 64);
    EXPECT_EQ(platform::setting("Next preset CC", 0), kNoCC);
}

TEST_F(Mapping, AKnobMovesItsParameterOnlyWhenNothingElseWantsIt) {
    choose(kStandardNumbers);
    const int moves = mapping.moveCount;
    EXPECT_EQ(move(74, 0.25f), Param::FilterCutoff);
    EXPECT_FALSE(move(74, 0.25f)) << "it is there already";
    EXPECT_FALSE(move(74, 0.5f, false));
    // Moves are counted even when they change nothing, so the three calls add 3; 0.5 of 127 is
    // 63.5, kept as 64.
    EXPECT_EQ(std::tuple(mapping.lastCC.load(), mapping.lastValue.load(), mapping.moveCount - moves),
              std::tuple(74, 64, 3));

    EXPECT_FALSE(move(20, 1));
    EXPECT_EQ(mapping.unmappedCC, 20);

    mapping.learnTarget = kButtonTarget + kNextButton;
    // A button commonly sends 0 when let go, so teaching a button waits for a value above 0; a
    // knob, target 3, is learned even at 0.
    EXPECT_FALSE(move(74, 0));
    EXPECT_EQ(mapping.learnedCC, kNoCC);
    EXPECT_FALSE(move(74, 0.5f));
    EXPECT_EQ(mapping.learnedCC, 74);
    mapping.learnTarget = 3;
    EXPECT_FALSE(move(71, 0));
    EXPECT_EQ(mapping.learnedCC, 71);

    mapping.learnTarget = kNoTarget;
    button(kNextButton, 74);
    // As the next-preset button, 74 no longer reaches the cutoff, which still holds 0.25 from the
    // first move.
    EXPECT_FALSE(move(74, 0));
    EXPECT_EQ(synth->value(Param::FilterCutoff), 0.25f);
}

} // namespace
} // namespace controls
