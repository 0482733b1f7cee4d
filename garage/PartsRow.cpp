/*
 * Instantiates items into a row and keeps handles to them in display order. AddItem and Clear both
 * end in Layout, which works out the content's width and each position afresh from the list.
 * Construct must supply the asset provider first; without it AddItem returns null and Icon gives
 * the fallback.
 */
#include "garage/PartsRow.h"

#include "core/IAssetProvider.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::Garage {

Engine::Object* PartsRow::AddItem()
{
    if (!_assets)
        return nullptr;
    Engine::Object* parent = _content.Get() ? _content.Get() : GetObject();
    Engine::Object* item = _assets->Instantiate(_itemPrefab, parent);
    if (!item) {
        Engine::Log::Error("Garage", "the part template " + _itemPrefab + " made nothing");
        return nullptr;
    }
    _items.push_back(Engine::MakeHandle(item));
    Layout();
    return item;
}

void PartsRow::Clear()
{
    for (auto& item : _items)
        GetWorld().Destroy(item.Get());
    _items.clear();
    Layout();
}

void PartsRow::Layout()
{
    Engine::Object* content = _content.Get();
    auto* contentRect = content ? content->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = static_cast<float>(_items.size()) * _spacing;
    if (contentRect) {
        // With pivot and anchors at the left, a wider content grows to the right and its left edge
        // stays put. The height is kept.
        contentRect->SetPivot({0.0f, 0.5f});
        contentRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        contentRect->SetSizeDelta({width, contentRect->SizeDelta().y});
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Engine::Object* item = _items[i].Get();
        auto* rect = item ? item->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rect)
            continue;
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        // Half a step in puts each item in the middle of its slot: at a spacing of 200, three
        // items sit at 100, 300 and 500 in a content 600 wide.
        rect->SetAnchoredPosition({(static_cast<float>(i) + 0.5f) * _spacing, 0.0f});
    }
}

bool PartsRow::HasOwnIcon(const std::string& path) const
{
    // Makes the same checks as Icon, so it is true when Icon would return the part's own picture.
    return _assets && !path.empty() && _assets->Load<Engine::Sprite>(path) != nullptr;
}

Engine::SpritePtr PartsRow::Icon(const std::string& path) const
{
    if (_assets && !path.empty())
        if (auto sprite = _assets->Load<Engine::Sprite>(path))
            return sprite;
    return _fallbackIcon;
}

} // namespace CodeBase::Garage
