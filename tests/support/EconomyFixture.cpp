/*
 * Gives each economy test its own store for the fixture's lifetime, and offers a label reader and
 * a generator of silent audio built byte by byte in memory.
 */
#include "tests/support/EconomyFixture.h"

#include <cstdint>

#include "platform/store/PersistentStore.h"
#include "platform/ui/RichText.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {

EconomyTest::EconomyTest() {
    RegisterAllClasses();
    // The store is a member, so it is already constructed here, and it is uninstalled before it is
    // destroyed.
    PersistentStore::Install(&store);
}

EconomyTest::~EconomyTest() {
    PersistentStore::Install(nullptr);
}

std::string LabelAt(World& world, std::string_view path) {
    return ComponentAt<RichText>(world, path).GetText();
}

std::string SilentWav(double seconds) {
    constexpr std::uint32_t rate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string wav;
    auto text = [&](const char* four) { wav.append(four, 4); };
    // Writes the low byte first, as WAV requires: 8000 in four bytes is 40 1F 00 00.
    auto number = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    text("RIFF");
    // The size counts what follows this field: 36 header bytes plus one byte a sample.
    number(36 + samples, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);     // PCM
    number(1, 2);     // mono
    number(rate, 4);  // samples a second
    number(rate, 4);  // bytes a second
    number(1, 2);     // bytes a frame
    number(8, 2);     // bits a sample
    text("data");
    number(samples, 4);
    // Unsigned 8-bit audio has its midpoint at 0x80, so zero bytes would not be silence.
    wav.append(samples, static_cast<char>(0x80));
    return wav;
}

}  // namespace holdout::test
