// Writes the small banks that the fuzzer starts from into the current directory.
#include "BankBuilder.h"
#include "Sandbox.h"

// The builder only grows, so each Save also holds whatever was added before it.
int main()
{
    BankBuilder Bank;
    Bank.Save("empty.sf2");

    Bank.Info.insert(Bank.Info.end(), {{"INAM", "Seed"}, {"irom", "NONE"}, {"iver", "1234"}});
    Bank.AddSound(0, 0, {"Piano"}).Save("one-preset.sf2");

    const sfModList Modulator{0x502, Gen::Attenuation, 960, 0, 0};
    const ZoneSketch Global{{{Gen::Pan, 100}, {Gen::AttackVolEnv, -12000}}, {Modulator}};
    // Piano is sample 0, so this pair becomes samples 1 and 2, and each links to the other.
    Bank.AddSample({"Pair", 2, 16, SampleKind::Left, 2});
    Bank.AddSample({"Pair", 3, 16, SampleKind::Right, 1});
    Bank.AddInstrument("Stereo", {Global,
                                  {{{Gen::KeyRange, 0x3C00}, {Gen::Pan, 0}, PlaysSample(1)}},
                                  {{PlaysSample(2)}, {Modulator}}});
    Bank.AddPreset("Layers", 128, 0, {Global, {{PlaysInstrument(0)}}, {{PlaysInstrument(1)}}});
    Bank.Save("stereo.sf2");

    // Chain is sample 3 and links to sample 4, which in turn links to 99, an index far past the
    // last sample.
    Bank.AddSound(300, 1, {"Chain", 4, 16, SampleKind::Left, 4});
    Bank.AddSample({"Broken link", 5, 16, SampleKind::Right, 99});
    Bank.AddSound(0, 2, {"Rom", 6, 16, 0x8001});
    Bank.AddInstrument("Unused", {{{PlaysSample(Bank.AddSample({"Unused", 7, 16}))}}});
    Bank.AddPreset("Lost", 0, 3, {{}, {{PlaysInstrument(99)}}});
    Bank.Save("untidy.sf2");

    BankChunks Deep = Bank.Chunks();
    Deep["ifil"] = {2, 0, 4, 0};
    // The sm24 chunk carries one extra low byte for each 16-bit point, hence the division.
    Deep.Sdta.push_back({"sm24", std::string(Deep["smpl"].size() / PointSize, '\0')});
    WriteFile("24-bit.sf2", Deep.Bytes());
}
