#pragma once

#include <functional>
#include <vector>

#include "platform/core/Describe.h"
#include "platform/ui/CommandCall.h"

namespace engine {

// A widget's event: the command bindings a scene sets ("calls"), then the listeners code
// adds, run in that order. Copying an event (Instantiate) copies the bindings only: a
// listener belongs to the widget it was added to.
template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a UI event passes at most one value");

public:
    using Listener = std::function<void(Args...)>;

    std::vector<CommandCall> calls;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : calls(other.calls) {}
    UiEvent& operator=(const UiEvent& other) {
        calls = other.calls;
        return *this;
    }

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // owner: the widget raising the event, for the log.
    void Invoke(const Component& owner, Args... args) const {
        // By index and up to the starting count: a call may add bindings or listeners.
        const CommandArgument value = argumentOf(args...);
        for (std::size_t i = 0, n = calls.size(); i < n && i < calls.size(); ++i) {
            const CommandCall call = calls[i];
            call.run(owner, value);
        }
        for (std::size_t i = 0, n = listeners_.size(); i < n && i < listeners_.size(); ++i) {
            const Listener listener = listeners_[i];  // a listener may clear the list
            listener(args...);
        }
    }

    static void describe(Describe<UiEvent>& d) { d.field("calls", &UiEvent::calls); }

private:
    static CommandArgument argumentOf() { return {}; }
    template <class Value>
    static CommandArgument argumentOf(const Value& value) {
        return CommandArgument(value);
    }

    std::vector<Listener> listeners_;
};

}  // namespace engine
