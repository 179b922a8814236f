#pragma once

#include "runtime/AppSoundManager.h"

// The sound manager, created on first use as its callers are to do.
inline AppSoundManager* ScreenSounds() {
    if (AppSoundManager::g_AppSoundManager == nullptr) AppSoundManager::g_AppSoundManager = new AppSoundManager();
    return AppSoundManager::g_AppSoundManager;
}
