#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace engine {
class MeshFilter;
}

// One slot of the ring of mark sections.
struct markSection {
    engine::Vector3 pos;      // centre of the mark, lifted off the ground
    engine::Vector3 normal;   // ground normal
    engine::Vector4 tangent;  // across the track, w = 1
    engine::Vector3 posl;
    engine::Vector3 posr;
    float intensity = 0;  // darkness, 0..1
    int lastIndex = 0;    // number of the section this one continues; -1 starts a mark
};

// The scene's skid marks: one mesh holding every mark as a chain of quads, kept in a ring of
// sections that sliding wheels add to. The oldest sections are reused once the ring is full.
// On its first pass it gives every active wheel collider in the scene a WheelSkidmarks.
class Skidmarks : public engine::Behaviour {
public:
    static constexpr int kDefaultMarks = 1024;

    int maxMarks = kDefaultMarks;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    int numMarks = 0;                    // sections ever added
    std::vector<markSection> skidmarks;  // the ring, made at creation
    bool updated = false;
    bool skidmake = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Adds a section and returns its number, or -1 when nothing was added.
    int AddSkidMark(engine::Vector3 pos, engine::Vector3 normal, float intensity, int lastIndex);

    static void describe(engine::Describe<Skidmarks>& d);

private:
    markSection& slot(int number) { return skidmarks[static_cast<std::size_t>(number % maxMarks)]; }
    void giveWheelsMarks();
    void rebuildMesh();
    // Every array sized for a full ring up front, so that no rebuild grows one.
    void makeRoomForTheRing();

    engine::Ref<engine::MeshFilter> filter_;
    // The mesh's arrays as rebuilt, kept from frame to frame so that a rebuild only refills
    // them; the mesh copies them into storage of its own that it keeps as well.
    struct MeshArrays {
        std::vector<engine::Vector3> vertices, normals;
        std::vector<engine::Vector4> tangents;
        std::vector<engine::Color> colors;
        std::vector<engine::Vector2> uv;
        std::vector<int> triangles;
    } arrays_;
};
