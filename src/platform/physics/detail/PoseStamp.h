#pragma once

#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::detail {

// What a pose was read at: the change counts along a transform's parent chain, and the
// hierarchy's changes. While both stay the same the transform's world pose cannot have moved.
struct PoseStamp {
    std::uint64_t changes = 0;
    std::uint32_t hierarchy = 0;
    bool valid = false;

    static PoseStamp of(const Transform& transform);
    bool operator==(const PoseStamp& other) const = default;
};

}  // namespace engine::detail
