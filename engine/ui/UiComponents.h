#pragma once

namespace Engine {

class AssetDatabase;
class ComponentRegistry;

// The toolkit in templates: every component under its class name
// ("RectTransform", "Canvas", "Image", "Text", "Button", "ScrollRect",
// "VerticalLayoutGroup", ...), with its authored fields in camelCase:
//
//   { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//     "anchoredPosition": [0, -40], "sizeDelta": [-80, 120] }
//   { "type": "Image", "sprite": "UI/Panels/Frame", "border": [12, 12, 12, 12], "imageType": "Sliced" }
//
// ("type" names the component, so an Image's kind is "imageType"). Enumerations are
// written by name ("MiddleCenter", "Radial360", "Elastic"); references to other
// components use the template's {"ref": ..., "component": ...} form. A UI
// object's x and y come from its RectTransform, not from "transform".
namespace UiComponents {
void Register(ComponentRegistry& registry);
// Loaders for the assets UI fields name: ".png" as a Sprite (the whole
// image), ".ttf" / ".otf" as a Font (followed by the system's CJK faces).
void RegisterLoaders(AssetDatabase& database);
} // namespace UiComponents

} // namespace Engine
