/*
 * Copies a ramp deck's paint settings into a material property block, which the deck shader reads
 * by property ID. The IDs are looked up by name once and shared by all ramps. Arrow sizes are
 * limited on the way out, while the settings themselves stay as they were given.
 */
#include "track/RampLook.h"

#include <algorithm>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace CodeBase::Logic::Track {

namespace {

// Looked up once for the whole program.
struct DeckProperties {
    int Color = Engine::Shader::PropertyToID("_Color");
    int DeckLength = Engine::Shader::PropertyToID("_DeckLength");
    int StripeColor = Engine::Shader::PropertyToID("_StripeColor");
    int StripeAltColor = Engine::Shader::PropertyToID("_StripeAltColor");
    int StripeCount = Engine::Shader::PropertyToID("_StripeCount");
    int StripeWidth = Engine::Shader::PropertyToID("_StripeWidth");
    int ArrowColor = Engine::Shader::PropertyToID("_ArrowColor");
    int ArrowCount = Engine::Shader::PropertyToID("_ArrowCount");
    int ArrowLength = Engine::Shader::PropertyToID("_ArrowLength");
    int ArrowWidth = Engine::Shader::PropertyToID("_ArrowWidth");
    int ArrowThickness = Engine::Shader::PropertyToID("_ArrowThickness");
    int ArrowSpacing = Engine::Shader::PropertyToID("_ArrowSpacing");
    int ArrowMotion = Engine::Shader::PropertyToID("_ArrowMotion");
    int ArrowSpeed = Engine::Shader::PropertyToID("_ArrowSpeed");
    int ArrowDim = Engine::Shader::PropertyToID("_ArrowDim");
};

const DeckProperties& Ids()
{
    // Built on the first call, not at program start, so no shader lookup runs during static
    // initialisation.
    static const DeckProperties ids;
    return ids;
}

} // namespace

void RampMarkings::WriteTo(Engine::MaterialPropertyBlock& block, float deckLength) const
{
    const DeckProperties& id = Ids();
    // The limits build on each other, so spacing must be settled first, then length, then
    // thickness. With a spacing of 0, a length of 2.5 and a thickness of 0.8, all three are
    // written as 0.05; the default values pass unchanged.
    const float spacing = std::max(ArrowSpacing, MinSize);
    const float arrowLength = std::min(ArrowLength, spacing);
    block.SetColor(id.Color, DeckColor);
    block.SetFloat(id.DeckLength, deckLength);
    block.SetColor(id.StripeColor, StripeColor);
    block.SetColor(id.StripeAltColor, StripeAltColor);
    block.SetFloat(id.StripeCount, static_cast<float>(Stripes));
    block.SetFloat(id.StripeWidth, StripeWidth);
    block.SetColor(id.ArrowColor, ArrowColor);
    block.SetFloat(id.ArrowCount, static_cast<float>(Arrows));
    block.SetFloat(id.ArrowLength, arrowLength);
    block.SetFloat(id.ArrowWidth, ArrowWidth);
    block.SetFloat(id.ArrowThickness, std::min(ArrowThickness, arrowLength));
    block.SetFloat(id.ArrowSpacing, spacing);
    // The shader receives the enum's number (Off 0, Flow 1, Run 2), so renumbering RampArrowMotion
    // changes what it is told.
    block.SetFloat(id.ArrowMotion, static_cast<float>(Motion));
    block.SetFloat(id.ArrowSpeed, Speed);
    block.SetFloat(id.ArrowDim, Dim);
}

} // namespace CodeBase::Logic::Track
