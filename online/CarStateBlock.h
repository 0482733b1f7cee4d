#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/RemoteCarData.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace CodeBase::Online {

// The replicated state of one online car: 59 32-bit words (floats IEEE-754
// single precision, integers signed, booleans 0 or 1). Its layout is the
// wire format every client of a room shares; change it only together with
// OnlineConfig.ProtocolVersion.
//
//   0-2  position    3-6 rotation (x, y, z, w)   7-9 velocity (m/s)
//   10   moving angle  11 drift angle  12 drift value  13 fever value
//   14   the owner's fixed-step game time of the state (0: none yet)
//   15   finish tick (0: racing)  16 out of the race  17 eliminated  18 elimination type
//   19   name length 0..32, 20-51 one code point per word
//   52   flag number (-1: none)   53-58 the look (model, colour, colour index,
//        spoiler, body kit, rim colour index)
//
// Everything read here comes from a peer: the readers check every value and
// give nothing rather than a value the game cannot use.
class CarStateBlock {
public:
    static constexpr std::size_t WordCount = 59;
    static constexpr std::size_t PositionWord = 0, RotationWord = 3, VelocityWord = 7, MovingAngleWord = 10,
                                 DriftAngleWord = 11, DriftValueWord = 12, FeverValueWord = 13, SimTimeWord = 14,
                                 FinishTickWord = 15, OutOfRaceWord = 16, EliminatedWord = 17,
                                 EliminationTypeWord = 18, NameLengthWord = 19, NameWord = 20, FlagWord = 52,
                                 LookWord = 53;
    static constexpr std::size_t MaxNameLength = 32;
    static constexpr int NoFlag = -1;
    static constexpr char FlagSeparator = '|';
    static constexpr std::string_view FlagPrefix = "<sprite=";
    static constexpr std::string_view FlagSuffix = ">";
    // Positions beyond this are not on any track (metres); speeds beyond
    // this no car reaches (m/s). A peer's value outside is refused.
    static constexpr float MaxCoordinate = 100000.0f;
    static constexpr float MaxSpeed = 1000.0f;

    using Words = std::array<std::uint32_t, WordCount>;

    // What the owner writes every simulation tick.
    struct Motion {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation = Engine::Quaternion::Identity();
        Engine::Vector3 Velocity;
        float MovingAngle = 0, DriftAngle = 0, DriftValue = 0, FeverValue = 0;
        float SimTime = 0;
    };
    struct DriverName {
        int Flag = NoFlag;
        std::string Name; // UTF-8, at most 32 code points
    };
    struct RaceMarks {
        std::int32_t FinishTick = 0;
        bool OutOfRace = false;
        bool Eliminated = false;
        int EliminationType = 0; // Damaged 0, Exploded 1, Fallen 2
    };

    static void WriteMotion(std::span<std::uint32_t> words, const Motion& motion);
    // Null when the block is the wrong size or a value is not finite or out
    // of range; a rotation is normalised (a zero one refused).
    static std::optional<Motion> ReadMotion(std::span<const std::uint32_t> words);

    // Words 19-52 from a driver-name string ("<sprite=7>|Name", "|Name" or
    // "Name"); a longer name keeps its first 32 code points.
    static void WriteDriverName(std::span<std::uint32_t> words, std::string_view driverName);
    // Null for a length word outside 0..32 or a code point that is not a
    // printable Unicode scalar (controls, surrogates, beyond U+10FFFF).
    static std::optional<DriverName> ReadDriverName(std::span<const std::uint32_t> words);

    static void WriteLook(std::span<std::uint32_t> words, const Data::RemoteCarData& look);
    // Null when an id is not one the game has; `known` (when given) checks
    // the look against the catalogue as well.
    static std::optional<Data::RemoteCarData> ReadLook(std::span<const std::uint32_t> words,
        const std::function<bool(const Data::RemoteCarData&)>& known = {});

    // Null for an unknown elimination type or a negative finish tick.
    static std::optional<RaceMarks> ReadMarks(std::span<const std::uint32_t> words);

    // "<sprite=" and ">" removed, the rest a 32-bit integer; -1 otherwise.
    static int ParseFlag(std::string_view tag);
    // The label's preset text: "|Name", or "<sprite=7>|Name".
    static std::string PresetName(const DriverName& name);

    static std::uint32_t FloatWord(float value);
    static float WordFloat(std::uint32_t word);
};

} // namespace CodeBase::Online
