// How `filter("Poly 12 LP", 6334, reso = .1)` becomes a list of parameter values while the program compiles.
//
// `filter` is a Section: a list of knobs, each a name and a parameter. `reso` is a Key, and assigning to it makes
// an Argument. Calling the section matches arguments to knobs and checks each value against the parameter table.
#pragma once

#include "engine/params/ParamTable.h"
#include "engine/presets/Presets.h"

#include <initializer_list>

namespace engine::factory {

/// Deliberately neither constexpr nor defined: a row that reaches it does not compile, and the compiler quotes
/// the line with the reason.
void mistake(const char* reason);

/// Compilers evaluate this far faster than a comparison of string views.
constexpr bool sameText(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == 0) return true;
    return false;
}

constexpr int placeOf(const char* name, std::span<const char* const> names) {
    int place = 0;
    for (const char* candidate : names) {
        if (sameText(candidate, name)) return place;
        ++place;
    }
    mistake("no such name in this list: check its spelling, case and spaces");
    return 0;
}

/// A number or an option's name, given bare or under a key.
struct Argument {
    constexpr Argument(int whole) : number(static_cast<float>(whole)) {}
    constexpr Argument(double real) : number(static_cast<float>(real)) {}
    constexpr Argument(const char* name) : option(name) {}

    const char* key = "";
    const char* option = "";
    float number = 0;
};

struct Key {
    const char* name;

    // NOLINTNEXTLINE(misc-unconventional-assign-operator): this is what lets a row say `reso = .1`
    constexpr Argument operator=(Argument value) const {
        value.key = name;
        return value;
    }
};

/// The real value that an argument gives a parameter.
constexpr float valueFor(Param param, const Argument& argument) {
    const ParamRow& row = kParams[param];
    if (*argument.option != 0) {
        if (row.kind != ParamKind::Choice) mistake("this knob takes a number");
        return static_cast<float>(placeOf(argument.option, row.options));
    }

    const bool octave = param == Param::Osc1Octave || param == Param::Osc2Octave || param == Param::Osc3Octave;
    const float value = argument.number + (octave ? static_cast<float>(Octave::Normal) : 0);
    if (row.kind == ParamKind::Choice && !octave) mistake("this knob takes the name of an option");
    if (value < row.minimum || value > row.maximum) mistake("the value is outside the parameter's range");
    if ((octave || isCount(param)) && value != static_cast<float>(static_cast<int>(value)))
        mistake("this knob takes a whole number");
    return value;
}

/// What one call of a section sets.
struct Settings {
    static constexpr int kCapacity = 16;

    constexpr Settings& add(Param param, float value) {
        values[count++] = {param, value};
        return *this;
    }

    Override values[kCapacity]{};
    int count = 0;
};

class Section {
public:
    struct Knob {
        Key key{""};
        Param param{};
    };

    /// The knobs of the first list may also be given bare, in their order. Whoever calls the section turns
    /// `switches` on.
    constexpr Section(std::initializer_list<Knob> leading, std::initializer_list<Knob> others = {},
                      std::initializer_list<Param> switches = {})
        : leadingCount(static_cast<int>(leading.size())) {
        for (const Knob& knob : leading) knobs[knobCount++] = knob;
        for (const Knob& knob : others) knobs[knobCount++] = knob;
        for (const Param param : switches) implied.add(param, 1);
    }

    template <class... Arguments> constexpr Settings operator()(Arguments... arguments) const {
        return read({Argument(arguments)...});
    }

private:
    constexpr Settings read(std::initializer_list<Argument> arguments) const {
        Settings settings = implied;
        int place = 0;
        bool keyed = false;
        for (const Argument& argument : arguments) {
            const bool bare = *argument.key == 0;
            if (bare && (keyed || place == leadingCount)) mistake("this value needs the name of its knob");
            keyed = !bare;
            const Param param = bare ? knobs[place++].param : named(argument.key);
            settings.add(param, valueFor(param, argument));
        }
        return settings;
    }

    constexpr Param named(const char* key) const {
        for (int place = 0; place < knobCount; ++place)
            if (sameText(knobs[place].key.name, key)) return knobs[place].param;
        mistake("this section has no such knob");
        return {};
    }

    Knob knobs[Settings::kCapacity]{};
    int knobCount = 0;
    int leadingCount;
    Settings implied;
};

} // namespace engine::factory
