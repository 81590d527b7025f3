#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

/// A preset's place in a bank.
struct PresetPosition {
    uint16_t Bank;
    uint16_t Preset;

    /// As the user reads it and as scripts list it: 000:005.
    std::string Key() const
    {
        std::array<char, sizeof "65535:65535"> Text{};
        std::snprintf(Text.data(), Text.size(), "%.3d:%.3d", Bank, Preset);
        return Text.data();
    }
};
