#pragma once

#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct Position {
    int Bank;
    int Preset;
};

/// A bank as FluidSynth plays it.
class Player {
public:
    /// Throws when FluidSynth refuses the file.
    explicit Player(const std::string& FileName);

    std::vector<Position> Positions() const;

    /// Notes all over the keyboard, soft and loud, held and released.
    std::vector<float> Render(Position Where, int KeyStep) const;

private:
    using Synth = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;
    Synth NewSynth() const;

    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> Settings;
    Synth Owner;
    fluid_sfont_t* Font = nullptr;
};

/// Whether the original is audible, and the copy's difference from it at least 40 dB softer.
testing::AssertionResult SoundsAlike(const Player& Original, Position From, const Player& Copy,
                                     Position To);
