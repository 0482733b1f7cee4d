#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// Binds one text label to one text key and re-translates it whenever the
// language changes. The label is the Text of the same object unless one is
// set. Until Construct hands it the localisation, it leaves the label alone.
//
//     label.SetKey("menu.play");        // authored as "_key" in templates
//     label.Construct(localization);    // translates now and on every change
class LocalizedLabel final : public Engine::Component {
public:
    // Drops the previous service's subscription, listens to this one and refreshes.
    void Construct(Services::Localization::ILocalizationService& localization);
    void SetKey(std::string key);
    const std::string& Key() const { return _key; }
    void SetLabel(Engine::Text* text) { _text = text; }
    // Translates the key into the label. A key no table knows is logged with
    // the object's name and the label keeps its text.
    void Refresh();

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    Engine::Text* Label() const;

    Engine::Text* _text = nullptr;
    std::string _key;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::UI
