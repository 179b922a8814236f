#pragma once

#include <string>
#include <vector>

// The game's layer over the engine's audio: preloads the sound files, plays
// effects by short name at most once between two clears of its list, and
// plays only while the game-data switches allow it.
//
// Reached through the static member: a caller that finds it null creates the
// manager and stores it there (Get() does both). It lives for the rest of the
// process.
class AppSoundManager {
  public:
    static AppSoundManager* g_AppSoundManager;
    // The static member, filled first when it is empty.
    static AppSoundManager* Get();

    // Longest name PlayEffect takes: the file name (name + ".ogg") must fit
    // 30 characters with its terminating zero.
    static constexpr std::size_t kFileNameSize = 30;
    static constexpr std::size_t kMaxNameLength = kFileNameSize - 5;

    AppSoundManager();

    // Preloads every sound the game ships.
    void Init();
    // Plays name + ".ogg"; the audio engine's play id, or -1 when nothing was
    // started (sound off, already started since the last clear, or a name
    // too long).
    int PlayEffect(const char* name, bool loop);
    // Both forget which effects were started.
    void Reset() { mPlayed.clear(); }
    void Clear() { mPlayed.clear(); }

    void playBackgroundMusic(const char* file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopallEffect();
    void pauseEffect(unsigned) {}
    void resumeEffect(unsigned);
    // Playback follows the game-data switches; there are no volumes.
    void setBackgroundMusicVolume(float) {}
    void setEffectsVolume(float) {}

    // Effect files started since the last clear, in order.
    const std::vector<std::string>& Played() const { return mPlayed; }

  private:
    std::vector<std::string> mPlayed;
};
