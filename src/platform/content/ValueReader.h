#pragma once

#include "platform/content/ContentPlace.h"
#include "platform/content/SceneIds.h"
#include "platform/core/Reflection.h"

namespace engine {

// Reads one described value from a scene file's node into place, following the value's type:
// numbers, strings, vectors as arrays, rotations as Euler angles, colours, enums by name,
// curves, "#id" references, lists and nested records. Anything that does not fit fails with
// the node's line and the field's path.
class ValueReader {
public:
    explicit ValueReader(const SceneIds& ids) : ids_(ids) {}

    void read(const ValueType& type, void* value, const JsonNode& node,
              const ContentPlace& place) const;
    // The fields of a record (or a component) given as an object; absent fields keep theirs.
    void readFields(const RecordInfo& record, void* owner, const JsonNode& node,
                    const ContentPlace& place) const;

private:
    void readReference(const ValueType& type, void* value, const JsonNode& node,
                       const ContentPlace& place) const;
    void readList(const ValueType& type, void* value, const JsonNode& node,
                  const ContentPlace& place) const;
    void readRecord(const ValueType& type, void* value, const JsonNode& node,
                    const ContentPlace& place) const;

    const SceneIds& ids_;
};

}  // namespace engine
