/*
 * Finds described fields by name and walks a value down to its references, which is how
 * Instantiate redirects those of a copy.
 */
#include "platform/core/Reflection.h"

namespace engine {

const FieldInfo* RecordInfo::field(std::string_view fieldName) const {
    for (const auto& candidate : fields)
        if (candidate.name == fieldName) return &candidate;
    return nullptr;
}

void forEachReference(const ValueType& type, void* value,
                      const std::function<void(const ValueType&, void*)>& visit) {
    switch (type.kind) {
        case ValueKind::Reference:
            visit(type, value);
            break;
        case ValueKind::List:
            // The size is read once, so visit may change elements but must not shrink the list.
            // Three records with two references each give six visits.
            for (std::size_t i = 0, n = type.listSize(value); i < n; ++i)
                forEachReference(*type.element, type.listAt(value, i), visit);
            break;
        case ValueKind::Record:
            for (const auto& field : type.record->fields)
                forEachReference(*field.type, field.in(value), visit);
            break;
        default:
            break;
    }
}

}  // namespace engine
