#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

// On-screen and world-space text pop-ups, reached through Managers::Messages.
// So far it keeps its place in the race cycle (constructed once, reset per
// race); the pooled pop-ups themselves come with the text pop-ups.
class MessageManager : public Engine::Component {
public:
    void Construct(CodeBase::Services::Localization::ILocalizationService& localization);
    // Per race: the pools are made on first use and reset afterwards.
    void Init();

    int InitCount() const { return _initCount; }

private:
    CodeBase::Services::Localization::ILocalizationService* _localization = nullptr;
    int _initCount = 0;
};
