/*
 * Holds the appearance and cached triangles of one canvas graphic. Most setters only mark the
 * triangles dirty; they are rebuilt on the next Mesh() call, so several changes between two draws
 * cost one rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::SetColor(const Color& color)
{
    if (color == _color)
        return;
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha)
{
    Color color = _color;
    color.a = alpha;
    SetColor(color);
}

void Graphic::SetTint(const Color& tint)
{
    if (tint == _tint)
        return;
    _tint = tint;
    // The tint is applied when the canvas merges meshes: no rebuild of our own.
    _tintChanged = true;
}

void Graphic::SetMaterial(MaterialPtr material)
{
    _material = std::move(material);
    SetVerticesDirty();
}

const UiMesh& Graphic::Mesh()
{
    if (_dirty) {
        // Cleared before PopulateMesh, so that a SetVerticesDirty made during the rebuild is kept
        // and leads to another one.
        _dirty = false;
        _mesh.Clear();
        PopulateMesh(_mesh);
    }
    return _mesh;
}

bool Graphic::Raycast(Vector2 localPoint) const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->GetRect().Contains(localPoint);
}

void Graphic::OnRectTransformDimensionsChange()
{
    SetVerticesDirty();
}

void Graphic::OnUiEnable()
{
    SetVerticesDirty();
}

void Graphic::OnUiDisable() { }

float Graphic::PixelsPerUnit() const
{
    if (_canvasPixelsPerUnit > 0.0f)
        return _canvasPixelsPerUnit;
    // The value the canvas handed over wins; without a canvas, 1 keeps the result usable as a
    // scale.
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->PixelsPerUnit() : 1.0f;
}

} // namespace Engine
