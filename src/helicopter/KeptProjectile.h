#pragma once

#include "platform/core/Core.h"

// A projectile its launcher may keep for reuse: a kept one goes inactive when its flight ends
// instead of away, and flies again from a later launch once reusable.
class KeptProjectile : public engine::Behaviour {
public:
    // From now on the projectile is kept for reuse when it ends.
    void keepForReuse() { kept_ = true; }
    // Kept, ended, and done with what it left behind.
    virtual bool reusable() const;
    // A reusable projectile flies again from the pose, as a fresh one would.
    virtual void relaunch(engine::Vector3 position, engine::Quaternion rotation);
    // No longer kept: an ended one goes now, one in flight when it ends.
    virtual void release();

protected:
    bool kept() const { return kept_; }
    // The flight is over: inactive if kept, else gone at the end of the frame.
    void end();

private:
    bool kept_ = false;
};
