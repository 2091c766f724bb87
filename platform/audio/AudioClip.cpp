/*
 * Loads a sound in one pass: the path checks, the read, the parse and the conversion follow each
 * other, and a failure in the checks, the read or the parse leaves as a LoadError on the asset's
 * File field. The clip's own members are written only once the parse has succeeded.
 */
#include "platform/audio/AudioClip.h"

#include <optional>
#include <stdexcept>

#include "platform/audio/WavFile.h"
#include "platform/core/Registry.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace holdout {

void AudioClip::Register(Registry& registry) {
    registry.Add<AudioClip>("AudioClip").Field<&AudioClip::File>("File");
}

void AudioClip::OnLoaded(const FileSource& files, const std::string& assetFile) {
    const std::string shown = files.Describe(assetFile);
    if (File.empty()) throw LoadError(shown, "/File", "expected the path of a WAV file under the data root");
    if (!files.IsInside(File))
        throw LoadError(shown, "/File", "the sound file \"" + File + "\" lies outside the data directory");
    const std::optional<std::string> data = files.Read(File);
    if (!data) throw LoadError(shown, "/File", "no such sound file: \"" + File + "\"");

    WavFile wav;
    try {
        wav = WavFile::Parse(*data);
    } catch (const std::invalid_argument& error) {
        throw LoadError(shown, "/File", "\"" + File + "\" is not a readable WAV file: " + error.what());
    }
    // These three describe the file as stored, while the samples are at the device's rate: 24000
    // frames at 24000 Hz last 1 second and become 48000 stereo frames.
    _frequency = wav.frequency;
    _channels = wav.channels;
    _length = static_cast<float>(static_cast<double>(wav.Frames()) / wav.frequency);
    _samples = wav.ToDeviceFormat();
}

}  // namespace holdout
