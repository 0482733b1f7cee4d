#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "trials/ITrialTaskHud.h"
#include "trials/TrialTaskPanelRow.h"

namespace CodeBase::Trials {

// The run's tasks as a side panel on the race HUD: every task a row, the
// panel sliding in from the left when shown and out again when hidden (its
// rows go once it is out). Showing it during its slide-out keeps the new
// rows; hiding it during its slide-in reverses it from where it is.
class TrialTaskPanel final : public Engine::Component, public ITrialTaskHud {
public:
    static constexpr float HiddenAlpha = 0.0f;
    static constexpr float VisibleAlpha = 1.0f;
    static constexpr std::string_view TemplatePath = "UI/HUD/TrialTaskPanel";

    Engine::Handle<Engine::RectTransform> _body;
    Engine::Handle<Engine::CanvasGroup> _group;
    Engine::Handle<Engine::Object> _rowsRoot;
    std::string _rowTemplate = "UI/HUD/TrialTaskPanelRow";
    Engine::Vector2 _hiddenOffset{-480.0f, 0.0f};
    float _showDelay = 0.0f;
    float _showDuration = 0.45f;
    float _hideDuration = 0.35f;

    // Made from its template under `parent`, constructed and hidden.
    static TrialTaskPanel& Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent);
    void Construct(Infrastructure::AssetManagement::IAssetProvider& assets);

    void Show(const TrialTasks& tasks) override;
    void Hide() override;
    void RefreshTexts() override;

    bool IsShown() const { return _isShown; }
    const std::vector<Engine::Handle<TrialTaskPanelRow>>& Rows() const { return _rows; }
    Engine::Vector2 ShownPosition() const { return _shownPosition; }

    void OnDestroy() override;

private:
    void ClearRows();
    void Slide(Engine::Vector2 to, float alpha, float delay, float duration, bool in);

    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    std::vector<Engine::Handle<TrialTaskPanelRow>> _rows;
    Engine::Vector2 _shownPosition{};
    bool _isShown = false;
};

} // namespace CodeBase::Trials
