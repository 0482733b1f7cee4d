#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

// Base of everything a canvas draws (Image, Text). A graphic builds its
// triangles in its own local space when something about it changed, and the
// canvas merges them into its mesh in hierarchy order: later siblings and
// children draw over earlier ones.
//
// Its colour is its own; its tint is a second multiplier that widgets use for
// their pressed / disabled looks, so game code that sets a label's colour and
// a button that darkens it while pressed do not overwrite each other.
class Graphic : public UiBehaviour {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& color);
    // The colour's alpha alone (fades animate it).
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha);
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint);

    // Pointer events hit the graphic when this is set and the point lies in
    // its rectangle.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // A material of one's own (null: the canvas's UI material).
    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr material);

    // --- for the canvas ---------------------------------------------------------
    // The triangles, rebuilt first when dirty.
    const UiMesh& Mesh();
    // Redo the triangles before the next draw.
    void SetVerticesDirty()
    {
        _dirty = true;
        _changed = true;
    }
    // Something the canvas merges changed since it last looked (the canvas
    // polls this every frame instead of being told, so marking is cheap).
    // Apart from the triangles' own dirty mark: a canvas nobody draws looks
    // without asking for triangles.
    bool GeometryChanged() const { return _changed || _tintChanged; }
    void ClearGeometryChanged()
    {
        _changed = false;
        _tintChanged = false;
    }
    // The canvas tells its graphics the pixels per unit they are shown at.
    void SetCanvasPixelsPerUnit(float value) { _canvasPixelsPerUnit = value; }
    // Whether a point in the graphic's local space hits it.
    virtual bool Raycast(Vector2 localPoint) const;
    // Called on every canvas update: a graphic whose inputs changed behind its
    // back (a font's atlas, the canvas scale) marks itself dirty here.
    virtual void CheckStale() { }

    void OnRectTransformDimensionsChange() override;

protected:
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    void OnUiEnable() override;
    void OnUiDisable() override;
    // Pixels per canvas unit this graphic is shown at (for glyph bitmaps).
    float PixelsPerUnit() const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    MaterialPtr _material;
    UiMesh _mesh;
    bool _dirty = true;
    bool _changed = true;
    bool _tintChanged = false;
    float _canvasPixelsPerUnit = 0.0f; // 0: not yet told
};

} // namespace Engine
