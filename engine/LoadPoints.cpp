/*
 * Fetches sample points from disk only when they are asked for. GetSample checks the number and
 * may call LoadSampleData, which keeps the points in Data; PlaceOf decides which file and offset
 * they come from.
 */
#include "Sf2File_IO_2.h"

#include "Errors.h"
#include "InputFile.h"

namespace {

/// Points past the end of the file are silence.
TWave ReadPoints(const PointsPlace& Place)
{
    const InputFile File(std::string(Place.FileName), Place.Stamp);
    TWave Wave(Place.Count);
    File.ReadAt(Place.Offset, std::as_writable_bytes(std::span(Wave)));
    File.CheckUnchanged();
    return Wave;
}

} // namespace

std::string TSf2Riff::CouldNotOpenText(const std::string& Name)
{
    return "Could not open the file \"" + Name + "\". Any idea why?";
}

PointsPlace TSf2Riff::PlaceOf(const RSampleData& Sample) const
{
    // A negative length counts as none; cast directly, -1 would become 4294967295 points.
    const auto Count = [](int32_t Length) { return static_cast<uint32_t>(std::max(Length, 0)); };
    const FileStamp Stamp = Sample.History.empty() ? FileStamp() : Sample.History.back().Stamp;
    if (Sample.Source)
        return {Sample.Source->FileName, Stamp, Sample.Source->Offset,
                Count(Sample.Source->Frames)};
    return {FileName, Stamp, SmplOffset + uint64_t{Sample.Start} * PointSize, Count(Sample.Length)};
}

RSampleData* TSf2Riff::GetSample(int32_t Index, bool Load)
{
    const auto Position = static_cast<size_t>(Index);
    if (Index < 0 || Position >= SampleCount())
        return nullptr;
    // The outcome is ignored: the sample is returned even when its points could not be read, so
    // Data may still be empty.
    if (Load)
        LoadSampleData(Position);
    return &Samples[Position];
}

bool TSf2Riff::LoadSampleData(size_t Index)
{
    if (Index >= SampleCount())
        return false;
    RSampleData& Sample = Samples[Index];
    if (!Sample.Data.empty())
        return true;

    const BusyCursor Busy(*User);
    // Points of a copied sample come from the file named in Source, and errors there go to the
    // caller; below, a failed open or lack of memory gives false.
    if (Sample.Source) {
        Sample.Data = ReadPoints(PlaceOf(Sample));
        Sample.Length = Sample.Source->Frames;
        return true;
    }
    try {
        Sample.Data = ReadPoints(PlaceOf(Sample));
        return true;
    } catch (const EFOpenError&) {
        User->Tell(BoxType::Error, CouldNotOpenText(FileName));
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
