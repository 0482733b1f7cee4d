#pragma once

#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIFwd.h"

#include <string_view>

namespace Engine {

// A sprite (or a plain colour when it has none) drawn in its rectangle.
//
//   Simple  the sprite stretched over the rectangle (or fitted inside it,
//           centred, with PreserveAspect).
//   Sliced  nine-slice: the border (left, bottom, right, top, in sprite
//           pixels) keeps its size, the middle stretches; FillCenter false
//           leaves the middle out.
//   Filled  only FillAmount (0..1) of the picture is drawn: a horizontal or
//           vertical wipe from FillOrigin, or a radial sweep round the centre
//           (360), a corner (90) or an edge's middle (180), clockwise or not.
//
// Sprite pixels become canvas units against a reference of 100 pixels per
// unit: a 64-pixel sprite made at 100 pixels per unit is 64 units wide at its
// native size, and a sliced border of 12 pixels stays 12 units (shrunk only
// when the rectangle is too small to hold both borders).
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial90: the corner
    // BottomLeft, TopLeft, TopRight, BottomRight. Radial180 and Radial360: the
    // side Bottom, Left, Top, Right the sweep starts from.
    enum class FillOrigin {
        Left = 0,
        Right = 1,
        Bottom = 0,
        Top = 1,
        BottomLeft = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomRight = 3,
        RadialBottom = 0,
        RadialLeft = 1,
        RadialTop = 2,
        RadialRight = 3
    };

    // --- picture --------------------------------------------------------------------
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    // The atlas's sprite of that name with its nine-slice border (a missing
    // name leaves a plain colour, with a log line).
    void SetSprite(const SpriteAtlas& atlas, std::string_view name);
    Vector4 Border() const { return _border; }
    void SetBorder(Vector4 border);

    Type GetType() const { return _type; }
    void SetType(Type type);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);

    // --- fill ----------------------------------------------------------------------------
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    void SetFillOrigin(FillOrigin origin) { SetFillOrigin(static_cast<int>(origin)); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);

    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    // --- layout -----------------------------------------------------------------------
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    Vector2 NativeSize() const;
    void Simple(UiMesh& mesh, const Rect& rect, const float uv[4]);
    void Sliced(UiMesh& mesh, const Rect& rect, const float uv[4]);
    void Filled(UiMesh& mesh, const Rect& rect, const float uv[4]);

    SpritePtr _sprite;
    Vector4 _border;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
};

} // namespace Engine
