/*
 * Packs a car's motion, driver name, look and race marks into fixed positions of one 59-word block
 * and unpacks them again. Floats travel as bit patterns and integers as plain words. The writers
 * throw on a block of the wrong size, as that is the caller's mistake. The readers return nullopt
 * for a wrong size or a refused value, except that a flag out of range merely becomes NoFlag. Each
 * reader checks only its own section, so a bad look does not stop the motion from being read.
 */
#include "online/CarStateBlock.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/CarColorId.h"
#include "core/CarModelId.h"
#include "core/SpoilerId.h"
#include "engine/ui/Utf8.h"

namespace CodeBase::Online {
namespace {

bool Finite(float v, float limit)
{
    // NaN and infinity are refused whatever the limit; the limit itself is allowed.
    return std::isfinite(v) && std::fabs(v) <= limit;
}

// A name character the label can show: a Unicode scalar that is neither a
// control character nor a surrogate nor a non-character.
bool PrintableCodePoint(std::uint32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    // The mask catches the last two code points of each plane, such as 0xFFFE and 0x1FFFF.
    if (c > 0x10FFFF || (c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF))
        return false;
    return true;
}

// Compares with the listed ids, so a gap in an enum's numbering is refused, which a plain range
// check would let through.
template <typename Enum, std::size_t N> bool Known(int value, const std::array<Enum, N>& all)
{
    for (Enum e : all) {
        if (static_cast<int>(e) == value)
            return true;
    }
    return false;
}

// Restores the sign: the word 0xFFFFFFFF reads as -1, which the readers' lower bounds then catch.
std::int32_t Int(std::span<const std::uint32_t> words, std::size_t at)
{
    return static_cast<std::int32_t>(words[at]);
}

// Colour and rim-colour indices choose from palettes of a few dozen entries.
constexpr int MaxPaletteIndex = 255;
constexpr int MaxBodyKit = 255;

} // namespace

std::uint32_t CarStateBlock::FloatWord(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

float CarStateBlock::WordFloat(std::uint32_t word)
{
    return std::bit_cast<float>(word);
}

void CarStateBlock::WriteMotion(std::span<std::uint32_t> words, const Motion& m)
{
    if (words.size() != WordCount)
        throw std::invalid_argument("CarStateBlock::WriteMotion: a car block has 59 words");
    // The order is the layout of the block. ReadMotion takes the same 15 values by index, from
    // position x at 0 to SimTime at 14, so both must change together.
    const float values[] = {m.Position.x, m.Position.y, m.Position.z, m.Rotation.x, m.Rotation.y, m.Rotation.z,
        m.Rotation.w, m.Velocity.x, m.Velocity.y, m.Velocity.z, m.MovingAngle, m.DriftAngle, m.DriftValue,
        m.FeverValue, m.SimTime};
    for (std::size_t i = 0; i < std::size(values); ++i)
        words[PositionWord + i] = FloatWord(values[i]);
}

std::optional<CarStateBlock::Motion> CarStateBlock::ReadMotion(std::span<const std::uint32_t> words)
{
    if (words.size() != WordCount)
        return std::nullopt;
    float f[15];
    for (std::size_t i = 0; i < 15; ++i)
        f[i] = WordFloat(words[PositionWord + i]);
    Motion m;
    m.Position = {f[0], f[1], f[2]};
    m.Velocity = {f[7], f[8], f[9]};
    m.MovingAngle = f[10];
    m.DriftAngle = f[11];
    m.DriftValue = f[12];
    m.FeverValue = f[13];
    m.SimTime = f[14];
    for (float coordinate : {f[0], f[1], f[2]}) {
        if (!Finite(coordinate, MaxCoordinate))
            return std::nullopt;
    }
    for (float speed : {f[7], f[8], f[9]}) {
        if (!Finite(speed, MaxSpeed))
            return std::nullopt;
    }
    for (float angle : {f[10], f[11]}) {
        if (!Finite(angle, 100000.0f))
            return std::nullopt;
    }
    // Meters run 0..1 in the simulation; a little slack for rounding.
    for (float meter : {f[12], f[13]}) {
        if (!std::isfinite(meter) || meter < -1.0f || meter > 10.0f)
            return std::nullopt;
    }
    if (!std::isfinite(m.SimTime) || m.SimTime < 0.0f || m.SimTime > 1.0e7f)
        return std::nullopt;
    // Computed in double because the square of a large float would overflow. Lengths from 0.5 to 2
    // are accepted and scaled to 1: (0, 0, 0, 1.5) becomes (0, 0, 0, 1). A zero quaternion is
    // refused, so the division below never divides by zero.
    const double length = std::sqrt(double(f[3]) * f[3] + double(f[4]) * f[4] + double(f[5]) * f[5] + double(f[6]) * f[6]);
    if (!std::isfinite(length) || length < 0.5 || length > 2.0)
        return std::nullopt;
    m.Rotation = {static_cast<float>(f[3] / length), static_cast<float>(f[4] / length),
        static_cast<float>(f[5] / length), static_cast<float>(f[6] / length)};
    return m;
}

// Strips every prefix and suffix wherever they stand and parses the rest, so 12 gives 12 with or
// without them.
int CarStateBlock::ParseFlag(std::string_view tag)
{
    std::string rest;
    for (std::size_t i = 0; i < tag.size();) {
        if (tag.substr(i, FlagPrefix.size()) == FlagPrefix) {
            i += FlagPrefix.size();
        } else if (tag.substr(i, FlagSuffix.size()) == FlagSuffix) {
            i += FlagSuffix.size();
        } else {
            rest.push_back(tag[i]);
            ++i;
        }
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The number must fill the whole rest: from_chars would stop at the letter in 12a and still
    // report success. An empty rest and an overflowing number also give NoFlag.
    if (rest.empty() || error != std::errc{} || end != rest.data() + rest.size())
        return NoFlag;
    return value;
}

void CarStateBlock::WriteDriverName(std::span<std::uint32_t> words, std::string_view driverName)
{
    if (words.size() != WordCount)
        throw std::invalid_argument("CarStateBlock::WriteDriverName: a car block has 59 words");
    int flag = NoFlag;
    std::string_view name = driverName;
    // Only the first separator splits the text; later ones stay in the name. Without a separator
    // the whole text is the name and there is no flag.
    if (const std::size_t bar = driverName.find(FlagSeparator); bar != std::string_view::npos) {
        flag = ParseFlag(driverName.substr(0, bar));
        name = driverName.substr(bar + 1);
    }
    std::u32string points = Engine::Utf8::Decode(name);
    std::size_t length = 0;
    for (char32_t c : points) {
        // The limit counts code points, not bytes, and a longer name is cut.
        if (length == MaxNameLength)
            break;
        // Our own name must survive our own reader: unprintables become '?'.
        words[NameWord + length++] = PrintableCodePoint(c) ? static_cast<std::uint32_t>(c) : '?';
    }
    // Clears what a longer earlier name may have left in the block.
    for (std::size_t i = length; i < MaxNameLength; ++i)
        words[NameWord + i] = 0;
    words[NameLengthWord] = static_cast<std::uint32_t>(length);
    words[FlagWord] = static_cast<std::uint32_t>(flag);
}

std::optional<CarStateBlock::DriverName> CarStateBlock::ReadDriverName(std::span<const std::uint32_t> words)
{
    if (words.size() != WordCount)
        return std::nullopt;
    const std::uint32_t length = words[NameLengthWord];
    // Checked before the loop, since a larger length would read past the name's words.
    if (length > MaxNameLength)
        return std::nullopt;
    DriverName result;
    for (std::uint32_t i = 0; i < length; ++i) {
        const std::uint32_t c = words[NameWord + i];
        // One refused character drops the whole name, not just that character.
        if (!PrintableCodePoint(c))
            return std::nullopt;
        Engine::Utf8::Append(result.Name, static_cast<char32_t>(c));
    }
    const std::int32_t flag = Int(words, FlagWord);
    // Flags number a few hundred countries; anything else shows no flag.
    result.Flag = flag >= 0 && flag <= 9999 ? flag : NoFlag;
    return result;
}

// Builds the text that WriteDriverName splits. The separator leads even without a flag, so a name
// A|B becomes |A|B and its own bar is not taken for the flag's.
std::string CarStateBlock::PresetName(const DriverName& name)
{
    if (name.Flag == NoFlag)
        return std::string(1, FlagSeparator) + name.Name;
    return std::string(FlagPrefix) + std::to_string(name.Flag) + std::string(FlagSuffix) + FlagSeparator + name.Name;
}

void CarStateBlock::WriteLook(std::span<std::uint32_t> words, const Data::RemoteCarData& look)
{
    if (words.size() != WordCount)
        throw std::invalid_argument("CarStateBlock::WriteLook: a car block has 59 words");
    // ReadLook reads these six words in the same order, so a new value must be added to both.
    const int values[] = {static_cast<int>(look.ModelId()), static_cast<int>(look.ColorId()), look.ColorIndex(),
        static_cast<int>(look.SpoilerId()), look.BodyId(), look.RimColorIndex()};
    for (std::size_t i = 0; i < std::size(values); ++i)
        words[LookWord + i] = static_cast<std::uint32_t>(values[i]);
}

std::optional<Data::RemoteCarData> CarStateBlock::ReadLook(
    std::span<const std::uint32_t> words, const std::function<bool(const Data::RemoteCarData&)>& known)
{
    if (words.size() != WordCount)
        return std::nullopt;
    const int model = Int(words, LookWord), color = Int(words, LookWord + 1), colorIndex = Int(words, LookWord + 2),
              spoiler = Int(words, LookWord + 3), body = Int(words, LookWord + 4),
              rimColorIndex = Int(words, LookWord + 5);
    // The ids are checked before the casts below, so the look holds only listed enum values.
    if (!Known(model, Data::AllCarModelIds) || !Known(color, Data::AllCarColorIds)
        || !Known(spoiler, Data::AllSpoilerIds))
        return std::nullopt;
    if (colorIndex < 0 || colorIndex > MaxPaletteIndex || rimColorIndex < 0 || rimColorIndex > MaxPaletteIndex
        || body < 0 || body > MaxBodyKit)
        return std::nullopt;
    Data::RemoteCarData look(static_cast<Data::CarModelId>(model), static_cast<Data::CarColorId>(color), colorIndex,
        static_cast<Data::SpoilerId>(spoiler), body, rimColorIndex);
    // The caller's check comes last and sees a complete look, so it can refuse a combination of
    // valid parts. An empty function skips it.
    if (known && !known(look))
        return std::nullopt;
    return look;
}

std::optional<CarStateBlock::RaceMarks> CarStateBlock::ReadMarks(std::span<const std::uint32_t> words)
{
    if (words.size() != WordCount)
        return std::nullopt;
    RaceMarks marks;
    marks.FinishTick = Int(words, FinishTickWord);
    const std::uint32_t out = words[OutOfRaceWord], eliminated = words[EliminatedWord];
    const std::int32_t type = Int(words, EliminationTypeWord);
    // One bad word refuses all the marks. The flags must be exactly 0 or 1, so a 2 is an error and
    // not taken as true.
    if (marks.FinishTick < 0 || out > 1 || eliminated > 1 || type < 0 || type > 2)
        return std::nullopt;
    marks.OutOfRace = out == 1;
    marks.Eliminated = eliminated == 1;
    marks.EliminationType = type;
    return marks;
}

} // namespace CodeBase::Online
