/*
 * Hands four of the five services to their own classes and keeps just the device pointer here;
 * Current gathers all five back into one set.
 */
#include "platform/core/Services.h"

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/HeadlessDevice.h"
#include "platform/haptics/HapticsPackage.h"
#include "platform/store/PersistentStore.h"

namespace holdout {

namespace {
Device* installedDevice = nullptr;

// The headless device is constructed on the first Current() made while no device is installed.
Device& DefaultDevice() {
    static HeadlessDevice device;
    return device;
}
}  // namespace

void Services::Install(const Set& services) {
    PersistentStore::Install(services.store);
    AudioDevice::Install(services.audio);
    AnalyticsSdk::Install(services.analytics);
    HapticsPackage::Install(services.haptics);
    installedDevice = services.device;
}

Services::Set Services::Current() {
    return Set{&PersistentStore::Current(), &AudioDevice::Current(), &AnalyticsSdk::Current(),
               &HapticsPackage::Current(), installedDevice ? installedDevice : &DefaultDevice()};
}

}  // namespace holdout
