#pragma once

#include "Sf2File_IO_2.h"

using BankPtr = std::unique_ptr<TSf2Riff>;

/// Copies each preset to the position that it has in Source, taken or not.
inline void CopyAllPresets(const TSf2Riff& Source, TSf2Riff& Dest)
{
    for (size_t I = 0; I < Source.PresetCount(); ++I)
        Dest.CopyPreset(Source, I, Source.Presets[I].Bank, Source.Presets[I].Preset);
}
