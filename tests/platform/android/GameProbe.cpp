// Test-only natives of org.quillmoor.test.GameProbe: what the game shows,
// read on the renderer's thread next to the glue they run with.
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/debug/NodeTreeDump.h"
#include "engine/debug/ScreenName.h"
#include "platform/android/GameThread.h"

#include <jni.h>

#include <string>

namespace {

// A requested end is checked first, so the answer is "(ended)" even if a scene is still there. The
// bracketed words keep the result from being empty.
std::string RunningSceneName() {
    engine::Director& d = engine::Director::Get();
    if (d.isEndRequested()) return "(ended)";
    std::string name = engine::RunningScreenName();
    return name.empty() ? "(none)" : name;
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_quillmoor_test_GameProbe_runningScene(JNIEnv* env, jclass) {
    return env->NewStringUTF(RunningSceneName().c_str());
}

// An ended game counts as settled; a test that polls for this would otherwise wait for a scene
// change that may never finish.
JNIEXPORT jboolean JNICALL Java_org_quillmoor_test_GameProbe_sceneSettled(JNIEnv*, jclass) {
    engine::Director& d = engine::Director::Get();
    return d.isSceneSettled() || d.isEndRequested() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_org_quillmoor_test_GameProbe_totalFrames(JNIEnv*, jclass) {
    return jlong(engine::Director::Get().getTotalFrames());
}

JNIEXPORT jint JNICALL Java_org_quillmoor_test_GameProbe_backgroundPause(JNIEnv*, jclass) {
    return AppGameData::Get()->mBackgroundPause;
}

JNIEXPORT jint JNICALL Java_org_quillmoor_test_GameProbe_playCount(JNIEnv*, jclass) {
    return AppGameData::Get()->mPlayCount;
}

// Glue calls refused because they came from a thread other than the game's.
JNIEXPORT jlong JNICALL Java_org_quillmoor_test_GameProbe_refusedCalls(JNIEnv*, jclass) {
    return jlong(platform::android::GameThread::RefusedCalls());
}

JNIEXPORT jint JNICALL Java_org_quillmoor_test_GameProbe_inGame(JNIEnv*, jclass) { return AppGameData::Get()->mInGame; }

JNIEXPORT jstring JNICALL Java_org_quillmoor_test_GameProbe_dump(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::Get().getRunningScene();
    // The dump is a temporary string, but it lives until the whole expression is done, so its
    // characters are still valid while NewStringUTF copies them.
    return env->NewStringUTF(scene != nullptr ? engine::DumpNodeTree(*scene).c_str() : "(no running scene)\n");
}

// Design point (origin bottom-left) to frame pixel (origin top-left), as the
// script runner places its touches.
JNIEXPORT jfloatArray JNICALL Java_org_quillmoor_test_GameProbe_designToFrame(JNIEnv* env, jclass, jfloat x, jfloat y) {
    engine::Vec2 pixel(x, y);
    // Without a view there is no scale to apply, and the design point goes back unchanged.
    if (const engine::View* view = engine::Director::Get().getView()) pixel = view->designToFrame({x, y});
    jfloatArray out = env->NewFloatArray(2);
    const jfloat values[2] = {pixel.x, pixel.y};
    // NewFloatArray returns null when memory runs out and leaves an exception pending; returning
    // null lets Java throw it.
    if (out != nullptr) env->SetFloatArrayRegion(out, 0, 2, values);
    return out;
}

} // extern "C"
