/*
 * Turns the state of a level's markers and enemies into short text lines, sent through report_
 * only when a count grows or the ride changes. The added objects are kept as plain pointers and
 * read on every look(), so they must outlive the calls made here. passed() only sets a flag; the
 * next look() counts it and sends the line.
 */
#include "app/AutoplayProgress.h"

#include <utility>

#include "packages/character/ThirdPersonCharacter.h"
#include "platform/core/GameObject.h"

namespace app {

AutoplayProgress::AutoplayProgress(int level, Report report)
    : prefix_("level " + std::to_string(level) + ": "), report_(std::move(report)) {}

void AutoplayProgress::addMarker(const engine::GameObject& marker) {
    markers_.push_back({&marker});
}

void AutoplayProgress::addEnemy(const packages::ThirdPersonCharacter& enemy) {
    enemies_.push_back({&enemy});
}

void AutoplayProgress::riding(const engine::GameObject* vehicle) {
    // ridingKnown_ lets the first call report even on foot, when null already equals the initial
    // riding_.
    if (ridingKnown_ && vehicle == riding_) return;
    ridingKnown_ = true;
    riding_ = vehicle;
    report_(prefix_ + (vehicle ? "in " + vehicle->name : std::string("on foot")));
}

void AutoplayProgress::passed(const engine::GameObject& marker) {
    // A marker that look() has not yet found showing is left alone, so passing it early does not
    // count.
    for (Marker& each : markers_)
        if (each.object == &marker && each.seen) each.reached = true;
}

void AutoplayProgress::look(engine::Vector3 eye) {
    lookAtMarkers();
    lookAtEnemies(eye);
}

bool AutoplayProgress::inView(const packages::ThirdPersonCharacter& enemy, engine::Vector3 eye) {
    return enemy.gameObject().activeInHierarchy() &&
           engine::Vector3::Distance(enemy.transform().position(), eye) < kSightDistance;
}

// A marker that has shown and is gone again has done its work: it was reached.
void AutoplayProgress::lookAtMarkers() {
    // Markers that have never shown stay out of the total: with one reached, one showing and one
    // still hidden, the line says "checkpoint 1 of 2".
    int reached = 0;
    int showing = 0;
    for (Marker& marker : markers_) {
        const bool shown = marker.object->activeInHierarchy();
        if (shown) marker.seen = true;
        if (marker.seen && !shown) marker.reached = true;
        if (marker.reached)
            ++reached;
        else if (shown)
            ++showing;
    }
    if (reached <= reached_) return;
    reached_ = reached;
    report_(prefix_ + "checkpoint " + std::to_string(reached) + " of " +
            std::to_string(reached + showing));
}

void AutoplayProgress::lookAtEnemies(engine::Vector3 eye) {
    int seen = 0;
    int down = 0;
    for (Enemy& enemy : enemies_) {
        // An enemy must be seen alive first; one that dies before that is never counted. Once set,
        // seen stays, so walking away does not shrink the total.
        if (!enemy.seen && !enemy.body->dead() && inView(*enemy.body, eye)) enemy.seen = true;
        if (!enemy.seen) continue;
        ++seen;
        if (enemy.body->dead()) ++down;
    }
    if (down <= down_) return;
    down_ = down;
    report_(prefix_ + std::to_string(down) + " of " + std::to_string(seen) + " enemies down");
}

}  // namespace app
