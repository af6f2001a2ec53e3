#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Command.h"
#include "platform/core/TypeName.h"
#include "platform/core/ValueTypes.h"

namespace engine {

// Components are addressed through their Component base, so Component (by way of Behaviour)
// must be every component type's first base class.
//
// Lists a type's fields in declaration order and, for components, its public commands:
//   static void describe(Describe<GameManager>& d) {
//       d.field("levels", &GameManager::levels).command("complete", &GameManager::complete);
//   }
template <class T>
class Describe {
public:
    explicit Describe(RecordInfo& record, std::vector<CommandInfo>* commands = nullptr)
        : record_(record), commands_(commands) {}

    template <class M, class C>
    Describe& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        record_.fields.push_back(
            {std::move(name), &valueTypeOf<M>(), [member](void* owner) -> void* {
                 return &(static_cast<C&>(*static_cast<T*>(owner)).*member);
             }});
        return *this;
    }

    // A field of a settings record the type keeps, listed as one of the type's own so that a
    // scene file names it beside the type's other fields, with no record around it.
    template <class M, class R, class C>
    Describe& field(std::string name, R C::*record, M R::*member) {
        static_assert(std::is_base_of_v<C, T>);
        record_.fields.push_back(
            {std::move(name), &valueTypeOf<M>(), [record, member](void* owner) -> void* {
                 return &((static_cast<C&>(*static_cast<T*>(owner)).*record).*member);
             }});
        return *this;
    }

    // The fields and commands a base class describes, ahead of this type's own.
    template <class Base>
    Describe& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        RecordInfo baseRecord;
        std::vector<CommandInfo> baseCommands;
        Describe<Base> base(baseRecord, &baseCommands);
        Base::describe(base);
        for (auto& inherited : baseRecord.fields) {
            auto address = inherited.address;
            record_.fields.push_back({inherited.name, inherited.type, [address](void* owner) {
                                          return address(
                                              static_cast<Base*>(static_cast<T*>(owner)));
                                      }});
        }
        if (commands_)
            for (auto& command : baseCommands) commands_->push_back(std::move(command));
        return *this;
    }

    template <class C>
    Describe& command(std::string name, void (C::*method)()) {
        return add(std::move(name), ArgumentKind::None,
                   [method](Component& owner, const CommandArgument&) { (self(owner).*method)(); });
    }
    template <class C>
    Describe& command(std::string name, void (C::*method)(int)) {
        return add(std::move(name), ArgumentKind::Int,
                   [method](Component& owner, const CommandArgument& a) {
                       (self(owner).*method)(std::get<int>(a));
                   });
    }
    template <class C>
    Describe& command(std::string name, void (C::*method)(float)) {
        return add(std::move(name), ArgumentKind::Float,
                   [method](Component& owner, const CommandArgument& a) {
                       (self(owner).*method)(std::get<float>(a));
                   });
    }
    template <class C>
    Describe& command(std::string name, void (C::*method)(bool)) {
        return add(std::move(name), ArgumentKind::Bool,
                   [method](Component& owner, const CommandArgument& a) {
                       (self(owner).*method)(std::get<bool>(a));
                   });
    }
    template <class C>
    Describe& command(std::string name, void (C::*method)(const std::string&)) {
        return add(std::move(name), ArgumentKind::String,
                   [method](Component& owner, const CommandArgument& a) {
                       (self(owner).*method)(std::get<std::string>(a));
                   });
    }
    template <class C>
    Describe& command(std::string name, void (C::*method)(std::string)) {
        return add(std::move(name), ArgumentKind::String,
                   [method](Component& owner, const CommandArgument& a) {
                       (self(owner).*method)(std::get<std::string>(a));
                   });
    }

private:
    static T& self(Component& owner) { return static_cast<T&>(owner); }

    template <class Run>
    Describe& add(std::string name, ArgumentKind argument, Run run) {
        static_assert(std::is_base_of_v<Component, T>, "only components have commands");
        commands_->push_back({std::move(name), argument, std::move(run)});
        return *this;
    }

    RecordInfo& record_;
    std::vector<CommandInfo>* commands_;
};

}  // namespace engine
