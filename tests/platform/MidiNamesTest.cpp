/*
 * Runs a table of MIDI source names through the naming function of their sound system, then looks
 * up the controller model by the resulting name. Both steps are checked for each row, and the
 * lookup gets the computed name rather than the expected one, so a wrong name can fail both
 * checks.
 */
#include "platform/MidiNames.h"

#include "controls/ControllerLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sources as the ALSA sequencer (through RtMidi) and JACK list them, with the name a person knows each by and the
// controller model recognised from it. The exact patterns ("=MPK mini", "=V25", "=nanoKONTROL") only ever meet the
// device's own name.
struct Listed {
    // "ALSA" selects alsaSourceName; other text selects jackSourceName, the only one of the two
    // that takes the aliases.
    const char* system;
    std::string name;
    std::vector<std::string> aliases;
    std::string shown;
    // The expected result of engine::controllerFor, with -1 for a name that matches no model.
    int row;
};

// An ALSA name is "client:port" followed by two numbers. The repeated client name, a plain "MIDI
// 1" and the numbers are dropped, while a telling port name such as "LKMK3 MIDI Out" stays. Two
// ports of one device, as 24:0 and 24:1, therefore share a name. JACK's "system:midi_capture_1"
// tells nothing about the device, so the name comes from an alias, where the hyphens of "MPK-mini"
// become spaces. With no alias, or one that only repeats the port, "system" is left.
const Listed kSources[] = {
    {"ALSA", "MPK mini:MPK mini MIDI 1 20:0", {}, "MPK mini", 3},
    {"ALSA", "MPK mini 3:MPK mini 3 MIDI 1 20:0", {}, "MPK mini 3", 4},
    {"ALSA", "V25:V25 MIDI 1 28:0", {}, "V25", 7},
    {"ALSA", "nanoKONTROL:nanoKONTROL MIDI 1 32:0", {}, "nanoKONTROL", 13},
    {"ALSA", "nanoKONTROL2:nanoKONTROL2 _ CTRL 24:0", {}, "nanoKONTROL2 _ CTRL", 14},
    {"ALSA", "Launchkey Mini MK3:Launchkey Mini MK3 MIDI 1 24:0", {}, "Launchkey Mini MK3", 24},
    {"ALSA", "Launchkey Mini MK3:Launchkey Mini MK3 MIDI 2 24:1", {}, "Launchkey Mini MK3", 24},
    {"ALSA", "Launchkey MK3 49:Launchkey MK3 49 LKMK3 MIDI Out 20:0", {}, "Launchkey MK3 49 LKMK3 MIDI Out", 27},
    {"ALSA", "Arturia MiniLab mkII:Arturia MiniLab mkII MIDI 1 20:0", {}, "Arturia MiniLab mkII", 10},
    {"ALSA", "X-TOUCH MINI:X-TOUCH MINI MIDI 1 36:0", {}, "X-TOUCH MINI", 12},
    {"ALSA", "Midi Through:Midi Through Port-0 14:0", {}, "Midi Through", -1},
    {"ALSA", "VMPK Output:out 128:0", {}, "VMPK Output", -1},
    {"ALSA", "Client-130:TouchOSC Bridge 130:0", {}, "Client-130 TouchOSC Bridge", -1},
    {"ALSA", "", {}, "", -1},

    {"JACK", "MiniLab 3 MIDI:out", {}, "MiniLab 3 MIDI", 11},
    {"JACK", "Home-made pedal:midi_out", {}, "Home-made pedal", -1},
    {"JACK", "a2j:MPK mini [20] (capture): MPK mini MIDI 1", {}, "MPK mini", 3},
    {"JACK", "a2j:nanoKONTROL (capture): nanoKONTROL MIDI 1", {}, "nanoKONTROL", 13},
    {"JACK", "a2j:Midi Through [14] (capture): Midi Through Port-0", {}, "Midi Through", -1},
    {"JACK", "Midi-Bridge:V25:(capture_0) V25 MIDI 1", {}, "V25", 7},
    {"JACK", "system:midi_capture_1", {"alsa_pcm:MPK-mini/midi_capture_1"}, "MPK mini", 3},
    {"JACK",
     "system:midi_capture_2",
     {"alsa_pcm:Launchkey-Mini-MK3/midi_capture_2", "something:else"},
     "Launchkey Mini MK3",
     24},
    {"JACK", "system:midi_capture_3", {"system:2-1 nanoKONTROL 1 in"}, "nanoKONTROL", 13},
    {"JACK", "system:midi_capture_4", {"system:midi_capture_4"}, "system", -1},
    {"JACK", "system:midi_capture_5", {}, "system", -1},
};

TEST(MidiNames, ASourceIsKnownByItsDevicesNameAndRecognisedByIt) {
    for (const Listed& source : kSources) {
        const std::string shown = std::string_view(source.system) == "ALSA"
                                      ? platform::alsaSourceName(source.name)
                                      : platform::jackSourceName(source.name, source.aliases);
        EXPECT_EQ(shown, source.shown) << source.system << " " << source.name;
        EXPECT_EQ(engine::controllerFor(shown), source.row) << source.system << " " << source.name;
    }
}

} // namespace
