/*
 * Fills a road network with copies of car and walker templates, then keeps the walkers coming
 * back. Start() spawns both kinds; each copy is placed by random trial and switched off if no
 * trial succeeds. Update() deals with walkers alone: it times each inactive one in away_, which
 * runs parallel to walkers_, and gives it a new pavement loop. The placing methods use network
 * without a check, so the test in Start() has to come before them.
 */
#include "packages/traffic/TrafficRoot.h"

#include <algorithm>

#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/RoadNetwork.h"
#include "packages/traffic/WaypointWalker.h"
#include "platform/anim/Animator.h"

namespace packages {
namespace {

using engine::Vector3;

// Random trials before a placement is given up, so that a full or unsuitable network cannot hang
// the loop.
constexpr int kPlacingTries = 60;
// A pavement loop goes round one block: four corners on a grid, a few more elsewhere.
constexpr std::size_t kMostCorners = 8;
// A turn at a corner must head this squarely to the pavement's side.
constexpr float kSquareTurn = 0.7f;

}  // namespace

void TrafficRoot::Start() {
    // Fewer than two junctions means there is no link to place anything on.
    if (!network || network->junctionCount() < 2) return;
    spawnCars();
    spawnPedestrians();
}

void TrafficRoot::spawnCars() {
    // A negative count would turn into a huge size when cast, hence the max.
    cars_.reserve(static_cast<std::size_t>(std::max(carCount, 0)));
    for (int i = 0; i < carCount && !carTemplates.empty(); ++i) {
        // Templates take turns: with three of them, the fifth car (i = 4) is a copy of template 1.
        // An empty slot uses up its turn, which leaves one car fewer.
        const engine::GameObject* original =
            carTemplates[static_cast<std::size_t>(i) % carTemplates.size()].get();
        if (!original) continue;
        engine::GameObject& copy = scene().Instantiate(*original, &transform());
        auto* car = copy.GetComponent<LaneFollower>();
        if (!car) continue;
        car->network = network;
        // The car joins cars_ only after it is placed, so placeCar() never measures its gap to
        // itself.
        if (placeCar(*car))
            cars_.push_back(car);
        else
            copy.SetActive(false);  // no room left on the roads
    }
}

// Picks a junction first and then one of its links, so the length of a road plays no part in how
// often it is chosen.
bool TrafficRoot::randomRoad(int& from, int& to) {
    RoadNetwork& roads = *network;
    engine::Random& random = engine().random();
    from = random.Range(0, roads.junctionCount());
    const auto ways = roads.neighbours(from);
    if (ways.empty()) return false;
    to = ways[static_cast<std::size_t>(random.Range(0, static_cast<int>(ways.size())))];
    return true;
}

bool TrafficRoot::placeCar(LaneFollower& car) {
    RoadNetwork& roads = *network;
    engine::Random& random = engine().random();
    for (int tries = 0; tries < kPlacingTries; ++tries) {
        int from = 0, to = 0;
        if (!randomRoad(from, to)) continue;
        const float length = Vector3::Distance(roads.junction(from), roads.junction(to));
        // Clear of the junctions at both ends.
        if (length <= 2 * roads.roadWidth) continue;
        const float along = random.Range(roads.roadWidth, length - roads.roadWidth);
        const Vector3 right = Vector3::Cross(Vector3::up(), roads.direction(from, to));
        const Vector3 place =
            roads.junction(from) + roads.direction(from, to) * along + right * roads.laneOffset;
        // Heights are left out and the gap counts in all directions, so at the default sizes a car
        // in the opposite lane, 6 m across, also blocks the spot.
        const bool crowded =
            std::any_of(cars_.begin(), cars_.end(), [&](const LaneFollower* other) {
                const Vector3 there = other->transform().position();
                return Vector3::Distance({there.x, 0, there.z}, place) < carGap;
            });
        if (crowded) continue;
        car.placeOnLane(from, to, along);
        return true;
    }
    return false;
}

void TrafficRoot::spawnPedestrians() {
    walkers_.reserve(static_cast<std::size_t>(std::max(pedestrianCount, 0)));
    for (int i = 0; i < pedestrianCount && !pedestrianTemplates.empty(); ++i) {
        const engine::GameObject* original =
            pedestrianTemplates[static_cast<std::size_t>(i) % pedestrianTemplates.size()].get();
        if (!original) continue;
        engine::GameObject& copy = scene().Instantiate(*original, &transform());
        auto* walker = copy.GetComponent<WaypointWalker>();
        if (!walker) continue;
        // Room for the longest loop up front lets pavementLoop() refill the path without
        // allocating.
        walker->path.reserve(kMostCorners);
        if (placeWalker(*walker))
            walkers_.push_back(walker);
        else
            copy.SetActive(false);
    }
    // Sized once walkers_ is complete, as both are read with the same index.
    away_.assign(walkers_.size(), 0.0f);
}

bool TrafficRoot::placeWalker(WaypointWalker& walker) {
    engine::Random& random = engine().random();
    for (int tries = 0; tries < kPlacingTries; ++tries) {
        int from = 0, to = 0;
        if (!randomRoad(from, to)) continue;
        // 1 takes the pavement right of the way from one junction to the other, -1 the left one.
        const float side = random.value() < 0.5f ? 1.0f : -1.0f;
        if (!pavementLoop(from, to, side, walker.path)) continue;
        // Somewhere along the first side of the block, heading for its corner.
        const Vector3 last = walker.path.back(), first = walker.path.front();
        // The last corner of the loop lies at junction from and the first at to, so the stretch
        // between them is the pavement of the chosen link.
        const Vector3 place = Vector3::Lerp(last, first, random.Range(0.1f, 0.9f));
        walker.transform().setPositionAndRotation(
            {place.x, pavementHeight, place.z},
            engine::Quaternion::LookRotation((first - last).normalized()));
        walker.current = 0;
        return true;
    }
    return false;
}

// Walks round the block, turning to the same side at each junction. Going from (0, 0) to (0, 100)
// in (x, z) with side 1 and a pavementOffset of 7.5, the turn is towards +x and the first corner
// is (7.5, 92.5), inside the block.
bool TrafficRoot::pavementLoop(int from, int to, float side, std::vector<Vector3>& corners) {
    RoadNetwork& roads = *network;
    corners.clear();
    const float offset = roads.pavementOffset;
    int a = from, b = to;
    while (corners.size() < kMostCorners) {
        const Vector3 along = roads.direction(a, b);
        const Vector3 toSide = Vector3::Cross(Vector3::up(), along) * side;
        // The way at b that turns most to the pavement's side.
        int turn = -1;
        float squarest = kSquareTurn;
        for (int c : roads.neighbours(b)) {
            const float square = Vector3::Dot(roads.direction(b, c), toSide);
            if (c != a && square > squarest) {
                squarest = square;
                turn = c;
            }
        }
        if (turn < 0) return false;  // the block is open on that side
        const Vector3 corner =
            roads.junction(b) - along * offset + roads.direction(b, turn) * offset;
        corners.push_back({corner.x, pavementHeight, corner.z});
        a = b;
        b = turn;
        // The loop closes only when it is about to take the first link again in the same
        // direction; passing the first junction is not enough.
        if (a == from && b == to) return true;
    }
    return false;
}

void TrafficRoot::Update() {
    const float deltaTime = engine().time().deltaTime();
    for (std::size_t i = 0; i < walkers_.size(); ++i) {
        WaypointWalker& walker = *walkers_[i];
        engine::GameObject& pedestrian = walker.gameObject();
        if (pedestrian.activeSelf()) continue;
        away_[i] += deltaTime;
        if (away_[i] < returnDelay) continue;
        // Cleared before placing, so a walker that finds no loop waits another full returnDelay
        // before the next try.
        away_[i] = 0;
        if (!placeWalker(walker)) continue;
        if (auto* animator = pedestrian.GetComponent<engine::Animator>())
            animator->SetBool("hit", false);
        // It walks only with both the component and its object on. They are switched on last, when
        // the new place and path are already set.
        walker.setEnabled(true);
        pedestrian.SetActive(true);
    }
}

void TrafficRoot::describe(engine::Describe<TrafficRoot>& d) {
    d.field("carCount", &TrafficRoot::carCount)
        .field("pedestrianCount", &TrafficRoot::pedestrianCount)
        .field("network", &TrafficRoot::network)
        .field("carTemplates", &TrafficRoot::carTemplates)
        .field("pedestrianTemplates", &TrafficRoot::pedestrianTemplates)
        .field("carGap", &TrafficRoot::carGap)
        .field("pavementHeight", &TrafficRoot::pavementHeight)
        .field("returnDelay", &TrafficRoot::returnDelay);
}

ENGINE_REGISTER_COMPONENT(TrafficRoot);

}  // namespace packages
