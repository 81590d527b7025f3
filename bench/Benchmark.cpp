// Times the real program, window and log included, from the moment it opens its script until the
// saved bank is on disk under its name.
#include "BankBuilder.h"
#include "RunningProgram.h"
#include "Sandbox.h"
#include "ScriptedUser.h"
#include "Sf2File_IO_2.h"

#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double Seconds;
    double PeakMiB;
};

double SecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

double Median(std::vector<double> Values)
{
    std::ranges::sort(Values);
    return Values[Values.size() / 2];
}

/// So that no run pays for the one before it.
void ClearAway(const std::string& FileName)
{
    fs::remove(FileName);
    sync();
}

/// Runs a script that applies Source to Dest, and so saves Result.
Run Merge(const std::string& Dest, const std::string& Source, const std::string& Result)
{
    WriteFile("script.txt", "[Patches]\nAutosave=1\nAutomatic replace=yes\nDestination file=" +
                                Dest + "\nPatch1=\"" + Source + "\"");
    ClearAway(Result);
    FolderWatch Watch;
    const RunningProgram Program("script.txt");
    Watch.AwaitOpening("script.txt");
    const Clock::time_point Start = Clock::now();
    Watch.AwaitSave(Result);
    return {SecondsSince(Start), static_cast<double>(Program.PeakMemory()) / 1024};
}

/// The memory of the program when its window is up and it has done nothing yet.
double IdleMiB()
{
    WriteFile("script.txt", "");
    FolderWatch Watch;
    const RunningProgram Program("script.txt");
    Watch.AwaitOpening("script.txt");
    return static_cast<double>(Program.PeakMemory()) / 1024;
}

double FlushedCopy(const std::string& FileName)
{
    sync();
    const Clock::time_point Start = Clock::now();
    int Status = 0;
    waitpid(Spawn({"dd", "if=" + FileName, "of=copy", "bs=1M", "conv=fsync", "status=none"}),
            &Status, 0);
    if (Status != 0)
        throw std::runtime_error("dd failed");
    const double Seconds = SecondsSince(Start);
    ClearAway("copy");
    return Seconds;
}

/// Applies Source to bank.sf2. The result of the last round is left in bank-p.sf2.
void CompareWithCopy(const char* Title, const std::string& Source, int Rounds)
{
    std::vector<double> Copies;
    std::vector<double> Merges;
    double PeakMiB = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
        ClearAway("bank-p.sf2");
        Copies.push_back(FlushedCopy("bank.sf2"));
        const Run This = Merge("bank.sf2", Source, "bank-p.sf2");
        Merges.push_back(This.Seconds);
        PeakMiB = std::max(PeakMiB, This.PeakMiB);
    }
    std::printf("%s\n  merge %.3f s, flushed copy %.3f s: ratio %.2f (medians of %d; goal 1.25)\n"
                "  peak memory %.1f MiB above the idle program\n",
                Title, Median(Merges), Median(Copies), Median(Merges) / Median(Copies), Rounds,
                PeakMiB - IdleMiB());
}

void RealBanks()
{
    fs::copy_file(FluidR3_GM, "bank.sf2");
    CompareWithCopy("FluidR3_GS into FluidR3_GM", FluidR3_GS, 15);
}

void HugeBank()
{
    constexpr uint16_t Count = 1536;
    constexpr uint32_t Length = 1 << 20;
    BankBuilder Bank;
    for (uint16_t I = 0; I < Count; ++I)
        Bank.AddSound(I / 128, I % 128, {std::to_string(I), I + 1U, Length});
    Bank.Save("bank.sf2");
    BankBuilder().AddSound(100, 0, {"Added", Count + 1, Length}).Save("source.sf2");
    CompareWithCopy("A preset into a bank of 3 GiB (ten of its samples: 20 MiB)", "source.sf2", 5);

    ScriptedUser User;
    const auto Result = TSf2Riff::Create("bank-p.sf2", true, User);
    for (const uint16_t Index : {uint16_t{Count - 1}, Count}) {
        const RSampleData* Sample = Result->GetSample(Index, true);
        if (!Sample || Sample->Data != Tone(Index + 1U, Length))
            throw std::runtime_error("Wrong points in sample " + std::to_string(Index));
    }
    std::puts("  its own last sample and the added one have the right points");
}

/// Count small samples with an instrument each. Only every Stride-th has a preset too.
BankBuilder ManySamples(uint16_t Count, uint16_t Stride)
{
    BankBuilder Bank;
    for (uint16_t I = 0; I < Count; ++I) {
        // Names of one length, and headers that are otherwise alike, are the hardest to tell apart.
        const SampleSketch Sample{"Small sample " + std::to_string(100'000 + I), I + 1U};
        if (I % Stride == 0)
            Bank.AddSound(I / 128, I % 128, Sample);
        else
            Bank.AddInstrument(Sample.Name, {{{PlaysSample(Bank.AddSample(Sample))}}});
    }
    return Bank;
}

void SmallSamples()
{
    const auto Growth = [](const char* Title, auto Seconds) {
        const double Few = Seconds(5'000);
        const double Many = Seconds(20'000);
        std::printf("%s\n  5,000 samples %.2f s, 20,000 samples %.2f s: %.1f times as long\n",
                    Title, Few, Many, Many / Few);
    };
    Growth("Small samples, a preset each, copied into a new bank", [](uint16_t Count) {
        ManySamples(Count, 1).Save("source.sf2");
        return Merge("new.sf2", "source.sf2", "new.sf2").Seconds;
    });
    Growth("Small samples, half of them unused, pruned", [](uint16_t Count) {
        ManySamples(Count, 2).Save("bank.sf2");
        BankBuilder().Save("source.sf2");
        return Merge("bank.sf2", "source.sf2", "bank-p.sf2").Seconds;
    });
}

} // namespace

int main(int ArgumentCount, char** Arguments)
try {
    const fs::path Parent = fs::absolute(ArgumentCount > 1 ? Arguments[1] : ".");
    for (const auto Measure : {RealBanks, SmallSamples, HugeBank}) {
        const Sandbox Folder(Parent);
        Measure();
        std::fflush(stdout);
    }
} catch (const std::exception& Error) {
    std::fprintf(stderr, "%s\n", Error.what());
    return 1;
}
