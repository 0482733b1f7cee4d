#pragma once

namespace CodeBase::Garage {

// The garage's tabs, stored as integers.
enum class ShopTabId : int {
    Cars = 0,
    Gifts = 1,
    Customization = 2,
    Paint = 3,
};

// The content of one tab: shown when its tab opens, hidden when another does.
class ITabContent {
public:
    virtual ~ITabContent() = default;
    virtual void OnOpenTab() = 0;
    virtual void OnHideTab() = 0;
};

// A tab's button as the availability mask sees it.
class IMenuTab {
public:
    virtual ~IMenuTab() = default;
    virtual void Deactivate() = 0;
    virtual void Activate() = 0;
    virtual ShopTabId Id() const = 0;
};

} // namespace CodeBase::Garage
