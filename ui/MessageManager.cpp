/*
 * Shows text pop-ups from two fixed pools, one placed in the world and one on the screen. Init
 * fills the pools once and afterwards only resets them; before it, the Show calls do nothing. Each
 * Show takes the next slot in turn, so when a pool is used up its oldest message is replaced.
 * Update moves the world messages on, and for localized screen messages the key is kept by slot so
 * that a language change can translate them again.
 */
#include "ui/MessageManager.h"

#include "core/AllServices.h"
#include "core/IAssetProvider.h"
#include "core/ILocalizationService.h"
#include "core/WorldServices.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "race/CameraManager.h"
#include "ui/UIManager.h"
#include "ui/UIMessageController.h"
#include "ui/WorldMessageController.h"

using CodeBase::UI::UIMessageController;
using CodeBase::UI::UiMessagePlacement;
using CodeBase::UI::WorldMessageController;

void MessageManager::Construct(CodeBase::Services::Localization::ILocalizationService& localization)
{
    _localization = &localization;
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
}

// An authored parent wins. Without one, world messages go under this object and screen messages
// under the UI root, which is null if this object has no UIManager; Init then makes no screen
// pop-ups.
Engine::Object* MessageManager::Parent(const Engine::Handle<Engine::Object>& authored, bool screen)
{
    if (Engine::Object* parent = authored.Get())
        return parent;
    if (screen) {
        const UIManager* ui = GetComponent<UIManager>();
        return ui ? ui->UiRoot() : nullptr;
    }
    return GetObject();
}

void MessageManager::Init()
{
    ++_initCount;
    if (!_isInit) {
        // A function set beforehand is kept; otherwise the asset provider is used, and with
        // neither every slot stays empty.
        if (!_instantiate) {
            auto* services = CodeBase::Infrastructure::Services::WorldServices::Of(GetWorld());
            auto* assets = services && services->IsRegistered<CodeBase::Infrastructure::AssetManagement::IAssetProvider>()
                ? services->Single<CodeBase::Infrastructure::AssetManagement::IAssetProvider>()
                : nullptr;
            if (assets)
                _instantiate = [assets](std::string_view path, Engine::Object& parent) {
                    return assets->Instantiate(path, &parent);
                };
        }
        Engine::Object* worldParent = Parent(WorldMessagesTransform, false);
        Engine::Object* screenParent = Parent(UIMessagesTransform, true);
        // An AssetError ends both loops: slots filled before it stay usable, empty ones are
        // skipped wherever they are read, and _isInit is still set, so a later Init does not try
        // again.
        try {
            for (auto& slot : _worldMessages) {
                Engine::Object* object
                    = _instantiate && worldParent ? _instantiate(WorldMessagePrefab, *worldParent) : nullptr;
                slot = Engine::MakeHandle(object ? object->GetComponent<WorldMessageController>() : nullptr);
                if (WorldMessageController* message = slot.Get())
                    message->Init();
            }
            for (auto& slot : _uiMessages) {
                Engine::Object* object
                    = _instantiate && screenParent ? _instantiate(UIMessagePrefab, *screenParent) : nullptr;
                slot = Engine::MakeHandle(object ? object->GetComponent<UIMessageController>() : nullptr);
                if (UIMessageController* message = slot.Get())
                    message->Hide();
            }
        } catch (const Engine::AssetError& error) {
            // The race runs on without pop-ups.
            Engine::Log::Error("UI", std::string("Text pop-ups left out: ") + error.what());
        }
        _isInit = true;
    } else {
        for (auto& slot : _worldMessages)
            if (WorldMessageController* message = slot.Get())
                message->Init();
        for (auto& slot : _uiMessages)
            if (UIMessageController* message = slot.Get())
                message->Hide();
    }
    _wmId = 0;
    _isWorldMessagesActive = false;
}

void MessageManager::Update()
{
    if (!_isWorldMessagesActive)
        return;
    bool running = false;
    // UpdateMessage stands left of ||, so it runs for each message even when an earlier one is
    // already known to be running. Once none runs, the flag keeps Update idle until the next world
    // message.
    for (auto& slot : _worldMessages)
        if (WorldMessageController* message = slot.Get())
            running = message->UpdateMessage() || running;
    _isWorldMessagesActive = running;
}

void MessageManager::ShowWorldMessge(const std::string& message, Engine::Vector3 position)
{
    if (!_isInit)
        return;
    if (WorldMessageController* slot = _worldMessages[_wmId].Get()) {
        const CameraManager* camera = GetComponent<CameraManager>();
        slot->Show(message, position, camera ? camera->MainCamTransform() : nullptr, WorldMessageDuration);
        _isWorldMessagesActive = true;
    }
    // Moves on even past an empty slot, so a missing pop-up loses its own messages and no others.
    // The remainder takes the last slot back to 0.
    _wmId = (_wmId + 1) % WorldMessagesCount;
}

void MessageManager::ShowUIMessage(const std::string& message, Engine::Color color, UiMessagePlacement placement,
    float duration, float targetScale, float delay)
{
    if (!_isInit)
        return;
    // A plain text has no key; one left from the slot's earlier message would make a language
    // change overwrite this text.
    _messageKeys[_uimId].clear();
    if (UIMessageController* slot = _uiMessages[_uimId].Get())
        slot->Show(message, color, placement, duration, targetScale, delay);
    _uimId = (_uimId + 1) % UIMessagesCount;
}

void MessageManager::ShowLocalizedUIMessage(std::string_view key, Engine::Color color, UiMessagePlacement placement,
    float duration, float targetScale, float delay)
{
    if (!_isInit)
        return;
    // ShowUIMessage advances _uimId and clears the key, so the slot is noted before the call and
    // the key stored after it. Without a localization service the key itself is shown.
    const int slot = _uimId;
    ShowUIMessage(_localization ? _localization->Translate(key) : std::string(key), color, placement, duration,
        targetScale, delay);
    _messageKeys[slot] = std::string(key);
    if (UIMessageController* message = _uiMessages[slot].Get(); message && _localization)
        message->LimitSizeTo(_localization->Original(key));
}

void MessageManager::ShowLocalizedUIMessage(std::string_view key, const Engine::Color& color,
    CodeBase::Logic::Track::TrackMessagePlacement, float duration, float targetScale, float delay)
{
    // The track's placement is ignored: these messages go to the top.
    ShowLocalizedUIMessage(key, color, UiMessagePlacement::Top, duration, targetScale, delay);
}

void MessageManager::ShowScreenMessage(const ScreenMessage& message)
{
    ShowUIMessage(message.Text, message.Color, UiMessagePlacement::Center, message.Duration, message.TargetScale,
        message.Delay);
}

void MessageManager::ShowWorldMessage(const std::string& text, const Engine::Vector3& position)
{
    ShowWorldMessge(text, position);
}

UIMessageController* MessageManager::UIMessage(int slot) const
{
    // Gives null for an index outside the pool, such as -1 or UIMessagesCount, as well as for an
    // empty slot.
    return slot >= 0 && slot < UIMessagesCount ? _uiMessages[slot].Get() : nullptr;
}

WorldMessageController* MessageManager::WorldMessage(int slot) const
{
    return slot >= 0 && slot < WorldMessagesCount ? _worldMessages[slot].Get() : nullptr;
}

void MessageManager::OnLanguageChanged()
{
    if (!_isInit || !_localization)
        return;
    for (int slot = 0; slot < UIMessagesCount; ++slot) {
        UIMessageController* message = _uiMessages[slot].Get();
        // Skips plain texts, which have an empty key, and messages already gone, whose old key may
        // still be stored.
        if (_messageKeys[slot].empty() || !message || !message->IsShown())
            continue;
        message->UpdateText(_localization->Translate(_messageKeys[slot]));
        message->LimitSizeTo(_localization->Original(_messageKeys[slot]));
    }
}
