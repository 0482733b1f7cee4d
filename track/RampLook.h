#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderFwd.h"

namespace CodeBase::Logic::Track {

enum class RampTruss { Posts = 0, Zigzag = 1 };
enum class RampArrowMotion { Off = 0, Flow = 1, Run = 2 };

// The ramp's structure look: the slab sides, front panels and truss share
// Color; BeamWidth is the side of the square truss beams.
struct RampFrame {
    static constexpr float MinBeamWidth = 0.05f;
    static constexpr int MinSections = 1;
    static constexpr int MaxSections = 24;
    static constexpr float MaxBackSlant = 30.0f; // degrees

    Engine::Color Color{0.85f, 0.27f, 0.24f, 1.0f};
    Engine::Color UndersideColor{0.27f, 0.28f, 0.30f, 1.0f};
    float BeamWidth = 0.3f; // metres
    RampTruss Truss = RampTruss::Zigzag;
    int Sections = 6; // largest number of truss panels
    float BackSlant = 10.0f; // degrees the back frame leans
    float DeckThickness = 0.3f; // metres
};

// The deck's paint: written into the deck material's per-renderer override
// (the deck shader draws the stripes and moving arrows from it).
struct RampMarkings {
    static constexpr int MaxStripes = 8;
    static constexpr int MaxArrows = 8;
    static constexpr float MinSize = 0.05f; // metres; also the smallest arrow spacing written
    static constexpr float MaxStripeRaise = 0.3f;

    Engine::Color DeckColor{0.78f, 0.79f, 0.80f, 1.0f}; // also the slab's back end
    int Stripes = 3; // along each side of the deck
    float StripeWidth = 0.15f;
    float StripeRaise = 0.05f; // how far the main stripes stand proud
    Engine::Color StripeColor{0.85f, 0.27f, 0.24f, 1.0f};
    Engine::Color StripeAltColor{0.94f, 0.94f, 0.92f, 1.0f};
    int Arrows = 2;
    float ArrowLength = 2.5f;
    float ArrowWidth = 3.5f;
    float ArrowThickness = 0.8f;
    float ArrowSpacing = 3.5f;
    Engine::Color ArrowColor{0.85f, 0.27f, 0.24f, 1.0f};
    RampArrowMotion Motion = RampArrowMotion::Flow;
    float Speed = 2.0f;
    float Dim = 0.3f;

    // Spacing never below MinSize, arrow length never above the spacing,
    // thickness never above the arrow length.
    void WriteTo(Engine::MaterialPropertyBlock& block, float deckLength) const;
};

} // namespace CodeBase::Logic::Track
