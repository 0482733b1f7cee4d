/*
 * Switches a model's kits and spoilers by activating the chosen objects and deactivating the
 * others. SetParts fills the handle lists that the later calls work on; Setup then applies a car
 * record, and RemoveUnusedParts may finally destroy what Setup left hidden. Parts are held through
 * handles and looked up at each use, so one destroyed elsewhere is skipped.
 */
#include "cars/CarBody.h"

#include "cars/CarBodyKit.h"
#include "cars/CarPaint.h"
#include "cars/CarSpoiler.h"
#include "cars/CarWheels.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

void CarBody::SetParts(CarWheels* wheels, CarPaint* paint, std::vector<CarBodyKit*> bodyKits,
    std::vector<CarSpoiler*> spoilers, bool uniqueModel)
{
    _carWheels = Engine::MakeHandle(wheels);
    _carPaint = Engine::MakeHandle(paint);
    _bodyKits.clear();
    // A null kit still takes its slot, since dropping it would shift the body ids of the kits
    // after it.
    for (CarBodyKit* kit : bodyKits)
        _bodyKits.push_back(Engine::MakeHandle(kit));
    _spoilers.clear();
    DefaultSpoiler = Data::SpoilerId::None;
    for (CarSpoiler* spoiler : spoilers) {
        _spoilers.push_back(Engine::MakeHandle(spoiler));
        // The first stock spoiler in the list wins; later ones do not replace it.
        if (spoiler && spoiler->IsStock() && DefaultSpoiler == Data::SpoilerId::None)
            DefaultSpoiler = spoiler->Id;
    }
    _uniqueModel = uniqueModel;
}

void CarBody::Setup(const Data::CarData& carData, const StaticData::CarColor& carColor)
{
    SetPaintColor(carColor);
    SetBodyKit(carData.BodyId);
    TrySetSpoiler(carData.SpoilerId);
}

void CarBody::SetPaintColor(const StaticData::CarColor& carColor)
{
    if (_uniqueModel)
        return;
    if (CarPaint* paint = _carPaint.Get())
        paint->SetColor(carColor);
}

void CarBody::SetBodyKit(int bodyId)
{
    if (_bodyKits.empty())
        return;
    // With three kits, both -1 and 3 become 0.
    if (bodyId < 0 || bodyId >= static_cast<int>(_bodyKits.size()))
        bodyId = 0;
    for (int i = 0; i < static_cast<int>(_bodyKits.size()); ++i) {
        if (CarBodyKit* kit = _bodyKits[i].Get()) {
            if (i == bodyId)
                kit->Show();
            else
                kit->Hide();
        }
    }
    _currentKit = bodyId;
    const CarBodyKit* shown = _bodyKits[bodyId].Get();
    // If the chosen kit no longer exists, the wheels stay where the previous kit put them.
    if (shown) {
        if (CarWheels* wheels = _carWheels.Get())
            wheels->ShiftWheels(shown->FrontWheelOffset, shown->RearWheelOffset);
    }
}

void CarBody::TrySetSpoiler(Data::SpoilerId id)
{
    for (const auto& handle : _spoilers) {
        if (CarSpoiler* spoiler = handle.Get()) {
            if (spoiler->Id == id)
                spoiler->Show();
            else
                spoiler->Hide();
        }
    }
}

void CarBody::RemoveUnusedParts()
{
    for (const auto& kit : _bodyKits) {
        if (CarBodyKit* k = kit.Get(); k && !k->IsActiveAndEnabled())
            GetWorld().Destroy(k->GetObject());
    }
    for (const auto& spoiler : _spoilers) {
        if (CarSpoiler* s = spoiler.Get(); s && !s->IsActiveAndEnabled())
            GetWorld().Destroy(s->GetObject());
    }
    // The kit and spoiler still shown live on in the scene; only their handles go. CurrentBodyKit
    // keeps its value although BodiesCount is now 0.
    _bodyKits.clear();
    _spoilers.clear();
}

std::vector<CarSpoiler*> CarBody::Spoilers() const
{
    std::vector<CarSpoiler*> result;
    for (const auto& spoiler : _spoilers) {
        if (CarSpoiler* s = spoiler.Get())
            result.push_back(s);
    }
    return result;
}

// Kits that are gone are skipped, so a position in this list equals the body id only while all of
// them exist.
std::vector<CarBodyKit*> CarBody::BodyKits() const
{
    std::vector<CarBodyKit*> result;
    for (const auto& kit : _bodyKits) {
        if (CarBodyKit* k = kit.Get())
            result.push_back(k);
    }
    return result;
}

} // namespace CodeBase::Cars::Core
