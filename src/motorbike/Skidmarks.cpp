#include "motorbike/Skidmarks.h"

#include <memory>

#include "motorbike/WheelSkidmarks.h"
#include "platform/math/Mathf.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshFilter.h"

using engine::Vector3;
using engine::Vector4;

ENGINE_REGISTER_COMPONENT(Skidmarks);

void Skidmarks::Awake() {
    if (maxMarks < 1) {
        engine().log().warning("Skidmarks: maxMarks must be at least 1; using 1024");
        maxMarks = kDefaultMarks;
    }
    skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
    filter_ = GetComponent<engine::MeshFilter>();
    if (engine::MeshFilter* filter = filter_.get(); filter && !filter->hasMesh())
        filter->setMesh(std::make_shared<engine::Mesh>());
    makeRoomForTheRing();
}

namespace {

template <class Value>
std::vector<Value> reserved(std::size_t size) {
    std::vector<Value> array;
    array.reserve(size);
    return array;
}

}  // namespace

void Skidmarks::makeRoomForTheRing() {
    const auto vertices = static_cast<std::size_t>(maxMarks) * 4;
    const auto indices = static_cast<std::size_t>(maxMarks) * 6;
    arrays_ = {reserved<Vector3>(vertices),         reserved<Vector3>(vertices),
               reserved<Vector4>(vertices),         reserved<engine::Color>(vertices),
               reserved<engine::Vector2>(vertices), reserved<int>(indices)};
    // Empty arrays handed over are kept as the mesh's own storage.
    if (engine::MeshFilter* filter = filter_.get()) {
        engine::Mesh& mesh = filter->mesh();
        mesh.setVertices(reserved<Vector3>(vertices));
        mesh.setNormals(reserved<Vector3>(vertices));
        mesh.setTangents(reserved<Vector4>(vertices));
        mesh.setColors(reserved<engine::Color>(vertices));
        mesh.setUV(reserved<engine::Vector2>(vertices));
        mesh.setTriangles(reserved<int>(indices));
    }
}

void Skidmarks::Start() {
    // The mark vertices are world positions, so the mesh must be drawn untransformed.
    if (transform().position() != Vector3::zero()) transform().setPosition(Vector3::zero());
    transform().setRotation(engine::Quaternion::identity());
}

int Skidmarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    // Marks never grow darker than full; a negative intensity leaves no mark.
    intensity = engine::Mathf::Min(intensity, 1.0f);
    if (intensity < 0) return -1;
    // The new section, lifted off the ground so that it never flickers into the road.
    markSection& curr = slot(numMarks);
    curr.pos = pos + normal * groundOffset;
    curr.normal = normal;
    curr.intensity = intensity;
    curr.lastIndex = lastIndex;
    // Edges across the track from the section this one continues.
    if (lastIndex != -1) {
        markSection& last = slot(lastIndex);
        const Vector3 dir = curr.pos - last.pos;
        Vector3 across = Vector3::Cross(dir, normal);
        across = across.magnitude() > 0.00001f ? across.normalized() : Vector3::zero();
        curr.tangent = Vector4(across, 1.0f);
        curr.posl = curr.pos + across * markWidth * 0.5f;
        curr.posr = curr.pos - across * markWidth * 0.5f;
        // A mark's first section takes its edges from the second, so the mark has its width.
        if (last.lastIndex == -1) {
            last.tangent = curr.tangent;
            last.posl = curr.posl;
            last.posr = curr.posr;
        }
    }
    // The mesh is rebuilt once, after every wheel of the frame has added its section.
    updated = true;
    return numMarks++;
}

void Skidmarks::LateUpdate() {
    if (!skidmake) giveWheelsMarks();
    if (!updated) return;
    updated = false;
    rebuildMesh();
}

void Skidmarks::giveWheelsMarks() {
    for (engine::WheelCollider* wheel : FindObjectsOfType<engine::WheelCollider>())
        // A wheel given its marks by hand keeps them: a second would draw every mark twice.
        if (!wheel->GetComponent<WheelSkidmarks>())
            wheel->gameObject().AddComponent<WheelSkidmarks>();
    skidmake = true;
}

void Skidmarks::rebuildMesh() {
    engine::MeshFilter* filter = filter_.get();
    if (!filter) return;
    const int filled = engine::Mathf::Min(numMarks, maxMarks);
    // A section forms a quad when it continues one that has not been overwritten.
    auto formsQuad = [this](const markSection& section) {
        return section.lastIndex != -1 && section.lastIndex > numMarks - maxMarks;
    };
    std::size_t quads = 0;
    for (int i = 0; i < filled; ++i)
        if (formsQuad(skidmarks[static_cast<std::size_t>(i)])) ++quads;

    auto& [vertices, normals, tangents, colors, uv, triangles] = arrays_;
    vertices.resize(quads * 4);
    normals.resize(quads * 4);
    tangents.resize(quads * 4);
    colors.resize(quads * 4);
    uv.resize(quads * 4);
    triangles.resize(quads * 6);
    std::size_t k = 0;
    for (int i = 0; i < filled; ++i) {
        const markSection& curr = skidmarks[static_cast<std::size_t>(i)];
        if (!formsQuad(curr)) continue;
        const markSection& last = slot(curr.lastIndex);
        const std::size_t v = k * 4;
        vertices[v] = last.posl;
        vertices[v + 1] = last.posr;
        vertices[v + 2] = curr.posl;
        vertices[v + 3] = curr.posr;
        normals[v] = normals[v + 1] = last.normal;
        normals[v + 2] = normals[v + 3] = curr.normal;
        tangents[v] = tangents[v + 1] = last.tangent;
        tangents[v + 2] = tangents[v + 3] = curr.tangent;
        colors[v] = colors[v + 1] = engine::Color(0, 0, 0, last.intensity);
        colors[v + 2] = colors[v + 3] = engine::Color(0, 0, 0, curr.intensity);
        uv[v] = {0, 0};
        uv[v + 1] = {1, 0};
        uv[v + 2] = {0, 1};
        uv[v + 3] = {1, 1};
        const int first = static_cast<int>(v);
        const std::size_t t = k * 6;
        triangles[t] = first;
        triangles[t + 1] = first + 2;
        triangles[t + 2] = first + 1;
        triangles[t + 3] = first + 2;
        triangles[t + 4] = first + 3;
        triangles[t + 5] = first + 1;
        ++k;
    }
    engine::Mesh& mesh = filter->mesh();
    mesh.Clear();
    mesh.setVertices(vertices);
    mesh.setNormals(normals);
    mesh.setTangents(tangents);
    mesh.setTriangles(triangles);
    mesh.setColors(colors);
    mesh.setUV(uv);
}

void Skidmarks::describe(engine::Describe<Skidmarks>& d) {
    // The ring is not a setting: it is made from maxMarks at creation.
    d.field("maxMarks", &Skidmarks::maxMarks)
        .field("markWidth", &Skidmarks::markWidth)
        .field("groundOffset", &Skidmarks::groundOffset)
        .field("numMarks", &Skidmarks::numMarks)
        .field("updated", &Skidmarks::updated)
        .field("skidmake", &Skidmarks::skidmake);
}
