#pragma once
// SDL2_mixer, opened when sound is first wanted rather than linked: loading
// it and the codec libraries it pulls in takes longer than everything else
// the window waits for before its first frame. Opened once, kept for the
// process.
#include <SDL_mixer.h>

#include <string>

namespace platform::sdl {

struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_GetChunk) getChunk;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;

    // The library, or null with `error` saying why it cannot be had.
    static const MixerLibrary* Open(std::string& error);
};

} // namespace platform::sdl
