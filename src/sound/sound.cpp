// The sound device and context, the error checks, the sound bank and playing its slots.
#include "sound/sound.h"
#include "sound/sound_test.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <string>

#include "platform/platform.h"

namespace game {

// Keeps one OpenAL device and context and plays a fixed bank of slots through them. InitSound
// comes first, then OpenSoundBank fills the slots; PlayCues sends each cue to PlaySlot or
// PlaySlotAt, which set the position before playing. The listener stays at the origin, so a placed
// sound is turned into listener-relative coordinates instead. ShutdownSound nulls the context,
// which the volume functions test to tell whether there is a listener to ask.
Sound sounds[kSoundSlotCount];
Sound spareSound;

namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;

constexpr double kListenerScale = 0.05;  // 20 world units make one listener unit
constexpr float kPlacedGain = 0.5f;
float listenerGain = 1; // the player's volume

// The order is the slot numbering: slot 0 is Shoot1.wav and slot 22 is exp.wav, so moving an entry
// changes what callers of that number hear.
const char* const kSlotPaths[kSoundSlotCount] = {
    "Sound\\Shoot1.wav", "Sound\\Shoot2.wav", "Sound\\Shoot3.wav", "Sound\\Shoot4.wav",
    "Sound\\Shoot5.wav", "Sound\\duck.wav",   "Sound\\Expl.wav",   "Sound\\FIRE2.wav",
    "Sound\\FIRE1.wav",  "Sound\\GOODS.wav",  "Sound\\looser.wav", "Sound\\MDeath.wav",
    "Sound\\pica1.wav",  "Sound\\pica2.wav",  "Sound\\pica3.wav",  "Sound\\PLASTIC.wav",
    "Sound\\PMon1.wav",  "Sound\\PMon2.wav",  "Sound\\PMon3.wav",  "Sound\\PMon4.wav",
    "Sound\\PMon5.wav",  "Sound\\Expl2.wav",  "Sound\\exp.wav",
};

void WarningBox(const std::string& text) { PlatformMessageBox(text.c_str(), "Error", BoxIcon::Warning); }

// The library may return null for a code it does not know, and building a std::string from null is
// undefined.
std::string LibraryText(const char* text) { return text ? text : ""; }

} // namespace

bool InitSound() {
    device = alcOpenDevice(nullptr);
    if (!device) {
        WarningBox("Default sound device not present");
        return false;
    }
    context = alcCreateContext(device, nullptr);
    // On failure the device stays open; ShutdownSound can still close it because it tests the
    // device and the context separately.
    if (!CheckALCError() || !context) return false;
    // The al calls below act on the current context, so this has to come before them.
    alcMakeContextCurrent(context);

    const ALfloat origin[3] = {0, 0, 0};
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};  // looking along -Z, +Y up
    alListenerfv(AL_POSITION, origin);
    alListenerfv(AL_VELOCITY, origin);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, listenerGain);
    return true;
}

void SetSoundVolume(double volume) {
    // Clamped to 0..1: 1.7 is kept as 1 and -0.2 as 0.
    listenerGain = static_cast<float>(volume < 0 ? 0 : volume > 1 ? 1 : volume);
    // Heard at once when the device is open; otherwise when it opens.
    if (context) alListenerf(AL_GAIN, listenerGain);
}

double SoundVolumeInUse() {
    if (!context) return listenerGain;
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

bool CheckALCError() {
    const ALCenum error = alcGetError(device);
    if (error == ALC_NO_ERROR) return true;
    WarningBox("ALC error: " + LibraryText(alcGetString(device, error)));
    return false;
}

bool CheckALError() {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    WarningBox("OpenAL error: " + LibraryText(alGetString(error)));
    return false;
}


void OpenSoundBank() {
    for (int slot = 0; slot < kSoundSlotCount; ++slot) sounds[slot].Open(kSlotPaths[slot], false, false);
}

void ResetSoundBank() {
    for (Sound& sound : sounds) sound.Rewind();
}

void PlaySlot(int slot) {
    // The slot may last have been placed elsewhere by PlaySlotAt, so its position is put back to
    // the listener's.
    sounds[slot].SetPos(0, 0, 0);
    sounds[slot].Play();
}

void PlaySlotAt(int slot, double x, double y, double z, const Listener& listener) {
    // With yaw 0 the heading is +X: a sound at dx 20, dy 0, dz 40 gives ahead 20 and right 40, and
    // after scaling sits at (2, 0, 1).
    const double c = std::cos(listener.yaw), s = std::sin(listener.yaw);
    const double dx = x - listener.position.x;
    const double dy = y - listener.position.y;
    const double dz = z - listener.position.z;
    // Straight ahead lands on +Z, the player's right on +X.
    const float right = static_cast<float>(dz * c - dx * s);
    const float up = static_cast<float>(dy);
    const float ahead = static_cast<float>(dx * c + dz * s);
    sounds[slot].SetPos(static_cast<float>(kListenerScale * right), static_cast<float>(kListenerScale * up),
                        static_cast<float>(kListenerScale * ahead));
    if (sounds[slot].source != 0) alSourcef(sounds[slot].source, AL_GAIN, kPlacedGain);
    sounds[slot].Play();
}

void PlayCues(const std::vector<SoundCue>& cues) {
    for (const SoundCue& cue : cues) {
        if (cue.placed)
            PlaySlotAt(cue.slot, cue.at.x, cue.at.y, cue.at.z, Listener{cue.ear, cue.earYaw});
        else
            PlaySlot(cue.slot);
    }
}

void ShutdownSound() {
    if (!device) return;
    if (context) {
        // Buffers still attached to a source cannot be deleted: the sources go first.
        DeleteSoundSources();
        for (auto& entry : soundCache) alDeleteBuffers(1, &entry.second.buffer);
    }
    // The buffers went with the device: a sound opened on the next one loads its own.
    soundCache.clear();
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

} // namespace game
