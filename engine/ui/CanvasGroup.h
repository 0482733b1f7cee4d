#pragma once

#include "engine/scene/SceneFwd.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

// Settings shared by a whole subtree: its transparency, whether its widgets
// respond, and whether pointer events can hit it. Groups nest: alphas
// multiply and a false flag anywhere above wins, unless a group ignores the
// groups above it.
class CanvasGroup final : public UiBehaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha); // clamped to 0..1
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // False: pointer events pass through everything below to what lies behind.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // What the enabled groups at and above an object say.
    static float EffectiveAlpha(const Object& object);
    static bool AllowsInteraction(const Object& object);
    static bool AllowsRaycasts(const Object& object);

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    void Changed() const;

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
