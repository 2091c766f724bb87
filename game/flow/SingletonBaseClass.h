#pragma once

// Base of every manager: one instance per class, reached through Instance().
//
// When a singleton is created it registers as the instance of its class, unless a live instance is
// already there: then it destroys its own scene object (with every component on it) and does nothing
// else. An instance whose object was destroyed reads as empty, so the next one created takes its place;
// each level's own managers rely on this.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace holdout {

template <typename T>
class SingletonBaseClass : public Component {
public:
    static T* Instance() { return _instance.Get(); }

    void OnCreate() override {
        if (_instance) {
            GetWorld().Destroy(Object());
            return;
        }
        _instance = Handle<T>(static_cast<T*>(this));
        AwakeCustom();
    }

protected:
    // Set-up at creation, run once, right after this component became the instance.
    virtual void AwakeCustom() {}

private:
    static inline Handle<T> _instance;
};

}  // namespace holdout
