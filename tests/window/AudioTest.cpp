/*
 * Plays short sine tones through the SDL audio device and checks what comes out without a speaker.
 * The fixture writes a WAV file into the scratch content folder and points SDL's disk driver at a
 * raw file; a test then opens the device, plays the clip and polls that file for bytes that are
 * not zero. The environment has to be set before the device opens, and TearDown clears it again so
 * that later tests do not inherit it. Other tests ask the device itself which voices are playing,
 * before and after its mixer opens and with no output at all.
 */
#include "tests/window/DrawFixture.h"

#include "app/window/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// A mono 16-bit sine tone of `seconds` as a WAV file.
void writeTone(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory. WAV fields are little-endian, so
    // the file comes out right on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the
    // data header, then two a sample. For 0.3 seconds that is 6615 samples and 36 + 13230 = 13266.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes a second, then bytes a sample frame, then bits a sample; they must agree with the
    // rate, mono and 16 bits.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A 440 Hz wave repeats about every 50 samples at this rate. The value goes through int16_t
    // first because converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

// Takes zero bytes as silence, which holds for signed and float samples. A file that does not
// exist yet reads as empty and so counts as silent, which lets the caller start polling early.
bool anySound(const std::filesystem::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    return bytes.find_first_not_of('\0') != std::string::npos;
}

// Waits a while for the mixed output to hold anything but silence.
bool heardWithin(const std::filesystem::path& raw) {
    // Up to 40 looks, 50 ms apart: about two seconds before giving up, but no longer than needed
    // when sound arrives.
    for (int i = 0; i < 40; ++i) {
        if (anySound(raw)) return true;
        SDL_Delay(50);
    }
    return false;
}

class AudioTest : public DrawTest {
protected:
    // A clip of `seconds` at Sound/NAME, and SDL's disk driver writing the mixed
    // samples to the file returned instead of a speaker.
    std::filesystem::path toneToDisk(const std::string& name, float seconds) {
        // An ofstream does not make folders, so the folder has to exist before the tone is
        // written.
        std::filesystem::create_directories(scratch_.path() / "Sound");
        writeTone(scratch_.path() / "Sound" / (name + ".wav"), seconds);
        std::filesystem::path raw = scratch_.path() / "mixed.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        return raw;
    }

    void TearDown() override {
        // The device is a local of the test body and is gone by now, so the engine must drop its
        // pointer before the base class destroys the engine.
        engine().setAudioDevice(nullptr);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        DrawTest::TearDown();
    }
};

TEST_F(AudioTest, AnAudioSourceIsHeardThroughTheMixer) {
    std::filesystem::path raw = toneToDisk("Slap", 0.3f);
    window::SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    engine().setAudioDevice(&device);

    auto* source = engine().createObject("Speaker")->addComponent<eng::AudioSource>();
    source->setClip(engine().resources().loadClip("Sound/Slap"));
    ASSERT_TRUE(source->clip());
    source->play();
    EXPECT_TRUE(heardWithin(raw)) << "nothing but silence reached the output";
}

TEST_F(AudioTest, AStoppedSoundStopsAtOnce) {
    toneToDisk("Hum", 0.2f);
    window::SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    auto clip = engine().resources().loadClip("Sound/Hum");
    ASSERT_TRUE(clip);
    auto looped = device.play(*clip, 1, true);
    // This one lasts 0.2 seconds and must still be sounding at the last check, so nothing slow
    // belongs in between.
    auto once = device.play(*clip, 1, false);
    EXPECT_TRUE(device.playing(looped));
    device.stop(looped);
    EXPECT_FALSE(device.playing(looped));
    EXPECT_TRUE(device.playing(once)) << "stopping one sound stopped another";
}

TEST_F(AudioTest, SoundsPlayedBeforeTheMixerOpensStartWhenItDoesUnlessStoppedFirst) {
    std::filesystem::path raw = toneToDisk("Hum", 0.2f);
    window::SdlAudioDevice device;
    // Finds the output without opening the mixer; the sounds played until open() are held, yet
    // their voices already report as playing.
    ASSERT_TRUE(device.openOutput());
    EXPECT_FALSE(device.silent()) << "an output was found; the mixer is only still to come";
    auto clip = engine().resources().loadClip("Sound/Hum");
    ASSERT_TRUE(clip);
    auto music = device.play(*clip, 1, true);
    auto dropped = device.play(*clip, 1, false);
    auto once = device.play(*clip, 1, false);
    EXPECT_TRUE(device.playing(music));
    device.stop(dropped);
    EXPECT_FALSE(device.playing(dropped));
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.playing(music)) << "the held loop did not start";
    EXPECT_TRUE(device.playing(once)) << "the held sound did not start";
    EXPECT_FALSE(device.playing(dropped)) << "a sound stopped while held started anyway";
    EXPECT_TRUE(heardWithin(raw)) << "the held sounds never reached the output";
}

TEST_F(AudioTest, WithoutSoundOutputTheGameRunsSilentAndSaysSoOnce) {
    // SDL refuses a driver name it does not know, which makes opening fail on a machine with
    // working sound too.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Drops earlier lines, so the count below covers this device alone.
    eng::Log::clear();
    window::SdlAudioDevice device;
    EXPECT_FALSE(device.open());
    EXPECT_TRUE(device.silent());
    // No file is written at this path; the voice must be nonzero all the same.
    eng::AudioClip clip{"Slap", (scratch_.path() / "missing.wav").string(), 0.2f};
    auto voice = device.play(clip, 1, false);
    EXPECT_NE(voice, 0u) << "a silent device still hands out voices";
    device.stop(voice);
    int mentions = 0;
    // Opening, playing and stopping together may mention the silence once, not once a call.
    for (const auto& line : eng::Log::take())
        if (line.text.find("silent") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
}

}  // namespace
