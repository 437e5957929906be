/*
 * Checks Audio against two backends: a recording one, whose list of calls shows what was passed
 * on, and the SDL one, which plays short tones that the helpers write into the test's resource
 * folder. Results are read from the returned effect ids, from isBackgroundMusicPlaying and from
 * how often a text appears in the log. The SDL tests depend on state of the whole process, namely
 * the loaded mixer library and the SDL_AUDIODRIVER variable, so they skip or restore where that
 * state matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "support/TestSupport.h"

#ifdef QM_HAVE_LAME
#include <lame/lame.h>
#endif

using namespace engine;

namespace {

// A mono sine with a peak of 8000, about a quarter of the 16-bit range, so it cannot clip. Half a
// second at 22050 gives 11025 samples.
std::vector<int16_t> tone(int rate, double seconds, double hz) {
  std::vector<int16_t> s(static_cast<size_t>(rate * seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate));
  return s;
}

// Writes a 44-byte header and then the samples. For 0.1 seconds that is 2205 samples, 4410 bytes
// of data and a RIFF size of 4446.
void writeWav(const std::string& path, double seconds) {
  const int rate = 22050;
  const std::vector<int16_t> s = tone(rate, seconds, 440);
  const uint32_t data = static_cast<uint32_t>(s.size() * 2);
  // The bytes go out as they lie in memory, which gives the little-endian order of a WAV only on a
  // little-endian machine.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk's header make 36, plus the samples.
  u32(o, 36 + data);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  // Bytes per second, with one channel of two bytes: 44100 here. The next two fields are the bytes
  // per frame and the bits per sample.
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, data);
  o.write(reinterpret_cast<const char*>(s.data()), data);
}

#ifdef QM_HAVE_LAME
// The ASSERT lines need a void function, and a failing one leaves only this helper: the test that
// called it goes on.
void writeMp3(const std::string& path, double seconds) {
  const int rate = 22050;
  std::vector<int16_t> s = tone(rate, seconds, 660);
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 64);
  ASSERT_GE(lame_init_params(lame), 0);
  // The worst case LAME gives for its output: one and a quarter times the samples plus 7200 bytes.
  std::vector<unsigned char> out(s.size() * 5 / 4 + 7200);
  int n = lame_encode_buffer(lame, s.data(), s.data(), static_cast<int>(s.size()), out.data(),
                             static_cast<int>(out.size()));
  ASSERT_GE(n, 0);
  // LAME holds back samples until a frame is full. The flush appends that remainder after the
  // first n bytes; without it the end of the tone would be missing.
  n += lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(lame);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), n);
}
#endif

class AudioTest : public testsupport::EngineTest {
 protected:
  Audio* audio() const { return Audio::getInstance(); }
};

}  // namespace

TEST_F(AudioTest, TheRecordingBackendKeepsEveryCallAndAMissingFileIsReportedOnceAndNotPlayed) {
  std::filesystem::create_directories(resources_.path() + "sound");
  // One byte will do, since the recording backend decodes nothing; the files only have to exist.
  std::ofstream(resources_.path() + "sound/shot.mp3") << "x";
  std::ofstream(resources_.path() + "sound/theme.mp3") << "x";

  audio()->setBackgroundMusicVolume(0.2f);
  audio()->playBackgroundMusic("sound/theme.mp3", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  const unsigned id = audio()->playEffect("sound/shot.mp3", false, 1.0f, 0.0f, 1.0f);
  audio()->playEffect("sound/shot.mp3", true, 1.5f, -3.0f, 0.5f);  // pan is clamped to -1
  audio()->stopEffect(id);
  audio()->pauseAllEffects();
  audio()->resumeAllEffects();
  audio()->stopBackgroundMusic(true);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

  const auto& calls = audio_->calls();
  // The two questions about playing music are not recorded, so eight calls remain. It is an ASSERT
  // because the lines below index up to 7.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].name, "setMusicVolume");
  EXPECT_FLOAT_EQ(calls[0].volume, 0.2f);
  EXPECT_EQ(calls[1].name, "playMusic");
  EXPECT_EQ(calls[1].file, "sound/theme.mp3");
  EXPECT_TRUE(calls[1].loop);
  EXPECT_EQ(calls[2].name, "playEffect");
  EXPECT_FALSE(calls[2].loop);
  EXPECT_EQ(calls[3].file, "sound/shot.mp3");
  EXPECT_TRUE(calls[3].loop);
  EXPECT_FLOAT_EQ(calls[3].pitch, 1.5f);
  EXPECT_FLOAT_EQ(calls[3].pan, -1.0f);
  EXPECT_FLOAT_EQ(calls[3].gain, 0.5f);
  EXPECT_EQ(calls[4].name, "stopEffect");
  // The id returned for the first effect is the one that reaches the backend, not that of the
  // looped effect started after it.
  EXPECT_EQ(calls[4].id, id);
  EXPECT_EQ(calls[5].name, "pauseAllEffects");
  EXPECT_EQ(calls[6].name, "resumeAllEffects");
  EXPECT_EQ(calls[7].name, "stopMusic");
  EXPECT_TRUE(calls[7].releaseData);

  // A file that is not there: one line, nothing played, however often it is asked for.
  audio_->clear();
  // An id of 0 means that nothing was played.
  EXPECT_EQ(audio()->playEffect("sound/nowhere.mp3"), 0u);
  EXPECT_EQ(audio()->playEffect("sound/nowhere.mp3"), 0u);
  audio()->playBackgroundMusic("sound/nowhere_music.mp3", true);
  audio()->playBackgroundMusic("sound/nowhere_music.mp3", true);
  EXPECT_TRUE(audio_->calls().empty());
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  // Each name was asked for twice, so a count of 1 shows that the second request stayed silent.
  EXPECT_EQ(log_.count("sound/nowhere.mp3"), 1u);
  EXPECT_EQ(log_.count("sound/nowhere_music.mp3"), 1u);
}

TEST_F(AudioTest, SdlMixerPlaysMusicByItsExtensionAndEffectsAtAnyPitch) {
  writeWav(resources_.path() + "sound/click.wav", 0.3);
  // A WAV named .mp3: fine as an effect (SDL reads the chunk whatever its name), not as music, whose decoder the
  // name picks.
  std::filesystem::copy_file(resources_.path() + "sound/click.wav", resources_.path() + "sound/fake.mp3");
  auto* sdl = new SdlAudioBackend();
  // Audio owns the backend from here on; the plain pointer is kept only to reach open(), which the
  // AudioBackend interface is not asked for.
  audio()->setBackend(std::unique_ptr<AudioBackend>(sdl));
  if (!sdl->open()) GTEST_SKIP() << "no sound device even with the dummy driver";

  EXPECT_NE(audio()->playEffect("sound/click.wav"), 0u);
  // The numbers are pitch, pan and gain, in that order.
  EXPECT_NE(audio()->playEffect("sound/click.wav", false, 1.5f, 0.5f, 0.5f), 0u);
  EXPECT_NE(audio()->playEffect("sound/fake.mp3", false, 0.5f), 0u);
  const unsigned looped = audio()->playEffect("sound/click.wav", true);
  EXPECT_NE(looped, 0u);
  audio()->pauseAllEffects();
  audio()->resumeAllEffects();
  // A looped effect does not end by itself, so it is stopped by its id.
  audio()->stopEffect(looped);
  audio()->stopAllEffects();

  audio()->playBackgroundMusic("sound/click.wav", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->stopBackgroundMusic(true);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

  // Problems are compared with this starting count, so the check below measures only what the
  // misnamed file adds.
  const size_t before = log_.problems().size();
  audio()->playBackgroundMusic("sound/fake.mp3", true);
  audio()->playBackgroundMusic("sound/fake.mp3", true);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  // Two requests for the same undecodable music add one problem between them.
  EXPECT_EQ(log_.problems().size(), before + 1);
  EXPECT_EQ(log_.count("fake.mp3"), 1u);

#ifdef QM_HAVE_LAME
  writeMp3(resources_.path() + "sound/music_2.mp3", 0.5);
  audio()->setBackgroundMusicVolume(0.2f);
  audio()->playBackgroundMusic("sound/music_2.mp3", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "a real MP3 plays as music";
  audio()->pauseBackgroundMusic();
  audio()->resumeBackgroundMusic();
  audio()->stopBackgroundMusic(false);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
#endif
  // The real MP3, where it is built in, must not have added a problem.
  EXPECT_EQ(log_.problems().size(), before + 1);
}

// The title page asks for its music before the sound library is in, and its first frame does not wait for it: the
// music counts as playing at once, and what was asked for last starts at the poll that finds the library in. The
// library is the process's own, so this needs a process in which nothing has loaded it yet (ctest gives each test
// one).
TEST_F(AudioTest, MusicAskedForBeforeTheSoundLibraryIsInStartsAtThePollThatFindsItIn) {
  // Without this the test would find the library in at once and never see the waiting state.
  if (MixerLibrary::isReady()) GTEST_SKIP() << "the sound library was loaded already in this process";
  writeWav(resources_.path() + "sound/theme.wav", 0.3);
  writeWav(resources_.path() + "sound/click.wav", 0.1);
  auto* sdl = new SdlAudioBackend();
  audio()->setBackend(std::unique_ptr<AudioBackend>(sdl));

  // Stopped before the library is in: nothing is left waiting, and a poll loads nothing for it.
  audio()->playBackgroundMusic("sound/click.wav", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->stopBackgroundMusic(true);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  audio()->poll();
  // Fails if the poll started loading for music that had already been stopped.
  EXPECT_FALSE(MixerLibrary::isReady());

  audio()->setBackgroundMusicVolume(0.2f);
  audio()->playBackgroundMusic("sound/click.wav", false);
  // Replaces the request before it while both are still waiting; the log counts below show that
  // only this one starts.
  audio()->playBackgroundMusic("sound/theme.wav", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_FALSE(sdl->isOpen()) << "the device was opened before the library was in";
  // Waits at least ten seconds (2000 times 5 ms) before giving up. It ends early once the device
  // is open, or once the music no longer counts as playing, so a device that fails to open need
  // not use up the whole wait.
  for (int i = 0; i < 2000 && !sdl->isOpen() && audio()->isBackgroundMusicPlaying(); ++i) {
    audio()->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Tells a machine without sound, which is skipped, from a library that never arrived, which
  // fails below.
  if (log_.count("sound is off")) GTEST_SKIP() << "no sound device even with the dummy driver";
  ASSERT_TRUE(sdl->isOpen()) << "the library never came in";
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(log_.count("music sound/theme.wav starts"), 1u);
  EXPECT_EQ(log_.count("sound/click.wav starts"), 0u);
  EXPECT_TRUE(log_.problems().empty());
}

// The sound library is looked up at run time: one that is missing, or is not the mixer, is refused with the reason.
TEST(MixerLibraryTest, TheGamesLibraryLoadsAndOthersAreRefusedWithTheReason) {
  std::string why;
  ASSERT_NE(MixerLibrary::get(&why), nullptr) << why;
  struct Case {
    const char* name;
    const char* reason;
  };
  // The first name cannot be found, and the reason must repeat it. The second is the C maths
  // library on glibc systems: it loads but has none of the mixer's functions.
  for (const Case& c : {Case{"libno-such-mixer.so.0", "libno-such-mixer.so.0"}, Case{"libm.so.6", "has no Mix_"}}) {
    // Emptied for each case, so that an earlier reason cannot satisfy this one.
    why.clear();
    EXPECT_EQ(MixerLibrary::load(c.name, why), nullptr) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

TEST_F(AudioTest, WithoutASoundDeviceEverythingPlaysNothingAfterOneLine) {
  const char* old = getenv("SDL_AUDIODRIVER");
  // Copied, because the text getenv points to may change or vanish once setenv runs.
  const std::string saved = old ? old : "";
  // SDL has no driver of this name, so opening the device fails. It has to be set before the first
  // sound is asked for.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  writeWav(resources_.path() + "sound/click.wav", 0.1);
  audio()->setBackend(std::make_unique<SdlAudioBackend>());
  EXPECT_EQ(audio()->playEffect("sound/click.wav"), 0u);
  audio()->playBackgroundMusic("sound/click.wav", true);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  audio()->pauseAllEffects();
  audio()->stopBackgroundMusic(true);
  // Five calls were made on the failed device, and together they may log only one problem.
  EXPECT_EQ(log_.problems().size(), 1u);
  EXPECT_EQ(log_.count("sound is off"), 1u);
  // The failed backend is taken off the shared Audio before the driver's name is put back.
  audio()->setBackend(nullptr);
  // Later tests in the same process should see the environment as it was, so a variable that was
  // not set before is removed again.
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}
