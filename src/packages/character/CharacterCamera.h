#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace packages {

// The on-foot character's third-person camera: orbits the character it follows at a distance,
// looking at a point at the given height above the character's feet. The character walks
// relative to the orbit's yaw, and shoots where the camera looks.
//
// Looking: a drag over the look area (touch) turns it through RotateCamera; on the desktop the
// mouse turns it with the cursor captured, as long as the camera is on and the game runs. The
// cursor is let go while the game stands still (pause, result panels) and while one of the
// buttons that want a click is shown (a drive button), so that it can be clicked.
class CharacterCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 4;
    float height = 1.5f;  // the point looked at, above the feet: shots leave at chest height
    // Metres to the right of the character: the view looks past its shoulder, so that the
    // character does not hide what it aims at.
    float shoulder = 0;
    // The orbit around the character, in degrees: yaw turns right, pitch looks down.
    float yaw = 0;
    float pitch = 0;
    float minimumPitch = -40;
    float maximumPitch = 80;
    // Degrees of turn per unit of "Mouse X" / "Mouse Y" (0.1 a pixel).
    float mouseSensitivity = 2;
    // The on-foot controls (look area, fire, pause, weapons): shown while the camera is on.
    engine::Ref<engine::GameObject> controls;
    // While any of these is shown the cursor is free to click it.
    std::vector<engine::Ref<engine::GameObject>> cursorButtons;

    // Turns the orbit by look input (drag or mouse): x adds to the yaw, y to the pitch, which
    // stays within its limits. Non-numbers are ignored.
    void RotateCamera(float x, float y);
    // Starts behind the character it follows, looking where the character faces.
    void OnEnable() override;
    void OnDisable() override;
    // The mouse's look and the cursor.
    void Update() override;
    // Places the camera on its orbit after the character has moved this frame.
    void LateUpdate() override;

    static void describe(engine::Describe<CharacterCamera>& d);

private:
    bool wantsCursorCaptured() const;
    void follow();
    void captureCursor(bool captured);
};

}  // namespace packages
