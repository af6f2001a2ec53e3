/*
 * Sets up the world for level tests and offers the lookups they share. The constructor registers
 * the gameplay scene with a builder that refreshes the layout when the scene is built, so the
 * accessors follow a reload. The level and vehicle selections are static and must be set before
 * the scene loads.
 */
#include "GameplayTest.h"

#include <memory>
#include <stdexcept>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"

GameplayTest::GameplayTest()
    : device(&world.device()), adverts(&world.adverts()), store(&world.store()) {
    engine::Engine& game = world.engine();
    engine::SilentAudio::install(game);

    world.addScene("Gameplay",
                   [this](engine::Scene& scene) { layout = GameplayLayout::build(scene); });
    for (const char* name : {"Mainmenu", "Profile", "Level", "LevelSnow"}) world.addScene(name);
    LevelSelection::LevelNo = 0;
    Vehicalselection::_index = 0;
}

GameplayTest::~GameplayTest() {
    // The selections outlive every scene; leave them as a fresh process has them.
    LevelSelection::LevelNo = 0;
    Vehicalselection::_index = 0;
}

void GameplayTest::startLevel(int level, int memoryMB) {
    LevelSelection::LevelNo = level;
    device->setMemoryMB(memoryMB);
    // Noted before the load, so adverts requested while the scene starts are counted too.
    advertsBeforeStart_ = adverts->requests().size();
    world.engine().scenes().loadImmediately("Gameplay");
    world.frame();
}

engine::GameObject& GameplayTest::find(const std::string& name) {
    engine::GameObject* found = scene().Find(name);
    if (!found) throw std::runtime_error("no object \"" + name + "\" in the scene");
    return *found;
}

// An empty reference counts as inactive instead of being dereferenced.
bool GameplayTest::active(const GameManager::ObjectRef& object) {
    return object && object->activeSelf();
}

int GameplayTest::countAdverts(engine::AdvertKind kind) const {
    int count = 0;
    const auto& requests = adverts->requests();
    // Skips what earlier levels requested: with 3 requests noted at the start and 5 now, entries 3
    // and 4 are examined.
    for (std::size_t i = advertsBeforeStart_; i < requests.size(); ++i)
        if (requests[i].kind == kind) ++count;
    return count;
}

float GameplayTest::listenerVolume() {
    return world.engine().audio().listenerVolume();
}
