#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::UI {

// The localised labels of a whole screen at once; inactive objects included,
// so a panel shown later already speaks the current language.
class LocalizedLabels {
public:
    // Construct(localization) on every LocalizedLabel under root (root included).
    static void Bind(Engine::Object& root, Services::Localization::ILocalizationService& localization);
    static void Refresh(Engine::Object& root);
};

} // namespace CodeBase::UI
