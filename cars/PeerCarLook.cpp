/*
 * Rebuilds a received look from values that the catalogue and palettes accept. One Check overload
 * only unpacks its argument into Raw; the other finds the model first, because spoilers and body
 * kits are judged against it, then repairs colour, spoiler, body and rims one by one. However many
 * fields are repaired, a call logs one warning. CheckName is independent of this and filters a
 * name code point by code point.
 */
#include "cars/PeerCarLook.h"

#include <algorithm>

#include "cars/ICarColorProvider.h"
#include "core/CarModelData.h"
#include "core/IStaticDataService.h"
#include "engine/base/Log.h"
#include "engine/ui/Utf8.h"

namespace CodeBase::Cars::Core {

namespace {
constexpr const char* LogTag = "Car Look";
constexpr char32_t Replacement = 0xFFFD;
} // namespace

PeerCarLook::PeerCarLook(const Services::StaticData::IStaticDataService& staticData, const ICarColorProvider& colors)
    : _staticData(&staticData)
    , _colors(&colors)
{
}

Data::RemoteCarData PeerCarLook::Check(const Data::RemoteCarData& look) const
{
    Raw raw;
    raw.ModelId = static_cast<std::int32_t>(look.ModelId());
    raw.ColorId = static_cast<std::int32_t>(look.ColorId());
    raw.ColorIndex = look.ColorIndex();
    raw.SpoilerId = static_cast<std::int32_t>(look.SpoilerId());
    raw.BodyId = look.BodyId();
    raw.RimColorIndex = look.RimColorIndex();
    return Check(raw);
}

Data::RemoteCarData PeerCarLook::Check(const Raw& raw) const
{
    const StaticData::CarModelData* model = nullptr;
    // The range is tested on the raw number before the cast. A lookup that returns null takes the
    // same fallback as a number out of range.
    if (raw.ModelId >= 0 && raw.ModelId < _staticData->CarModelsCount())
        model = _staticData->ForCarModel(static_cast<Data::CarModelId>(raw.ModelId));
    if (!model) {
        Engine::Log::Warning(LogTag, "a peer's car has an unknown model; it is shown as the first model");
        const auto all = _staticData->AllCarModels();
        const Data::CarModelId fallback = all.empty() ? Data::CarModelId{} : all.front()->CarModel;
        return Data::RemoteCarData(fallback, Data::CarColorId::Non, 0, Data::SpoilerId::Undefined, 0, 0);
    }

    bool repaired = false;
    auto colorId = static_cast<Data::CarColorId>(raw.ColorId);
    // Treats the ids from Non to Custom as one unbroken range.
    const bool knownColor = raw.ColorId >= static_cast<int>(Data::CarColorId::Non)
        && raw.ColorId <= static_cast<int>(Data::CarColorId::Custom);
    if (!knownColor) {
        colorId = Data::CarColorId::Non;
        repaired = true;
    }
    const int customCount = static_cast<int>(_colors->CustomColors().size());
    int colorIndex = raw.ColorIndex;
    // Only a custom colour uses the index, so for other colours it is cleared without counting as
    // a repair: Red with index 77 becomes Red with 0, and no warning is logged.
    if (colorId != Data::CarColorId::Custom) {
        colorIndex = 0;
    } else if (colorIndex < 0 || colorIndex >= customCount) {
        colorId = Data::CarColorId::Non;
        colorIndex = 0;
        repaired = true;
    }

    auto spoiler = static_cast<Data::SpoilerId>(raw.SpoilerId);
    const auto& available = model->Spoilers.AvailableSpoilers;
    // None and Undefined are accepted even when the model's list does not contain them.
    const bool spoilerOffered = spoiler == Data::SpoilerId::None || spoiler == Data::SpoilerId::Undefined
        || std::find(available.begin(), available.end(), spoiler) != available.end();
    if (!spoilerOffered) {
        spoiler = Data::SpoilerId::Undefined;
        repaired = true;
    }

    int body = raw.BodyId;
    const int kits = static_cast<int>(model->BodyKits.size());
    // Body 0 passes even for a model with no kits. With 3 kits, 0 to 2 pass and 3 becomes 0.
    if (body < 0 || (body > 0 && body >= kits)) {
        body = 0;
        repaired = true;
    }

    // Rim colours: 0..-(defaults - 1) for a default colour, 1..custom for a custom one.
    int rim = raw.RimColorIndex;
    const int defaultCount = static_cast<int>(_colors->DefaultColors().size());
    // With 5 default and 3 custom colours, -4 to 3 pass. The max keeps the lower bound at 0 for an
    // empty default palette; without it the bound would be 1 and would reject rim 0.
    if (rim > customCount || rim < -std::max(defaultCount - 1, 0)) {
        rim = 0;
        repaired = true;
    }
    if (repaired)
        Engine::Log::Warning(LogTag, "a peer's car look had values out of range; those parts use their defaults");
    return Data::RemoteCarData(model->CarModel, colorId, colorIndex, spoiler, body, rim);
}

std::string PeerCarLook::CheckName(std::string_view name)
{
    std::u32string kept;
    for (char32_t c : Engine::Utf8::Decode(name)) {
        // Counts only the code points kept so far, so dropped characters do not use up the limit.
        if (kept.size() >= MaxNameLength)
            break;
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
        // These embedding, override and isolate marks could reorder the text shown around the
        // name.
        const bool bidiOverride = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (control || bidiOverride || c == Replacement)
            continue;
        kept.push_back(c);
    }
    // True for an empty string too, so one test covers names that were empty, only spaces or
    // wholly dropped.
    const bool blank = std::all_of(kept.begin(), kept.end(), [](char32_t c) { return c == U' '; });
    if (blank)
        return std::string(FallbackName);
    return Engine::Utf8::Encode(kept);
}

} // namespace CodeBase::Cars::Core
