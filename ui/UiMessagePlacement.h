#pragma once

namespace CodeBase::UI {

// Where an on-screen pop-up stands.
enum class UiMessagePlacement : int {
    Top = 0,
    Center = 1,
    Bottom = 2,
};

} // namespace CodeBase::UI
