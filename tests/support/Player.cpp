/*
 * Plays presets of a SoundFont through FluidSynth and compares two renderings by the energy of
 * their difference. The synthesizer in Owner loads the font and keeps it for as long as the Player
 * lives. Each rendering lends that font to a new synthesizer and takes it back at the end.
 * SoundsAlike has both players render the same keys, so that the samples can be compared one by
 * one.
 */
#include "Player.h"

#include <array>
#include <cmath>

namespace {

constexpr int SampleRate = 22050;
constexpr int PercussionBank = 128;

} // namespace

Player::Player(const std::string& FileName)
    : Settings(new_fluid_settings(), delete_fluid_settings), Owner(nullptr, delete_fluid_synth)
{
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    // Settings have to be complete before NewSynth, which creates the synthesizer from them.
    fluid_settings_setnum(Settings.get(), "synth.sample-rate", SampleRate);
    fluid_settings_setint(Settings.get(), "synth.lock-memory", 0);
    Owner = NewSynth();
    const int Id = fluid_synth_sfload(Owner.get(), FileName.c_str(), 0);
    if (Id == FLUID_FAILED)
        throw std::runtime_error("FluidSynth cannot load " + FileName);
    Font = fluid_synth_get_sfont_by_id(Owner.get(), Id);
}

Player::Synth Player::NewSynth() const
{
    return {new_fluid_synth(Settings.get()), delete_fluid_synth};
}

std::vector<Position> Player::Positions() const
{
    std::vector<Position> All;
    fluid_sfont_iteration_start(Font);
    while (fluid_preset_t* Preset = fluid_sfont_iteration_next(Font))
        All.push_back({fluid_preset_get_banknum(Preset), fluid_preset_get_num(Preset)});
    return All;
}

// The result is empty if the font has no preset at this position, which SoundsAlike relies on to
// find a missing copy.
std::vector<float> Player::Render(Position Where, int KeyStep) const
{
    // Voices remember earlier notes, so each preset gets a synthesizer that has not played yet.
    const Synth Fresh = NewSynth();
    const int Id = fluid_synth_add_sfont(Fresh.get(), Font);

    std::vector<float> Sound;
    const auto Listen = [&](int Frames) {
        const size_t First = Sound.size();
        Sound.resize(First + 2 * static_cast<size_t>(Frames));
        // Left and right samples alternate: both channels start at First, one apart, and advance
        // by two.
        fluid_synth_write_float(Fresh.get(), Frames, &Sound[First], 0, 2, &Sound[First], 1, 2);
    };
    if (fluid_synth_program_select(Fresh.get(), 0, Id, Where.Bank, Where.Preset) == FLUID_OK) {
        constexpr std::array Velocities = {127, 40, 90};
        for (int Key = 24; Key <= 108; Key += KeyStep) {
            // With a step of 4, keys 24, 28 and 32 get velocities 127, 40 and 90. A step divisible
            // by 3 would give every key the same velocity.
            fluid_synth_noteon(Fresh.get(), 0, Key, Velocities.at(Key % Velocities.size()));
            Listen(SampleRate / 100);
        }
        Listen(SampleRate);
        fluid_synth_all_notes_off(Fresh.get(), 0);
        Listen(SampleRate / 2);
    }
    // Removes the font without deleting it, since Owner still needs it after Fresh is gone.
    fluid_synth_remove_sfont(Fresh.get(), Font);
    return Sound;
}

testing::AssertionResult SoundsAlike(const Player& Original, Position From, const Player& Copy,
                                     Position To)
{
    // In a percussion bank neighbouring keys can be different instruments, so every key is played.
    const int KeyStep = From.Bank == PercussionBank ? 1 : 4;
    const std::vector<float> Expected = Original.Render(From, KeyStep);
    const std::vector<float> Actual = Copy.Render(To, KeyStep);
    auto Failure = testing::AssertionFailure() << "preset " << From.Bank << ":" << From.Preset;
    if (Actual.size() != Expected.size())
        return Failure << " is missing";

    double Signal = 0;
    double Noise = 0;
    for (size_t I = 0; I < Expected.size(); ++I) {
        Signal += std::pow(Expected[I], 2);
        Noise += std::pow(Actual[I] - Expected[I], 2);
    }
    // The reverb is never quite silent.
    if (Signal < 1e-6)
        return Failure << " is silent";
    // Equal sounds give minus infinity and pass. A noise of 0.001 of the signal gives -30 dB and
    // fails. The negated comparison makes NaN fail too.
    if (const double Decibels = 10 * std::log10(Noise / Signal); !(Decibels <= -40))
        return Failure << " differs by " << Decibels << " dB";
    return testing::AssertionSuccess();
}
