#include "platform/core/Event.h"

#include "platform/core/Component.h"

namespace holdout {

const void* ConstantValue(const ListenerConstant& constant) {
    return std::visit(
        [](const auto& value) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                return nullptr;
            else
                return &value;
        },
        constant);
}

void EventBase::RaiseWired(const void* argument) const {
    // Index loop: a listener may add listeners to this event; those wait for the next raise.
    const std::size_t count = _wired.size();
    for (std::size_t i = 0; i < count && i < _wired.size(); ++i) {
        const WiredListener& listener = _wired[i];
        Component* target = listener.target.Get();
        if (!target) continue;
        const void* constant = ConstantValue(listener.constant);
        listener.method->call(*target, constant ? constant : argument);
    }
}

}  // namespace holdout
