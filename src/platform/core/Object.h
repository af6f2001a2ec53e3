#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Identifies a live object. Index 0 is null; a slot's generation changes each time it is
// reused, so a handle to a destroyed object never resolves to its successor.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }

    // The live object a handle names, or null once it is destroyed.
    static Object* resolve(ObjectHandle handle);

private:
    ObjectHandle handle_;
};

}  // namespace engine
