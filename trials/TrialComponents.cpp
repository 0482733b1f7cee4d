/*
 * Registers the trial components with the component registry, each under a name and with a reader
 * that copies authored fields into the component's members. Plain fields go straight from the
 * FieldReader into the member. Fields that name a trick, a car model or a colour are read as
 * strings and then matched, and some numbers are range-checked after reading; a bad value is
 * reported through Fail under a field name.
 */
#include "trials/TrialComponents.h"

#include <algorithm>

#include "core/CarColorId.h"
#include "core/CarModelId.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "trials/DoubleTapHint.h"
#include "trials/ParkedRival.h"
#include "trials/RivalRendezvous.h"
#include "trials/SwipeHint.h"
#include "trials/TrickGate.h"
#include "trials/TrickHint.h"

namespace CodeBase::Trials {

namespace {

// Compares the name with ToString of each value in turn, so the accepted spellings are exactly
// those ToString gives. The target is written only on a match; after false it still holds what the
// caller had.
template <typename TEnum, std::size_t N>
bool ByName(std::string_view name, const std::array<TEnum, N>& values, TEnum& target)
{
    const auto found = std::find_if(values.begin(), values.end(), [name](TEnum v) { return ToString(v) == name; });
    if (found == values.end())
        return false;
    target = *found;
    return true;
}

bool ReadTrick(Engine::FieldReader& fields, std::string_view field, Cars::Core::TrickType& target)
{
    // A field that cannot be read as a string returns before target is touched, so the component
    // keeps the trick it already had.
    std::string trick;
    if (!fields.String(field, trick))
        return false;
    if (trick == "Turn360")
        target = Cars::Core::TrickType::Turn360;
    else if (trick == "Reverse")
        target = Cars::Core::TrickType::Reverse;
    else
        fields.Fail(field, "'" + trick + "' is not a trick (Turn360, Reverse)");
    return true;
}

// Both gesture hints derive their shared settings from here, so a new common field needs its line
// in this one place.
void ReadGestureHint(GestureHint& hint, Engine::FieldReader& fields)
{
    fields.ComponentRef("_group", hint._group);
    fields.Float("_appearDuration", hint._appearDuration);
    fields.Float("_appearScale", hint._appearScale);
    fields.Float("_appearOvershoot", hint._appearOvershoot);
    fields.Float("_fadeDuration", hint._fadeDuration);
}

} // namespace

// The quoted component and field names are the link to the authored data. A member can be renamed
// freely, but changing a string also means changing the data that uses it.
void RegisterTrialComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<TrickGate>(
        "TrickGate", [](TrickGate& gate, Engine::FieldReader& fields) { ReadTrick(fields, "Trick", gate._trick); });
    registry.Register<TrickHint>("TrickHint", [](TrickHint& hint, Engine::FieldReader& fields) {
        ReadTrick(fields, "Trick", hint._trick);
        fields.String("Hint", hint._hintPrefab);
    });
    registry.Register<DoubleTapHint>("DoubleTapHint", [](DoubleTapHint& hint, Engine::FieldReader& fields) {
        ReadGestureHint(hint, fields);
        fields.ObjectRef("_finger", hint._finger);
        fields.ComponentRef("_firstRipple", hint._firstRipple);
        fields.ComponentRef("_secondRipple", hint._secondRipple);
        fields.Float("_tapInterval", hint._tapInterval);
        fields.Float("_pressDuration", hint._pressDuration);
        fields.Float("_pressScale", hint._pressScale);
        fields.Float("_rippleDuration", hint._rippleDuration);
        fields.Float("_rippleStartScale", hint._rippleStartScale);
        fields.Float("_rippleEndScale", hint._rippleEndScale);
        fields.Float("_rippleAlpha", hint._rippleAlpha);
        fields.Float("_loopPause", hint._loopPause);
        // Tests the member rather than the field, so the value is checked however it got there.
        // Both ends are allowed: 1.0 passes, 1.2 is reported.
        if (hint._rippleAlpha < 0.0f || hint._rippleAlpha > 1.0f)
            fields.Fail("_rippleAlpha", "expected 0 to 1");
    });
    registry.Register<SwipeHint>("SwipeHint", [](SwipeHint& hint, Engine::FieldReader& fields) {
        ReadGestureHint(hint, fields);
        fields.ObjectRef("_finger", hint._finger);
        fields.ComponentRef("_fingerGroup", hint._fingerGroup);
        fields.ObjectRef("_wheel", hint._wheel);
        fields.Float("_steerOffset", hint._steerOffset);
        fields.Float("_flickOffset", hint._flickOffset);
        fields.Float("_degreesPerOffset", hint._degreesPerOffset);
    });
    registry.Register<RivalRendezvous>("RivalRendezvous", [](RivalRendezvous& meet, Engine::FieldReader& fields) {
        fields.Float("PlayerMark", meet._playerMark);
        fields.Float("RivalMark", meet._rivalMark);
        fields.Float("Window", meet._window);
        fields.Float("MaxCorrection", meet._maxCorrection);
        fields.Float("Response", meet._response);
        // One report covers the three distances, so it names PlayerMark even if only Window is
        // negative. Zero is accepted for each.
        if (meet._playerMark < 0.0f || meet._rivalMark < 0.0f || meet._window < 0.0f)
            fields.Fail("PlayerMark", "marks and window are metres along the part, at least 0");
        // The limit is a constant of RivalRendezvous while the message spells it out as text, so
        // the two must change together.
        if (meet._maxCorrection < 0.0f || meet._maxCorrection > RivalRendezvous::MaxCorrectionLimit)
            fields.Fail("MaxCorrection", "expected 0 to 0.5");
        if (meet._response < RivalRendezvous::MinResponse)
            fields.Fail("Response", "expected at least 1 metre");
    });
    registry.Register<ParkedRival>("ParkedRival", [](ParkedRival& rival, Engine::FieldReader& fields) {
        std::vector<std::string> models;
        if (fields.Strings("Models", models)) {
            // Clearing makes the authored list replace the component's own instead of extending
            // it. It happens only once the field was read, so without one the earlier models stay.
            // Order and repeated names are kept.
            rival._models.clear();
            for (const std::string& name : models) {
                Data::CarModelId model{};
                if (!ByName(name, Data::AllCarModelIds, model))
                    fields.Fail("Models", "'" + name + "' is not a car model");
                rival._models.push_back(model);
            }
        }
        std::string color;
        // The name is looked up only if the field was read, so a missing colour keeps the current
        // one and reports nothing.
        if (fields.String("Color", color) && !ByName(color, Data::AllCarColorIds, rival._color))
            fields.Fail("Color", "'" + color + "' is not a car colour");
    });
}

} // namespace CodeBase::Trials
