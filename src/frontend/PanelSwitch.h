#pragma once

#include "platform/core/Core.h"

// Lets a button show or hide a panel or highlight that no screen class closes (the menu's
// free-coins panel, the level screen's no-connection panel, the control-scheme highlights):
// a binding calls Open or Close on the object that carries it.
class PanelSwitch : public engine::Behaviour {
public:
    static void describe(engine::Describe<PanelSwitch>& d) {
        d.command("Open", &PanelSwitch::Open).command("Close", &PanelSwitch::Close);
    }

    void Open() { gameObject().SetActive(true); }
    void Close() { gameObject().SetActive(false); }
};
