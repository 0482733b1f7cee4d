#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Template.h"
#include "trials/CloudField.h"
#include "trials/DistantClouds.h"
#include "trials/PillarTypes.h"
#include "trials/ReliefGround.h"

namespace CodeBase::Logic::Trials {

// What data/Track/Environments/Sky.json ("kind": "sky") says of the trials'
// scenery; every field keeps its default when left out (schema in
// data/Track/README.md).
struct SkyEnvironmentData {
    struct Sky {
        Engine::Color Zenith{0.25f, 0.5f, 0.92f, 1.0f};
        Engine::Color Horizon{0.78f, 0.89f, 0.98f, 1.0f};
        Engine::Color Nadir{0.6f, 0.72f, 0.86f, 1.0f};
        float GradientHeight = 0.6f;
        float GradientPower = 0.8f;
        float NadirHeight = 0.35f;
    };
    struct Field {
        CloudField::Settings Settings;
        Engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    };
    struct Ground {
        ReliefGround::Settings Settings;
        int MaskSeed = 3;
        int HeightSeed = 5;
    };

    Sky SkyColors;
    SpriteCloudStyle Style;
    int AtlasSeed = 1;
    Engine::Color CloudShade{0.72f, 0.78f, 0.9f, 1.0f};
    std::vector<Field> Fields{Field{}};
    DistantClouds::Settings Distant;
    std::vector<Ground> Grounds{Ground{}};
    bool Pillars = true;
    PillarStyle PillarLayout; // its road mask is the track's road layers
    Engine::Color PillarColor{0.86f, 0.87f, 0.9f, 1.0f};
    Engine::Color StripeColor{0.95f, 0.45f, 0.2f, 1.0f};
};

// Makes the trials' sky scenery:
//
//   SkyEnvironment   SkyEnvironment and DistantClouds
//     Sky            the dome ("Skyport/Sky")
//     Clouds i       CloudField ("Skyport/Cloud" over the painted atlas)
//     Ground i       ReliefGround ("Skyport/Relief" over painted noise)
//   and PillarAppearance ("Skyport/Pillar") unless "pillars" is false
class SkyEnvironmentTemplate : public Engine::Template {
public:
    static constexpr std::string_view Kind = "sky";

    SkyEnvironmentTemplate(std::string path, SkyEnvironmentData data);

    // Reads the file's text; throws Engine::AssetError for text that is not a
    // record, logs odd fields and keeps their defaults.
    static SkyEnvironmentData Read(std::string_view path, std::string_view jsonText);
    static std::shared_ptr<const Engine::Template> Parse(std::string_view path, std::string_view jsonText);

    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override;
    const SkyEnvironmentData& Data() const { return _data; }

private:
    std::string _path;
    SkyEnvironmentData _data;
};

} // namespace CodeBase::Logic::Trials
