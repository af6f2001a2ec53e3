/*
 * Turns a list of straight road segments into a graph of junctions and links, then answers
 * nearest-point, lane and shortest-way questions on it. Queries that read the graph reach build()
 * first, directly or through another query, and it runs once, so later changes to the roads have
 * no effect on the graph. Junctions lie on the ground plane at height zero, and points to be
 * matched against them are flattened first. A search leaves its result in distance_ and previous_,
 * which route() must read before another search overwrites them.
 */
#include "packages/traffic/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace packages {
namespace {

using engine::Vector3;

// Road points closer than this are one junction.
constexpr float kSamePoint = 0.5f;
constexpr float kUnreached = std::numeric_limits<float>::infinity();

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Where segment a-b meets segment c-d on the ground, as the fraction along a-b.
bool crossing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float& along) {
    // Solves both segments for their common point with 2D cross products. In (x, z), a road from
    // (0, 0) to (10, 0) and one from (4, -5) to (4, 5) give a denominator of 100, t = 0.4 and u =
    // 0.5, so they meet at 0.4 of the first.
    const float rx = b.x - a.x, rz = b.z - a.z, sx = d.x - c.x, sz = d.z - c.z;
    const float denominator = rx * sz - rz * sx;
    if (std::abs(denominator) < 1e-6f) return false;  // parallel
    const float qx = c.x - a.x, qz = c.z - a.z;
    const float t = (qx * sz - qz * sx) / denominator;
    const float u = (qx * rz - qz * rx) / denominator;
    // Both ends count as part of a segment, so a road that stops on another one still forms a
    // junction there.
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    along = t;
    return true;
}

// The point of segment a-b nearest p, on the ground.
Vector3 nearestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = flat(b - a);
    const float length = Vector3::Dot(ab, ab);
    // A segment without length would divide by zero below; its one point is the answer.
    if (length <= 0) return flat(a);
    const float t = std::clamp(Vector3::Dot(flat(p - a), ab) / length, 0.0f, 1.0f);
    return flat(a) + ab * t;
}

}  // namespace

void Road::describe(engine::Describe<Road>& d) {
    d.field("from", &Road::from).field("to", &Road::to);
}

int RoadNetwork::junctionCount() {
    build();
    return static_cast<int>(junctions_.size());
}

// The index is not checked: it must lie between 0 and junctionCount() - 1.
Vector3 RoadNetwork::junction(int index) {
    build();
    return junctions_[static_cast<std::size_t>(index)];
}

// The span looks straight into links_, which stays unchanged once build() has run.
std::span<const int> RoadNetwork::neighbours(int index) {
    build();
    return links_[static_cast<std::size_t>(index)];
}

void RoadNetwork::build() {
    if (built_) return;
    built_ = true;
    std::vector<float> stops;
    for (const Road& road : roads) {
        // Fractions along the road where it is cut: its two ends plus each crossing. A 100 m road
        // crossed at 0.4 is cut at 0, 0.4 and 1, which gives junctions at 0, 40 and 100 m and two
        // links.
        stops.assign({0.0f, 1.0f});
        for (const Road& other : roads) {
            float along = 0;
            if (&other != &road && crossing(road.from, road.to, other.from, other.to, along))
                stops.push_back(along);
        }
        // Crossings are found in the order of the road list; links must join neighbours along the
        // road, so the cuts are sorted first.
        std::sort(stops.begin(), stops.end());
        int previous = -1;
        for (float along : stops) {
            const int here = junctionAt(flat(road.from + (road.to - road.from) * along));
            // A crossing at the road's end gives two cuts that merge into one junction, which must
            // not be linked to itself.
            if (previous >= 0 && previous != here) link(previous, here);
            previous = here;
        }
    }
    const std::size_t count = junctions_.size();
    distance_.resize(count);
    previous_.resize(count);
    done_.resize(count);
}

// Reuses a junction within kSamePoint, so the same crossing, worked out once from each road with
// slightly different rounding, ends up as one index. Both vectors grow together to keep junction
// and link list under the same index.
int RoadNetwork::junctionAt(Vector3 point) {
    for (std::size_t i = 0; i < junctions_.size(); ++i)
        if (Vector3::Distance(junctions_[i], point) < kSamePoint) return static_cast<int>(i);
    junctions_.push_back(point);
    links_.emplace_back();
    return static_cast<int>(junctions_.size() - 1);
}

void RoadNetwork::link(int a, int b) {
    auto& fromA = links_[static_cast<std::size_t>(a)];
    // Links are stored on both sides at once, so looking on one side is enough to spot a repeat.
    if (std::find(fromA.begin(), fromA.end(), b) != fromA.end()) return;
    fromA.push_back(b);
    links_[static_cast<std::size_t>(b)].push_back(a);
}

int RoadNetwork::nearestJunction(Vector3 point) {
    build();
    int nearest = -1;
    float best = kUnreached;
    for (std::size_t i = 0; i < junctions_.size(); ++i) {
        const float distance = Vector3::Distance(junctions_[i], flat(point));
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

bool RoadNetwork::nearestLink(Vector3 point, Vector3& onRoad, int& from, int& to) {
    build();
    float best = kUnreached;
    // A link is met from both of its ends, so from and to may come out in either order. With no
    // link at all, the outputs are left untouched.
    for (std::size_t a = 0; a < junctions_.size(); ++a) {
        for (int b : links_[a]) {
            const Vector3 candidate =
                nearestOnSegment(junctions_[a], junctions_[static_cast<std::size_t>(b)], point);
            const float distance = Vector3::Distance(candidate, flat(point));
            if (distance < best) {
                best = distance;
                onRoad = candidate;
                from = static_cast<int>(a);
                to = b;
            }
        }
    }
    return best < kUnreached;
}

Vector3 RoadNetwork::direction(int from, int to) {
    return flat(junction(to) - junction(from)).normalized();
}

// For junctions at (0, 0, 0) and (0, 0, 100) with a laneOffset of 3, right is +x and the lane ends
// at (3, 0, 97).
Vector3 RoadNetwork::laneEnd(int from, int to) {
    const Vector3 along = direction(from, to);
    const Vector3 right = Vector3::Cross(Vector3::up(), along);
    return junction(to) - along * laneOffset + right * laneOffset;
}

// Dijkstra's search started from two junctions at once. A starting junction keeps -1 in previous_,
// which is where route() stops walking back.
void RoadNetwork::search(int first, float firstDistance, int second, float secondDistance) {
    std::fill(distance_.begin(), distance_.end(), kUnreached);
    std::fill(previous_.begin(), previous_.end(), -1);
    std::fill(done_.begin(), done_.end(), false);
    distance_[static_cast<std::size_t>(first)] = firstDistance;
    auto& other = distance_[static_cast<std::size_t>(second)];
    other = std::min(other, secondDistance);
    // A city has a few hundred junctions at most: the plain quadratic search needs no heap.
    for (;;) {
        int nearest = -1;
        for (std::size_t i = 0; i < junctions_.size(); ++i)
            if (!done_[i] && distance_[i] < kUnreached &&
                (nearest < 0 || distance_[i] < distance_[static_cast<std::size_t>(nearest)]))
                nearest = static_cast<int>(i);
        // Whatever is left cannot be reached and keeps kUnreached.
        if (nearest < 0) return;
        const auto n = static_cast<std::size_t>(nearest);
        done_[n] = true;
        for (int next : links_[n]) {
            const auto m = static_cast<std::size_t>(next);
            const float through = distance_[n] + Vector3::Distance(junctions_[n], junctions_[m]);
            if (through < distance_[m]) {
                distance_[m] = through;
                previous_[m] = nearest;
            }
        }
    }
}

void RoadNetwork::route(Vector3 start, Vector3 end, std::vector<Vector3>& out) {
    out.clear();
    out.push_back(start);
    Vector3 startRoad, endRoad;
    int startA = 0, startB = 0, endA = 0, endB = 0;
    if (!nearestLink(start, startRoad, startA, startB) || !nearestLink(end, endRoad, endA, endB)) {
        out.push_back(end);
        return;
    }
    out.push_back(startRoad);
    // Both orders are compared because nearestLink() promises none. On a shared link the way runs
    // directly between the two road points, without a detour through a junction.
    const bool sameLink = (startA == endA && startB == endB) || (startA == endB && startB == endA);
    if (!sameLink) {
        search(startA, Vector3::Distance(startRoad, junction(startA)), startB,
               Vector3::Distance(startRoad, junction(startB)));
        // The end link can be entered from either side. With 40 + 30 m through endA and 60 + 5 m
        // through endB, the way through endB wins, although endA itself is nearer.
        const float viaA =
            distance_[static_cast<std::size_t>(endA)] + Vector3::Distance(junction(endA), endRoad);
        const float viaB =
            distance_[static_cast<std::size_t>(endB)] + Vector3::Distance(junction(endB), endRoad);
        // Walking previous_ back lists the junctions from end to start, so only the part from here
        // on is reversed; the start and its road point stay in front.
        const std::size_t first = out.size();
        for (int at = viaA <= viaB ? endA : endB; at >= 0;
             at = previous_[static_cast<std::size_t>(at)])
            out.push_back(junction(at));
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
    out.push_back(endRoad);
    out.push_back(end);
}

void RoadNetwork::describe(engine::Describe<RoadNetwork>& d) {
    d.field("roads", &RoadNetwork::roads)
        .field("roadWidth", &RoadNetwork::roadWidth)
        .field("laneOffset", &RoadNetwork::laneOffset)
        .field("pavementOffset", &RoadNetwork::pavementOffset);
}

ENGINE_REGISTER_COMPONENT(RoadNetwork);

}  // namespace packages
