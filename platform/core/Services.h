#pragma once

// The one place where a run installs its services: the save store, the audio device, the analytics
// SDK, the haptics package and the device. Each has a headless default (see each service's Current():
// a silent audio device that records plays, analytics that drop events, haptics that log, the
// headless device), in use until something else is installed; game code reaches them through their
// own Current().
//
//     Services::Install({.store = &store, .audio = &mixer, .analytics = &sink});   // the rest: defaults
//     ...
//     Services::Install({});                                                       // all defaults again
//
// The caller keeps what it installs alive while it is installed.

namespace holdout {

class AnalyticsSdk;
class AudioDevice;
class Device;
class HapticsPackage;
class PersistentStore;

class Services {
public:
    struct Set {
        PersistentStore* store = nullptr;
        AudioDevice* audio = nullptr;
        AnalyticsSdk* analytics = nullptr;
        HapticsPackage* haptics = nullptr;
        Device* device = nullptr;
    };

    // Installs all five at once: a null member brings back that service's default.
    static void Install(const Set& services);
    // The services in use, none of them null.
    static Set Current();
};

}  // namespace holdout
