#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector.h"

namespace Platform::Ui {

// A colour of four 8-bit channels, as meshes store them.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
    // Each channel clamped to 0..1, times 255, rounded half to even.
    static Color32 From(const Engine::Color& color);
    Engine::Color ToColor() const;
};

// One vertex of a UI mesh: its position in the graphic's local space (the pivot is the origin),
// its colour and its texture coordinate.
struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
};

// The vertices and triangles of a graphic's mesh while it is built and modified.
class VertexHelper {
public:
    int CurrentVertCount() const { return static_cast<int>(vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices.size()); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVert(const UIVertex& vertex) { vertices.push_back(vertex); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // Reads and writes one vertex by index (an index out of range is a std::out_of_range).
    void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = vertices.at(Index(i)); }
    void SetUIVertex(const UIVertex& vertex, int i) { vertices.at(Index(i)) = vertex; }

    const std::vector<UIVertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

private:
    static std::size_t Index(int i) {
        return i < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(i);
    }
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
};

// What a component beside a graphic does to the graphic's mesh each time it is rebuilt.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace Platform::Ui
