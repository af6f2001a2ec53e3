#pragma once

#include "platform/core/EventSink.h"
#include "platform/core/Log.h"

namespace engine {

// What every part of the engine reports to: the log, and the event trace when one is attached.
struct Diagnostics {
    Log log;
    EventSink* events = nullptr;
};

}  // namespace engine
