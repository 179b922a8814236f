/*
 * Plays sounds through the Director's audio engine while the game data's switches allow it.
 * PlayEffect builds the file name and notes it in mPlayed, which blocks the same effect until
 * Reset() or Clear() empties the list; music bypasses that list. Stopping, pausing and resuming
 * reach everything the engine plays, music and effects alike, whichever method is called.
 */
#include "runtime/AppSoundManager.h"

#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

AppSoundManager* AppSoundManager::g_AppSoundManager = nullptr;

AppSoundManager* AppSoundManager::Get() {
    if (g_AppSoundManager == nullptr) g_AppSoundManager = new AppSoundManager();
    return g_AppSoundManager;
}

namespace {

const char* const kPreloads[] = {
    "sound_cardthrow.ogg", "sound_victory.ogg", "sound_joy.ogg",    "sound_star_effect.ogg", "sound_error.ogg",
    "sound_score1.ogg",    "sound_score2.ogg",  "sound_score3.ogg", "sound_score4.ogg",      "sound_score5.ogg",
    "sound_score6.ogg",    "sound_score7.ogg",  "sound_score8.ogg", "sound_score9.ogg",      "sound_score10.ogg",
    "sound_take.ogg",      "sound_move.ogg",    "sound_set.ogg",
};

// More than one frame's worth of distinct effects, so that the list never
// grows during play.
constexpr std::size_t kPlayedReserve = 32;

engine::AudioEngine& Audio() { return engine::Director::Get().getAudio(); }

} // namespace

AppSoundManager::AppSoundManager() { mPlayed.reserve(kPlayedReserve); }

void AppSoundManager::Init() {
    for (const char* file : kPreloads) Audio().preload(file);
}

int AppSoundManager::PlayEffect(const char* name, bool loop) {
    // Checked before anything is noted, so an effect refused here can still start once sound is
    // on.
    if (AppGameData::Get()->mSoundOn == 0) return -1;
    // At most 25 characters: with ".ogg" and the terminating zero that fills the 30 of the buffer
    // exactly. A longer name would lose part of its extension.
    if (std::strlen(name) > kMaxNameLength) {
        engine::Log(engine::LogLevel::Warning, "AppSoundManager: sound name too long: %.40s", name);
        return -1;
    }
    char file[kFileNameSize];
    std::snprintf(file, sizeof file, "%s.ogg", name);
    if (std::find(mPlayed.begin(), mPlayed.end(), file) != mPlayed.end()) return -1;
    // Noted before the engine answers, so a start that fails also counts until the next clear.
    mPlayed.emplace_back(file);
    return Audio().play2d(file, loop, 1.0f);
}

void AppSoundManager::playBackgroundMusic(const char* file, bool loop) {
    if (AppGameData::Get()->mMusicOn == 0) return;
    Audio().play2d(file, loop, 1.0f);
}

void AppSoundManager::stopBackgroundMusic() { Audio().stopAll(); }

void AppSoundManager::stopallEffect() { Audio().stopAll(); }

void AppSoundManager::pauseBackgroundMusic() { Audio().pauseAll(); }

void AppSoundManager::resumeBackgroundMusic() { Audio().resumeAll(); }

// The id is ignored: everything paused resumes.
void AppSoundManager::resumeEffect(unsigned) { Audio().resumeAll(); }
