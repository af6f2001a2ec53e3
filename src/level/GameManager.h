#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class AudioSource;
class Camera;
class Image;
class MaterialAsset;
class Text;
}  // namespace engine

// The level controller of the gameplay scene, one per scene: it holds the scene references the
// whole level works through, stages the level chosen on the level-select screen, hands the
// player back to foot from each vehicle, counts kills and ends the level. A reload of the scene
// (restart, next level) builds a fresh one.
class GameManager : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    // Scene references, in the order the scene file lists them.
    ObjectList levels;
    ObjectList startpos;
    ObjectList Players;  // cars, motorbikes and bicycles: rideAt tells which
    ObjectList Level_cams;
    ObjectList partical_system;
    ObjectList extraob;
    ObjectList instructionpanel;
    ObjectList hearts;
    ObjectList rulescam;
    ObjectList rulesobj;
    ObjectList carpos;
    ObjectList destinationpoint;
    ObjectList checkpoints;
    ObjectList directionarrows;
    ObjectList carlights;
    ObjectList drivetriggers;
    ObjectList manpositions;
    ObjectList manshootposition;
    ObjectList enemies;
    ObjectList footsteps;
    ObjectList finalscene;
    ObjectRef ui;
    ObjectRef vek_cam;
    ObjectRef completepanel;
    ObjectRef pause_p;
    ObjectRef fail_p;
    ObjectRef black_p;
    ObjectRef addloadingpannel;
    ObjectRef cruizebtn;
    ObjectRef mainvek_cam;
    ObjectRef skipbtn;
    ObjectRef msjbox;
    ObjectRef enginebtn;
    ObjectRef directionlight;
    ObjectRef missedimg;
    ObjectRef greatjobimg;
    ObjectRef mancontroller;
    ObjectRef manbanda;
    ObjectRef mancanvas;
    ObjectRef vekcanvas;
    ObjectRef manCam;
    ObjectRef bikecontroller;
    ObjectRef cyclecontroller;
    ObjectRef traffic;
    ObjectRef minimap;
    ObjectRef minimaprender;
    ObjectRef minimaproutes;
    ObjectRef fillimagemain;
    ObjectRef exitcarbtns;
    ObjectRef vekeventlistener;
    ObjectRef helicoptercontroller;
    ObjectRef forwardspeedbtn;
    ObjectRef normalspeedbtn;
    ObjectRef pause_pbike;
    ObjectRef pause_pcycle;
    ObjectRef wolf;
    ObjectRef hudnavigation;
    ObjectRef victoryimg;
    ObjectRef adloadingpanelnew;
    engine::Ref<engine::Camera> bikecam;
    engine::Ref<engine::Camera> cyclecam;
    engine::Ref<engine::Camera> admihudcam;
    engine::Ref<engine::Camera> garicam;
    engine::Ref<engine::Image> fillimage;
    engine::Ref<engine::Text> levelcoins;
    engine::Ref<engine::Text> totalcoins;
    engine::Ref<engine::Text> failtotalcoins;
    std::vector<engine::Ref<engine::AudioSource>> allsounds;
    int Audio = 0;
    std::vector<engine::Ref<engine::MaterialAsset>> skyboxes;

    // Driving aids and run-time state.
    bool ison = false;
    bool rightison = false;
    int countclick = 1;
    int rightcountclick = 1;
    std::vector<engine::Ref<engine::Transform>> Target;
    engine::Ref<engine::Transform> targetPosition;
    std::string childObjectName = "Exitposition";
    ObjectList allbikes;
    ObjectList allcycles;
    int bikeindex = 0;
    int cycleindex = 0;
    bool minimapavtive = false;
    int playercar = -1;
    int killcount = 0;
    engine::Ref<engine::AudioSource> cyclesound;

    // The coins a completed level pays.
    static constexpr int kLevelReward = 500;
    // Devices with more memory than this get city traffic.
    static constexpr int kTrafficMemoryMB = 2050;

    // What each entry of allsounds plays.
    struct Sound {
        static constexpr int house = 0;       // a house door opened on foot
        static constexpr int checkpoint = 1;  // the helicopter passing a checkpoint
        static constexpr int impact = 2;      // a vehicle striking a pedestrian or a car
        static constexpr int onFoot = 3;      // on-foot play begins; a pedestrian is knocked
        static constexpr int carHorn = 4;
        static constexpr int bikeHorn = 5;
        static constexpr int cycleHorn = 6;
    };

    // The kind of each entry of Players: motorbikes at 5 and 6, bicycles at 7 and 8, cars at
    // every other index.
    enum class Ride { Car, Motorbike, Bicycle };
    static Ride rideAt(int index);

    void Start() override;
    void Update() override;

    // Level start.
    void gamestart();
    void forwardspeed();
    void normalspeed();
    // The minimap comes on showing the character: its minimap camera and marker, the route
    // from it.
    void showCharacterOnMinimap();
    // The HUD waypoints follow the character, seen through the on-foot HUD camera.
    void pointHudAtCharacter();

    // Vehicles and driving aids.
    int GetActivePlayerIndex() const;
    void exitcar();
    void exitBike();
    void exitCycle();
    void brakedrag();
    void normaldrag();
    void horn();
    void hornbike();
    void horncycle();
    void indictoron();
    void rightindictoron();

    // Results and level commands.
    void complete();
    void fail();
    void next();
    void restart();
    void Gamerestart();
    void Pause();
    void Pausebike();
    void Pausecycle();
    void resume();
    void resumebike();
    void resumecycke();
    void speed1x();
    void speed2x();
    void speed3x();
    void soundon();
    void soundoff();
    void home();
    void gotolevels();
    void gotomode();
    void coinsdouble();

    // Kill tracking.
    void enemydeath();
    void khuddeath();

    static void describe(engine::Describe<GameManager>& d);

private:
    void applyQualityTier();
    engine::Sequence closecam(int level);
    void beginOnFootAfterIntro(int level);
    void beginOnFootAtStart();
    void placeCharacter(engine::GameObject* pose, bool poseBeforeActivating);
    void poseCharacterAtExit();
    void activateCharacter();

    engine::Sequence closeeng();
    template <class Controller>
    void exitRide(engine::GameObject* vehicle, bool bicycle);

    engine::Sequence closevictory();
    engine::Sequence closepanel();
    engine::Sequence closepanel1();
    void pauseWith(const ObjectRef& panel);
    void resumeFrom(const ObjectRef& panel);
    void setSelectedCarSpeed(float maximumSpeed);
    void leaveFor(const char* sceneName);
    void setListenerVolume(float volume);

    engine::Sequence closeshoot(int finalSceneIndex, float secondWait);
    engine::Sequence closeshootFail();

    engine::GameObject* selectedCar() const;

    // The level's result once decided: a win is decided when its closing shot or complete
    // sequence starts, and from then on nothing fails the level.
    bool won_ = false;
    bool rewardPaid_ = false;
    bool rewardDoubled_ = false;
    // A next already on its way to the reload: further presses would skip levels.
    bool nextLevelRequested_ = false;
};
