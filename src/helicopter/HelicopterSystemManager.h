#pragma once

#include "platform/core/Core.h"

enum class ControllerType { KeyboardMouse = 0, Mobile = 1 };
enum class CameraType { Interior_FPS = 0, Outdoor_TPS = 1 };
enum class HelicopterGameType { Arcade = 0, Simulator = 1 };

template <>
struct engine::EnumNames<ControllerType> {
    static inline const EnumInfo info{{"KeyboardMouse", "Mobile"}};
};
template <>
struct engine::EnumNames<CameraType> {
    static inline const EnumInfo info{{"Interior_FPS", "Outdoor_TPS"}};
};
template <>
struct engine::EnumNames<HelicopterGameType> {
    static inline const EnumInfo info{{"Arcade", "Simulator"}};
};

// The helicopter's configuration: input scheme, camera, flight model and which cockpit parts
// show. When the helicopter starts it lays out the cockpit for the input scheme and switches
// to the chosen camera. The most recently woken one is the helicopter's current configuration.
class HelicopterSystemManager : public engine::Behaviour {
public:
    static inline engine::Ref<HelicopterSystemManager> Instance;

    ControllerType controllerType = ControllerType::KeyboardMouse;
    CameraType cameraType = CameraType::Interior_FPS;
    HelicopterGameType gameType = HelicopterGameType::Arcade;
    bool ShowCockpit = true;
    bool ShowRadar = true;
    engine::Ref<engine::GameObject> cameraFPS;
    engine::Ref<engine::GameObject> cameraTPS;

    void Awake() override;
    void Start() override;

    // The active camera's node: the chase camera unless the cockpit view is chosen.
    engine::Transform* GetCamera() const;

    static void describe(engine::Describe<HelicopterSystemManager>& d);

private:
    void applyInputScheme();
    void applyCamera();
};
