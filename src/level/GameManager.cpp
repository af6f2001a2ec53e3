/*
 * Runs one play of a level, from its start to its result. Start resets the clock and sound, and
 * gamestart then goes on foot at once or through a timed intro shot. The exit commands hand
 * control, camera, HUD and minimap from a vehicle to the character, while Update keeps the minimap
 * on a driven vehicle. Deaths reach enemydeath and khuddeath, which lead through delayed camera
 * switches to complete or fail. The flag won_ joins these paths: once set, fail has no effect.
 */
#include "level/GameManager.h"

#include "bicycle/BicycleController.h"
#include "frontend/LevelSelection.h"
#include "frontend/SavedKeys.h"
#include "frontend/Vehicalselection.h"
#include "motorbike/BikeControl.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/PlayerVehicle.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/ads/Adverts.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneReferences.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using engine::componentOn;
using engine::enableOn;
using engine::entry;
using engine::GameObject;
using engine::setActive;

namespace {

void play(engine::AudioSource* source) {
    if (source) source->Play();
}

// The car camera rig carries its camera on the first child of its first child.
engine::Camera* carCameraOf(const GameObject* rig) {
    // A null or shallower rig gives null, as does a grandchild without a camera; applyQualityTier
    // then leaves the far clip distance alone.
    if (!rig || rig->transform().childCount() == 0) return nullptr;
    const engine::Transform* arm = rig->transform().GetChild(0);
    if (arm->childCount() == 0) return nullptr;
    return arm->GetChild(0)->gameObject().GetComponent<engine::Camera>();
}

// The intro shot of each level that has one: how long each of its two waits lasts and which
// camera, on-foot pose and route destination it uses.
struct IntroPlan {
    // A key to search for, not a row index: level 4 sits in the fourth row and takes camera 4 but
    // pose and destination 3.
    int level;
    float firstWait;
    float secondWait;
    int camera;       // in Level_cams
    int pose;         // in manpositions
    int destination;  // in destinationpoint; level 2 heads for extraob[1] instead
};

// The waits are game time, so fast-forwarding shortens them. On level 0 the button appears after
// 30 seconds, and at triple speed the remaining 73 pass in about 24 real seconds. The -1 of level
// 2 is never used as an index, because beginOnFootAfterIntro branches on that level first.
constexpr IntroPlan kIntros[] = {
    {0, 30, 73, 0, 0, 0},
    {1, 20, 51, 1, 1, 1},
    {2, 20, 65, 2, 2, -1},
    {4, 20, 22, 4, 3, 3},
};

// Null for a level outside the table. The intro functions dereference the result unchecked, so
// they may run just for levels listed above.
const IntroPlan* introFor(int level) {
    for (const IntroPlan& plan : kIntros)
        if (plan.level == level) return &plan;
    return nullptr;
}

// Level 3 starts on foot at once.
constexpr int kOnFootLevel = 3;
constexpr int kOnFootLevelPose = 4;
constexpr int kOnFootLevelDestination = 4;

}  // namespace

// ---- Level start ----------------------------------------------------------------------------

void GameManager::Start() {
    applyQualityTier();
    engine::Engine& game = engine();
    // Pausing and failing leave the clock at 0 and the listener muted, and restart and next reload
    // the scene without restoring either. With the clock still at 0, the intro's waits would never
    // end.
    game.setTimeScale(1);
    game.targetFrameRate = 0;
    setListenerVolume(1);
    game.sleepTimeout = -1;
    // LevelNo is static and survives a reload: closepanel raises it and loads this same scene, and
    // this line brings up the new level.
    setActive(entry(levels, LevelSelection::LevelNo), true);
    gamestart();
}

void GameManager::applyQualityTier() {
    // The memory bands leave no gaps: exactly 5000 MB is the middle tier and exactly 2050 MB the
    // low one, in line with the traffic rule (more than 2050 MB).
    const int memory = engine().device().memoryMB();
    engine::RenderSettings& settings = engine::RenderSettings::of(scene());
    engine::Camera* carCamera = carCameraOf(mainvek_cam.get());
    const bool top = memory > 5000;
    // 6000 MB gives 220, 3000 MB gives 130 and 2050 MB gives 90. The top tier keeps the scene's
    // own fog setting; the two lower tiers switch fog off and share a brighter ambient light.
    const float farClip = top ? 220.0f : memory > kTrafficMemoryMB ? 130.0f : 90.0f;
    if (carCamera) carCamera->farClipPlane = farClip;
    setActive(directionlight, top);
    if (top) {
        constexpr float grey = 159.0f / 255.0f;
        settings.ambientLight = engine::Color(grey, grey, grey, 1.0f / 255.0f);
    } else {
        settings.fog = false;
        settings.ambientLight = engine::Color(1, 1, 1, 1.0f / 255.0f);
    }
}

void GameManager::gamestart() {
    const int level = LevelSelection::LevelNo;
    if (level == kOnFootLevel) {
        setActive(vekcanvas, false);
        setActive(vekeventlistener, false);
        beginOnFootAtStart();
    } else if (const IntroPlan* plan = introFor(level)) {
        setActive(vekcanvas, true);
        // Level 0's dashboard stays deaf until the fast-forward button comes.
        if (level != 0) setActive(vekeventlistener, true);
        setActive(entry(Level_cams, plan->camera), true);
        StartCoroutine(closecam(level));
    }
    engine::Adverts& adverts = engine().adverts();
    adverts.HideBanner(engine::BannerPosition::TopLeft);
    adverts.HideBanner(engine::BannerPosition::TopRight);
    adverts.ShowBanner(engine::BannerPosition::Top);
}

engine::Sequence GameManager::closecam(int level) {
    // The plan lies in a constant table, so this reference stays valid across both waits, long
    // after gamestart has returned.
    const IntroPlan& plan = *introFor(level);
    co_await engine::wait(plan.firstWait);
    if (level == 0) setActive(vekeventlistener, true);
    setActive(forwardspeedbtn, true);
    co_await engine::wait(plan.secondWait);
    // No wait separates this from manCam going on in beginOnFootAfterIntro, so the view passes
    // from one camera to the other in a single step.
    setActive(entry(Level_cams, plan.camera), false);
    setActive(vekcanvas, false);
    setActive(vekeventlistener, false);
    beginOnFootAfterIntro(level);
}

void GameManager::beginOnFootAfterIntro(int level) {
    const IntroPlan& plan = *introFor(level);
    placeCharacter(entry(manpositions, plan.pose), level == 2);
    setActive(manCam, true);
    auto* route = componentOn<packages::MinimapRoute>(minimaproutes.get());
    if (level == 2) {
        setActive(entry(extraob, 1), true);
        if (route) route->destinationPoint = entry(extraob, 1);
    } else if (route) {
        route->destinationPoint = entry(destinationpoint, plan.destination);
    }
    if (level == 4) setActive(entry(enemies, 2), true);
    // The player may have fast-forwarded or not, so either button can be showing and the clock may
    // still run at 3. Both buttons go, and play on foot begins at normal speed.
    setActive(forwardspeedbtn, false);
    setActive(normalspeedbtn, false);
    engine().setTimeScale(1);
    showCharacterOnMinimap();
    enableOn<packages::WaypointPlayer>(mancontroller.get(), true);
    play(entry(allsounds, Sound::onFoot));
    if (engine().device().memoryMB() > kTrafficMemoryMB) setActive(traffic, true);
}

void GameManager::beginOnFootAtStart() {
    placeCharacter(entry(manpositions, kOnFootLevelPose), false);
    setActive(manCam, true);
    showCharacterOnMinimap();
    enableOn<packages::WaypointPlayer>(mancontroller.get(), true);
    if (auto* route = componentOn<packages::MinimapRoute>(minimaproutes.get()))
        route->destinationPoint = entry(destinationpoint, kOnFootLevelDestination);
    play(entry(allsounds, Sound::onFoot));
}

void GameManager::placeCharacter(GameObject* pose, bool poseBeforeActivating) {
    GameObject* character = mancontroller.get();
    if (!character) return;
    // The flag decides which pose the character has when it becomes active: without it, anything
    // run on activation sees the old place; with it, the new one. A null pose leaves the character
    // where it stands but still activates it.
    if (!poseBeforeActivating) character->SetActive(true);
    if (pose)
        character->transform().setPositionAndRotation(pose->transform().position(),
                                                      pose->transform().rotation());
    if (poseBeforeActivating) character->SetActive(true);
}

void GameManager::showCharacterOnMinimap() {
    // Switched on each time, since enemydeath may have hidden it. Route start and shown camera
    // change together, or the map would follow one object while the route began at another.
    setActive(minimap, true);
    GameObject* character = mancontroller.get();
    enableOn<packages::MinimapCamera>(character, true);
    enableOn<packages::MinimapMarker>(character, true);
    if (auto* route = componentOn<packages::MinimapRoute>(minimaproutes.get()))
        route->startPoint = character;
    if (auto* renderer = componentOn<packages::MinimapRenderer>(minimaprender.get()))
        renderer->shownCamera = componentOn<packages::MinimapCamera>(character);
}

void GameManager::forwardspeed() {
    // Game time, and with it the intro's second wait, now runs three times as fast. The buttons
    // swap so that the one showing always offers the other speed.
    engine().setTimeScale(3);
    setActive(forwardspeedbtn, false);
    setActive(normalspeedbtn, true);
}

void GameManager::normalspeed() {
    engine().setTimeScale(1);
    setActive(normalspeedbtn, false);
    setActive(forwardspeedbtn, true);
}

// ---- Vehicles and driving aids ------------------------------------------------------------

GameObject* GameManager::selectedCar() const {
    // The vehicle at the stored selection index, which need not be the one being driven: playercar
    // comes from the enabled controllers, and exitBike and exitCycle use their own lists and
    // indices.
    return entry(Players, Vehicalselection::_index);
}

GameManager::Ride GameManager::rideAt(int index) {
    // The kind hangs on the index alone, and any number not named here, even a negative one,
    // counts as a car. Moving a vehicle to another index changes its kind.
    switch (index) {
        case 5:
        case 6:
            return Ride::Motorbike;
        case 7:
        case 8:
            return Ride::Bicycle;
        default:
            return Ride::Car;
    }
}

int GameManager::GetActivePlayerIndex() const {
    // The lowest index with an enabled controller wins: with 2 and 6 both enabled, the result is
    // 2. Empty slots are skipped, and -1 means that no controller is enabled.
    for (std::size_t i = 0; i < Players.size(); ++i) {
        const GameObject* vehicle = Players[i].get();
        if (!vehicle) continue;
        if (auto* car = vehicle->GetComponent<packages::CarController>(); car && car->enabled())
            return static_cast<int>(i);
        if (auto* bike = vehicle->GetComponent<BikeControl>(); bike && bike->enabled())
            return static_cast<int>(i);
        if (auto* cycle = vehicle->GetComponent<BicycleController>(); cycle && cycle->enabled())
            return static_cast<int>(i);
    }
    return -1;
}

void GameManager::Update() {
    // Polled every frame, so playercar follows controllers being switched on and off without
    // anyone reporting it. The map is left alone when nothing is driven or minimapavtive is off.
    playercar = GetActivePlayerIndex();
    if (playercar < 0 || !minimapavtive || playercar >= static_cast<int>(Players.size())) return;
    GameObject* vehicle = Players[static_cast<std::size_t>(playercar)].get();
    if (auto* route = componentOn<packages::MinimapRoute>(minimaproutes.get()))
        route->startPoint = vehicle;
    if (auto* renderer = componentOn<packages::MinimapRenderer>(minimaprender.get()))
        renderer->shownCamera = componentOn<packages::MinimapCamera>(vehicle);
}

void GameManager::exitcar() {
    // The engine is toggled at once; the rest of the exit follows in closeeng after 0.05 seconds
    // of game time, and until then the car keeps its controller and camera.
    scene().system<packages::PlayerVehicle>().toggleEngine();
    StartCoroutine(closeeng());
}

engine::Sequence GameManager::closeeng() {
    co_await engine::wait(0.05f);
    GameObject* car = selectedCar();
    if (!car) co_return;
    for (auto* source : car->GetComponentsInChildren<engine::AudioSource>(true)) source->Stop();
    // If no child has this name the target is null, and poseCharacterAtExit leaves the character
    // where it was.
    targetPosition = car->transform().Find(childObjectName);
    // A kinematic body ignores gravity and pushes, so the parked car stays where the player left
    // it.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    setActive(vekcanvas, false);
    setActive(ui, false);
    setActive(mainvek_cam, false);
    enableOn<engine::Camera>(vek_cam.get(), false);
    activateCharacter();
    poseCharacterAtExit();
    engine::Transform& frame = car->transform();
    // This step and the one for child 0 below depend on the order of the car's children; the count
    // is checked first because GetChild needs an existing index.
    if (frame.childCount() > 1) frame.GetChild(1)->gameObject().SetActive(true);
    enableOn<packages::CarController>(car, false);
    if (frame.childCount() > 0) frame.GetChild(0)->gameObject().SetActive(true);
    enableOn<packages::MinimapCamera>(car, false);
    enableOn<packages::MinimapMarker>(car, false);
    enableOn<packages::WaypointPlayer>(car, false);
    pointHudAtCharacter();
    // Otherwise Update would give the map back to any vehicle whose controller is still enabled.
    minimapavtive = false;
    showCharacterOnMinimap();
}

void GameManager::exitBike() {
    exitRide<BikeControl>(entry(allbikes, bikeindex), false);
}

void GameManager::exitCycle() {
    exitRide<BicycleController>(entry(allcycles, cycleindex), true);
}

// The motorbike and bicycle exits: at once, and the ride keeps its minimap camera enabled.
template <class Controller>
void GameManager::exitRide(GameObject* vehicle, bool bicycle) {
    // The sound stops even when there is no vehicle; everything after the null check needs one.
    if (bicycle && cyclesound) cyclesound->Stop();
    if (!vehicle) return;
    targetPosition = vehicle->transform().Find(childObjectName);
    enableOn<Controller>(vehicle, false);
    if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    setActive(bicycle ? cyclecontroller : bikecontroller, false);
    activateCharacter();
    poseCharacterAtExit();
    if (vehicle->transform().childCount() > 0)
        vehicle->transform().GetChild(0)->gameObject().SetActive(true);
    minimapavtive = false;
    enableOn<packages::MinimapMarker>(vehicle, false);
    enableOn<packages::WaypointPlayer>(vehicle, false);
    pointHudAtCharacter();
    showCharacterOnMinimap();
}

void GameManager::activateCharacter() {
    setActive(manCam, true);
    setActive(manbanda, true);
    setActive(mancontroller, true);
    setActive(wolf, true);
}

// The character faces the exit point's heading but stands upright, however the vehicle tilts.
void GameManager::poseCharacterAtExit() {
    const engine::Transform* exit = targetPosition.get();
    GameObject* character = mancontroller.get();
    if (!exit || !character) return;
    // An exit point rotated to (20, 135, 8) gives the character (0, 135, 0).
    const float heading = exit->eulerAngles().y;
    character->transform().setPositionAndRotation(
        exit->position(), engine::Quaternion::Euler(engine::Vector3(0, heading, 0)));
}

void GameManager::pointHudAtCharacter() {
    // Both exits disable the vehicle's WaypointPlayer before this call, so the character takes
    // over from it. The HUD's camera changes too, or the HUD would go on working from the previous
    // one.
    enableOn<packages::WaypointPlayer>(mancontroller.get(), true);
    if (auto* hud = componentOn<packages::WaypointSystem>(hudnavigation.get()))
        hud->playerCamera = admihudcam;
}

void GameManager::brakedrag() {
    // The raised drag stays on the body until normaldrag puts 0.01 back.
    if (auto* body = componentOn<engine::Rigidbody>(selectedCar())) body->drag = 0.5f;
}

void GameManager::normaldrag() {
    if (auto* body = componentOn<engine::Rigidbody>(selectedCar())) body->drag = 0.01f;
}

void GameManager::horn() {
    play(entry(allsounds, Sound::carHorn));
}
void GameManager::hornbike() {
    play(entry(allsounds, Sound::bikeHorn));
}
void GameManager::horncycle() {
    play(entry(allsounds, Sound::cycleHorn));
}

// Each indicator button toggles its own side; switching one side on switches the other off and
// resets its counter, so that the other button's next press turns it on.
void GameManager::indictoron() {
    // An even count means on. From a count of 1, a press gives 2 and lights this side; the next
    // gives 3 and turns it off. If the other side is pressed in between, this count returns to 1,
    // so the next press lights it again.
    ++countclick;
    if (countclick % 2 == 0) {
        ison = true;
        rightison = false;
        rightcountclick = 1;
    } else {
        ison = false;
    }
}

void GameManager::rightindictoron() {
    ++rightcountclick;
    if (rightcountclick % 2 == 0) {
        rightison = true;
        ison = false;
        countclick = 1;
    } else {
        rightison = false;
    }
}

// ---- Results and level commands -----------------------------------------------------------

void GameManager::complete() {
    // Set here as well as in closeshoot, because complete is also a command and can be called
    // without a closing shot.
    won_ = true;
    setActive(minimap, false);
    setActive(addloadingpannel, true);
    StartCoroutine(closevictory());
}

engine::Sequence GameManager::closevictory() {
    // Both waits run on game time, six seconds in all, so a stopped clock would hold the result
    // panel back.
    co_await engine::wait(2);
    engine().adverts().ShowInterstitial();
    co_await engine::wait(4);
    setActive(addloadingpannel, false);
    setActive(completepanel, true);
    engine::KeyValueStore& store = engine().store();
    // The completed level and its reward land together.
    const engine::KeyValueStore::Batch reward(store);
    // The panel shows the balance from before the reward next to the reward itself.
    if (totalcoins) totalcoins->text = std::to_string(SavedKeys::totalCash.read(store));
    // LevelNo still names the level just won: closepanel raises it later, when the player moves
    // on.
    SavedKeys::levelCompleted.write(store, LevelSelection::LevelNo, 1);
    if (levelcoins) levelcoins->text = std::to_string(kLevelReward);
    SavedKeys::changeCoins(store, kLevelReward);
    rewardPaid_ = true;
    setListenerVolume(0);
    engine().setTimeScale(1);
}

// A won level stays won: failing it now would stop game time under the closing shot or the
// complete sequence, and the player would be left behind the fail panel with no result.
void GameManager::fail() {
    if (won_) return;
    setActive(minimap, false);
    setActive(fail_p, true);
    engine().adverts().ShowInterstitial();
    setListenerVolume(0);
    engine().setTimeScale(0);
}

void GameManager::next() {
    // With five levels, level 4 leads to the main menu and level 3 to the next level. The size is
    // cast before the subtraction, so an empty list gives -1 and also leads to the menu instead of
    // wrapping to a huge number.
    if (LevelSelection::LevelNo >= static_cast<int>(levels.size()) - 1) {
        leaveFor("Mainmenu");
        return;
    }
    // A second press (the same button twice in a frame, or next on two panels) would carry
    // the level number past the level the player is heading for, or past the last level.
    if (nextLevelRequested_) return;
    nextLevelRequested_ = true;
    setActive(addloadingpannel, true);
    StartCoroutine(closepanel());
}

// The reload waits count real time: next and restart are pressed on panels that stop game time
// (fail, pause), and restoring the time scale would let the level play on behind the panel.
engine::Sequence GameManager::closepanel() {
    co_await engine::waitUnscaled(2);
    co_await engine::waitUnscaled(2);
    // Raised after the waits, so code that reads LevelNo behind the loading panel still sees the
    // level being left.
    ++LevelSelection::LevelNo;
    engine().scenes().LoadScene(scene().buildIndex());
}

void GameManager::restart() {
    setActive(addloadingpannel, true);
    StartCoroutine(closepanel1());
}

engine::Sequence GameManager::closepanel1() {
    co_await engine::waitUnscaled(2);
    engine().adverts().ShowInterstitial();
    co_await engine::waitUnscaled(2);
    engine().scenes().LoadScene(scene().buildIndex());
}

void GameManager::Gamerestart() {
    // Puts the car back at the level's start without a reload, so the kill count, clock and
    // cameras stay as they are. Nothing moves unless both the car and the start pose exist.
    GameObject* car = selectedCar();
    const GameObject* start = entry(startpos, LevelSelection::LevelNo);
    auto* body = componentOn<engine::Rigidbody>(car);
    if (!car || !start) return;
    // Physics forces do not act on the body while it is moved. It ends up dynamic whatever it was
    // before, which also frees a car that closeeng parked.
    if (body) body->isKinematic = true;
    car->transform().setPositionAndRotation(start->transform().position(),
                                            start->transform().rotation());
    if (body) body->isKinematic = false;
}

void GameManager::pauseWith(const ObjectRef& panel) {
    // The three pause commands differ just in their panel, and each needs its matching resume:
    // another one would restart the clock with this panel still up.
    setListenerVolume(0);
    setActive(panel, true);
    engine().adverts().ShowInterstitial();
    engine().setTimeScale(0);
}

void GameManager::resumeFrom(const ObjectRef& panel) {
    setActive(panel, false);
    setListenerVolume(1);
    engine().setTimeScale(1);
}

void GameManager::Pause() {
    pauseWith(pause_p);
}
void GameManager::Pausebike() {
    pauseWith(pause_pbike);
}
void GameManager::Pausecycle() {
    pauseWith(pause_pcycle);
}
void GameManager::resume() {
    resumeFrom(pause_p);
}
void GameManager::resumebike() {
    resumeFrom(pause_pbike);
}
void GameManager::resumecycke() {
    resumeFrom(pause_pcycle);
}

void GameManager::setSelectedCarSpeed(float maximumSpeed) {
    // A selected vehicle without a CarController is left alone.
    if (auto* car = componentOn<packages::CarController>(selectedCar()))
        car->maximumSpeed = maximumSpeed;
}

void GameManager::speed1x() {
    // The names are steps, not factors: 1x, 2x and 3x set 70, 80 and 90.
    setSelectedCarSpeed(70);
}
void GameManager::speed2x() {
    setSelectedCarSpeed(80);
}
void GameManager::speed3x() {
    setSelectedCarSpeed(90);
}

void GameManager::soundon() {
    setListenerVolume(1);
}
void GameManager::soundoff() {
    setListenerVolume(0);
}

// Leaving restores game time first: a leaving button on the pause or fail panel would otherwise
// hand the next screen a stopped clock.
void GameManager::leaveFor(const char* sceneName) {
    engine().setTimeScale(1);
    engine().scenes().LoadScene(sceneName);
}

void GameManager::home() {
    leaveFor("Profile");
    // The pause, fail and complete paths mute the listener, and the mute would otherwise carry
    // over into the next screen.
    setListenerVolume(1);
}

void GameManager::gotolevels() {
    leaveFor("Level");
}
void GameManager::gotomode() {
    leaveFor("LevelSnow");
}

// The double-reward button pays the level's reward once more for a rewarded video, once per
// result and only after the panel has paid the first; the reward label shows both together.
void GameManager::coinsdouble() {
    if (!rewardPaid_ || rewardDoubled_) return;
    // Tested before the offer is marked as used, so a press while offline costs nothing and can be
    // repeated once connected.
    if (!engine().device().networkReachable()) return;
    engine().adverts().ShowRewardedVideo();
    rewardDoubled_ = true;
    SavedKeys::changeCoins(engine().store(), kLevelReward);
    if (levelcoins) levelcoins->text = std::to_string(2 * kLevelReward);
}

void GameManager::setListenerVolume(float volume) {
    engine().audio().setListenerVolume(volume);
}

// ---- Kill tracking ------------------------------------------------------------------------

void GameManager::enemydeath() {
    setActive(minimap, false);
    // The count is compared for equality, so a seventh death on level 0 starts no second closing
    // shot. On levels 0 and 1 the sixth death wins the level; on 2 and 4 the listed death switches
    // on a footsteps object instead. Other levels just count.
    ++killcount;
    switch (LevelSelection::LevelNo) {
        case 0:
            if (killcount == 6) {
                setActive(entry(footsteps, 0), false);
                StartCoroutine(closeshoot(0, 8));
            }
            break;
        case 1:
            if (killcount == 6) {
                setActive(entry(footsteps, 1), false);
                StartCoroutine(closeshoot(1, 20));
            }
            break;
        case 2:
            if (killcount == 4) setActive(entry(footsteps, 2), true);
            break;
        case 4:
            if (killcount == 5) {
                enableOn<packages::WaypointPlayer>(mancontroller.get(), true);
                setActive(entry(footsteps, 3), true);
            }
            break;
        default:
            break;
    }
}

// The last kill's closing shot: the level is won from its first frame on.
engine::Sequence GameManager::closeshoot(int finalSceneIndex, float secondWait) {
    // Set before the first wait, so a khuddeath during the shot cannot turn the win into a
    // failure. Level 0 takes 2 + 8 seconds here and 6 more in closevictory, 16 of game time from
    // the last kill to the result panel; level 1 takes 28.
    won_ = true;
    co_await engine::wait(2);
    setActive(mancontroller, false);
    setActive(manCam, false);
    setActive(entry(finalscene, finalSceneIndex), true);
    co_await engine::wait(secondWait);
    setActive(entry(finalscene, finalSceneIndex), false);
    // The on-foot camera went off before the shot, so the vehicle camera and canvas provide the
    // view until the result panel comes.
    setActive(vekcanvas, true);
    setActive(mainvek_cam, true);
    complete();
}

void GameManager::khuddeath() {
    StartCoroutine(closeshootFail());
}

engine::Sequence GameManager::closeshootFail() {
    // The flag is read after this wait, not before, because the last kill may land within these
    // two seconds.
    co_await engine::wait(2);
    // Its camera switch would fight the closing shot of a level that is already won.
    if (won_) co_return;
    setActive(mancontroller, false);
    setActive(manCam, false);
    setActive(vekcanvas, true);
    setActive(mainvek_cam, true);
    fail();
}

// ---- Description ---------------------------------------------------------------------------

void GameManager::describe(engine::Describe<GameManager>& d) {
    using G = GameManager;
    // A table: two or three to a line reads better than clang-format's one per line.
    // clang-format off
    d.field("levels", &G::levels).field("startpos", &G::startpos).field("Players", &G::Players)
        .field("Level_cams", &G::Level_cams).field("partical_system", &G::partical_system)
        .field("extraob", &G::extraob).field("instructionpanel", &G::instructionpanel)
        .field("hearts", &G::hearts).field("rulescam", &G::rulescam).field("rulesobj", &G::rulesobj)
        .field("carpos", &G::carpos).field("destinationpoint", &G::destinationpoint)
        .field("checkpoints", &G::checkpoints).field("directionarrows", &G::directionarrows)
        .field("carlights", &G::carlights).field("drivetriggers", &G::drivetriggers)
        .field("manpositions", &G::manpositions).field("manshootposition", &G::manshootposition)
        .field("enemies", &G::enemies).field("footsteps", &G::footsteps)
        .field("finalscene", &G::finalscene).field("ui", &G::ui).field("vek_cam", &G::vek_cam)
        .field("completepanel", &G::completepanel).field("pause_p", &G::pause_p)
        .field("fail_p", &G::fail_p).field("black_p", &G::black_p)
        .field("addloadingpannel", &G::addloadingpannel).field("cruizebtn", &G::cruizebtn)
        .field("mainvek_cam", &G::mainvek_cam).field("skipbtn", &G::skipbtn)
        .field("msjbox", &G::msjbox).field("enginebtn", &G::enginebtn)
        .field("directionlight", &G::directionlight).field("missedimg", &G::missedimg)
        .field("greatjobimg", &G::greatjobimg).field("mancontroller", &G::mancontroller)
        .field("manbanda", &G::manbanda).field("mancanvas", &G::mancanvas)
        .field("vekcanvas", &G::vekcanvas).field("manCam", &G::manCam)
        .field("bikecontroller", &G::bikecontroller).field("cyclecontroller", &G::cyclecontroller)
        .field("traffic", &G::traffic).field("minimap", &G::minimap)
        .field("minimaprender", &G::minimaprender).field("minimaproutes", &G::minimaproutes)
        .field("fillimagemain", &G::fillimagemain).field("exitcarbtns", &G::exitcarbtns)
        .field("vekeventlistener", &G::vekeventlistener)
        .field("helicoptercontroller", &G::helicoptercontroller)
        .field("forwardspeedbtn", &G::forwardspeedbtn).field("normalspeedbtn", &G::normalspeedbtn)
        .field("pause_pbike", &G::pause_pbike).field("pause_pcycle", &G::pause_pcycle)
        .field("wolf", &G::wolf).field("hudnavigation", &G::hudnavigation)
        .field("victoryimg", &G::victoryimg).field("adloadingpanelnew", &G::adloadingpanelnew)
        .field("bikecam", &G::bikecam).field("cyclecam", &G::cyclecam)
        .field("admihudcam", &G::admihudcam).field("garicam", &G::garicam)
        .field("fillimage", &G::fillimage).field("levelcoins", &G::levelcoins)
        .field("totalcoins", &G::totalcoins).field("failtotalcoins", &G::failtotalcoins)
        .field("allsounds", &G::allsounds).field("Audio", &G::Audio).field("skyboxes", &G::skyboxes)
        .field("ison", &G::ison).field("rightison", &G::rightison)
        .field("countclick", &G::countclick).field("rightcountclick", &G::rightcountclick)
        .field("Target", &G::Target).field("targetPosition", &G::targetPosition)
        .field("childObjectName", &G::childObjectName).field("allbikes", &G::allbikes)
        .field("allcycles", &G::allcycles).field("bikeindex", &G::bikeindex)
        .field("cycleindex", &G::cycleindex).field("minimapavtive", &G::minimapavtive)
        .field("playercar", &G::playercar).field("killcount", &G::killcount)
        .field("cyclesound", &G::cyclesound);
    // The strings are the names the commands are known by, so spellings such as indictoron and
    // resumecycke must stay in step with whatever refers to them. The flags won_, rewardPaid_,
    // rewardDoubled_ and nextLevelRequested_ are not among the fields described above: they are
    // state of the running level.
    d.command("gamestart", &G::gamestart).command("forwardspeed", &G::forwardspeed)
        .command("normalspeed", &G::normalspeed).command("exitcar", &G::exitcar)
        .command("exitBike", &G::exitBike).command("exitCycle", &G::exitCycle)
        .command("brakedrag", &G::brakedrag).command("normaldrag", &G::normaldrag)
        .command("horn", &G::horn).command("hornbike", &G::hornbike)
        .command("horncycle", &G::horncycle).command("indictoron", &G::indictoron)
        .command("rightindictoron", &G::rightindictoron).command("complete", &G::complete)
        .command("fail", &G::fail).command("next", &G::next).command("restart", &G::restart)
        .command("Gamerestart", &G::Gamerestart).command("Pause", &G::Pause)
        .command("Pausebike", &G::Pausebike).command("Pausecycle", &G::Pausecycle)
        .command("resume", &G::resume).command("resumebike", &G::resumebike)
        .command("resumecycke", &G::resumecycke).command("speed1x", &G::speed1x)
        .command("speed2x", &G::speed2x).command("speed3x", &G::speed3x)
        .command("soundon", &G::soundon).command("soundoff", &G::soundoff).command("home", &G::home)
        .command("gotolevels", &G::gotolevels).command("gotomode", &G::gotomode)
        .command("coinsdouble", &G::coinsdouble).command("enemydeath", &G::enemydeath)
        .command("khuddeath", &G::khuddeath);
    // clang-format on
}

ENGINE_REGISTER_COMPONENT(GameManager);
