/*
 * Plays the on-foot part of the city through mouse, touch, keys and axes, and checks the view, the
 * controls on screen and the character's state. The base class supplies the gestures, and they run
 * frames themselves, so their effect can be checked right after them. Longer waits are added where
 * the game needs time, such as boarding a car or the howl being offered. Only the howl test
 * listens to engine events, through a counter it plugs in around a single tap.
 */
#include "OnFootCity.h"
#include "frontend/GunSelection.h"
#include "missions/FollowThirdPersonPlayer.h"
#include "packages/character/CharacterWeapons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventSink.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

// Play on foot in the shipped city: the look camera, the buttons beside it, walls, the dog,
// the pause and the guns.
class OnFootTest : public OnFootCity {};

namespace {

// Without a camera it returns -1 in place of reading through a null pointer.
float headingOf(const engine::Camera* camera) {
    return camera ? camera->transform().eulerAngles().y : -1;
}

// Counts the sounds an object plays.
class SoundCounter : public engine::EventSink {
public:
    // The source is kept by reference and compared by address, so it must outlive the counter, and
    // sounds from other objects are not counted.
    explicit SoundCounter(const engine::GameObject& source) : source_(source) {}
    int plays = 0;

    void sound(const engine::GameObject& source, std::string_view op) override {
        // Every operation on the source except "stop" counts as a play.
        if (&source == &source_ && op != "stop") ++plays;
    }
    void sceneLoaded(std::string_view, int) override {}
    void activeChanged(const engine::GameObject&, bool) override {}
    void enabledChanged(const engine::Component&, bool) override {}
    void timeScaleChanged(float) override {}
    void volumeChanged(float) override {}
    void advert(std::string_view, std::string_view, std::string_view) override {}
    void storeWritten(std::string_view, std::string_view, std::string_view, bool) override {}
    void storeSaved(bool) override {}
    void urlOpened(std::string_view) override {}
    void log(std::string_view, std::string_view) override {}
    void commandCalled(const engine::Component&, std::string_view) override {}
    void trigger(const engine::GameObject&, const engine::GameObject&, std::string_view) override {}
    void collision(const engine::GameObject&, const engine::GameObject&, float) override {}
    void printed(std::string_view, std::string_view) override {}
    void quit() override {}

private:
    const engine::GameObject& source_;
};

}  // namespace

TEST_F(OnFootTest, TheMouseAndADragTurnTheViewThatFollowsTheCharacter) {
    startLevel(0);
    playIntro();
    world.frame();
    ASSERT_TRUE(manager().mancanvas->activeInHierarchy()) << "the on-foot controls are shown";
    EXPECT_EQ(screenCamera(), manager().manCam->GetComponent<engine::Camera>());
    EXPECT_LT(cameraDistanceTo(character()), 6) << "the camera is with the character";
    EXPECT_EQ(world.input().cursorLockState, engine::CursorLockMode::Locked)
        << "the mouse looks around at once";

    const float start = headingOf(screenCamera());
    // By these numbers a pixel is 0.1 on the axis and a unit on the axis turns the view 2 degrees,
    // so 150 pixels give 15 and then 30 degrees.
    world.input().addMouseDelta(150, 0);  // "Mouse X" 15
    world.frame();
    // The signed difference copes with passing north: from 350 to 20 is 30, not -330.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(start, headingOf(screenCamera())), 30, 0.5f);

    const float beforeDrag = headingOf(screenCamera());
    // The finger goes left in ten steps of 20 pixels with a frame after each, so the view turns
    // bit by bit.
    drag({640, 300}, {-200, 0});
    EXPECT_LT(engine::Mathf::DeltaAngle(beforeDrag, headingOf(screenCamera())), -20)
        << "a finger dragged left over the view turns it left";

    // Walking forward goes where the camera now looks, and the camera keeps up.
    const engine::Vector3 from = character().transform().position();
    // Taken before the walk, because the camera moves along with the character.
    const engine::Vector3 ahead = screenCamera()->transform().forward();
    hold("Vertical", 1);
    world.advance(3);
    hold("Vertical", 0);
    const engine::Vector3 walked = character().transform().position() - from;
    EXPECT_GT(walked.magnitude(), 4);
    // The camera's forward loses its height without being normalized again, so its downward tilt
    // lowers the result too. With a tilt of 20 degrees a perfectly straight walk gives about 0.94.
    EXPECT_GT(engine::Vector3::Dot(walked.normalized(), {ahead.x, 0, ahead.z}), 0.9f);
    EXPECT_LT(cameraDistanceTo(character()), 6);
}

TEST_F(OnFootTest, TheDriveButtonTakesItsTapOverTheLookArea) {
    startLevel(0);
    playIntro();
    engine::GameObject& car = *manager().Players[2];
    // The boarding volume is taken as the first child of the car, so this test depends on the
    // order of the car's children.
    const engine::GameObject& volume = car.transform().GetChild(0)->gameObject();
    character().transform().setPosition(volume.transform().position());
    world.advance(0.1f);
    engine::GameObject& button = find("Interface/DriveCarButton");
    ASSERT_TRUE(button.activeInHierarchy());
    EXPECT_EQ(world.input().cursorLockState, engine::CursorLockMode::None)
        << "the cursor is let go to click the button";
    // The look area must be active here, or the tap would prove nothing about which of the two
    // receives it.
    ASSERT_TRUE(find("Interface/CharacterCanvas/LookArea").activeInHierarchy());
    touch(button);
    EXPECT_TRUE(find("Interface/AdLoadingPanel").activeInHierarchy()) << "the tap went through";
    // The panel shows at once but the character boards later, so the car is checked only after
    // this wait.
    world.advance(2.5f);
    EXPECT_EQ(manager().playercar, 2);
    EXPECT_FALSE(manager().mancanvas->activeInHierarchy()) << "the on-foot controls go";
}

TEST_F(OnFootTest, ABuildingStopsTheCharacter) {
    startLevel(3);  // on foot at once
    ASSERT_TRUE(character().activeInHierarchy());
    // East of the tower of the block at (60, 20), which spans x 50..70 and z 10..30.
    const engine::Vector3 from(90, 0, 20);
    character().transform().setPosition(from);
    world.frame();
    // The point is 1000 units away so that the camera's small offset from the character hardly
    // changes the heading, which stays almost due west.
    lookAt(from + engine::Vector3::left() * 1000);
    world.input().keyDown(engine::KeyCode::LeftShift);
    hold("Vertical", 1);
    world.advance(8);
    hold("Vertical", 0);
    world.input().keyUp(engine::KeyCode::LeftShift);
    const float x = character().transform().position().x;
    // Together the two limits want the character between x 70 and x 80: it has run over 10 units
    // from x 90 and stopped east of the wall.
    EXPECT_LT(x, from.x - 10) << "it ran west";
    EXPECT_GT(x, 70) << "but not into the building spanning x 50..70";
}

TEST_F(OnFootTest, TheDogHowlsOncePerPress) {
    startLevel(0);
    playIntro();
    engine::GameObject& car = *manager().Players[2];
    board(car);
    // The car's exit button belongs to the driving controls; its command is what it runs.
    manager().exitcar();
    world.advance(0.5f);
    ASSERT_TRUE(manager().wolf->activeInHierarchy()) << "the dog comes back with the character";
    world.advance(2.5f);
    engine::GameObject& howl = find("Interface/CharacterCanvas/HowlButton");
    ASSERT_TRUE(howl.activeInHierarchy()) << "standing still offers the howl";
    auto* dog = manager().wolf->GetComponent<FollowThirdPersonPlayer>();
    // Events name the object that makes the sound, so the counter needs the object of the sound
    // source, which need not be the dog itself.
    SoundCounter sounds(dog->wolfsound->gameObject());
    world.engine().setEvents(&sounds);
    touch(howl);
    // The counter is a local, so the engine must let go of it before the test ends. Unplugging it
    // here also keeps later sounds out of the count.
    world.engine().setEvents(nullptr);
    EXPECT_EQ(sounds.plays, 1);
}

TEST_F(OnFootTest, ThePauseButtonOnFootPausesTheGameAndFreesTheCursor) {
    startLevel(0);
    playIntro();
    world.frame();
    tap("Interface/CharacterCanvas/PauseButton");
    EXPECT_TRUE(manager().pause_p->activeInHierarchy());
    EXPECT_EQ(world.engine().time().timeScale(), 0);
    EXPECT_EQ(world.input().cursorLockState, engine::CursorLockMode::None);
    // The tap has to work while the time scale is 0, so resuming cannot depend on game time
    // passing.
    tap("Interface/PausePanel/ResumeButton");
    EXPECT_EQ(world.engine().time().timeScale(), 1);
    EXPECT_EQ(world.input().cursorLockState, engine::CursorLockMode::Locked);
}

TEST_F(OnFootTest, TheGunFromTheGunShopIsInHandAndTheInventoryChangesIt) {
    // The choice is made before the level starts, as the shop comes before play, and the character
    // is then expected to hold gun 2.
    GunSelection::_index = 2;
    startLevel(0);
    playIntro();
    world.frames(2);
    auto& weapons = *character().GetComponent<packages::CharacterWeapons>();
    EXPECT_EQ(weapons.current, 2);
    auto gun = [&](const char* name) {
        // Reads the gun's own active flag, so the answer does not depend on whether its parents
        // are shown.
        return character().transform().Find(name)->gameObject().activeSelf();
    };
    EXPECT_TRUE(gun("Shotgun"));
    EXPECT_FALSE(gun("Pistol"));

    touch(find("Interface/CharacterCanvas/WeaponPanel/Rifle"));
    EXPECT_EQ(weapons.current, 1) << "the panel's button puts the rifle in hand";
    EXPECT_TRUE(gun("Rifle"));
    EXPECT_FALSE(gun("Shotgun"));

    // The character is set down one unit below the pickup's position, and the short advance that
    // follows lets the game notice the contact.
    character().transform().setPosition(find("ShootPositions/SniperPickup").transform().position() -
                                        engine::Vector3::up());
    world.advance(0.2f);
    EXPECT_EQ(weapons.current, 3) << "walking onto the pickup puts the sniper in hand";
}
