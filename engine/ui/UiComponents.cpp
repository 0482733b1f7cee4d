/*
 * Teaches the asset system to build user interfaces from authored data. Register binds each
 * component name to a reader that copies fields from a FieldReader into the component through its
 * setters, and RegisterLoaders turns image and font files into Sprite and Font assets. The small
 * helpers at the top share one rule: a setter runs only if its field was read, so a field left out
 * keeps the component's own default. Values that share one setter are gathered in locals first,
 * and some readers depend on the order in which they apply their fields.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace Engine::UiComponents {

namespace {

// An enumeration written by name; an unknown name is an authoring error.
template <typename E>
void Enum(FieldReader& f, std::string_view field, std::initializer_list<std::pair<const char*, E>> names,
    const std::function<void(E)>& set)
{
    // A field that isn't read returns before any name is compared. Names must match exactly,
    // including case: "worldSpace" doesn't match "WorldSpace" and ends in Fail, with the text
    // quoted in the message.
    std::string text;
    if (!f.String(field, text))
        return;
    for (const auto& [name, value] : names) {
        if (text == name) {
            set(value);
            return;
        }
    }
    f.Fail(field, "unknown value \"" + text + "\"");
}

// The 0 that value starts with never reaches the setter unless it was read. The setter is called
// before this returns and isn't kept, which is why callers can pass lambdas that capture their
// locals by reference.
void Float(FieldReader& f, std::string_view field, const std::function<void(float)>& set)
{
    float value = 0.0f;
    if (f.Float(field, value))
        set(value);
}

void Int(FieldReader& f, std::string_view field, const std::function<void(int)>& set)
{
    int value = 0;
    if (f.Int(field, value))
        set(value);
}

// The result of the read has to be tested: an authored false and a field that is missing both
// leave value false, and only the first may override a default of true.
void Bool(FieldReader& f, std::string_view field, const std::function<void(bool)>& set)
{
    bool value = false;
    if (f.Bool(field, value))
        set(value);
}

void Vec2(FieldReader& f, std::string_view field, const std::function<void(Vector2)>& set)
{
    Vector2 value;
    if (f.Vector2(field, value))
        set(value);
}

// Shared by the childAlignment of layout groups and the alignment of Text. An initializer_list
// doesn't own its elements, but the array behind this one lives as long as the list itself, so
// passing it to Enum by value is cheap and leaves nothing dangling.
const std::initializer_list<std::pair<const char*, TextAnchor>> Anchors = {{"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight}, {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};

// The part that Image and Text have in common. Each of their readers calls it first, then reads
// its own fields.
void ReadGraphic(Graphic& g, FieldReader& f)
{
    Color color = g.GetColor();
    if (f.Color("color", color))
        g.SetColor(color);
    Bool(f, "raycastTarget", [&](bool v) { g.SetRaycastTarget(v); });
}

// The part that Button, Toggle, Slider and InputField have in common. For a Button it is the whole
// reader.
void ReadSelectable(Selectable& s, FieldReader& f)
{
    Bool(f, "interactable", [&](bool v) { s.SetInteractable(v); });
    Graphic* target = nullptr;
    if (f.ComponentRef("targetGraphic", target))
        s.SetTargetGraphic(target);
    Enum<Selectable::Transition>(f, "transition",
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint},
            {"SpriteSwap", Selectable::Transition::SpriteSwap}},
        [&](Selectable::Transition t) { s.SetTransition(t); });
    // Starts as a copy of the current block, so a record that names only fadeDuration changes that
    // one value and writes the other five back as they were. SetColors then runs once for the
    // whole record, and not at all if there is none.
    ColorBlock colors = s.Colors();
    if (f.Record("colors", [&](FieldReader& r) {
            r.Color("normalColor", colors.normalColor);
            r.Color("highlightedColor", colors.highlightedColor);
            r.Color("pressedColor", colors.pressedColor);
            r.Color("disabledColor", colors.disabledColor);
            r.Float("colorMultiplier", colors.colorMultiplier);
            r.Float("fadeDuration", colors.fadeDuration);
        }))
        s.SetColors(colors);
    // Same pattern as the colours: copy, overwrite what the record names, set once.
    SpriteState sprites = s.Sprites();
    if (f.Record("spriteState", [&](FieldReader& r) {
            r.Asset("highlightedSprite", sprites.highlightedSprite);
            r.Asset("pressedSprite", sprites.pressedSprite);
            r.Asset("disabledSprite", sprites.disabledSprite);
        }))
        s.SetSprites(sprites);
}

void ReadLayoutGroup(LayoutGroup& g, FieldReader& f)
{
    // The four sides go through one setter, so a record giving only "left" must carry the other
    // three over from the current padding.
    RectOffset padding = g.Padding();
    if (f.Record("padding", [&](FieldReader& r) {
            r.Float("left", padding.left);
            r.Float("right", padding.right);
            r.Float("top", padding.top);
            r.Float("bottom", padding.bottom);
        }))
        g.SetPadding(padding);
    Enum<TextAnchor>(f, "childAlignment", Anchors, [&](TextAnchor a) { g.SetChildAlignment(a); });
}

// Serves the horizontal and the vertical group alike; the two accept the same fields.
void ReadStack(HorizontalOrVerticalLayoutGroup& g, FieldReader& f)
{
    ReadLayoutGroup(g, f);
    Float(f, "spacing", [&](float v) { g.SetSpacing(v); });
    // Width and height share a setter, so both flags start from the current state. Authoring
    // childControlWidth alone passes the new width flag together with the old height flag. The
    // setter runs even when neither was read, then with unchanged values.
    bool controlWidth = g.ChildControlWidth(), controlHeight = g.ChildControlHeight();
    f.Bool("childControlWidth", controlWidth);
    f.Bool("childControlHeight", controlHeight);
    g.SetChildControlSize(controlWidth, controlHeight);
    bool expandWidth = g.ChildForceExpandWidth(), expandHeight = g.ChildForceExpandHeight();
    f.Bool("childForceExpandWidth", expandWidth);
    f.Bool("childForceExpandHeight", expandHeight);
    g.SetChildForceExpand(expandWidth, expandHeight);
}

// Gives null when the reference isn't read, so callers can test it inside an if and leave the
// component's rectangle alone.
RectTransform* Rect(FieldReader& f, std::string_view field)
{
    RectTransform* rect = nullptr;
    f.ComponentRef(field, rect);
    return rect;
}

} // namespace

// The strings are the names used in authored data, for components and fields alike; renaming one
// here breaks data that uses the old name. Within a reader the fields are applied in the order of
// the code, not the order in which they were authored.
void Register(ComponentRegistry& registry)
{
    registry.Register<RectTransform>("RectTransform", [](RectTransform& r, FieldReader& f) {
        // Both corners go to SetAnchors together. Authoring only anchorMax as (1, 1) keeps the
        // current anchorMin and still makes a single call.
        Vector2 anchorMin = r.AnchorMin(), anchorMax = r.AnchorMax();
        f.Vector2("anchorMin", anchorMin);
        f.Vector2("anchorMax", anchorMax);
        r.SetAnchors(anchorMin, anchorMax);
        Vec2(f, "pivot", [&](Vector2 v) { r.SetPivot(v); });
        Vec2(f, "sizeDelta", [&](Vector2 v) { r.SetSizeDelta(v); });
        Vec2(f, "anchoredPosition", [&](Vector2 v) { r.SetAnchoredPosition(v); });
    });
    registry.Register<Canvas>("Canvas", [](Canvas& c, FieldReader& f) {
        Enum<Canvas::RenderMode>(f, "renderMode",
            {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                {"WorldSpace", Canvas::RenderMode::WorldSpace}},
            [&](Canvas::RenderMode m) { c.SetRenderMode(m); });
        Int(f, "sortingOrder", [&](int v) { c.SetSortingOrder(v); });
        Bool(f, "overrideSorting", [&](bool v) { c.SetOverrideSorting(v); });
        Vec2(f, "referenceResolution", [&](Vector2 v) { c.SetReferenceResolution(v); });
        Float(f, "matchWidthOrHeight", [&](float v) { c.SetMatchWidthOrHeight(v); });
        Float(f, "dynamicPixelsPerUnit", [&](float v) { c.SetDynamicPixelsPerUnit(v); });
    });
    registry.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& f) {
        Float(f, "alpha", [&](float v) { g.SetAlpha(v); });
        Bool(f, "interactable", [&](bool v) { g.SetInteractable(v); });
        Bool(f, "blocksRaycasts", [&](bool v) { g.SetBlocksRaycasts(v); });
        Bool(f, "ignoreParentGroups", [&](bool v) { g.SetIgnoreParentGroups(v); });
    });
    // Registered without a reader, so it has no fields of its own to author here.
    registry.Register<RectMask>("RectMask");
    registry.Register<Image>("Image", [](Image& i, FieldReader& f) {
        ReadGraphic(i, f);
        SpritePtr sprite;
        // The setter is reached only after a successful read, so a null sprite from a missing
        // field doesn't replace what the image has.
        if (f.Asset("sprite", sprite))
            i.SetSprite(sprite);
        std::vector<float> border;
        if (f.Floats("border", border)) {
            if (border.size() != 4)
                f.Fail("border", "needs four numbers: left, bottom, right, top");
            i.SetBorder(Vector4{border[0], border[1], border[2], border[3]});
        }
        Enum<Image::Type>(f, "imageType",
            {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}},
            [&](Image::Type t) { i.SetType(t); });
        Bool(f, "preserveAspect", [&](bool v) { i.SetPreserveAspect(v); });
        Bool(f, "fillCenter", [&](bool v) { i.SetFillCenter(v); });
        Enum<Image::FillMethod>(f, "fillMethod",
            {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
                {"Radial90", Image::FillMethod::Radial90}, {"Radial180", Image::FillMethod::Radial180},
                {"Radial360", Image::FillMethod::Radial360}},
            [&](Image::FillMethod m) { i.SetFillMethod(m); });
        Int(f, "fillOrigin", [&](int v) { i.SetFillOrigin(v); });
        Float(f, "fillAmount", [&](float v) { i.SetFillAmount(v); });
        Bool(f, "fillClockwise", [&](bool v) { i.SetFillClockwise(v); });
    });
    registry.Register<Text>("Text", [](Text& t, FieldReader& f) {
        ReadGraphic(t, f);
        std::string text;
        if (f.String("text", text))
            t.SetText(text);
        // With no font authored SetFont isn't called, and the label stays with whatever font it
        // uses by default.
        FontPtr font;
        if (f.Asset("font", font))
            t.SetFont(font);
        Int(f, "fontSize", [&](int v) { t.SetFontSize(v); });
        Enum<FontStyle>(f, "fontStyle",
            {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
                {"BoldAndItalic", FontStyle::BoldAndItalic}},
            [&](FontStyle s) { t.SetFontStyle(s); });
        Float(f, "lineSpacing", [&](float v) { t.SetLineSpacing(v); });
        Bool(f, "richText", [&](bool v) { t.SetSupportRichText(v); });
        Enum<TextAnchor>(f, "alignment", Anchors, [&](TextAnchor a) { t.SetAlignment(a); });
        Enum<HorizontalWrapMode>(f, "horizontalOverflow",
            {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
            [&](HorizontalWrapMode m) { t.SetHorizontalOverflow(m); });
        Enum<VerticalWrapMode>(f, "verticalOverflow",
            {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
            [&](VerticalWrapMode m) { t.SetVerticalOverflow(m); });
        Bool(f, "resizeTextForBestFit", [&](bool v) { t.SetResizeTextForBestFit(v); });
        // Either end may be authored alone; both are read before the range is set.
        int minSize = t.ResizeTextMinSize(), maxSize = t.ResizeTextMaxSize();
        // Two separate reads on purpose: joined in one condition with ||, a successful read of the
        // minimum would skip the maximum. With only a maximum of 60 authored, the range runs from
        // the current minimum to 60.
        const bool minRead = f.Int("resizeTextMinSize", minSize);
        const bool maxRead = f.Int("resizeTextMaxSize", maxSize);
        if (minRead || maxRead)
            t.SetResizeTextRange(minSize, maxSize);
    });
    registry.Register<Button>("Button", [](Button& b, FieldReader& f) { ReadSelectable(b, f); });
    registry.Register<ToggleGroup>("ToggleGroup",
        [](ToggleGroup& g, FieldReader& f) { Bool(f, "allowSwitchOff", [&](bool v) { g.SetAllowSwitchOff(v); }); });
    registry.Register<Toggle>("Toggle", [](Toggle& t, FieldReader& f) {
        ReadSelectable(t, f);
        Graphic* graphic = nullptr;
        if (f.ComponentRef("graphic", graphic))
            t.SetCheckGraphic(graphic);
        ToggleGroup* group = nullptr;
        // The group must be joined before isOn is applied. A toggle already on when it joins makes
        // SetGroup switch the others off with notification; joined while off, it only registers.
        if (f.ComponentRef("group", group))
            t.SetGroup(group);
        // Goes through the group silently, so no listener hears about loading. If two toggles of
        // one group are both authored on, the second one read turns the first off and stays on.
        Bool(f, "isOn", [&](bool v) { t.SetIsOnWithoutNotify(v); });
    });
    registry.Register<Slider>("Slider", [](Slider& s, FieldReader& f) {
        ReadSelectable(s, f);
        if (RectTransform* fill = Rect(f, "fillRect"))
            s.SetFillRect(fill);
        if (RectTransform* handle = Rect(f, "handleRect"))
            s.SetHandleRect(handle);
        Enum<Slider::Direction>(f, "direction",
            {{"LeftToRight", Slider::Direction::LeftToRight}, {"RightToLeft", Slider::Direction::RightToLeft},
                {"BottomToTop", Slider::Direction::BottomToTop}, {"TopToBottom", Slider::Direction::TopToBottom}},
            [&](Slider::Direction d) { s.SetDirection(d); });
        float min = s.MinValue(), max = s.MaxValue();
        // Read separately for the same reason as the text size range: both ends must be tried
        // before deciding whether to set them.
        const bool minRead = f.Float("minValue", min);
        const bool maxRead = f.Float("maxValue", max);
        if (minRead || maxRead)
            s.SetRange(min, max);
        Bool(f, "wholeNumbers", [&](bool v) { s.SetWholeNumbers(v); });
        // Comes last, so that the setter meets the authored range and wholeNumbers rather than the
        // defaults.
        Float(f, "value", [&](float v) { s.SetValueWithoutNotify(v); });
    });
    registry.Register<InputField>("InputField", [](InputField& i, FieldReader& f) {
        ReadSelectable(i, f);
        Text* text = nullptr;
        if (f.ComponentRef("textComponent", text))
            i.SetTextComponent(text);
        Graphic* placeholder = nullptr;
        if (f.ComponentRef("placeholder", placeholder))
            i.SetPlaceholder(placeholder);
        Int(f, "characterLimit", [&](int v) { i.SetCharacterLimit(v); });
        Enum<InputField::ContentType>(f, "contentType",
            {{"Standard", InputField::ContentType::Standard}, {"IntegerNumber", InputField::ContentType::IntegerNumber},
                {"DecimalNumber", InputField::ContentType::DecimalNumber},
                {"Alphanumeric", InputField::ContentType::Alphanumeric}},
            [&](InputField::ContentType t) { i.SetContentType(t); });
        std::string text0;
        // The content follows characterLimit and contentType, so both are already in place when it
        // is set. The name text0 avoids a clash with text, the component pointer above.
        if (f.String("text", text0))
            i.SetTextWithoutNotify(text0);
    });
    registry.Register<ScrollRect>("ScrollRect", [](ScrollRect& s, FieldReader& f) {
        // Content and viewport are references to other rectangles; one that isn't authored leaves
        // the matching setter uncalled, so the scroll area is never handed a null from here.
        if (RectTransform* content = Rect(f, "content"))
            s.SetContent(content);
        if (RectTransform* viewport = Rect(f, "viewport"))
            s.SetViewport(viewport);
        Bool(f, "horizontal", [&](bool v) { s.SetHorizontal(v); });
        Bool(f, "vertical", [&](bool v) { s.SetVertical(v); });
        Enum<ScrollRect::MovementType>(f, "movementType",
            {{"Unrestricted", ScrollRect::MovementType::Unrestricted}, {"Elastic", ScrollRect::MovementType::Elastic},
                {"Clamped", ScrollRect::MovementType::Clamped}},
            [&](ScrollRect::MovementType m) { s.SetMovementType(m); });
        Float(f, "elasticity", [&](float v) { s.SetElasticity(v); });
        Bool(f, "inertia", [&](bool v) { s.SetInertia(v); });
        Float(f, "decelerationRate", [&](float v) { s.SetDecelerationRate(v); });
    });
    // Each size is independent and has its own setter, so any subset can be authored without
    // disturbing the rest.
    registry.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, FieldReader& f) {
        Bool(f, "ignoreLayout", [&](bool v) { e.SetIgnoreLayout(v); });
        Float(f, "minWidth", [&](float v) { e.SetMinWidth(v); });
        Float(f, "minHeight", [&](float v) { e.SetMinHeight(v); });
        Float(f, "preferredWidth", [&](float v) { e.SetPreferredWidth(v); });
        Float(f, "preferredHeight", [&](float v) { e.SetPreferredHeight(v); });
        Float(f, "flexibleWidth", [&](float v) { e.SetFlexibleWidth(v); });
        Float(f, "flexibleHeight", [&](float v) { e.SetFlexibleHeight(v); });
        Int(f, "layoutPriority", [&](int v) { e.SetLayoutPriority(v); });
    });
    registry.Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", [](HorizontalLayoutGroup& g, FieldReader& f) { ReadStack(g, f); });
    registry.Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup", [](VerticalLayoutGroup& g, FieldReader& f) { ReadStack(g, f); });
    registry.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, FieldReader& f) {
        ReadLayoutGroup(g, f);
        Vec2(f, "cellSize", [&](Vector2 v) { g.SetCellSize(v); });
        // A pair here, one value per axis, while the horizontal and vertical groups read "spacing"
        // as a single number.
        Vec2(f, "spacing", [&](Vector2 v) { g.SetSpacing(v); });
        Enum<GridLayoutGroup::Corner>(f, "startCorner",
            {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft}, {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                {"LowerLeft", GridLayoutGroup::Corner::LowerLeft}, {"LowerRight", GridLayoutGroup::Corner::LowerRight}},
            [&](GridLayoutGroup::Corner c) { g.SetStartCorner(c); });
        Enum<GridLayoutGroup::Axis>(f, "startAxis",
            {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}},
            [&](GridLayoutGroup::Axis a) { g.SetStartAxis(a); });
        // Mode and count share a setter, so the Enum callback only stores into this local.
        // Authoring FixedColumnCount with a constraintCount of 3 gives one call with both; a count
        // alone is passed with the current mode.
        auto constraint = g.GetConstraint();
        int count = g.ConstraintCount();
        Enum<GridLayoutGroup::Constraint>(f, "constraint",
            {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}},
            [&](GridLayoutGroup::Constraint c) { constraint = c; });
        f.Int("constraintCount", count);
        g.SetConstraint(constraint, count);
    });
    registry.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, FieldReader& f) {
        const std::initializer_list<std::pair<const char*, ContentSizeFitter::FitMode>> modes
            = {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                {"MinSize", ContentSizeFitter::FitMode::MinSize},
                {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
        // The enumeration type has to be spelled out in these calls, since the compiler can't
        // deduce it from a lambda passed as a std::function.
        Enum<ContentSizeFitter::FitMode>(
            f, "horizontalFit", modes, [&](ContentSizeFitter::FitMode m) { c.SetHorizontalFit(m); });
        Enum<ContentSizeFitter::FitMode>(
            f, "verticalFit", modes, [&](ContentSizeFitter::FitMode m) { c.SetVerticalFit(m); });
    });
}

// Binds file extensions to loaders. Both loaders open file.file and use file.path as the name of
// the asset they make.
void RegisterLoaders(AssetDatabase& database)
{
    database.RegisterLoader<Sprite>({".png"}, [](const AssetFile& file) -> std::shared_ptr<Sprite> {
        TexturePtr texture = Texture::Load(file.file);
        // A texture that can't be loaded gives a null sprite, and nothing below touches it.
        if (!texture)
            return nullptr;
        // Clamping stops filtering at a sprite's border from blending in texels of the opposite
        // edge.
        texture->wrapMode = WrapMode::Clamp;
        SpritePtr sprite = Sprite::FromTexture(texture);
        if (sprite)
            sprite->name = file.path;
        return sprite;
    });
    database.RegisterLoader<Font>({".ttf", ".otf"}, [](const AssetFile& file) -> std::shared_ptr<Font> {
        // The font file's own face comes first in the list. The CJK collection is added behind it
        // when the system has it; otherwise the font is made from the one face and loading still
        // goes on.
        std::vector<FontFaceSource> regular{FontFaceSource{file.file, 0, false}};
        if (auto cjk = Font::FindSystemFont("NotoSansCJK-Regular.ttc"))
            regular.push_back(FontFaceSource{*cjk, 0, true});
        return Font::Create(file.path, std::move(regular));
    });
}

} // namespace Engine::UiComponents
