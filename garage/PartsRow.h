#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/GarageFwd.h"

namespace CodeBase::Garage {

// A horizontally scrolled row of part items (rims, spoilers, body kits):
// makes items from its template side by side in its content and sizes the
// content to hold them.
class PartsRow final : public Engine::Component {
public:
    // Authored.
    std::string _itemPrefab; // the item's template
    Engine::Handle<Engine::Object> _content; // the scrolled rectangle holding the items
    float _spacing = 200.0f; // canvas units between item centres
    Engine::SpritePtr _fallbackIcon; // for a part whose picture is missing

    void Construct(Infrastructure::AssetManagement::IAssetProvider& assets) { _assets = &assets; }
    // A new item at the end of the row (null, logged, when the template is broken).
    Engine::Object* AddItem();
    void Clear();
    int Count() const { return static_cast<int>(_items.size()); }
    // The picture at a resource path, or the fallback.
    Engine::SpritePtr Icon(const std::string& path) const;
    // Whether that picture exists (the fallback stands in otherwise).
    bool HasOwnIcon(const std::string& path) const;

private:
    void Layout();

    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    std::vector<Engine::Handle<Engine::Object>> _items;
};

} // namespace CodeBase::Garage
