#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/CarModelId.h"
#include "engine/math/Color.h"

namespace CodeBase::Cars::Core {

// The shape of one car model, authored in "Cars/Bodies" (data/Cars/Bodies.json)
// and built into meshes when the model library loads. Model space: x right,
// y up, z forward, metres, the origin on the ground under the middle of the
// wheel base.
struct CarBodyParameters {
    Data::CarModelId Model = Data::CarModelId::Corsair69;
    bool IsBike = false;
    // The model keeps its authored colours (BodyColor); paint choices are not applied.
    bool UniqueModel = false;
    Engine::Color BodyColor = Engine::Color::White();
    // A bar of warning lights on the roof.
    bool RoofLights = false;

    // --- body proportions ---------------------------------------------------------------
    float Length = 4.4f;
    float Width = 1.8f;
    float RideHeight = 0.18f; // underside above the ground
    float BeltHeight = 0.85f; // top of the lower body where the cabin sits on it
    float NoseHeight = 0.68f; // top of the body at the front bumper
    float TailHeight = 0.82f; // top of the body at the rear bumper
    float BonnetLength = 1.3f; // nose to the foot of the windscreen
    float BootLength = 0.9f; // tail to the foot of the rear screen (small for hatches and vans)
    float NoseTaper = 0.12f; // the body is this much narrower at the nose, each side
    float TailTaper = 0.06f;

    // --- cabin --------------------------------------------------------------------------
    float RoofHeight = 1.38f;
    float RoofLength = 1.25f;
    float RoofOffset = 0.0f; // the roof's shift forward (+) or back (-) over the cabin
    float CabinInset = 0.15f; // the roof is this much narrower than the body, each side
    bool OpenTop = false; // a roadster: a windscreen and a roll hoop instead of a roof
    bool PickupBed = false; // the body behind the cabin is an open bed

    // --- wheels -------------------------------------------------------------------------
    float WheelBase = 2.6f;
    float Track = 1.55f; // between the wheel centres
    float WheelRadius = 0.33f;
    float WheelWidth = 0.24f;
    float AxleOffset = 0.0f; // both axles shifted forward (+) or back (-)
    int RimSpokes = 5;

    // --- parts ----------------------------------------------------------------------------
    // How far each body kit after the stock one pushes the wheels out (metres per kit).
    float KitWheelOffset = 0.025f;
    // The model's own spoiler: "Lip", "Duck", "Wing", "HighWing" or "Roof".
    std::string StockSpoiler = "Lip";

    // --- colours of the unpainted parts -------------------------------------------------------
    Engine::Color GlassColor{0.08f, 0.1f, 0.13f, 1.0f};
    Engine::Color TrimColor{0.12f, 0.12f, 0.13f, 1.0f};
    Engine::Color HeadlightColor{1.0f, 0.97f, 0.85f, 1.0f};
    Engine::Color TaillightColor{0.85f, 0.05f, 0.05f, 1.0f};
    Engine::Color RiderColor{0.15f, 0.15f, 0.18f, 1.0f}; // motorbikes: the rider's suit
    Engine::Color HelmetColor{0.9f, 0.9f, 0.92f, 1.0f};
    // Motorbikes: "Cruiser", "Sport" or "Cyber".
    std::string BikeStyle = "Sport";

    // Every value brought into a range that builds a sound mesh (a record
    // that says a car is -3 m long still gets a car).
    CarBodyParameters Sanitized() const;
};

// Reads the body records with the engine's record rules. Missing fields keep
// their defaults; a value of the wrong kind or out of range (a float past the
// float range, "#0x12ab" for a colour) keeps the default and is logged as a
// warning, and so is an unknown field; a record without a known "Model" is
// logged and left out; an unreadable file gives an empty list. Colours are
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]. `where` names the source in log
// lines ("<where>.Models[2].Length: 1e+39 is out of range").
std::vector<CarBodyParameters> ReadCarBodies(std::string_view jsonText, std::string_view where);

} // namespace CodeBase::Cars::Core
