#include "trials/TrialComponents.h"

#include <algorithm>

#include "core/CarColorId.h"
#include "core/CarModelId.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "trials/ParkedRival.h"
#include "trials/RivalRendezvous.h"
#include "trials/TrickGate.h"

namespace CodeBase::Trials {

namespace {

template <typename TEnum, std::size_t N>
bool ByName(std::string_view name, const std::array<TEnum, N>& values, TEnum& target)
{
    const auto found = std::find_if(values.begin(), values.end(), [name](TEnum v) { return ToString(v) == name; });
    if (found == values.end())
        return false;
    target = *found;
    return true;
}

} // namespace

void RegisterTrialComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<TrickGate>("TrickGate", [](TrickGate& gate, Engine::FieldReader& fields) {
        std::string trick;
        if (!fields.String("Trick", trick))
            return;
        if (trick == "Turn360")
            gate._trick = Cars::Core::TrickType::Turn360;
        else if (trick == "Reverse")
            gate._trick = Cars::Core::TrickType::Reverse;
        else
            fields.Fail("Trick", "'" + trick + "' is not a trick (Turn360, Reverse)");
    });
    registry.Register<RivalRendezvous>("RivalRendezvous", [](RivalRendezvous& meet, Engine::FieldReader& fields) {
        fields.Float("PlayerMark", meet._playerMark);
        fields.Float("RivalMark", meet._rivalMark);
        fields.Float("Window", meet._window);
        fields.Float("MaxCorrection", meet._maxCorrection);
        fields.Float("Response", meet._response);
        if (meet._playerMark < 0.0f || meet._rivalMark < 0.0f || meet._window < 0.0f)
            fields.Fail("PlayerMark", "marks and window are metres along the part, at least 0");
        if (meet._maxCorrection < 0.0f || meet._maxCorrection > RivalRendezvous::MaxCorrectionLimit)
            fields.Fail("MaxCorrection", "expected 0 to 0.5");
        if (meet._response < RivalRendezvous::MinResponse)
            fields.Fail("Response", "expected at least 1 metre");
    });
    registry.Register<ParkedRival>("ParkedRival", [](ParkedRival& rival, Engine::FieldReader& fields) {
        std::vector<std::string> models;
        if (fields.Strings("Models", models)) {
            rival._models.clear();
            for (const std::string& name : models) {
                Data::CarModelId model{};
                if (!ByName(name, Data::AllCarModelIds, model))
                    fields.Fail("Models", "'" + name + "' is not a car model");
                rival._models.push_back(model);
            }
        }
        std::string color;
        if (fields.String("Color", color) && !ByName(color, Data::AllCarColorIds, rival._color))
            fields.Fail("Color", "'" + color + "' is not a car colour");
    });
}

} // namespace CodeBase::Trials
