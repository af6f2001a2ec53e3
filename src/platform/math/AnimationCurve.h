#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One point of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
// tangent makes the segment hold its left value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A value over time, cubic Hermite between keys kept sorted by time, held flat before the
// first key and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys with a NaN time have no place in the order and are left out.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two keys; equal times give a single key at the start.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // value from timeStart to timeEnd, flat.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for an empty curve; NaN time gives the first key's value.
    float Evaluate(float time) const;

    // Inserts in time order and returns the new key's index, or -1 (curve unchanged) when a
    // key already sits at that time or the time is NaN.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
