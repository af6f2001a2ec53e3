/*
 * Stores keys sorted by time and evaluates the curve by finding the two keys around a time and
 * blending them. The constructors and AddKey keep the order, which the binary searches in Evaluate
 * and AddKey depend on. The constructor accepts several keys at one time, while AddKey refuses a
 * time already taken.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Hermite between left and right, with the tangents scaled by the segment's length.
float hermite(const Keyframe& left, const Keyframe& right, float time) {
    // An infinite tangent on either side would turn the sum below into infinity or NaN, so the
    // segment becomes a step.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) return left.value;
    const float span = right.time - left.time;
    // s runs from 0 to 1 across the segment. With values 0 and 10, flat tangents and s = 0.25, h01
    // is 0.15625 and the result 1.5625.
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value +
           h11 * span * right.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Must come before the sort: NaN compares false with everything, which breaks the ordering
    // that sorting requires.
    std::erase_if(keys_, [](const Keyframe& key) { return std::isnan(key.time); });
    // Stable, so keys with equal times keep the order they were given in and form a jump at that
    // time.
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would make the slope below divide by zero.
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Only the two tangents facing the segment carry the slope; the outer ones are not read by
    // Evaluate.
    return AnimationCurve{{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, value, 0.0f, 0.0f}};
    return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    // 1. Outside the keys, or nothing to blend: the nearest end (the first key for NaN).
    if (keys_.empty()) return 0.0f;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // 2. The segment whose right key is the first one later than time.
    const auto right =
        std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, earlier);
    // The end checks leave time strictly between the first and last key, so right - 1 exists and
    // the span is above zero.
    return hermite(*(right - 1), *right, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    // lower_bound lands on the first key not earlier than the new one, so a key at the same time
    // can only be found right here.
    const auto position = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
    if (position != keys_.end() && position->time == key.time) return -1;
    const auto index = position - keys_.begin();
    keys_.insert(position, key);
    return static_cast<int>(index);
}

}  // namespace engine
