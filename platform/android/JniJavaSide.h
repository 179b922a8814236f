#pragma once

#include "platform/android/JavaSide.h"

#include <jni.h>

namespace platform::android {

// The Java side through the static methods of the glue class, found once
// (class and method ids kept) on the renderer's thread. A method that is
// missing or throws does nothing but log: the game goes on as without it.
class JniJavaSide : public JavaSide {
  public:
    JniJavaSide() = default;
    ~JniJavaSide() override;
    JniJavaSide(const JniJavaSide&) = delete;
    JniJavaSide& operator=(const JniJavaSide&) = delete;

    // Looks the class and its methods up; false (logged) when the class is
    // missing. Methods that are missing are logged and then skipped.
    bool bind(JNIEnv* env);
    // Bytes of the assets read so far, for the start-up figures.
    long long assetBytesRead() const { return assetBytesRead_; }

    bool assetExists(const std::string& name) override;
    std::optional<std::string> assetBytes(const std::string& name) override;
    void preloadSound(const std::string& name) override;
    int playSound(const std::string& name, bool loop, float volume) override;
    void stopSound(int id) override;
    void stopAllSounds() override;
    void pauseAllSounds() override;
    void resumeAllSounds() override;
    bool openUrl(const std::string& url) override;
    void quit() override;

  private:
    struct Methods {
        jmethodID assetExists = nullptr, assetBytes = nullptr, preloadSound = nullptr, playSound = nullptr,
                  stopSound = nullptr, stopAllSounds = nullptr, pauseAllSounds = nullptr, resumeAllSounds = nullptr,
                  openUrl = nullptr, quit = nullptr;
    };
    JNIEnv* env() const;
    void callVoid(jmethodID method, const char* name);
    void callWithText(jmethodID method, const char* name, const std::string& text);

    jclass glue_ = nullptr; // global reference
    Methods methods_;
    long long assetBytesRead_ = 0;
};

} // namespace platform::android
