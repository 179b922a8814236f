/*
 * Checks how the sound manager turns names into plays, using the headless backend's record of what
 * was preloaded, played, paused and stopped. The manager keeps a list of the effects played since
 * it was last cleared, and a name on that list is refused with -1. The backend's record of plays,
 * in contrast, keeps growing across clears, so the tests compare the two. The fixture clears the
 * list before each test, and the sound switches are fields of the shared game record.
 */
#include "tests/runtime/RuntimeFixture.h"

#include <string>

namespace {

using SoundManagerTest = RuntimeTest;

// With no slash in the path, npos + 1 wraps to 0 and the whole path is returned. An index past the
// end throws through at().
std::string Played(const platform::headless::HeadlessBackend& backend, std::size_t i) {
    const std::string& path = backend.soundsPlayed().at(i).path;
    return path.substr(path.find_last_of('/') + 1);
}

TEST_F(SoundManagerTest, InitPreloadsTheEighteenSoundsInOrder) {
    AppSoundManager::g_AppSoundManager->Init();
    const auto& preloaded = backend.soundsPreloaded();
    ASSERT_EQ(preloaded.size(), 18u);
    EXPECT_NE(preloaded.front().find("sound_cardthrow.ogg"), std::string::npos);
    EXPECT_NE(preloaded.back().find("sound_set.ogg"), std::string::npos);
    for (const std::string& path : preloaded) EXPECT_EQ(path.find("sound_victory2"), std::string::npos);
}

TEST_F(SoundManagerTest, AnEffectPlaysOnceBetweenClearsAndDifferentEffectsAllPlay) {
    AppSoundManager& sound = *AppSoundManager::g_AppSoundManager;
    EXPECT_GE(sound.PlayEffect("sound_take", false), 0);
    EXPECT_EQ(sound.PlayEffect("sound_take", false), -1);
    EXPECT_GE(sound.PlayEffect("sound_set", false), 0);
    // Two, not three: the refused repeat did not reach the backend.
    ASSERT_EQ(backend.soundsPlayed().size(), 2u);
    EXPECT_EQ(Played(backend, 0), "sound_take.ogg");
    EXPECT_EQ(Played(backend, 1), "sound_set.ogg");
    EXPECT_FALSE(backend.soundsPlayed()[0].loop);
    EXPECT_EQ(backend.soundsPlayed()[0].volume, 1.0f);

    sound.Clear();
    EXPECT_GE(sound.PlayEffect("sound_take", true), 0);
    EXPECT_TRUE(backend.soundsPlayed().back().loop);
    sound.Reset();
    // Reset frees the name as Clear does, which brings the total to four: take, set, take, take.
    EXPECT_GE(sound.PlayEffect("sound_take", false), 0);
    EXPECT_EQ(backend.soundsPlayed().size(), 4u);
}

TEST_F(SoundManagerTest, TheLogicUpdateClearsTheFramesList) {
    Select(0, 0);
    BuildLevel();
    AppSoundManager& sound = *AppSoundManager::g_AppSoundManager;
    EXPECT_GE(sound.PlayEffect("sound_take", false), 0);
    logic()->Update();
    // This is the manager's own list, not the helper above. Had Update left the name there, the
    // next play would return -1.
    EXPECT_TRUE(sound.Played().empty());
    EXPECT_GE(sound.PlayEffect("sound_take", false), 0);
}

TEST_F(SoundManagerTest, WithEffectsOffNothingPlaysNothingIsListedAndRunningSoundsGoOn) {
    AppSoundManager& sound = *AppSoundManager::g_AppSoundManager;
    const int id = sound.PlayEffect("sound_take", false);
    ASSERT_GE(id, 0);
    AppGameData::Get()->mSoundOn = 0;
    sound.Clear();
    // A different name, after a Clear, so the -1 can come from the switch alone and not from a
    // repeat.
    EXPECT_EQ(sound.PlayEffect("sound_set", false), -1);
    EXPECT_TRUE(sound.Played().empty());
    EXPECT_EQ(backend.soundsPlayed().size(), 1u);
    EXPECT_EQ(backend.soundsPlaying(), std::vector<int>{id});
}

TEST_F(SoundManagerTest, MusicFollowsItsOwnSwitchAndKeepsTheFileNameAsGiven) {
    AppSoundManager& sound = *AppSoundManager::g_AppSoundManager;
    AppGameData::Get()->mMusicOn = 0;
    sound.playBackgroundMusic("sound_joy.ogg", true);
    EXPECT_TRUE(backend.soundsPlayed().empty());
    AppGameData::Get()->mMusicOn = 1;
    AppGameData::Get()->mSoundOn = 0;
    // Effects are off here, so this play shows that music ignores their switch. The name already
    // ends in .ogg, which PlayEffect would add itself.
    sound.playBackgroundMusic("sound_joy.ogg", true);
    ASSERT_EQ(backend.soundsPlayed().size(), 1u);
    EXPECT_EQ(Played(backend, 0), "sound_joy.ogg");

    sound.pauseBackgroundMusic();
    EXPECT_TRUE(backend.soundsPaused());
    // Resuming an effect lifts the pause that the music call set, and stopping all effects below
    // ends the music too.
    sound.resumeEffect(0);
    EXPECT_FALSE(backend.soundsPaused());
    sound.stopallEffect();
    EXPECT_TRUE(backend.soundsPlaying().empty());
}

// The file name is formed in a 30-character buffer.
TEST_F(SoundManagerTest, ANameTooLongForTheFileNameIsRefusedWithOneLogLine) {
    AppSoundManager& sound = *AppSoundManager::g_AppSoundManager;
    const std::string longest(AppSoundManager::kMaxNameLength, 'a');
    EXPECT_GE(sound.PlayEffect(longest.c_str(), false), 0);
    EXPECT_EQ(Played(backend, 0), longest + ".ogg");
    const std::string tooLong(AppSoundManager::kMaxNameLength + 1, 'b');
    // Drops anything logged so far, so that the single line counted below belongs to the refusal.
    warnings.clear();
    EXPECT_EQ(sound.PlayEffect(tooLong.c_str(), false), -1);
    EXPECT_EQ(backend.soundsPlayed().size(), 1u);
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
