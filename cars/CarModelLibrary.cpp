/*
 * Joins the body records with the car catalogue into one recipe per model, then turns a recipe
 * into a template when it is first asked for. Both constructors end in Build, which makes no
 * meshes. The lookups by id, by path and for the body pass through Built, so they all share one
 * cached template. Rims have a cache of their own, keyed by model and rim kind, and take their
 * sizes from the model's template.
 */
#include "cars/CarModelLibrary.h"

#include "cars/CarBodyMeshes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"

namespace CodeBase::Cars::Core {

namespace {
constexpr std::string_view LogTag = "Car Models";

std::vector<CarBodyParameters> LoadBodies(Engine::AssetDatabase& database)
{
    const auto text = database.LoadJsonText(CarModelLibrary::BodiesPath);
    // A missing text gives an empty list, so Build goes on to log and default each model
    // separately.
    if (!text) {
        Engine::Log::Error(LogTag, "no car bodies at \"Cars/Bodies\"; every model gets the default body");
        return {};
    }
    return ReadCarBodies(*text, CarModelLibrary::BodiesPath);
}
} // namespace

CarModelLibrary::CarModelLibrary(Engine::AssetDatabase& database,
    const std::vector<const StaticData::CarModelData*>& catalogue, CarMaterials materials)
    : _materials(std::move(materials))
{
    Build(LoadBodies(database), catalogue);
}

CarModelLibrary::CarModelLibrary(const std::vector<CarBodyParameters>& bodies,
    const std::vector<const StaticData::CarModelData*>& catalogue, CarMaterials materials)
    : _materials(std::move(materials))
{
    Build(bodies, catalogue);
}

void CarModelLibrary::Build(
    const std::vector<CarBodyParameters>& bodies, const std::vector<const StaticData::CarModelData*>& catalogue)
{
    // The map points into the caller's list, which is enough because each recipe copies its body
    // before Build returns.
    std::map<Data::CarModelId, const CarBodyParameters*> byModel;
    for (const CarBodyParameters& body : bodies) {
        if (!byModel.emplace(body.Model, &body).second)
            Engine::Log::Warning(LogTag, "two bodies for " + std::string(ToString(body.Model)) + "; the first is used");
    }
    for (const StaticData::CarModelData* model : catalogue) {
        if (!model)
            continue;
        CarBodyParameters body;
        body.Model = model->CarModel;
        if (const auto found = byModel.find(model->CarModel); found != byModel.end()) {
            body = *found->second;
        } else {
            Engine::Log::Warning(
                LogTag, "no body for " + std::string(ToString(model->CarModel)) + "; it gets the default body");
        }
        // The default spoiler may appear again among the available ones; CarModelParts::Make drops
        // duplicates and the None and Undefined ids.
        std::vector<Data::SpoilerId> spoilers{model->Spoilers.DefaultSpoiler};
        spoilers.insert(
            spoilers.end(), model->Spoilers.AvailableSpoilers.begin(), model->Spoilers.AvailableSpoilers.end());
        const int kits = std::max(1, static_cast<int>(model->BodyKits.size()));
        _defaultRims[model->CarModel] = model->DefaultRims;
        // Assignment lets a later catalogue entry for the same model replace an earlier one, in
        // both maps alike.
        _models[model->CarModel] = Model{.body = std::move(body),
            .kits = kits,
            .spoilers = std::move(spoilers),
            .path = std::string(CarModelTemplate::PathPrefix) + std::string(ToString(model->CarModel)),
            .built = nullptr};
    }
}

const std::shared_ptr<const CarModelTemplate>& CarModelLibrary::Built(const Model& model) const
{
    // The cache field is mutable so that const lookups can fill it. Map nodes stay put, so the
    // returned reference lasts as long as the entry.
    if (!model.built)
        model.built = std::make_shared<CarModelTemplate>(
            CarModelParts::Make(model.body, model.kits, model.spoilers, _materials));
    return model.built;
}

std::shared_ptr<const CarModelTemplate> CarModelLibrary::ModelTemplate(Data::CarModelId model) const
{
    const auto found = _models.find(model);
    return found == _models.end() ? nullptr : Built(found->second);
}

std::shared_ptr<const CarModelTemplate> CarModelLibrary::TemplateAt(std::string_view path) const
{
    for (const auto& [id, model] : _models) {
        if (model.path == path)
            return Built(model);
    }
    return nullptr;
}

std::shared_ptr<const Engine::Template> CarModelLibrary::RimsTemplate(Data::CarModelId model, Data::WheelRimId rims)
{
    const auto key = std::make_pair(model, rims);
    if (const auto found = _rims.find(key); found != _rims.end())
        return found->second;
    const auto modelTemplate = ModelTemplate(model);
    if (!modelTemplate)
        return nullptr;
    // The model's own rims look as they do on the race model.
    const auto& parts = modelTemplate->SharedParts();
    // A template was found, so Build has filled _defaultRims for this model and the [] adds no
    // entry. Asking for Default and for the model's default kind by name makes two cache entries
    // around the same mesh.
    const bool own = rims == Data::WheelRimId::Default || _defaultRims[model] == rims;
    auto made = std::make_shared<CarRimsTemplate>(
        parts, rims, own ? parts->DefaultRims : CarBodyMeshes(parts->Body).Rims(rims));
    _rims.emplace(key, made);
    return made;
}

const CarBodyParameters* CarModelLibrary::Body(Data::CarModelId model) const
{
    const auto found = _models.find(model);
    // Asking for a body builds the whole model. The pointer stays valid because the library keeps
    // the template.
    return found == _models.end() ? nullptr : &Built(found->second)->Parts().Body;
}

} // namespace CodeBase::Cars::Core
